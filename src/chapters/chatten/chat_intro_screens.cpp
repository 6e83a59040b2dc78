// The first two screens of chapter "chatten": what chatting is, and where
// serious matters can be reported.
#include <memory>

#include "chapters/chatten/chat_screens.h"
#include "lesson/lesson_screen.h"
#include "model/runtime.h"
#include "model/settings.h"

namespace kd {

// The order of the rows matters twice. img01 starts at 2280 while Label2 reaches down to 1560 +
// 840 = 2400, and the picture also extends to 5715 across and 7935 down, past the button's corner
// at 5040, 7200. Listed first, it stays behind both. lblNaam starts at 5760, just right of the
// picture.
LessonDef frmKlaverdak6() {
  return lessonScreen("frmKlaverdak6", {
      // Below the texts, so the picture never hides a word.
      image("img01", {240, 2280, 5475, 5655}).stretched().picture("chatten1.gif"),
      lessonText("Label1",
                 "CHATTEN betekent : babbelen of kletsen op het internet. Je hebt dan rechtstreeks via "
                 "de computer - in een 'kamer' of 'chatbox' - met elkaar contact (met behulp van "
                 "toetsenbord, microfoon, camera, \u2026).",
                 kDarkRed, {240, 240, 11400, 1200}),
      lessonText("Label2",
                 "Zo'n 'kamers' zijn er volgens onderwerp : jeugd, vriendschap, 30 +,  spelletjes, "
                 "woonplaats, \u2026 maar ook seks en andere ongewenste zaken.",
                 kDarkBlue, {240, 1560, 11400, 840}),
      lessonText("lblNaam",
                 "Chatten kan een leuke manier zijn om nieuwe vrienden te ontmoeten en met hen je "
                 "interesses te delen.",
                 kDarkRed, {5760, 3600, 5520, 1200}),
      volgendeButton("Volgende", 5040, 7200),
  }, {flowTo("cmdVolgende", "frmKlaverdak6B")},
     {.animation = Animation{"webmaster.gif", {7560, 4800, 3060, 3075}}});
}

namespace {

// Both link captions are read from settings() whenever this function runs, so each call describes
// the screen with the addresses set at that moment. The class below finds its links by the names
// lblURL1 and lblURL2; renaming a row here means renaming it there too.
LessonDef meldpuntenDefinition() {
  return lessonScreen("frmKlaverdak6B", {
      lessonText("Label1",
                 "Spijtig genoeg denkt niet iedereen zo. Sommige chatters vallen anderen lastig en "
                 "verpesten de sfeer grondig.",
                 kDarkRed, {240, 120, 11400, 840}),
      lessonText("Label2",
                 "Gelukkig worden de 'kamers' zoveel mogelijk gecontroleerd : 'moderators' houden "
                 "toezicht op wat er gechat wordt, verwijderen lastposten en halen ook zo snel mogelijk "
                 "links weg naar ongewenst materiaal. Dat is echter niet mogelijk in de 'priv\u00E9-kamers', "
                 "dus daar draag je zelf verantwoordelijkheid voor wat er gebeurt ! Wees dus op je hoede.",
                 kDarkBlue, {240, 1080, 11520, 1920}),
      lessonText("lblNaam",
                 "Je kan ongewenste zaken of het niet opvolgen van de regels inzake chatten ook melden via "
                 "de website zelf. Aarzel niet om dit te doen !",
                 kDarkRed, {240, 3120, 11640, 840}),
      lessonText("Label3",
                 "Als je echt ERNSTIGE ongewenste zaken tegenkomt, zijn er meldpunten ingeval je klacht "
                 "wil indienen. ",
                 kDarkOlive, {240, 4080, 11040, 960}),
      image("img01", {240, 4800, 1215, 1215}).stretched().framed().withPicture(":/police.gif"),
      lessonText("Label4", "De federale politie kan je bereiken op :", kDarkOlive, {1800, 5160, 6105, 480}),
      linkLabel("lblURL1", settings().policeReportSite, {1800, 5520, 5040, 360}),
      image("Image1", {240, 6120, 1215, 1215}).stretched().framed().withPicture(":/childprotection.jpg"),
      lessonText("Label5", "Bij Child Focus kan je kinderporno melden :", kDarkOlive, {1800, 6360, 6720, 345}),
      linkLabel("lblURL2", settings().childFocusReportSite, {1800, 6720, 8520, 360}),
      webBrowser("wbKOLDAM").at(4320, 9000),
      volgendeButton("Volgende", 5040, 7200),
  }, {flowTo("cmdVolgende", "frmKlaverdak6B2")},
     {.animation = Animation{"PornAlert.gif", {8760, 4800, 2220, 1755}}});
}

// Each link opens the address it shows, in the browser; the screen stays.
class FrmKlaverdak6B : public LessonScreen {
 public:
  // The base class gets the definition first, then the two label members are set up, and the body
  // runs last, so the handlers can be attached to controls that are already there.
  explicit FrmKlaverdak6B(Runtime& runtime)
      : LessonScreen(runtime, meldpuntenDefinition()) {
    // The handler captures the screen itself and ignores the index and mouse arguments, since each
    // link has its own handler.
    on(lblURL1, Event::Click, [this](int, const MouseArgs&) { open(lblURL1); });
    on(lblURL2, Event::Click, [this](int, const MouseArgs&) { open(lblURL2); });
  }

 private:
  // The caption doubles as the target, so it must stay a complete address: shortening the shown
  // text would change what is opened.
  void open(const Control& link) { platform().openUrl(link.caption()); }

  // These initialisers run after the LessonScreen base is complete, which is what lets label()
  // look the rows up by name.
  Label lblURL1{label("lblURL1")};
  Label lblURL2{label("lblURL2")};
};

}  // namespace

// The same function is handed over here and called by the constructor, so both work from one
// description of the screen.
ScreenEntry meldpuntenScreen() { return screenClass<FrmKlaverdak6B>(meldpuntenDefinition); }

}  // namespace kd
