// A film about the internet and viruses on a stage curtain, with a link to a
// warning service. The background music keeps quiet while the film plays.
#include "chapters/downloaden/downloaden_screens.h"
#include "lesson/muziek.h"
#include "model/settings.h"

namespace kd {

namespace {

constexpr Color kCyan = 0x00FFFF00;

LessonDef filmDefinition() {
  LessonDef def = lessonScreen("frmKlaverdak7C4", {
      image("img01", {0, 0, 12015, 8175}).stretched().picture("gordijn.gif"),  // the curtain
      lessonText("Label1", "Bekijk dit filmpje eens om meer te leren over internet en virussen.", kRed,
                 {4320, 1080, 3480, 1185}).centred(),
      // 4:3 like the film, centred where a 5775 x 4455 player would be, and
      // ending above "Met dank aan": a windowed player lies over labels, so
      // a taller one would hide the address and catch its clicks.
      filmPlayer("WindowsMediaPlayer1", {3285, 2760, 5445, 4080}).clip("botnetfilm_nl.wmv"),
      lessonText("lblInfo1", "Met dank aan", kRed, {2640, 6840, 2160, 345}),
      // Plain text that opens the site: no hand over it.
      lessonText("lblUrl", shownAddress(settings().virusWarningSite), kCyan, {4920, 6840, 4260, 360})
          .arial(14.25),
      webBrowser("wbKOLDAM"),
      volgendeButton("Volgende", 5040, 7320),
  }, {flowByHandler("cmdVolgende", "frmKlaverdak7D")}, {.background = ""});
  def.screen.backColor = kBlack;
  return def;
}

class FrmKlaverdak7C4 : public LessonScreen {
 public:
  explicit FrmKlaverdak7C4(Runtime& runtime) : LessonScreen(runtime, filmDefinition()) {
    on(ctl("lblUrl"), Event::Click, &FrmKlaverdak7C4::openWarningService);
    on(ctl("cmdVolgende"), Event::Click, &FrmKlaverdak7C4::leave);
  }

 protected:
  // The film's sound alone: the music is silent here, whatever it was, and
  // gets back the state it had when the pupil leaves.
  void beforeTitle() override {
    musicWasPlaying_ = muziekSpeelt(runtime());
    if (musicWasPlaying_) muziekAanUit(runtime());
  }

 private:
  void leave() {
    if (muziekSpeelt(runtime()) != musicWasPlaying_) muziekAanUit(runtime());
    follow("cmdVolgende");
  }

  void openWarningService() { platform().openUrl(settings().virusWarningSite); }

  bool musicWasPlaying_ = false;
};

}  // namespace

ScreenEntry filmScreen() { return screenClass<FrmKlaverdak7C4>(filmDefinition); }

}  // namespace kd
