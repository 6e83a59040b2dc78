// The splash that asks the pupil's name, and the closing screen that thanks
// the pupil and ends the program.
#include <memory>

#include "lesson/lesson_pieces.h"
#include "lesson/lesson_screen.h"
#include "model/lesson_placement.h"
#include "model/runtime.h"
#include "model/screen.h"
#include "chapters/start/start_and_end.h"

namespace kd {

namespace {

// FrmIntro finds Label1 and Timer1 by these names, and the flow row is keyed on Timer1 too, so a
// rename here must be made there as well.
ScreenDef introDefinition() {
  ScreenDef def;
  def.name = "frmIntro";
  def.caption = "";
  def.backColor = kLightGrey;
  def.style = WindowStyle::Splash;
  def.designSize = {6750, 4980};
  def.controls = {
      frame("FrameIntro", {240, 120, 6240, 4650}).back(kLightGrey),
      image("imgKoldam", {120, 240, 3255, 2175}).in("FrameIntro").stretched().withPicture(":/logo.gif"),
      label("Label1", "Klaverdak", {3480, 480, 2520, 1605})
          .in("FrameIntro").centred().arial(32.25).color(kRed).transparent(),
      label("lblVersion", "Versie 1.0", {4200, 2160, 0, 0})
          .in("FrameIntro").centred().arial(12).color(kBlue).autosized().transparent(),
      label("lblIntro2", " ", {960, 3000, 4935, 255})
          .in("FrameIntro").arial(9.75).color(kBlue).transparent(),
      label("lblIntro3",
            "KLIK IN HET VOLGENDE SCHERM IN HET MENU OP DE KNOP \"INFO KOLDAM\" VOOR MEER UITLEG.",
            {600, 3480, 5055, 615})
          .in("FrameIntro").centred().arial(9.75).color(kBlue).transparent(),
      label("lblZelo", "Met dank aan :  All Internet Community - ...", {960, 4200, 4335, 375})
          .in("FrameIntro").arial(9.75).color(kRed).transparent(),
      timer("Timer1", kSplashDelayMs),
  };
  // askName takes this row through follow("Timer1") once the name is in; with a linked chapter it
  // is not taken.
  def.flow = {flowByHandler("Timer1", "frmKlaverdak1")};
  return def;
}

class FrmIntro : public Screen {
 public:
  explicit FrmIntro(Runtime& runtime)
      : Screen(runtime, introDefinition()) {
    on(Timer1, Event::Timer, &FrmIntro::askName);
  }

 protected:
  // The product name is longer than its label was drawn for: it steps down
  // in size until it fits on one line, never breaking inside the word.
  void onLoad() override { fitOnOneLine(*Label1, Label1->width()); }

 private:
  // The name is asked once: the timer stops before the box opens.
  Task askName() {
    // Only a tick at the interval set in introDefinition, 3000 ms, asks for the name; at any other
    // interval the task ends here.
    if (Timer1->interval() != kSplashDelayMs) co_return;
    // The task is suspended while the box is open and the interval stays 3000, so a timer left
    // running could pass the check above again and open a second box.
    Timer1->setEnabled(false);
    // The answer is kept as given, even "iemand" or an empty text; displayName sorts those out on
    // the closing screen.
    runtime().gebruikersNaam =
        co_await askInput("Vul even je naam in a.u.b.", "HALLO ... Beginnen we met KLAVERDAK ?",
                          runtime().suggestedName.value_or("iemand"));
    if (runtime().linkedChapter)
      handOver(*runtime().linkedChapter);
    else
      follow("Timer1");
  }

  // These members are initialised after the base class has received the definition and before the
  // constructor body runs, so Timer1 is ready when its handler is attached.
  Label Label1{label("Label1")};
  Timer Timer1{timer("Timer1")};
};

ScreenDef eindeDefinition() {
  ScreenDef def;
  def.name = "frmEinde";
  def.caption = kLessonCaption;
  def.backColor = kLightGrey;
  def.picture = kBackgroundGif;
  def.style = WindowStyle::Maximised;
  def.controls = {
      image("imgGalgje", {960, 120, 10335, 6015}).stretched().picture("internet2.gif"),
      label("Label2", "Bedankt,", {3960, 6120, 1455, 495}).arial(15.75).color(kNavy).transparent(),
      label("lblNaam", "vriendje", {5400, 6120, 1455, 495}).arial(15.75).color(kMaroon).transparent(),
      label("Label1",
            "Vond je het de moeite waard ?                  Fijn zo !                "
            "Bedankt voor je moeite en ...          tot een volgende keer !",
            {3960, 6600, 4815, 1455})
          .arial(15.75).color(kNavy).transparent(),
      timer("Timer1", kClosingDelayMs),
  };
  // No flow rows: this screen leads to no other, and end() is its way out.
  return def;
}

class FrmEinde : public Screen {
 public:
  explicit FrmEinde(Runtime& runtime)
      : Screen(runtime, eindeDefinition()) {
    on(Timer1, Event::Timer, &FrmEinde::end);
  }

 protected:
  void onLoad() override {
    // With no name stored the caption becomes "", which displayName turns into "vriendje". The
    // final text must be in place before the fitting below, which works on this label.
    lblNaam->setCaption(runtime().gebruikersNaam.value_or(""));
    lblNaam->setCaption(displayName(lblNaam->caption()));
    // A long name takes the free room to its right rather than losing letters.
    fitOnOneLine(*lblNaam, LessonPlacement::kLessonArea.width - lblNaam->left());
    loadMediaRows(*this);
  }

 private:
  void end() {
    // The interval must still be the 3500 ms of eindeDefinition; a tick at another interval does
    // nothing.
    if (Timer1->interval() == kClosingDelayMs) runtime().endProgram();
  }

  Label lblNaam{label("lblNaam")};
  Timer Timer1{timer("Timer1")};
};

}  // namespace

// Nothing is trimmed, so a single space counts as a name, while a pupil who types "iemand" counts
// as nameless.
bool nameGiven(const std::string& gebruikersNaam) {
  return gebruikersNaam != "iemand" && !gebruikersNaam.empty();
}

std::string displayName(const std::string& gebruikersNaam) {
  return nameGiven(gebruikersNaam) ? gebruikersNaam : "vriendje";
}

// Each class hands the same definition function to its base constructor, so the registered
// definition and the screen built from it cannot drift apart.
void registerStartAndEnd(Runtime& runtime) {
  runtime.add(screenClass<FrmIntro>(introDefinition));
  runtime.add(screenClass<FrmEinde>(eindeDefinition));
}

}  // namespace kd
