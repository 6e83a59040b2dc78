// The background music player. Its rendering is driven by hand here, frame
// by frame, so a tune's length and its repeats are counted, not waited for.
#include "platform/qt/midi_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/qt/audio_engine.h"
#include "midi_fixture.h"
#include "wav_fixture.h"

namespace kd::media {
namespace {

namespace fs = std::filesystem;

constexpr int kBlock = 512;  // frames per render call, as the mixer asks
// test::twoNoteTune() lasts half a second.
constexpr int kTuneFrames = AudioSource::kSampleRate / 2;

fs::path makeTempFolder(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temp folder");
  return pattern;
}

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class MidiPlayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = makeTempFolder("klaverdak-midi");
    writeFile("tune.mid", test::twoNoteTune());
    // One synth for the suite: loading a General MIDI soundfont takes a while.
    player = new MidiPlayer(nullptr);
  }
  static void TearDownTestSuite() {
    delete player;
    fs::remove_all(folder);
  }
  void SetUp() override {
    ASSERT_TRUE(player->hasSoundfont());
    player->setPlayCount(1);
    player->setFileName(path("tune.mid"));
  }

  static std::string path(const std::string& name) { return (folder / name).string(); }
  static void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    writeBytes(folder / name, bytes);
  }

  // Renders `frames` frames; returns the loudest sample.
  static float render(int frames) {
    std::vector<float> buffer(kBlock * 2);
    float loudest = 0;
    for (int done = 0; done < frames; done += kBlock) {
      std::fill(buffer.begin(), buffer.end(), 0.0f);
      player->render(buffer.data(), kBlock);
      for (float sample : buffer) loudest = std::max(loudest, std::abs(sample));
    }
    return loudest;
  }

  // Renders until the player reports stopped; the frames that took, or -1
  // when it still plays after `limit` frames.
  static int framesUntilStopped(int limit = 20 * kTuneFrames) {
    for (int frames = 0; frames <= limit; frames += kBlock) {
      if (player->playState() == MediaPlayer::kStopped) return frames;
      render(kBlock);
    }
    return -1;
  }

  static inline fs::path folder;
  static inline MidiPlayer* player = nullptr;
};

TEST_F(MidiPlayerTest, AFileStartsPlayingAndStopAndPlayToggleIt) {
  EXPECT_EQ(player->playState(), MediaPlayer::kPlaying);
  EXPECT_GT(render(4 * kBlock), 0.001f);

  player->stop();
  EXPECT_EQ(player->playState(), MediaPlayer::kStopped);
  EXPECT_EQ(render(4 * kBlock), 0.0f);  // silent at once

  player->play();
  EXPECT_EQ(player->playState(), MediaPlayer::kPlaying);
  EXPECT_GT(render(4 * kBlock), 0.001f);
}

TEST_F(MidiPlayerTest, PlayGoesOnWhereStopLeftOffAndStartsOverAfterTheEnd) {
  render(kTuneFrames / 2);
  player->stop();
  render(kTuneFrames);  // the mixer keeps asking while the music is off
  player->play();
  EXPECT_NEAR(framesUntilStopped(), kTuneFrames / 2, 2 * kBlock);

  player->play();
  EXPECT_EQ(player->playState(), MediaPlayer::kPlaying);
  EXPECT_NEAR(framesUntilStopped(), kTuneFrames, 2 * kBlock);
}

TEST_F(MidiPlayerTest, PlaysItsFilePlayCountTimesThenStopsByItself) {
  for (int count : {1, 3}) {
    SCOPED_TRACE(count);
    // The music host's order: the file first (it starts at once), then the count.
    player->setFileName(path("tune.mid"));
    player->setPlayCount(count);
    EXPECT_NEAR(framesUntilStopped(), count * kTuneFrames, (count + 1) * kBlock);
    render(2 * kTuneFrames);
    EXPECT_EQ(player->playState(), MediaPlayer::kStopped);  // and stays stopped
  }
}

TEST_F(MidiPlayerTest, ANewFileStartsFromItsBeginning) {
  render(kTuneFrames / 2);
  player->setFileName(path("tune.mid"));
  EXPECT_NEAR(framesUntilStopped(), kTuneFrames, 2 * kBlock);
}

TEST_F(MidiPlayerTest, AMissingOrInvalidFilePlaysNothing) {
  const auto tune = test::twoNoteTune();
  writeFile("leeg.mid", {});
  writeFile("kapot.mid", {tune.begin(), tune.begin() + 30});  // the track cut short
  writeFile("rommel.mid", std::vector<std::uint8_t>(500, 0x5A));
  fs::create_directory(folder / "map.mid");

  for (const char* name : {"ontbreekt.mid", "leeg.mid", "kapot.mid", "rommel.mid", "map.mid"}) {
    SCOPED_TRACE(name);
    player->setFileName(path("tune.mid"));
    render(4 * kBlock);
    player->setFileName(path(name));  // replaces the tune that played
    EXPECT_EQ(player->playState(), MediaPlayer::kStopped);
    EXPECT_EQ(render(4 * kBlock), 0.0f);
    player->play();
    EXPECT_EQ(player->playState(), MediaPlayer::kStopped);
  }
}

TEST_F(MidiPlayerTest, EveryTuneOfTheKitPlays) {
  int tunes = 0;
  for (const auto& entry : fs::directory_iterator(KLAVERDAK_ASSETS "/Geluid")) {
    if (entry.path().extension() != ".mid") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++tunes;
    player->setFileName(entry.path().string());
    EXPECT_EQ(player->playState(), MediaPlayer::kPlaying);
    EXPECT_GT(render(2 * AudioSource::kSampleRate), 0.01f);  // notes within two seconds
    EXPECT_EQ(player->playState(), MediaPlayer::kPlaying);   // and no tune is over that soon
  }
  EXPECT_GT(tunes, 0);
}

TEST(FindSoundfont, TakesTheFirstReadableFile) {
  const fs::path folder = makeTempFolder("klaverdak-sf2");
  const std::string missing = (folder / "ontbreekt.sf2").string();
  const std::string directory = (folder / "map.sf2").string();
  const std::string first = (folder / "eerste.sf2").string();
  const std::string second = (folder / "tweede.sf2").string();
  fs::create_directory(directory);
  std::ofstream(first) << "sfbk";
  std::ofstream(second) << "sfbk";

  const std::vector<const char*> all{missing.c_str(), directory.c_str(), first.c_str(), second.c_str()};
  EXPECT_EQ(findSoundfont(all), first);
  const std::vector<const char*> none{missing.c_str(), directory.c_str()};
  EXPECT_EQ(findSoundfont(none), "");
  fs::remove_all(folder);
}

TEST(MidiPlayerOnTheEngine, TheMixerPlaysTheTuneToItsEnd) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine engine;
  auto player = makeMusicPlayer(engine);
  auto* midi = dynamic_cast<MidiPlayer*>(player.get());
  ASSERT_NE(midi, nullptr);
  ASSERT_TRUE(midi->hasSoundfont());  // the tune waits for the soundfont
  const fs::path folder = makeTempFolder("klaverdak-engine");
  writeBytes(folder / "tune.mid", test::twoNoteTune());
  player->setFileName((folder / "tune.mid").string());
  EXPECT_EQ(player->playState(), MediaPlayer::kPlaying);
  // An effect twice the tune's length: the mixer thread plays the tune
  // through to its end in the meantime.
  engine.playWavSync(test::toneWav(1.0));
  EXPECT_EQ(player->playState(), MediaPlayer::kStopped);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace kd::media
