// A mock browser whose parts explain themselves under the pointer, and the
// demonstration of what a link shows when the pointer is on it.
#include "chapters/links/anatomy_screens.h"

#include "chapters/links/mock_browser.h"
#include "lesson/lesson_pieces.h"
#include "lesson/lesson_screen.h"
#include "model/runtime.h"
#include "model/settings.h"

namespace kd::links {

namespace {
// The low byte holds red and the third byte blue, so 0x000000FF is full red and 0x00400000 a dark
// blue. Written the usual web way round, the two would swap.
constexpr Color kNavyText = 0x00400000;
constexpr Color kTealText = 0x00404000;
constexpr Color kCircleRed = 0x000000FF;
constexpr int kInfoTop = 5400;  // lblInfo's top; only its left and size follow the part
// Shared by img07 and lblVolgende, which fill the same square, so the pupil reads the same words
// whichever of the two receives the pointer.
constexpr const char* kForwardText =
    "In de KNOPPENBALK ga je met de knop VOLGENDE verder naar de volgende webpagina. Je gaat dus VERDER.";
}  // namespace

const BrowserPart kBrowserParts[9] = {
    {"img05", Kind::Image, {0, 0, 495, 495}, "shp05", {0, 0, 495, 495},
     "In de TITELBALK vind je (meestal) de NAAM van de website die je op dit ogenblik bezoekt.", 2280, 7575, 855},
    {"img01", Kind::Image, {0, 720, 615, 615}, "shp01", {0, 720, 615, 615},
     "In de KNOPPENBALK keer je met de knop VORIGE terug naar de website die je net voor de huidige bezocht hebt.",
     1680, 8895, 855},
    // The forward label lies over an image of the same size that says the same.
    {"img07", Kind::Image, {1080, 720, 615, 615}, "", {}, kForwardText, 1680, 8895, 855},
    {"lblVolgende", Kind::Label, {1080, 720, 615, 615}, "Shape1", {1080, 720, 615, 615}, kForwardText, 1680, 8895, 855},
    {"img02", Kind::Image, {720, 1200, 495, 495}, "shp02", {720, 1200, 495, 495},
     "In de ADRESBALK vind je het ADRES OP HET INTERNET van de website die je momenteel bezoekt. Een internetadres "
     "begint meestal met http://.   Je kan zo'n adres intikken in de adresbalk en daarna op de Enter-toets drukken "
     "om naar die website te gaan.",
     // Five lines at Arial's widths: the box reaches one line further down,
     // into the free space above the forward hint, so "te gaan." shows.
     960, 9975, 1800},
    {"lblKOLDAM", Kind::Label, {4080, 1920, 1815, 375}, "Shape2", {5400, 1800, 495, 615},
     "Een LINK is een verbinding naar een andere internetpagina. Een link kan tekst of een afbeelding zijn. Op een "
     "link verandert de muisaanwijzer meestal in een handje. In een tekst wordt een link meestal met een andere "
     "kleur weergegeven.",
     1080, 9615, 1575},
    {"img03", Kind::Image, {5640, 4560, 495, 615}, "shp03", {5640, 4560, 495, 615},
     "Op de WEBPAGINA vind je alles wat men je op deze website aanbiedt : tekst, afbeeldingen, filmpjes, knoppen, "
     "tellers, formulieren, POP-UPS, LINKS (naar andere webpagina's) , ...",
     1320, 9135, 1215},
    {"img04", Kind::Image, {480, 7560, 495, 495}, "shp04", {480, 7560, 495, 495},
     "In de INFORMATIEBALK zie je berichten (toestand van de internetverbinding, foutmeldingen, adressen van "
     "LINKS, ...)",
     1320, 9135, 855},
    {"img06", Kind::Image, {8880, 7560, 495, 495}, "shp06", {8880, 7560, 495, 495},
     "In de INFORMATIEBALK zie je soms ook een icoontje waaraan je ziet of er gevaar (rood) of dat het veilig "
     "(groen) is.",
     1320, 9255, 855},
};

namespace {

// Rows are added from back to front: browser pictures, page texts, hover images, circles and last
// the forward control. The explanations are attached only after lessonScreen() has taken the rows,
// because they are looked up there by name.
LessonDef browserPartsDefinition() {
  std::vector<ControlDef> rows = browserPictures();
  // The temporary list lives until the loop ends and nothing else uses it, so its rows can be
  // moved out instead of copied.
  for (ControlDef& c : std::vector<ControlDef>{
           lessonText("Label3", "Dit is een webpagina van", kNavyText, {240, 1920, 3855, 375}),
           lessonText("lblKOLDAM", "KOLDAM", kLinkRed, {4080, 1920, 1815, 375}).handPointer(),
           lessonText("lblNaam",
                      "Hier tonen we je wat we in KLAVERDAK kunnen gebruiken. (net zoals in een echte website)",
                      kDarkBlue, {240, 2520, 9495, 735}),
           lessonText("Label1",
                      "Beweeg maar eens met je muis  (= NIET klikken ! ! )  over de rode cirkeltjes voor uitleg "
                      "over deze onderdelen van een webpagina.",
                      kLinkRed, {240, 3360, 11295, 855}),
           lessonText("lblInfo", "", kTealText, {1560, 5400, 9015, 855}).centred(),
           lessonText("Label2", kForwardHint, kDarkBlue, {1320, 7320, 7455, 375}),
           forwardPicture(5640, 7320),
       })
    rows.push_back(std::move(c));
  // The hover targets are images without a picture, each ringed by a circle.
  for (const BrowserPart& part : kBrowserParts)
    if (part.kind == Kind::Image) rows.push_back(image(part.target, part.rect));
  // The test reads the first character of the name, so a part without a circle must carry an empty
  // string; a null pointer would be dereferenced here.
  for (const BrowserPart& part : kBrowserParts)
    if (*part.circle) rows.push_back(shape(part.circle, ShapeKind::Circle, part.circleRect).outline(kCircleRed, 5));
  // Added last so that it lies on top of img07 and Shape1, which fill the same square. It has to
  // carry the name lblVolgende, since both the flow and a row of kBrowserParts refer to it.
  rows.push_back(forwardControl({1080, 720, 615, 615}));
  LessonDef def = lessonScreen("frmKlaverdak2", std::move(rows), {flowTo("lblVolgende", "frmKlaverdak2B")});
  // All explanations start at 5400 and may grow down to Label2 at 7320, so 1920 is the greatest
  // height that fits. The tallest now is the link's: 5400 + 1575 = 6975, which leaves 345 twips.
  for (const BrowserPart& part : kBrowserParts)
    def.row(part.target).explains(part.text, Rect{part.left, kInfoTop, part.width, part.height});
  return def;
}

// Needs no mouse handlers of its own: the texts and boxes lie in the rows, HoverExplanation shows
// them in lblInfo, and this class adds only the colour of the link.
class FrmKlaverdak2 : public LessonScreen {
 public:
  explicit FrmKlaverdak2(Runtime& runtime) : LessonScreen(runtime, browserPartsDefinition()) {}

 private:
  // The link turns blue while it explains itself.
  void colourLink(const Control& row) { lblKOLDAM->setForeColor(row.name() == "lblKOLDAM" ? kLinkBlue : kLinkRed); }

  // Comes before the explanation because both callbacks use this handle, so it is built first and
  // destroyed last.
  Label lblKOLDAM{label("lblKOLDAM")};
  // The first callback gets the part under the pointer and sets the colour either way, so going
  // straight from the link to another part turns the link red again. The second does the same when
  // no part is being explained any more.
  HoverExplanation explanation{*this, label("lblInfo"), [this](const Control& row) { colourLink(row); },
                               [this] { lblKOLDAM->setForeColor(kLinkRed); }};
};

// Builds both states of the screen at once. What belongs to the resting state is visible from the
// start, while the explaining texts, their frame and the lower arrow begin hidden. The two share
// space: the computer picture covers 3240 to 7395, and the texts that replace it run from 3240 to
// 6255.
LessonDef linkDemoDefinition() {
  std::vector<ControlDef> rows = browserPictures();
  // Relies on browserPictures() returning at least three rows and on these being its first three.
  // They take places 1 to 3 in the loading order; the rows below take 4 to 7, not in the order in
  // which they are listed, so a new picture needs a number that is still free.
  for (int i = 0; i < 3; ++i) rows[static_cast<size_t>(i)].loadsAt(i + 1);
  for (ControlDef& c : std::vector<ControlDef>{
           lessonText("Label3", "Dit is een webpagina van", kNavyText, {240, 1920, 3855, 375}),
           // 120 twips wider than designed: in the free Arial stand-in the last letter would wrap out of sight.
           lessonText("lblKOLDAM", "KOLDAM", kLinkRed, {4080, 1920, 1455, 375})
               .handPointer()
               .tip("KOLDAM - Omdat goed onderwijs moet !"),
           image("imgPijl1", {4440, 2160, 570, 615}).stretched().picture("pijlU.gif").loadsAt(5),
           lessonText("Label1", "Beweeg eens met je muis over de LINK naar KOLDAM.", kLinkRed,
                      {240, 2760, 8295, 495}),
           image("img01", {2400, 3240, 6360, 4155}).stretched().picture("computer.gif").loadsAt(7),
           lessonText("lblInfo1", "* de kleur van de link verandert", kTealText, {960, 3240, 10335, 495}).hidden(),
           lessonText("lblInfo2", "* de muisaanwijzer verandert in een handje", kTealText, {960, 3720, 10335, 495})
               .hidden(),
           lessonText("lblInfo3", "* in de informatiebalk wordt de link naar de website getoond", kTealText,
                      {960, 4200, 10335, 495})
               .hidden(),
           lessonText("lblInfo4", "* soms verschijnt er ook een (lichtgeel) informatievenstertje", kTealText,
                      {960, 4680, 10335, 495})
               .hidden(),
           shape("shp01", ShapeKind::Rectangle, {360, 5280, 11055, 975}).outline(kNavy, 4).hidden(),
           lessonText("lblInfo5",
                      "Zo kun je controleren of je niet op een andere website terechtkomt dan die je bedoeld had. "
                      "Soms heb je helaas te maken met 'foute' links !",
                      kLinkRed, {480, 5400, 10815, 855})
               .hidden(),
           image("imgPijl2", {1200, 6840, 570, 855}).stretched().picture("pijlD.gif").hidden().loadsAt(6),
           lessonText("lblVolgende2", kForwardHint, kDarkBlue, {2280, 7320, 7335, 375}),
           forwardPicture(6600, 7320).loadsAt(4),
           infoBar(settings().makerSite),
           forwardControl({1200, 720, 495, 615}),
       })
    rows.push_back(std::move(c));
  // The control named here is the forward control at the end of the list; lblVolgende2 is only the
  // hint beside the forward picture.
  return lessonScreen("frmKlaverdak2B", std::move(rows), {flowTo("lblVolgende", "frmKlaverdak2C")});
}

// Switches between two sets of controls as the pointer moves on and off the link. The resting set
// matches what the definition leaves visible, so nothing has to be set up before the first
// movement.
class FrmKlaverdak2B : public LessonScreen {
 public:
  explicit FrmKlaverdak2B(Runtime& runtime) : LessonScreen(runtime, linkDemoDefinition()) {
    // Mouse movement fires again and again while the pointer is on the link, so the handler sets a
    // fixed state and does not toggle; running it twice changes nothing more.
    on(lblKOLDAM, Event::MouseMove, &FrmKlaverdak2B::demonstrate);
    // Movement over the background is the sign that the pointer has left the link.
    onBackgroundMouseMove(&FrmKlaverdak2B::stopDemonstrating);
  }

 private:
  // The resting set goes first, so the picture and the texts that take its place are not both
  // switched on at any moment.
  void demonstrate() {
    normal.hide();
    lblKOLDAM->setForeColor(kLinkBlue);
    demonstration.show();
  }

  // Undoes demonstrate() step by step, again hiding one set before showing the other. A control
  // added to one set must not be in the other, or the second call would cancel the first.
  void stopDemonstrating() {
    lblKOLDAM->setForeColor(kLinkRed);
    demonstration.hide();
    normal.show();
  }

  // The handle and both sets are filled by name before the constructor body runs, so they are
  // ready when the handlers are attached. A renamed row has to be renamed here too.
  Label lblKOLDAM{label("lblKOLDAM")};
  // Shown while the pointer is elsewhere.
  const ControlSet normal{image("img01"), label("lblVolgende2"), image("imgVolgende"), image("imgPijl1")};
  // Shown while it is on the link.
  const ControlSet demonstration{image("imgPijl2"), label("lblInfoBalk"), label("lblInfo1"), label("lblInfo2"),
                                 label("lblInfo3"), label("lblInfo4"),    label("lblInfo5"), ctl("shp01")};
};

}  // namespace

// Each entry pairs a class with the definition its constructor also uses; the two must stay the
// same function.
ScreenEntry browserPartsScreen() { return screenClass<FrmKlaverdak2>(browserPartsDefinition); }
ScreenEntry linkDemoScreen() { return screenClass<FrmKlaverdak2B>(linkDemoDefinition); }

}  // namespace kd::links
