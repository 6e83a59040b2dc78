// What a view pays for the scene at each sync: the main menu's scene built
// anew after one step of its scrolling title (its labels' lines kept), and a
// screen's whole first scene (every label laid out). The menu syncs at
// every title step and animation frame, several times a second: a sync's
// scene should cost well under a millisecond.
// Run: build/bench/klaverdak_bench --benchmark_filter='Scene'
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>

#include "chapters/all_screens.h"
#include "chapters/spyware/spyware_screens.h"
#include "lesson/scene.h"
#include "model/runtime.h"
#include "platform/linux/linux_fact_source.h"
#include "platform/qt/qt_platform.h"

namespace {

// The program's platform on the media kit, without modal dialogs.
class ScenePlatform : public kd::QtPlatform {
 public:
  void showMessage(const std::string&, int, const std::string&, Answer answered) override {
    if (answered) answered(kd::mb::kOk);
  }
  void askInput(const std::string&, const std::string&, const std::string& d, Typed answered) override {
    if (answered) answered(d);
  }
  std::string programFolder() const override { return KLAVERDAK_ASSETS; }
  std::string currentDirectory() const override { return KLAVERDAK_ASSETS; }
};

// A screen loaded on the media kit, as the program loads it.
kd::Screen& loaded(const std::string& name) {
  static int argc = 1;
  static char program[] = "klaverdak_bench";
  static char* argv[] = {program, nullptr};
  static QGuiApplication app(argc, argv);
  static ScenePlatform platform;
  static kd::probe::LinuxFactSource facts;
  static const kd::probe::QtNumberFormat numbers;
  static kd::Runtime runtime(platform);
  static bool registered = [] {
    kd::registerAllScreens(runtime, kd::SystemFacts{facts, numbers});
    return true;
  }();
  (void)registered;
  kd::Screen& screen = runtime.newInstance(name);
  runtime.dispatch([&] { runtime.load(screen); });
  return screen;
}

void SceneAfterATitleStep(benchmark::State& state) {
  kd::Screen& menu = loaded("frmKlaverdakMenu");
  kd::SceneTracker tracker(menu);
  tracker.refresh();
  const std::string title = menu.caption() + "  ";
  size_t step = 0;
  for (auto _ : state) {
    // The title scrolls by one letter.
    const size_t from = ++step % title.size();
    menu.setCaption(title.substr(from) + title.substr(0, from));
    benchmark::DoNotOptimize(tracker.refresh());
  }
}
BENCHMARK(SceneAfterATitleStep)->Unit(benchmark::kMicrosecond);

void SceneOfAScreenShownAnew(benchmark::State& state, const char* name) {
  kd::Screen& screen = loaded(name);
  for (auto _ : state) benchmark::DoNotOptimize(kd::sceneOf(screen));
}
BENCHMARK_CAPTURE(SceneOfAScreenShownAnew, menu, "frmKlaverdakMenu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneOfAScreenShownAnew, links, "frmKlaverdak2")->Unit(benchmark::kMicrosecond);

}  // namespace
