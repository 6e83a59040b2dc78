// A harmless mock virus attack: the screen turns black, a ghost wails, the
// title cries "VIRUS !" and the music menu is gone; twelve seconds later
// all is well again.
#include "chapters/downloaden/downloaden_screens.h"
#include "lesson/lesson_pieces.h"

namespace kd {

namespace {

constexpr const char* kGhostWail = "geest.wav";
constexpr const char* kAttackCaption = "VIRUS ! VIRUS ! VIRUS !";
constexpr const char* kAllClearCaption = "KLAVERDAK";

LessonDef attackDefinition() {
  // Graphical for its pressed picture; it keeps the button face colour.
  ControlDef klik = button("cmdKlik", "Klik op mij", {2640, 1800, 1935, 735})
                        .arial(14.25)
                        .handPointer()
                        .coloured(kButtonFace)
                        .pressedPicture(kHandCursor);
  LessonDef def = lessonScreen("frmKlaverdak7C3", {
      lessonText("lblInfo1",
                 "We willen je even tonen wat bijvoorbeeld een VIRUS met je computer zou kunnen uithalen.",
                 kDarkRed, {240, 120, 10440, 825}),
      lessonText("lblInfo2",
                 "Ook het installeren van PROGRAMMA'S waarvan je niets af weet (of die je onder een VALSE "
                 "NAAM aangeboden worden) zouden zoiets kunnen uitrichten.",
                 kNavy, {240, 960, 11340, 720}).arial(14.25),
      klik,
      image("img03", {3480, 1680, 5160, 6345}).stretched().picture("virus3.gif").loadsAt(3),
      image("img01", {240, 120, 6975, 6960}).hidden().picture("spook.wmf").loadsAt(1),  // the ghost
      lessonText("lblInfo3", "DIKKE PECH VOOR JOU - HAHAHA", kWhite, {6600, 2640, 5280, 480}).underline().hidden(),
      lessonText("lblInfo4", "( en nu moet je nog even wachten )", kWhite, {6360, 4080, 5520, 480}).hidden(),
      image("img02", {2400, 120, 6000, 5820}).stretched().hidden().picture("computer2.gif").loadsAt(2),
      lessonText("lblInfo5",
                 "Gelukkig is er niets aan de hand en was het enkel een weinig schadelijk voorbeeld. In het "
                 "ergste geval is je computer (en misschien die van anderen ook) echter volledig om zeep.",
                 kDarkRed, {240, 6000, 11040, 1185}).hidden(),
      timer("tmrKlik", 6000, false),
      timer("tmrKlik2", 6000, false),
      volgendeButton("Volgende", 5040, 7320),
  }, {flowTo("cmdVolgende", "frmKlaverdak7C4")}, {.sounds = {kGhostWail}, .pictures = {"zabo8.gif"}});
  def.row("cmdVolgende").disabled().hidden();  // revealed when the attack is over
  return def;
}

class FrmKlaverdak7C3 : public LessonScreen {
 public:
  explicit FrmKlaverdak7C3(Runtime& runtime)
      : LessonScreen(runtime, attackDefinition()) {
    on(cmdKlik, Event::Click, &FrmKlaverdak7C3::attack);
    on(tmrKlik, Event::Timer, &FrmKlaverdak7C3::makeWait);
    on(tmrKlik2, Event::Timer, &FrmKlaverdak7C3::allClear);
  }

 private:
  // The button hides itself, so the attack runs once per visit.
  Task attack() {
    ControlSet{img03, cmdKlik, lblInfo1, lblInfo2}.hide();
    lblInfo3->setVisible(true);
    setBackColor(kBlack);
    setPicture(nullptr);
    // Enabled before the wail, so its six seconds count from the click: a
    // longer wail makes it fire as soon as the wail has ended.
    tmrKlik->setEnabled(true);
    img01->setVisible(true);
    // The black screen and the ghost show while the wail holds the screen.
    co_await sound(kGhostWail);
    retitle(kAttackCaption);
    setMenuBarVisible(false);  // the music cannot be changed during the attack
  }

  void makeWait() {
    tmrKlik->setEnabled(false);
    lblInfo3->setVisible(false);
    lblInfo4->setVisible(true);
    tmrKlik2->setEnabled(true);
  }

  void allClear() {
    tmrKlik2->setEnabled(false);
    img01->setVisible(false);
    cmdVolgende->setEnabled(true);
    cmdVolgende->setVisible(true);
    ControlSet{lblInfo1, lblInfo2, lblInfo3, lblInfo4}.hide();
    lblInfo5->setVisible(true);
    img02->setVisible(true);
    setBackColor(kLightGrey);
    setPicture(pictureFile("zabo8.gif"));
    retitle(kAllClearCaption);
    setMenuBarVisible(true);
  }

  Label lblInfo1{label("lblInfo1")}; Label lblInfo2{label("lblInfo2")}; Label lblInfo3{label("lblInfo3")};
  Label lblInfo4{label("lblInfo4")}; Label lblInfo5{label("lblInfo5")};
  Image img01{image("img01")}; Image img02{image("img02")}; Image img03{image("img03")};
  Button cmdKlik{button("cmdKlik")}; Button cmdVolgende{button("cmdVolgende")};
  Timer tmrKlik{timer("tmrKlik")}; Timer tmrKlik2{timer("tmrKlik2")};
};

}  // namespace

ScreenEntry virusAttackScreen() { return screenClass<FrmKlaverdak7C3>(attackDefinition); }

}  // namespace kd
