// A download from a link, step by step: pictures of the dialogs the pupil
// would meet, and one "Verder" button per step. Nothing is downloaded.
#include <array>

#include "chapters/downloaden/downloaden_screens.h"
#include "model/settings.h"

namespace kd {

namespace {

constexpr Color kDarkGreen = 0x00004000;

// What each step shows: its dialog picture and the text beneath it. The link
// opens the first step, each "Verder" the next one.
struct ExampleStep {
  const char* picture;
  const char* text;
};

const std::array<ExampleStep, 4> kSteps = {{
    {"img01",
     "Het downloadvenstertje geeft je de keuze tussen 'Uitvoeren' en 'Opslaan' (EN je kan ook nog "
     "'Annuleren' : daarmee stop je het downloaden). Als je het bestand (een programma) echt wil "
     "hebben, kies dan altijd voor 'Opslaan' !"},
    {"img02",
     "Vervolgens wordt je gevraagd in welke map op je computer het programma mag opgeslagen worden. "
     "Je hebt weer de keuze tussen 'Opslaan' en 'Annuleren'."},
    {"img03",
     "Het downloaden begint. Als dit gedaan is, staat het bestand wel op je computer, maar is het "
     "programma nog niet ge\u00EFnstalleerd. Vooraleer je met de installatie begint, vraag je hulp "
     "aan anderen."},
    {"img04",
     "Bestanden als Kosmoliet veroorzaken geen problemen voor je computer. Dat is echter niet altijd "
     "zo !"},
}};
// The one control offered in each step: it leads to the next step.
constexpr std::array<const char*, 4> kStepButtons = {"cmdVerder1", "cmdVerder2", "cmdVerder3", "cmdVolgende"};
// The example sentence, which the first step replaces.
constexpr std::array<const char*, 6> kSentence = {"lblLink1", "lblLink2", "lbl01", "lbl02", "lbl03", "lblKlik"};

ControlDef verderButton(const char* name) {
  return button(name, "Verder", {5160, 7320, 1935, 675})
      .coloured(kYellow)
      .arial(21.75, false)
      .handPointer()
      .disabled()
      .hidden();
}

// The setup file the example links to, on the maker's site.
std::string setupFileAddress() { return settings().makerSite + "/download/kosmoliet_setup.exe"; }

LessonDef exampleDefinition() {
  LessonDef def = lessonScreen("frmKlaverdak7B2", {
      lessonText("Label8",
                 "Het downloaden van bestanden van betrouwbare websites is eigenlijk geen probleem. Toch "
                 "is het altijd beter om anderen om raad te vragen.",
                 kDarkBlue, {240, 120, 11640, 825}),
      lessonText("Label7", "Een voorbeeld :", kDarkRed, {240, 960, 3000, 435}).underline(),
      lessonText("lbl01", "Op de link", kDarkGreen, {240, 1320, 1680, 345}),
      linkLabel("lblLink1", "Kosmoliet", {1920, 1320, 2640, 345}).color(kDarkBlue),
      lessonText("lbl02", "(dat is dus eigenlijk ", kDarkGreen, {240, 1680, 3000, 345}),
      linkLabel("lblLink2", shownAddress(setupFileAddress()) + ")", {3240, 1680, 8640, 345}).color(kDarkBlue),
      lessonText("lbl03", "zou je dat bestand (een programma) willen downloaden.", kDarkGreen,
                 {240, 2040, 11400, 345}),
      lessonText("lblKlik", "Klik op de link.", kDarkRed, {240, 2520, 11400, 345}),
      image("img01", {2880, 1800, 6075, 4095}).stretched().hidden().picture("download1.gif"),
      image("img02", {2880, 0, 8235, 6015}).stretched().hidden().picture("download2.gif"),
      image("img03", {2880, 1200, 6570, 4815}).stretched().hidden().picture("download3.gif"),
      image("img04", {2760, 960, 7215, 5175}).stretched().framed().hidden().picture("virus5.jpg"),
      lessonText("lblInfo", std::string(kSteps[0].text) + " Klik op 'Verder'.", kDarkGreen,
                 {240, 6120, 11625, 1065}).hidden(),
      verderButton("cmdVerder1"),
      verderButton("cmdVerder2"),
      verderButton("cmdVerder3"),
      volgendeButton("Volgende", 5040, 7320),
  }, {flowTo("cmdVolgende", "frmKlaverdak7C")});
  def.row("cmdVolgende").disabled().hidden();  // revealed after the last step
  return def;
}

class FrmKlaverdak7B2 : public LessonScreen {
 public:
  explicit FrmKlaverdak7B2(Runtime& runtime) : LessonScreen(runtime, exampleDefinition()) {
    for (size_t i = 0; i < kSteps.size(); ++i) {
      pictures[i] = &ctl(kSteps[i].picture);
      buttons[i] = &ctl(kStepButtons[i]);
    }
    for (size_t i = 0; i < kSentence.size(); ++i) sentence[i] = &ctl(kSentence[i]);
    // Only the link reacts; the address beside it shows the hand but does nothing.
    on(ctl("lblLink1"), Event::Click, [this](int, const MouseArgs&) { showStep(0); });
    for (size_t i = 0; i + 1 < kStepButtons.size(); ++i)
      on(*buttons[i], Event::Click, [this, i](int, const MouseArgs&) { showStep(i + 1); });
  }

 private:
  // Step `k` replaces what was shown before it and offers its one control.
  void showStep(size_t k) {
    if (k == 0) {
      for (Control* c : sentence) c->setVisible(false);
    } else {
      pictures[k - 1]->setVisible(false);
      buttons[k - 1]->setEnabled(false);
      buttons[k - 1]->setVisible(false);
    }
    pictures[k]->setVisible(true);
    lblInfo->setCaption(kSteps[k].text);
    lblInfo->setVisible(true);
    buttons[k]->setEnabled(true);
    buttons[k]->setVisible(true);
  }

  Label lblInfo{label("lblInfo")};
  std::array<Control*, kSteps.size()> pictures{};
  std::array<Control*, kStepButtons.size()> buttons{};
  std::array<Control*, kSentence.size()> sentence{};
};

}  // namespace

ScreenEntry downloadExampleScreen() { return screenClass<FrmKlaverdak7B2>(exampleDefinition); }

}  // namespace kd
