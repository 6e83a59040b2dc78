// The main menu: it starts the music, opens the six chapters with a click
// sound, shows the agreement screen and leads to the closing screen.
#include <memory>

#include "chapters/chapter_table.h"
#include "chapters/start/main_menu.h"
#include "lesson/lesson_screen.h"
#include "model/runtime.h"
#include "model/settings.h"

namespace kd {

namespace {

ControlDef chapterButton(const char* name, const char* caption, Color back, int top) {
  return button(name, caption, {240, top, 2775, 675}).coloured(back).arial(21.75, false).handPointer();
}

LessonDef menuDefinition() {
  std::vector<FlowRow> flow = {
      flowTo("cmdVolgende", "frmEinde").stoppingClips(),
      flowTo("mnuSluiten", "frmEinde"),
      flowByHandler("mnuInfo", "frmGebruik"),
  };
  // Each chapter of the table that has a button here opens from it.
  for (const Chapter& chapter : chapters())
    if (chapter.menuButton) flow.push_back(flowByHandler(chapter.menuButton, chapter.firstScreen));
  LessonDef def = lessonScreen("frmKlaverdakMenu", {
      // Below the texts, so the picture never hides a word.
      image("img01", {4920, 1200, 6855, 4695}).stretched().picture("internet7.gif").loadsAt(1),
      lessonText("Label8",
                 "Met MOLBERK proberen we je te leren hoe je zo'n ongewenste zaken kan vermijden "
                 "als je op het internet surft.",
                 kNavy, {240, 120, 11505, 840}),
      lessonText("lbl01", "Klik op een knop om dat onderdeel te openen.", kDarkRed, {240, 960, 11280, 435}),
      // The chapter table names the chapter each button opens.
      chapterButton("cmdChatten", "chatten", 0x00C0FFFF, 1560),
      chapterButton("cmdLinks", "foute links", 0x00FFFF00, 2400),
      chapterButton("cmdPopups", "pop-ups", 0x00C0E0FF, 3240),
      chapterButton("cmdSpyware", "spyware", 0x0080FF80, 4080),
      chapterButton("cmdCookies", "cookies", 0x00FFC0FF, 4920),
      chapterButton("cmdDownloaden", "downloaden", 0x00FFC0C0, 5760),
      clipPlayer("MediaPlayer1", {5280, 6120, 1665, 1245}, 50).clip("extract3.avi"),
      lessonText("Label5", "Je vindt ook informatie op :", kDarkOlive, {7320, 6120, 4200, 480}),
      linkLabel("lblUrl", shownAddress(settings().infoSite), {7800, 6480, 2640, 360}),
      webBrowser("wbWebsite"),
      volgendeButton("Sluiten", 5040, 7200, 1935),
  }, std::move(flow), {.animation = Animation{"plopogen.gif", {3000, 5280, 1425, 2475}}, .sounds = {"klik.wav"}});
  def.screen.designSize = {19215, 12765};
  for (ControlDef& entry : std::vector<ControlDef>{menu("lijn4", "-", "mnuMenu"), menu("mnuInfo", "Over KOLDAM", "mnuMenu"),
                                                   menu("lijn5", "-", "mnuMenu"), menu("mnuSluiten", "Afsluiten", "mnuMenu")})
    def.screen.controls.push_back(std::move(entry));
  return def;
}

class FrmKlaverdakMenu : public LessonScreen {
 public:
  explicit FrmKlaverdakMenu(Runtime& runtime) : LessonScreen(runtime, menuDefinition()) {
    for (const Chapter& chapter : chapters())
      if (chapter.menuButton)
        on(ctl(chapter.menuButton), Event::Click,
           [this, button = chapter.menuButton](int, const MouseArgs&) { start(openChapter(button)); });
    on(ctl("mnuInfo"), Event::Click, &FrmKlaverdakMenu::overKoldam);
    on(ctl("lblUrl"), Event::Click, &FrmKlaverdakMenu::openInfoSite);
  }

 protected:
  // A new music host: its Load starts the start tune again. Then it has
  // done its part: it is never shown and its player stays idle, so it goes
  // rather than pile up, one per visit.
  void beforeTitle() override {
    Screen& host = runtime().newInstance("frmMuziek");
    runtime().hide(host);
    runtime().unload(host);
  }

 private:
  // The chapter opens when the click has been heard.
  Task openChapter(const char* button) {
    co_await sound("klik.wav");
    follow(button);
  }

  // The menu stays loaded behind the agreement screen.
  void overKoldam() {
    Screen& gebruik = runtime().newInstance("frmGebruik");
    runtime().show(gebruik);
    runtime().hide(*this);
  }

  void openInfoSite() { platform().openUrl(settings().infoSite); }
};

}  // namespace

void registerMainMenu(Runtime& runtime) {
  runtime.add(screenClass<FrmKlaverdakMenu>(menuDefinition));
}

}  // namespace kd
