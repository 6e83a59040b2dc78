// The audio engine on SDL's dummy driver, which consumes sound at the real
// rate: an effect takes as long as it sounds, the mixer runs on its own thread.
// Its end is told through the event loop, so these tests run the loop while
// real audio time passes.
#include "platform/qt/audio_engine.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gui_app.h"
#include "wav_fixture.h"

namespace kd::media {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// A source that adds `level` to every sample for `frames` frames, then ends.
class LevelSource : public AudioSource {
 public:
  LevelSource(float level, int frames) : level_(level), framesLeft_(frames) {}
  bool mixInto(float* out, int frames) override {
    const int count = std::min(frames, framesLeft_);
    for (int i = 0; i < count * 2; ++i) out[i] += level_;
    framesLeft_ -= count;
    framesMixed += frames;
    ++calls;
    return framesLeft_ > 0;
  }
  std::atomic<long> framesMixed{0};
  std::atomic<int> calls{0};

 private:
  float level_;
  int framesLeft_;
};

TEST(MixSources, SumsClampsAndDropsEndedSources) {
  auto quiet = std::make_shared<LevelSource>(0.25f, 1000);
  auto loud = std::make_shared<LevelSource>(0.5f, 3);
  auto louder = std::make_shared<LevelSource>(0.5f, 1000);
  std::vector<std::shared_ptr<AudioSource>> sources{quiet, loud, louder};
  std::vector<float> out(8, 7.0f);  // stale data from the last buffer

  mixSources(sources, out.data(), 4);
  // Frames 0..2: 0.25 + 0.5 + 0.5 clamps to 1; frame 3: the short source is done.
  EXPECT_EQ(out, (std::vector<float>{1, 1, 1, 1, 1, 1, 0.75f, 0.75f}));
  EXPECT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0], quiet);
  EXPECT_EQ(sources[1], louder);

  auto negative = std::make_shared<LevelSource>(-0.9f, 1000);
  std::vector<std::shared_ptr<AudioSource>> opposite{quiet, negative, negative};
  mixSources(opposite, out.data(), 4);
  for (float sample : out) EXPECT_FLOAT_EQ(sample, -1.0f);  // 0.25 - 1.8 clamps

  std::vector<std::shared_ptr<AudioSource>> none;
  mixSources(none, out.data(), 4);
  EXPECT_EQ(out, std::vector<float>(8, 0.0f));
}

// Pulls a source dry one frame at a time: all it gives, exactly.
std::vector<float> drain(AudioSource& source) {
  std::vector<float> frames;
  for (bool more = true; more && frames.size() < 10'000'000;) {
    float frame[2] = {0, 0};
    more = source.mixInto(frame, 1);
    frames.insert(frames.end(), frame, frame + 2);
  }
  return frames;
}

std::vector<std::uint8_t> samples16(const std::vector<int>& values) {
  std::vector<std::uint8_t> bytes;
  for (int v : values) test::putLittleEndian(bytes, static_cast<std::uint16_t>(v), 2);
  return bytes;
}

TEST(DecodeEffect, ConvertsToStereoFloatAtTheMixersRate) {
  struct Case {
    std::string name;
    std::vector<std::uint8_t> wav;
    std::size_t frames;                                  // at 44100 Hz
    std::function<float(std::size_t, int)> expected;    // frame, channel
    std::size_t edge = 0;  // frames at both ends where interpolation meets silence
  };
  std::vector<int> stereo, ramp;
  for (int i = 0; i < 100; ++i) stereo.insert(stereo.end(), {16384, -8192});
  for (int i = 0; i < 100; ++i) ramp.push_back(i * 100);
  const std::vector<Case> cases{
      {"16-bit stereo keeps its channels", test::pcmWav(44100, 2, 16, samples16(stereo)), 100,
       [](std::size_t, int channel) { return channel == 0 ? 0.5f : -0.25f; }},
      {"8-bit mono goes to both channels", test::pcmWav(44100, 1, 8, std::vector<std::uint8_t>(100, 192)),
       100, [](std::size_t, int) { return 0.5f; }},
      {"22050 Hz is doubled, in between smoothly", test::pcmWav(22050, 1, 16, samples16(ramp)), 200,
       [](std::size_t frame, int) { return static_cast<float>(frame) * 50 / 32768; }, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto voice = decodeEffect(c.wav);
    ASSERT_NE(voice, nullptr);
    const auto out = drain(*voice);
    ASSERT_EQ(out.size(), c.frames * 2);
    for (std::size_t frame = c.edge; frame < c.frames - c.edge; ++frame)
      for (int channel = 0; channel < 2; ++channel)
        ASSERT_NEAR(out[frame * 2 + channel], c.expected(frame, channel), 1e-4) << "frame " << frame;
  }
  EXPECT_EQ(decodeEffect({}), nullptr);
  EXPECT_EQ(decodeEffect(std::vector<std::uint8_t>(100, 'x')), nullptr);
}

// The effects the screens play, from the media kit: each decodes to as long
// as its header says.
TEST(DecodeEffect, EveryEffectOfTheKitDecodes) {
  int effects = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KLAVERDAK_ASSETS "/Geluid")) {
    if (entry.path().extension() != ".wav") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++effects;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> wav{std::istreambuf_iterator<char>(file), {}};
    // The kit writes canonical headers: byte rate at 28, the data chunk at 36.
    ASSERT_GE(wav.size(), 44u);
    ASSERT_TRUE(std::equal(wav.begin() + 36, wav.begin() + 40, "data"));
    auto little = [&wav](std::size_t at) {
      return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | static_cast<std::uint32_t>(wav[at + 3]) << 24;
    };
    const double seconds = static_cast<double>(little(40)) / little(28);
    const auto voice = decodeEffect(wav);
    ASSERT_NE(voice, nullptr);
    EXPECT_NEAR(static_cast<double>(drain(*voice).size() / 2) / AudioSource::kSampleRate, seconds, 0.001);
  }
  EXPECT_GT(effects, 0);
}

// Runs the event loop until `done` holds or `limit` has passed.
bool runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  QEventLoop loop;
  QTimer check;
  check.callOnTimeout(&loop, [&] {
    if (done()) loop.quit();
  });
  check.start(1);
  QTimer::singleShot(limit, &loop, &QEventLoop::quit);
  if (!done()) loop.exec();
  return done();
}

// An effect played through the event loop: how long playEffect took to
// return, and how long until its end was told (negative: never, in 5 s).
struct Played {
  double returnedAfter = 0;
  double endedAfter = -1;
};

Played play(AudioEngine& engine, const std::vector<std::uint8_t>& wav) {
  test::ensureGuiApp();
  Played played;
  const auto start = Clock::now();
  std::optional<Clock::time_point> endedAt;
  engine.playEffect(wav, [&] { endedAt = Clock::now(); });
  played.returnedAfter = Seconds(Clock::now() - start).count();
  if (runEventsUntil([&] { return endedAt.has_value(); }, std::chrono::seconds(5)))
    played.endedAfter = Seconds(*endedAt - start).count();
  return played;
}

class AudioEngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  AudioEngine engine;
};

TEST_F(AudioEngineTest, RunsOnTheDummyDriverWithoutASoundCard) {
  EXPECT_EQ(engine.driverName(), "dummy");
}

TEST_F(AudioEngineTest, AnEffectReturnsAtOnceAndTellsItsEndOnceHeard) {
  struct Case {
    std::string name;
    std::vector<std::uint8_t> wav;
  };
  const auto tone = test::toneWav(0.2);
  auto withFiller = tone;
  withFiller.insert(withFiller.end(), 1024, ' ');  // bytes after the RIFF chunk are not sound
  std::vector<std::uint8_t> stereo(4410 * 2 * 2);  // 0.2 s of 16-bit samples of 1000
  for (std::size_t i = 0; i < stereo.size(); ++i) stereo[i] = i % 2 ? 0x03 : 0xE8;
  const std::vector<Case> cases{
      {"8-bit mono at 8000 Hz", tone},
      {"followed by filler", withFiller},
      {"16-bit stereo at 22050 Hz", test::pcmWav(22050, 2, 16, stereo)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = Clock::now();
    const Played played = play(engine, c.wav);
    EXPECT_LT(played.returnedAfter, 0.05);
    EXPECT_GE(played.endedAfter, 0.18);
    EXPECT_LT(played.endedAfter, 1.0);
    // The voice reached the device near the call.
    EXPECT_GT(engine.lastEffectStart(), before);
    EXPECT_LT(Seconds(engine.lastEffectStart() - before).count(), 0.1);
  }
}

// The tools' way: the call itself takes as long as the sound.
TEST_F(AudioEngineTest, TheWaitingFormReturnsOnceHeard) {
  const auto start = Clock::now();
  engine.playWavSync(test::toneWav(0.2));
  const double seconds = Seconds(Clock::now() - start).count();
  EXPECT_GE(seconds, 0.18);
  EXPECT_LT(seconds, 1.0);
  EXPECT_GT(engine.lastEffectStart(), start);
}

// The screens never start an effect while one plays; should it happen, the
// new one cuts the old one short, and whoever waited for the old one still
// hears of its end, after the call, before the new one's.
TEST_F(AudioEngineTest, ANewEffectCutsTheOneStillPlayingShort) {
  test::ensureGuiApp();
  std::vector<std::string> told;
  const auto start = Clock::now();
  engine.playEffect(test::toneWav(2.0), [&] { told.push_back("long"); });
  engine.playEffect(test::toneWav(0.2), [&] { told.push_back("short"); });
  EXPECT_TRUE(told.empty());
  ASSERT_TRUE(runEventsUntil([&] { return told.size() == 2; }, std::chrono::seconds(5)));
  EXPECT_EQ(told, (std::vector<std::string>{"long", "short"}));
  EXPECT_LT(Seconds(Clock::now() - start).count(), 1.0);
}

// An effect still playing when the engine goes (the program ends) tells
// nobody afterwards: whoever waited for it may be gone too.
TEST(AudioEngineEnd, NothingIsToldOnceTheEngineIsGone) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::ensureGuiApp();
  bool told = false;
  {
    AudioEngine engine;
    engine.playEffect(test::toneWav(0.1), [&] { told = true; });
  }
  runEventsUntil([&] { return told; }, std::chrono::milliseconds(400));
  EXPECT_FALSE(told);
}

TEST_F(AudioEngineTest, BrokenImagesReturnAtOnceAndPlayNothing) {
  const auto good = test::toneWav(1.0);  // played, it would take a second
  auto cutInData = good;
  cutInData.resize(good.size() / 2);
  auto noChannels = good;
  noChannels[22] = 0;
  auto noDataChunk = good;
  noDataChunk.resize(36);
  std::vector<std::uint8_t> garbage(4000);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
  auto garbageWithRiff = garbage;
  std::copy(good.begin(), good.begin() + 12, garbageWithRiff.begin());

  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases{
      {"empty", {}},
      {"cut in the header", {good.begin(), good.begin() + 30}},
      {"cut in the sound data", cutInData},
      {"no channels", noChannels},
      {"no data chunk", noDataChunk},
      {"garbage", garbage},
      {"garbage after a RIFF header", garbageWithRiff},
      {"empty data chunk", test::pcmWav(8000, 1, 8, {})},
  };
  for (const auto& [name, wav] : cases) {
    SCOPED_TRACE(name);
    bool told = false;
    engine.playEffect(wav, [&] { told = true; });
    EXPECT_TRUE(told);  // before playEffect returned
  }
  // The engine still plays after them.
  EXPECT_GE(play(engine, test::toneWav(0.2)).endedAfter, 0.18);
}

TEST_F(AudioEngineTest, ASourceThatEndsIsAskedNoMore) {
  auto blip = std::make_shared<LevelSource>(0.1f, 100);  // over within the first buffer
  engine.addSource(blip);
  play(engine, test::toneWav(0.1));
  EXPECT_EQ(blip->calls, 1);
}

TEST_F(AudioEngineTest, SourcesKeepPlayingDuringAnEffectAndStopWhenRemoved) {
  auto music = std::make_shared<LevelSource>(0.1f, 1 << 30);
  engine.addSource(music);
  const long before = music->framesMixed;
  play(engine, test::toneWav(0.3));
  // The mixer thread went on pulling the music while the effect played.
  EXPECT_GT(music->framesMixed - before, AudioSource::kSampleRate / 5);

  engine.removeSource(music);
  const long atRemoval = music->framesMixed;
  play(engine, test::toneWav(0.1));
  EXPECT_EQ(music->framesMixed, atRemoval);
}

TEST(AudioEngineFallback, OpensTheDummyDriverWhenTheWantedOneFails) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioEngine engine;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(engine.driverName(), "dummy");
  EXPECT_GE(play(engine, test::toneWav(0.2)).endedAfter, 0.18);
}


// A source that sounds only when told to.
class SwitchedSource : public AudioSource {
 public:
  bool mixInto(float*, int) override {
    ++calls;
    return true;
  }
  bool active() const override { return on; }
  std::atomic<bool> on{false};
  std::atomic<long> calls{0};
};

TEST(AudioEngineRest, TheDeviceRestsWhileNothingSoundsAndWakesForSound) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine engine(std::chrono::milliseconds(50));
  auto source = std::make_shared<SwitchedSource>();
  engine.addSource(source);
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!engine.resting() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(engine.resting());
  const long whileResting = source->calls;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(source->calls, whileResting);  // nothing pulls sound while the device rests

  // An effect opens the device again and is heard whole.
  EXPECT_GE(play(engine, test::toneWav(0.2)).endedAfter, 0.18);

  // A source that turns active wakes it too, and keeps it awake.
  source->on = true;
  engine.wake();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(engine.resting());
  EXPECT_GT(source->calls, whileResting);
}

}  // namespace
}  // namespace kd::media
