// Sound effects are read whole from the Geluid folder beside the program and
// played from memory.
#include "media/media_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fake_platform.h"
#include "platform/qt/audio_engine.h"
#include "wav_fixture.h"

namespace kd::media {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary tree with two Geluid folders, one beside the program and one
// under the working directory. The fake platform is told of both, so a lookup that used the
// working directory would find the wrong folder instead of failing unnoticed.
class LaadGeluidTest : public ::testing::Test {
 protected:
  // The engine is a member built anew with each fixture object, and the suite set-up runs before
  // the first of them, so SDL finds the dummy driver by the time audio is opened.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "klaverdak-geluid-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, which is why the pattern is a mutable
    // string and is read back afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    programFolder = root / "programma";
    fs::create_directories(programFolder / "Geluid");
    fs::create_directories(root / "elders" / "Geluid");
    platform.programFolderValue = programFolder.string();
    platform.currentDirectoryValue = (root / "elders").string();
  }
  void TearDown() override { fs::remove_all(root); }

  // The folder given is the parent of Geluid, not Geluid itself; left empty, it stands for the
  // program folder.
  void writeSound(const std::string& name, const std::vector<std::uint8_t>& bytes,
                  const fs::path& folder = {}) {
    std::ofstream((folder.empty() ? programFolder : folder) / "Geluid" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  double secondsToPlay(const std::vector<std::uint8_t>& wav) {
    const auto start = std::chrono::steady_clock::now();
    engine.playWavSync(wav);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  fs::path root, programFolder;
  test::FakePlatform platform;
  AudioEngine engine;
};

TEST_F(LaadGeluidTest, ReturnsTheFileBytesExactlyAndTheyPlayForTheSoundsLength) {
  // The old reading came in 1024-byte pieces: one short of a piece, and two
  // whole pieces, are the sizes where filler could leak in.
  for (const auto& [name, size] : {std::pair{"klik.wav", 1000}, {"search internet.wav", 2048}}) {
    SCOPED_TRACE(name);
    const auto wav = test::toneWavOfSize(size, 0.2);
    ASSERT_EQ(wav.size(), static_cast<std::size_t>(size));
    writeSound(name, wav);

    const auto buffer = laadGeluid(platform, name);
    EXPECT_EQ(buffer, wav);
    const double seconds = secondsToPlay(buffer);
    // The tone lasts 0.2 s: 0.18 allows for a slightly early return, and the wide upper bound for
    // a busy machine.
    EXPECT_GE(seconds, 0.18);
    EXPECT_LT(seconds, 1.0);
  }
}

TEST_F(LaadGeluidTest, WhatCannotBeReadGivesAnEmptyBufferThatPlaysNothing) {
  writeSound("leeg.wav", {});
  fs::create_directory(programFolder / "Geluid" / "map.wav");
  // A sound under the working directory is not one beside the program.
  writeSound("elders.wav", test::toneWav(0.2), root / "elders");

  for (const char* name : {"ontbreekt.wav", "leeg.wav", "map.wav", "elders.wav", ""}) {
    SCOPED_TRACE(name);
    const auto buffer = laadGeluid(platform, name);
    EXPECT_TRUE(buffer.empty());
    EXPECT_LT(secondsToPlay(buffer), 0.1);
  }
}

TEST_F(LaadGeluidTest, AMissingSoundFolderGivesAnEmptyBuffer) {
  platform.programFolderValue = (programFolder / "nergens").string();
  EXPECT_TRUE(laadGeluid(platform, "klik.wav").empty());
}

}  // namespace
}  // namespace kd::media
