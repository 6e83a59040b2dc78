// Load and first render of every screen: create it, load it (pictures,
// animations, clips, sounds) and paint its window into an offscreen image.
// Goal: under 16 ms (one display frame) per screen.
// Run: build/bench/klaverdak_bench --benchmark_filter='Visit/'
//
// And the memory of twenty rounds over every screen (each shown, painted,
// its timers run for a moment, then unloaded): resident memory after the
// last round stays within 10 % of the first round's.
// Run: build/bench/klaverdak_bench --benchmark_filter=TwentyRounds
// (KLAVERDAK_ROUNDS_TRACE=1 prints each round's resident memory)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "chapters/all_screens.h"
#include "platform/linux/linux_fact_source.h"
#include "chapters/spyware/spyware_screens.h"
#include "platform/qt/malloc_arenas.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/screen_window.h"
#include "model/runtime.h"

namespace {

// The program's platform on the media kit, without modal dialogs.
class BenchPlatform : public kd::QtPlatform {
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

QApplication& app() {
  static int argc = 1;
  static char name[] = "klaverdak_bench";
  static char* argv[] = {name, nullptr};
  static QApplication instance(argc, argv);
  return instance;
}

// One platform and runtime for the whole run, every screen registered.
kd::Runtime& registry() {
  app();
  static BenchPlatform platform;
  // The facts page reads this computer's own facts, as in the program.
  static kd::probe::LinuxFactSource facts;
  static const kd::probe::QtNumberFormat numbers;
  static kd::Runtime runtime(platform);
  static bool registered = [] {
    kd::registerAllScreens(runtime, kd::SystemFacts{facts, numbers});
    return true;
  }();
  (void)registered;
  return runtime;
}

// The same runtime with the music host already started, so the
// synthesiser's one-time start (its sound font loads in the background) is
// not counted as a screen's load.
kd::Runtime& sharedRuntime() {
  kd::Runtime& runtime = registry();
  static bool started = [&runtime] {
    kd::Screen& host = runtime.shared("frmMuziek");
    runtime.dispatch([&] { runtime.load(host); });
    return true;
  }();
  (void)started;
  return runtime;
}

// `firstVisit`: every picture is decoded again, as on a screen's first visit
// in a run; otherwise pictures decoded on an earlier visit are reused.
void loadAndRender(benchmark::State& state, const std::string& screenName, bool firstVisit) {
  kd::Runtime& runtime = sharedRuntime();
  for (auto _ : state) {
    if (firstVisit) {
      state.PauseTiming();
      static_cast<kd::QtPlatform&>(runtime.platform()).forgetPictures();
      state.ResumeTiming();
    }
    kd::Screen& screen = runtime.newInstance(screenName);
    runtime.dispatch([&] { runtime.load(screen); });
    kd::ScreenWindow window(screen);
    window.resize(1280, 1024);
    const QImage image = window.grab().toImage();
    benchmark::DoNotOptimize(image.constBits());
    state.PauseTiming();
    window.markDead();
    runtime.dispatch([&] { runtime.unload(screen); });
    state.ResumeTiming();
  }
}

// The screens a pupil sees: every registered one but the hidden music host.
const std::vector<std::string>& shownScreens() {
  static const std::vector<std::string> names = [] {
    const kd::Runtime& runtime = registry();
    std::vector<std::string> shown;
    for (const std::string& name : runtime.screenNames())
      if (runtime.definitionOf(name).style != kd::WindowStyle::Hidden) shown.push_back(name);
    return shown;
  }();
  return names;
}

long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// One round: every screen in turn is shown as the program shows it (its
// window made by the program's view) and left running for 100 ms (titles,
// animations, clips), then unloaded.
void visitEveryScreen(kd::Runtime& runtime) {
  for (const std::string& name : shownScreens()) {
    kd::Screen& screen = runtime.newInstance(name);
    runtime.dispatch([&] { runtime.show(screen); });
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < 100) QApplication::processEvents(QEventLoop::AllEvents, 10);
    runtime.dispatch([&] { runtime.unload(screen); });
    // The program's event loop deletes the closed window; processEvents
    // outside a loop leaves that to the loop that never comes.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

void twentyRounds(benchmark::State& state) {
  kd::Runtime& runtime = sharedRuntime();
  kd::QtView view;
  runtime.setObserver(&view);
  for (auto _ : state) {
    visitEveryScreen(runtime);
    const long first = residentKiB();
    const std::size_t screensAfterFirst = runtime.screens().size();
    for (int round = 2; round <= 20; ++round) {
      visitEveryScreen(runtime);
      if (std::getenv("KLAVERDAK_ROUNDS_TRACE")) fprintf(stderr, "round %d: %ld KiB\n", round, residentKiB());
    }
    const long last = residentKiB();
    state.counters["rss_first_MiB"] = static_cast<double>(first) / 1024;
    state.counters["rss_twentieth_MiB"] = static_cast<double>(last) / 1024;
    state.counters["growth_pct"] = 100.0 * static_cast<double>(last - first) / static_cast<double>(first);
    state.counters["screens_first"] = static_cast<double>(screensAfterFirst);
    state.counters["screens_twentieth"] = static_cast<double>(runtime.screens().size());
  }
  runtime.setObserver(nullptr);
}

void registerScreenBenchmarks() {
  for (bool firstVisit : {true, false})
    for (const std::string& name : shownScreens())
      benchmark::RegisterBenchmark(
          (std::string(firstVisit ? "FirstVisit/" : "LaterVisit/") + name).c_str(),
          [name, firstVisit](benchmark::State& state) { loadAndRender(state, name, firstVisit); })
          ->Unit(benchmark::kMillisecond)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true)
          ->MinTime(0.2);
  benchmark::RegisterBenchmark("TwentyRounds", twentyRounds)->Iterations(1)->Unit(benchmark::kSecond);
}

}  // namespace


// The bench's main (instead of the library's): the screens are named by the
// registry, which can only be set up once every chapter's tables are
// initialised, so their benchmarks are registered here and not while
// statics are made. The other files' benchmarks register as usual.
int main(int argc, char** argv) {
  kd::useOneMallocArena();  // as the program does
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  registerScreenBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
