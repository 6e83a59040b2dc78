// How much of a core a clip costs while it plays in real time: a 320 x 240
// MPEG-4 clip at 25 pictures a second, decoded, converted and presented by
// the clip player on a Qt event loop, as on a screen. The goal is under 5 %.
// The film, with its sound, and the kit's own run-length encoded clips (read
// by the program's own AVI reader) are measured the same way.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <ctime>
#include <map>

#include "../tests/clip_fixture.h"
#include "platform/qt/audio_engine.h"
#include "platform/qt/clip_player.h"

namespace {

// The program's kind of clock: Qt timers on the event loop.
class QtTimerClock : public kd::Clock {
 public:
  QtTimerClock() { elapsed_.start(); }
  ~QtTimerClock() override {
    for (auto& [id, timer] : timers_) delete timer;
  }
  std::int64_t nowMs() const override { return elapsed_.elapsed(); }
  TimerId startOneShot(int ms, Callback callback) override {
    const TimerId id = nextId_++;
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, [this, id, callback = std::move(callback)] {
      timers_.at(id)->deleteLater();
      timers_.erase(id);
      callback();
    });
    timers_[id] = timer;
    timer->start(ms);
    return id;
  }
  void cancel(TimerId id) override {
    if (auto it = timers_.find(id); it != timers_.end()) {
      delete it->second;
      timers_.erase(it);
    }
  }

 private:
  QElapsedTimer elapsed_;
  TimerId nextId_ = 1;
  std::map<TimerId, QTimer*> timers_;
};

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void ensureCoreApp() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "klaverdak_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

// A ball moving over a gradient: every picture differs, as in a real clip.
void paintMovingBall(QImage& image, int index) {
  QPainter painter(&image);
  QLinearGradient ground(0, 0, image.width(), image.height());
  ground.setColorAt(0, QColor(30, 90, 160));
  ground.setColorAt(1, QColor(240, 200, 80));
  painter.fillRect(image.rect(), ground);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(220, 40, 40));
  const int x = (index * 7) % (image.width() - 60);
  painter.drawEllipse(QRect(x, 90 + (index % 20) * 3, 60, 60));
}

// Plays `path` on a Qt event loop until it ends or `limitMs` has passed, and
// adds the process's CPU time and the wall time it took.
struct Usage {
  double cpuSeconds = 0, wallSeconds = 0;
  int pictures = 0;
  double percentOfACore() const { return 100.0 * cpuSeconds / wallSeconds; }
};

void playFor(kd::media::AudioEngine* audio, const std::string& path, int limitMs, Usage& usage) {
  QtTimerClock clock;
  kd::media::ClipPlayer player(clock, audio);
  QObject::connect(&player, &kd::media::ClipPlayer::frameChanged, [&] { ++usage.pictures; });
  QEventLoop loop;
  QTimer watch;  // looks now and then whether the clip has ended
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (player.playState() == kd::MediaPlayer::kStopped) loop.quit();
  });
  QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
  const double cpuBefore = processCpuSeconds();
  QElapsedTimer wallClock;
  wallClock.start();
  player.setFileName(path);
  watch.start(100);
  loop.exec();
  player.stop();
  usage.cpuSeconds += processCpuSeconds() - cpuBefore;
  usage.wallSeconds += static_cast<double>(wallClock.nsecsElapsed()) / 1e9;
}

void report(benchmark::State& state, const Usage& usage) {
  state.counters["cpu_percent_of_a_core"] = usage.percentOfACore();
  state.counters["pictures_shown"] =
      benchmark::Counter(usage.pictures, benchmark::Counter::kAvgIterations);
}

void BM_ClipPlayingInRealTime(benchmark::State& state) {
  ensureCoreApp();
  QTemporaryDir dir;
  const std::string path = dir.filePath("bench.avi").toStdString();
  kd::test::ClipSpec spec;
  spec.width = 320;
  spec.height = 240;
  spec.fps = 25;
  spec.frames = 100;  // four seconds
  spec.video = AV_CODEC_ID_MPEG4;
  if (!kd::test::writeClip(path, spec, paintMovingBall)) {
    state.SkipWithError("could not write the clip");
    return;
  }
  Usage usage;
  for (auto _ : state) playFor(nullptr, path, 10'000, usage);
  report(state, usage);
}
BENCHMARK(BM_ClipPlayingInRealTime)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The kit's film, 400 x 300 with its sound going through the mixer (on
// SDL's dummy driver where there is no sound card): its first five seconds.
void BM_FilmPlayingInRealTime(benchmark::State& state) {
  ensureCoreApp();
  kd::media::AudioEngine engine;
  Usage usage;
  for (auto _ : state) playFor(&engine, KLAVERDAK_ASSETS "/Beeld2/botnetfilm_nl.wmv", 5000, usage);
  report(state, usage);
}
BENCHMARK(BM_FilmPlayingInRealTime)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The kit's clips, each played for up to three seconds, one after another,
// as the screens show them.
void BM_KitClipsPlayingInRealTime(benchmark::State& state) {
  ensureCoreApp();
  const QDir folder(KLAVERDAK_ASSETS "/Beeld2");
  const QStringList clips = folder.entryList({"*.avi"}, QDir::Files, QDir::Name);
  if (clips.isEmpty()) {
    state.SkipWithError("the kit has no clips");
    return;
  }
  Usage usage;
  for (auto _ : state)
    for (const QString& clip : clips) playFor(nullptr, folder.filePath(clip).toStdString(), 3000, usage);
  report(state, usage);
  state.counters["clips"] = static_cast<double>(clips.size());
}
BENCHMARK(BM_KitClipsPlayingInRealTime)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
