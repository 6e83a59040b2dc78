// The splash that asks the pupil's name, and the closing screen that thanks
// the pupil and ends the program.
#include <memory>

#include "media/media_paths.h"
#include "shell/lesson_screen.h"
#include "shell/runtime.h"
#include "shell/screen.h"
#include "shell/start_and_end.h"

namespace kd {

namespace {

// The splash has no button: Timer1 is what moves it on, kSplashDelayMs after it starts.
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
  return def;
}

// The timer leads to the name box, the answer goes into the runtime, and the flow table names the
// next screen. The closing screen later reads the answer from there.
class FrmIntro : public Screen {
 public:
  explicit FrmIntro(Runtime& runtime)
      : Screen(runtime, introDefinition()), Timer1(ctl("Timer1")) {
    on(Timer1, Event::Timer, &FrmIntro::askName);
  }

 private:
  // The name is asked once: the timer stops before the box opens.
  void askName() {
    // The question belongs to the interval set in the definition. A tick at another interval is
    // ignored.
    if (Timer1.interval() != kSplashDelayMs) return;
    // The box runs an event loop of its own while it is open, so a timer still running could tick
    // again and open a second box.
    Timer1.setEnabled(false);
    // Confirming the suggestion unchanged stores "iemand" and cancelling stores "". displayName
    // treats both as no name given.
    runtime().gebruikersNaam = platform().inputBox(
        "Vul even je naam in a.u.b.", "HALLO ... Beginnen we met KLAVERDAK ?", "iemand");
    // The flow table lists this timer like a button: "frmIntro" with "Timer1" leads to
    // "frmKlaverdak1".
    follow("Timer1");
  }

  Control& Timer1;
};

// Label2 and lblNaam have the same top, 6120, so that "Bedankt," and the name read as one line. A
// change to the position of one needs the same change to the other.
ScreenDef eindeDefinition() {
  ScreenDef def;
  def.name = "frmEinde";
  def.caption = kLessonCaption;
  def.backColor = kLightGrey;
  def.picture = kBackgroundGif;
  def.style = WindowStyle::Maximised;
  def.controls = {
      image("imgGalgje", {960, 120, 10335, 6015}).stretched(),
      label("Label2", "Bedankt,", {3960, 6120, 1455, 495}).arial(15.75).color(kNavy).transparent(),
      label("lblNaam", "vriendje", {5400, 6120, 1455, 495}).arial(15.75).color(kMaroon).transparent(),
      label("Label1",
            "Vond je het de moeite waard ?                  Fijn zo !                "
            "Bedankt voor je moeite en ...          tot een volgende keer !",
            {3960, 6600, 4815, 1455})
          .arial(15.75).color(kNavy).transparent(),
      timer("Timer1", kClosingDelayMs),
  };
  return def;
}

// Loading fills in the name and the picture. The timer then ends the program, without any control
// having to be clicked.
class FrmEinde : public Screen {
 public:
  explicit FrmEinde(Runtime& runtime)
      : Screen(runtime, eindeDefinition()),
        imgGalgje(ctl("imgGalgje")),
        lblNaam(ctl("lblNaam")),
        Timer1(ctl("Timer1")) {
    on(Timer1, Event::Timer, &FrmEinde::end);
  }

 protected:
  void onLoad() override {
    // The name is unset if the splash never asked for it, and value_or turns that into "".
    lblNaam.setCaption(runtime().gebruikersNaam.value_or(""));
    // Reads the raw name back from the label and replaces it by the form to show. An unset name
    // passes through "" and ends as "vriendje".
    lblNaam.setCaption(displayName(lblNaam.caption()));
    imgGalgje.setPicture(loadPicture(media::picturePath(platform(), "internet2.gif")));
  }

 private:
  void end() {
    // Goes by the same rule as the splash: the tick counts while the interval is the one from the
    // definition.
    if (Timer1.interval() == kClosingDelayMs) runtime().endProgram();
  }

  Control& imgGalgje;
  Control& lblNaam;
  Control& Timer1;
};

}  // namespace

// Also declared outside this file's unnamed namespace, so the rule for a missing name can be used
// without a screen.
std::string displayName(const std::string& gebruikersNaam) {
  // "iemand" is the suggestion in the name box and must stay the same text as there. The match is
  // exact: "Iemand" with a capital would be shown as typed.
  if (gebruikersNaam == "iemand" || gebruikersNaam.empty()) return "vriendje";
  return gebruikersNaam;
}

// Hands over two factories and builds no screen yet. The names must match those used in the flow
// table, or the screens cannot be reached by it.
void registerStartAndEnd(Runtime& runtime) {
  runtime.registerScreen("frmIntro", [](Runtime& rt) { return std::make_unique<FrmIntro>(rt); });
  runtime.registerScreen("frmEinde", [](Runtime& rt) { return std::make_unique<FrmEinde>(rt); });
}

}  // namespace kd
