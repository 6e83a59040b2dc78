// Copyright: the word "auteursrechten" explains itself while the mouse rests
// on it; the explanation stays until the mouse reaches bare background.
#include "chapters/downloaden/downloaden_screens.h"
#include "lesson/lesson_pieces.h"

namespace kd {

namespace {

// The underline and the hand pointer mark the word as live, yet resting the mouse on it is enough:
// no click is handled. A further hover word needs its own MouseMove binding in the constructor of
// FrmKlaverdak7D, under the same name.
ControlDef hoverWord(const char* name, const char* caption, Rect rect) {
  return lessonText(name, caption, kBlue, rect).underline().handPointer();
}

// One sentence is pieced together from three labels, so their rectangles depend on one another:
// lblRecht starts at 5040 and is 2400 wide, which ends it at 7440, exactly where Label2 begins.
// lblInfo starts hidden because its box lies across the three pictures. The loadsAt numbers follow
// the picture names, not the order of the rows.
LessonDef copyrightDefinition() {
  return lessonScreen("frmKlaverdak7D", {
      lessonText("Label6", "Als je dowloadt zijn de bestanden (muziek, video, \u2026) voor jou gratis.", kDarkBlue,
                 {240, 120, 11640, 465}),
      lessonText("Label8", "Maar ! De gratis verspreiding is eigenlijk illegaal (=onwettelijk).", kDarkRed,
                 {240, 600, 10680, 465}),
      lessonText("Label7", "Meestal zijn aan die bestanden ", kDarkOlive, {240, 1080, 4635, 360}),
      hoverWord("lblRecht", "auteursrechten", {5040, 1080, 2400, 435}),
      lessonText("Label2", "(copyright) verbonden.", kDarkOlive, {7440, 1080, 3555, 360}),
      lessonText("Label4",
                 "Normaal gezien, moet de componist van de muziek of de regisseur van de film betaald worden. "
                 "Net zoals bij de aankoop van een cd of een dvd in de winkel. ",
                 kDarkOlive, {240, 1440, 10875, 1200}),
      shape("Shape1", ShapeKind::Rectangle, {240, 2640, 10935, 975}).outline(kDarkBlue, 5),
      lessonText("Label5",
                 "Niet alleen het verspreiden maar ook het bezit van zulke bestanden is soms strafbaar. Je "
                 "hebt er immers geen auteursrechten voor betaald !",
                 kDarkRed, {360, 2760, 10680, 795}),
      image("img02", {840, 3720, 3315, 3855}).stretched().picture("warning.gif").loadsAt(2),
      image("img01", {4440, 3240, 3315, 4335}).stretched().picture("boeien.gif").loadsAt(1),
      image("img03", {8280, 3720, 3315, 3015}).stretched().picture("illegaal.jpg").loadsAt(3),
      lessonText("lblInfo",
                 "Wanneer je iets origineels hebt gemaakt, wil je natuurlijk niet dat iemand anders daar "
                 "zomaar mee vandoor kan gaan. Daarom is er het auteursrecht. Het auteursrecht maakt het "
                 "mogelijk dat iedereen die een origineel werk maakt als enige mag beslissen over het gebruik "
                 "van die werken en dat die werken bovendien worden beschermd tegen misbruik door anderen.",
                 kDarkOlive, {240, 4560, 11595, 1800}).hidden(),
      hoverWord("lblRecht2", "auteursrechten ? ? ?", {1200, 7560, 3480, 435}),
      volgendeButton("Volgende", 5040, 7320),
  }, {flowTo("cmdVolgende", "frmKlaverdak7E")},
     {.animation = Animation{"copyrights.gif", {8280, 6720, 3300, 1395}}});
}

class FrmKlaverdak7D : public LessonScreen {
 public:
  // The base receives the definition first, then the members look up their controls by name, and
  // the body binds the handlers last.
  explicit FrmKlaverdak7D(Runtime& runtime)
      : LessonScreen(runtime, copyrightDefinition()) {
    on(label("lblRecht"), Event::MouseMove, &FrmKlaverdak7D::explain);
    on(label("lblRecht2"), Event::MouseMove, &FrmKlaverdak7D::explain);
    // The other texts and lblInfo itself have no handler here, so crossing them leaves the view as
    // it is.
    onBackgroundMouseMove(&FrmKlaverdak7D::showPictures);
  }

 private:
  // The explanation takes the pictures' place.
  void explain() { showExplanation(true); }
  void showPictures() { showExplanation(false); }

  // Sets a fixed state instead of toggling, since MouseMove keeps arriving while the mouse moves
  // over a word and a toggle would make the screen flicker.
  void showExplanation(bool shown) {
    lblInfo->setVisible(shown);
    pictures.setShown(!shown);
  }

  Label lblInfo{label("lblInfo")};
  // These names must match the image rows of the definition; a picture left out here would stay
  // visible behind or over the explanation.
  const ControlSet pictures{image("img01"), image("img02"), image("img03")};
};

}  // namespace

ScreenEntry copyrightScreen() { return screenClass<FrmKlaverdak7D>(copyrightDefinition); }

}  // namespace kd
