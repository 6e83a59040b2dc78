// The chapter's first screen plays a small scene by itself: lines of text
// appear one after another on a mock web site, then a pop-up shows up.
#include <array>
#include <memory>
#include <vector>

#include "chapters/popups/popup_parts.h"
#include "model/runtime.h"

namespace kd {

namespace {

// One step of the scene: its one-shot timer, what it shows (in this order)
// and the timer it hands on to.
struct SceneStep {
  const char* timer;
  std::vector<const char*> shows;
  const char* next;
};

const std::array<SceneStep, 4> kScene = {{
    {"tmrTijd1", {"lblInfo1"}, "tmrTijd2"},
    {"tmrTijd2", {"lblInfo2"}, "tmrTijd3"},
    {"tmrTijd3", {"lblInfo3", "img03"}, "tmrTijd4"},
    {"tmrTijd4", {"lblInfo4", "img02"}, nullptr},
}};

LessonDef sceneDefinition() {
  return onMockBrowser("frmKlaverdak3", BrowserButton::Forward, {
      lessonText("Label2", "Op je scherm zie je nu een website.", kDarkBlue, {240, 1800, 5535, 375}),
      lessonText("lblInfo1", "Veronderstel even dat je op het internet aan het surfen bent.", kDarkBlue,
                 {240, 2280, 11295, 375}).hidden(),
      image("img01", {2280, 2760, 4740, 3420}).stretched().picture("internet.gif").loadsAt(1),
      // The pop-up lies in front of the site and overlaps its right edge.
      image("img03", {6480, 2880, 3945, 3180}).stretched().picture("popup.gif").loadsAt(3).hidden(),
      // The clock plays once, by itself, as soon as it has its file.
      clipPlayer("MediaPlayer4", {720, 3960, 825, 795}, 1).clip("fast clock.avi").loadsAt(4),
      lessonText("lblInfo2", "Je leest wat tekst, je kijkt wat naar afbeeldingen, \u2026", kDarkBlue,
                 {240, 6360, 11295, 375}).hidden(),
      lessonText("lblInfo3", "En dan verschijnt er opeens een pop-up  ! ! !", kDarkBlue,
                 {240, 6840, 11295, 375}).hidden(),
      lessonText("lblInfo4", "Klik op     in de KNOPPENBALK bovenaan de webpagina om verder te gaan.",
                 kDarkBlue, {240, 7320, 11655, 375}).hidden(),
      // The forward button, in the gap left for it in lblInfo4.
      image("img02", {1320, 7320, 375, 375}).stretched().picture("volgende.gif").loadsAt(2).hidden(),
      timer("tmrTijd1", 2400),
      timer("tmrTijd2", 3000, false),
      timer("tmrTijd3", 3000, false),
      timer("tmrTijd4", 3000, false),
  }, {flowTo("lblVolgende", "frmKlaverdak3B").stoppingClips()});
}

class FrmKlaverdak3 : public LessonScreen {
 public:
  explicit FrmKlaverdak3(Runtime& runtime) : LessonScreen(runtime, sceneDefinition()) {
    for (const SceneStep& step : kScene) on(timer(step.timer), Event::Timer, [this, &step](int, const MouseArgs&) {
      runStep(step);
    });
  }

 private:
  // Each timer fires once: it shows its items, stops, and starts the next.
  // Nothing is hidden again.
  void runStep(const SceneStep& step) {
    for (const char* item : step.shows) ctl(item).setVisible(true);
    timer(step.timer)->setEnabled(false);
    if (step.next) timer(step.next)->setEnabled(true);
  }
};

}  // namespace

ScreenEntry appearingScene() { return screenClass<FrmKlaverdak3>(sceneDefinition); }

}  // namespace kd
