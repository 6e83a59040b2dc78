// Seven internet words, explained while the mouse passes over them.
#include "chapters/internet/woorden_screen.h"

#include "lesson/lesson_pieces.h"
#include "lesson/lesson_screen.h"
#include "model/runtime.h"
#include "model/settings.h"

namespace kd {

// The boxes share roughly the same middle, near 3500: lbl01 gives 3120 + 855 / 2 = 3547 and lbl04
// gives 2040 + 3015 / 2 = 3547. When a longer text needs more height, move its top up by half the
// increase to keep that. Rows are matched to labels by name, so the order here need not follow the
// screen, where lbl07 stands fourth.
const WordExplanation kWordExplanations[7] = {
    {"lbl01", 3120, 855,
     "SURFEN is het over het internet (WWW) zwerven van de ene website naar de andere."},
    {"lbl02", 2760, 1575,
     "Een POP-UP is een venstertje dat onverwacht op het beeldscherm verschijnt bij een bezoek "
     "aan een bepaalde website. Een pop-up wordt meestal voor reclamedoeleinden gebruikt."},
    {"lbl03", 2280, 2655,
     "Een LINK is een verbinding van een internetpagina (internetadres) naar een andere pagina op "
     "dezelfde computer of op een andere computer. In een tekst wordt een link meestal met een "
     "andere kleur (vaak blauw) weergegeven. Op een link verandert de muisaanwijzer meestal in een "
     "handje. Een link kan een woord, een groep woorden of een afbeelding zijn."},
    {"lbl04", 2040, 3015,
     "Een COOKIE wordt gebruikt om de bezoekers van sites te kennen. Ze kunnen informatie bevatten "
     "als namen, datum en/of tijd van bezoek, de bezochte websites, de gekochte producten, \u2026 "
     "Deze gegevens staan op jouw pc en eigenlijk vraagt men niet aan jou of men ze mag gebruiken ! "
     "De mogelijkheid van het plaatsen van een cookie kan uitgeschakeld worden, maar sommige "
     "websites zijn dan niet meer bereikbaar."},
    {"lbl05", 2880, 1215,
     "SPYWARE noemt men een programma waarmee anderen ongemerkt jouw surfgedrag nagaan. Spyware "
     "wordt meestal voor reclamedoeleinden gebruikt."},
    {"lbl06", 2520, 1935,
     "DOWNLOADEN is het binnenhalen van een bestand (een computerprogramma, tekst, beeld, video, "
     "geluid, \u2026) van een andere computer naar je eigen computer. Andersom worden bij het "
     "UPLOADEN Bestanden van je eigen computer naar een andere computer gekopie\u00EBerd."},
    {"lbl07", 2880, 1215,
     "CHATTEN betekent : babbelen of kletsen op het internet. Je hebt dan rechtstreeks via de "
     "computer met elkaar contact (met behulp van toetsenbord, microfoon, camera, ...)"},
};

namespace {

// Width and height are zero because autosized() leaves the size to the caption; only the left edge
// and the top are fixed here.
ControlDef wordLabel(const char* name, const char* caption, int top) {
  return label(name, caption, {240, top, 0, 0})
      .arial(18)
      .color(kDarkRed)
      .autosized()
      .transparent()
      .handPointer();
}

// lblInfo keeps its left and width; its top and height follow the word.
constexpr int kInfoLeft = 2880, kInfoWidth = 9015;

// Works in two passes: first the rows are made, then each word gets its explanation. The empty
// lblInfo row gives only a starting box, and it comes after the picture whose area it shares. The
// explanations start at 2880, so a word beginning at 240 has 2640 twips of room before it would
// meet them.
LessonDef woordenDefinition() {
  LessonDef def = lessonScreen("frmKlaverdak1C", {
      lessonText("Label1", "Beweeg de muis over de volgende woordjes voor iets meer uitleg erover.",
                 kNavy, {240, 240, 11400, 480}),
      wordLabel("lbl01", "- surfen", 1080),
      wordLabel("lbl02", "- pop-up", 1800),
      wordLabel("lbl03", "- link", 2520),
      wordLabel("lbl07", "- chatten", 3240),
      wordLabel("lbl04", "- cookie", 3960),
      wordLabel("lbl05", "- spyware", 4680),
      wordLabel("lbl06", "- downloaden", 5400),
      image("imgInternet", {3720, 720, 7170, 4905}).stretched().picture("surfen2.gif"),
      lessonText("lblInfo", "", kNavy, {kInfoLeft, 720, kInfoWidth, 855}),
      lessonText("lblNaam",
                 "Voor de betekenis van woorden in verband met internet en computer kun je surfen "
                 "naar websites zoals :",
                 kNavy, {240, 6240, 8640, 720}),
      linkLabel("lblWebsite", shownAddress(settings().dictionarySite), {240, 6960, 4800, 360}),
      webBrowser("wbWebsite"),
      volgendeButton("Volgende", 5040, 7440),
  }, {flowTo("cmdVolgende", "frmKlaverdakMenu")},
     {.musicMenu = false, .animation = Animation{"book.gif", {9240, 5640, 2220, 1995}}});
  // row() looks a label up by name, so this has to follow the building of the rows, and every
  // label in the table needs a wordLabel() row above. For lbl03 the box becomes {2880, 2280, 9015,
  // 2655}.
  for (const WordExplanation& word : kWordExplanations)
    def.row(word.label).explains(word.text, Rect{kInfoLeft, word.top, kInfoWidth, word.height});
  return def;
}

// The explanation takes the picture's place.
class FrmKlaverdak1C : public LessonScreen {
 public:
  // The base class gets the definition first, so the controls exist by the time the members and
  // the constructor body look them up by name.
  explicit FrmKlaverdak1C(Runtime& runtime) : LessonScreen(runtime, woordenDefinition()) {
    on(label("lblWebsite"), Event::Click, &FrmKlaverdak1C::openDictionary);
  }

 private:
  // Opens the full address from the settings and not the label's text, which shownAddress() has
  // shortened for reading.
  void openDictionary() { platform().openUrl(settings().dictionarySite); }

  // Declared before the explanation, whose callbacks use it: members are built in this order and
  // destroyed in reverse, so the handle outlives them.
  Image imgInternet{image("imgInternet")};
  // The first callback ignores which word is under the pointer, since each of them hides the same
  // picture; the second brings the picture back when the explanation ends.
  HoverExplanation explanation{*this, label("lblInfo"), [this](const Control&) { imgInternet->setVisible(false); },
                               [this] { imgInternet->setVisible(true); }};
};

}  // namespace

// The same function is named here and in the constructor, so both work from one set of rows;
// change them together.
ScreenEntry woordenScreen() { return screenClass<FrmKlaverdak1C>(woordenDefinition); }

}  // namespace kd
