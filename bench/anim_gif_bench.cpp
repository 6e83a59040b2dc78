// Splitting a long animation happens in a screen's Load, before the screen
// shows: a 100-frame 200 x 200 GIF should split in under 20 ms. The program's
// platform checks each frame's blocks at the split and decodes its pixels
// when the frame is first shown (BM_ShowEveryFrame measures that share).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "../tests/core/gif_fixture.h"
#include "../tools/gifcheck/quiet_platform.h"
#include "lesson/anim_gif.h"
#include "platform/qt/qt_platform.h"
#include "model/runtime.h"

namespace {

namespace fs = std::filesystem;

// The animation lies in a folder of its own for the length of the run.
class AnimationFile {
 public:
  explicit AnimationFile(const std::string& bytes) {
    std::string pattern = (fs::temp_directory_path() / "klaverdak-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temp dir");
    dir_ = pattern;
    path_ = (dir_ / "lang.gif").string();
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~AnimationFile() { fs::remove_all(dir_); }
  const std::string& path() const { return path_; }

 private:
  fs::path dir_;
  std::string path_;
};

std::string hundredFrames() {
  std::vector<kd::test::GifFrameSpec> frames;
  for (int k = 0; k < 100; ++k) frames.push_back({10 + k % 7, 0, 0, 200, 200, k % 4});
  return kd::test::makeGif(200, 200, frames).bytes;
}

// Splits `path` once per iteration on `platform`, checking the frame count.
void splitRepeatedly(benchmark::State& state, kd::Platform& platform, const std::string& path, int frameCount) {
  kd::Runtime runtime{platform};
  kd::ScreenDef def;
  def.name = "frmBench";
  def.controls = kd::animGifControls({0, 0, 3000, 3000});
  kd::Screen screen{runtime, def};
  kd::ControlArray& frames = screen.arr("imgAnimGif");
  for (auto _ : state) {
    int laatsteFrame = 0;
    if (!kd::laadGif(screen, path, frames, laatsteFrame) || laatsteFrame != frameCount - 1) {
      state.SkipWithError("the animation did not split into the expected frames");
      break;
    }
    benchmark::DoNotOptimize(frames[laatsteFrame].picture());
  }
}

// The program's own picture handling, without anything else of the platform.
class ProgramPicturesPlatform : public kd::tools::QuietPlatform {
 public:
  kd::Picture decodePicture(std::span<const std::uint8_t> bytes) override { return qt_.decodePicture(bytes); }

 private:
  kd::QtPlatform qt_;
};

// The whole split as a screen's Load does it, on the program's platform.
void BM_SplitHundredFrameGif(benchmark::State& state) {
  const AnimationFile file(hundredFrames());
  ProgramPicturesPlatform platform;
  splitRepeatedly(state, platform, file.path(), 100);
}
BENCHMARK(BM_SplitHundredFrameGif)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The split with every frame decoded by Qt at once, for comparison.
void BM_SplitHundredFrameGifDecodingEveryFrame(benchmark::State& state) {
  const AnimationFile file(hundredFrames());
  kd::tools::QuietPlatform platform;
  splitRepeatedly(state, platform, file.path(), 100);
}
BENCHMARK(BM_SplitHundredFrameGifDecodingEveryFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Showing every frame once after the split: each is decoded on first show.
void BM_ShowEveryFrame(benchmark::State& state) {
  const AnimationFile file(hundredFrames());
  ProgramPicturesPlatform platform;
  kd::Runtime runtime{platform};
  kd::ScreenDef def;
  def.name = "frmBench";
  def.controls = kd::animGifControls({0, 0, 3000, 3000});
  kd::Screen screen{runtime, def};
  kd::ControlArray& frames = screen.arr("imgAnimGif");
  for (auto _ : state) {
    state.PauseTiming();
    int laatsteFrame = 0;
    kd::laadGif(screen, file.path(), frames, laatsteFrame);
    state.ResumeTiming();
    for (int k = 0; k < frames.count(); ++k) benchmark::DoNotOptimize(kd::imageOf(frames[k].picture()).constBits());
  }
  state.counters["perFrameMs"] = benchmark::Counter(100.0 / 1000.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_ShowEveryFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The splitter's own share: reading, cutting and placing, with a decoder
// that only reads the picture size from the header.
class SizeOnlyPlatform : public kd::tools::QuietPlatform {
 public:
  kd::Picture decodePicture(std::span<const std::uint8_t> bytes) override {
    auto picture = std::make_shared<kd::PictureData>();
    picture->width = bytes[6] | (bytes[7] << 8);
    picture->height = bytes[8] | (bytes[9] << 8);
    return picture;
  }
};

void BM_SplitHundredFrameGifWithoutDecoding(benchmark::State& state) {
  const AnimationFile file(hundredFrames());
  SizeOnlyPlatform platform;
  splitRepeatedly(state, platform, file.path(), 100);
}
BENCHMARK(BM_SplitHundredFrameGifWithoutDecoding)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The largest animation of the media kit, for a figure from real pictures.
void BM_SplitKitAnimation(benchmark::State& state) {
  const std::string path = std::string(KLAVERDAK_ASSETS) + "/Beeld2/band.gif";
  if (!fs::exists(path)) {
    state.SkipWithError("band.gif is not in the media kit");
    return;
  }
  kd::tools::QuietPlatform platform;
  splitRepeatedly(state, platform, path, 8);
}
BENCHMARK(BM_SplitKitAnimation)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
