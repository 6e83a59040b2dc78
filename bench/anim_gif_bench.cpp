// Splitting a long animation happens in a screen's Load, before the screen
// shows: a 100-frame 200 x 200 GIF should split, frames decoded, in under
// 20 ms.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../tests/gif_fixture.h"
#include "../tools/gifcheck/quiet_platform.h"
#include "media/anim_gif.h"
#include "shell/runtime.h"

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

void BM_SplitHundredFrameGif(benchmark::State& state) {
  const AnimationFile file(hundredFrames());
  kd::tools::QuietPlatform platform;
  kd::Runtime runtime{platform};
  kd::ScreenDef def;
  def.name = "frmBench";
  def.controls = kd::media::animGifControls({0, 0, 3000, 3000});
  kd::Screen screen{runtime, def};
  kd::ControlArray& frames = screen.arr("imgAnimGif");
  for (auto _ : state) {
    int laatsteFrame = 0;
    if (!kd::media::laadGif(screen, file.path(), frames, laatsteFrame) || laatsteFrame != 99)
      state.SkipWithError("the animation did not split into 100 frames");
    benchmark::DoNotOptimize(frames[99].picture());
  }
}
BENCHMARK(BM_SplitHundredFrameGif)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
