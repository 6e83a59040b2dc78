// The main menu: it starts the music, opens the six chapters with a click
// sound, shows the agreement screen and leads to the closing screen.
#include <memory>

#include "media/algemeen.h"
#include "media/anim_gif.h"
#include "media/media_paths.h"
#include "shell/lesson_screen.h"
#include "shell/main_menu.h"
#include "shell/runtime.h"
#include "shell/settings.h"

namespace kd {

// Each name must exist as a control in menuDefinition, where the constructor looks it up, and as a
// row for this screen in the flow table.
const char* const kChapterButtons[6] = {"cmdChatten", "cmdLinks",   "cmdPopups",
                                        "cmdSpyware", "cmdCookies", "cmdDownloaden"};

namespace {

// The buttons share one left edge and size and differ in top. Tops are 840 apart and the height is
// 675, which leaves a gap of 165 between neighbours.
ControlDef chapterButton(const char* name, const char* caption, Color back, int top) {
  ControlDef b = button(name, caption, {240, top, 2775, 675});
  b.graphical = true;
  b.backColor = back;
  b.font = {"Arial", 21.75, false, false, false};
  b.mousePointer = kPointerCustom;
  return b;
}

ScreenDef menuDefinition() {
  std::vector<ControlDef> controls = {
      // Below the texts, so the picture never hides a word.
      image("img01", {4920, 1200, 6855, 4695}).stretched(),
      lessonText("Label8",
                 "Met MOLBERK proberen we je te leren hoe je zo'n ongewenste zaken kan vermijden "
                 "als je op het internet surft.",
                 kNavy, {240, 120, 11505, 840}),
      lessonText("lbl01", "Klik op een knop om dat onderdeel te openen.", kDarkRed, {240, 960, 11280, 435}),
      chapterButton("cmdChatten", "chatten", 0x00C0FFFF, 1560),
      chapterButton("cmdLinks", "foute links", 0x00FFFF00, 2400),
      chapterButton("cmdPopups", "pop-ups", 0x00C0E0FF, 3240),
      chapterButton("cmdSpyware", "spyware", 0x0080FF80, 4080),
      chapterButton("cmdCookies", "cookies", 0x00FFC0FF, 4920),
      chapterButton("cmdDownloaden", "downloaden", 0x00FFC0C0, 5760),
      clipPlayer("MediaPlayer1", {5280, 6120, 1665, 1245}, 50),
      lessonText("Label5", "Je vindt ook informatie op :", kDarkOlive, {7320, 6120, 4200, 480}),
      linkLabel("lblUrl", shownAddress(settings().infoSite), {7800, 6480, 2640, 360}),
      webBrowser("wbWebsite"),
      volgendeButton("Sluiten", 5040, 7200, 1935),
  };
  // The animation's controls must be in the list before it is moved into lessonScreen on the next
  // statement.
  for (ControlDef& c : media::animGifControls({3000, 5280, 1425, 2475})) controls.push_back(std::move(c));
  ScreenDef def = lessonScreen("frmKlaverdakMenu", std::move(controls));
  def.designSize = {19215, 12765};
  // These entries name "mnuMenu" as their parent, which lessonScreen has just added through the
  // music menu. Pushing them afterwards places them below the music entries.
  def.controls.push_back(menu("lijn4", "-", "mnuMenu"));
  def.controls.push_back(menu("mnuInfo", "Over KOLDAM", "mnuMenu"));
  def.controls.push_back(menu("lijn5", "-", "mnuMenu"));
  def.controls.push_back(menu("mnuSluiten", "Afsluiten", "mnuMenu"));
  return def;
}

// The handlers either follow a row of the flow table by control name or, for the agreement screen,
// make and show the new screen themselves.
class FrmKlaverdakMenu : public LessonScreen {
 public:
  explicit FrmKlaverdakMenu(Runtime& runtime)
      : LessonScreen(runtime, menuDefinition()),
        img01(ctl("img01")),
        MediaPlayer1(ctl("MediaPlayer1")),
        lblUrl(ctl("lblUrl")),
        cmdVolgende(ctl("cmdVolgende")),
        plopogen(*this) {
    // The name is captured by value: the loop variable is gone when a click arrives, while the
    // literal it points to lives on.
    for (const char* name : kChapterButtons)
      on(ctl(name), Event::Click, [this, name](int, const MouseArgs&) { openChapter(name); });
    on(cmdVolgende, Event::Click, &FrmKlaverdakMenu::sluiten);
    on(ctl("mnuSluiten"), Event::Click, &FrmKlaverdakMenu::afsluiten);
    on(ctl("mnuInfo"), Event::Click, &FrmKlaverdakMenu::overKoldam);
    on(lblUrl, Event::Click, &FrmKlaverdakMenu::openInfoSite);
  }

 protected:
  void onLoad() override {
    // A new music host: its Load starts the start tune again.
    musicHost_ = &runtime().newInstance("frmMuziek");
    // The host is wanted for its sound, so it is kept out of sight while the menu shows.
    runtime().hide(*musicHost_);
    // Until this has run, ticks of the title timer do nothing.
    fillTitle();
    MediaPlayer1.player()->setFileName(media::clipPath(platform(), "extract3.avi"));
    img01.setPicture(loadPicture(media::picturePath(platform(), "internet7.gif")));
    // Reads the picture of "curHand", which lessonScreen put into the definition. A clickable
    // control added to the menu needs an entry here to get the same mouse icon.
    handIcon({&cmdVolgende, &ctl("cmdPopups"), &ctl("cmdLinks"), &ctl("cmdSpyware"),
              &ctl("cmdCookies"), &ctl("cmdChatten"), &ctl("cmdDownloaden"), &lblUrl});
    // Read once at load and kept in klik_, so a chapter click plays from memory without going to
    // the disk.
    klik_ = media::laadGeluid(platform(), "klik.wav");
    plopogen.setUp("plopogen.gif");
  }

 private:
  // The chapter opens when the click has been heard.
  void openChapter(const char* button) {
    // This call blocks until the sound ends, so follow must come after it. The other way round,
    // the next screen would be up before the click is heard.
    platform().playSoundSync(klik_);
    // The button's name doubles as the key in the flow table: "cmdSpyware", for instance, has a
    // row leading to "frmKlaverdak4".
    follow(button);
  }

  void sluiten() {
    // The clip is stopped before the screen is left, while its player is still at hand.
    MediaPlayer1.player()->stop();
    follow("cmdVolgende");
  }

  // Takes the row of the menu entry, which has the same target as the button's row, "frmEinde".
  void afsluiten() { follow("mnuSluiten"); }

  // The menu stays loaded behind the agreement screen.
  void overKoldam() {
    // A fresh agreement screen is made on each call.
    Screen& gebruik = runtime().newInstance("frmGebruik");
    createdLast_ = &gebruik;
    // Showing the new screen before hiding the menu means one of the two is up throughout.
    runtime().show(gebruik);
    runtime().hide(*this);
  }

  void openInfoSite() { platform().openUrl(settings().infoSite); }

  // These references are bound in the constructor to controls the base class has already set up,
  // so the base must be initialised first.
  Control& img01;
  Control& MediaPlayer1;
  Control& lblUrl;
  Control& cmdVolgende;
  media::AnimGif plopogen;
  std::vector<std::uint8_t> klik_;
  // Not owned here: newInstance hands out a reference and this class does not delete the host.
  Screen* musicHost_ = nullptr;
};

}  // namespace

// Stores a factory under the screen's name. The menu object is built when the runtime calls it,
// and each call makes a new one.
void registerMainMenu(Runtime& runtime) {
  runtime.registerScreen("frmKlaverdakMenu",
                         [](Runtime& rt) { return std::make_unique<FrmKlaverdakMenu>(rt); });
}

}  // namespace kd
