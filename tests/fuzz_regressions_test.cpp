// Every seed of the fuzz targets and every input that ever made one fail
// (tests/fuzz/regressions/<target>/) runs through its target on each test
// run: a crash, a hang or a sanitizer report fails the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_entries.h"

namespace kd::fuzz {
namespace {

namespace fs = std::filesystem;

TEST(FuzzRegressions, EverySeedAndEveryFormerFindingRunsCleanly) {
  int inputs = 0;
  for (const char* name : {"gif", "wav", "wmf", "midi", "avi", "settings"}) {
    const Target target = targetNamed(name);
    ASSERT_NE(target, nullptr) << name;
    for (const char* kind : {"corpus", "regressions"}) {
      const fs::path folder = fs::path(KLAVERDAK_FUZZ_INPUTS) / kind / name;
      if (!fs::is_directory(folder)) continue;
      for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        SCOPED_TRACE(entry.path().string());
        target(bytes);
        ++inputs;
      }
    }
  }
  EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace kd::fuzz
