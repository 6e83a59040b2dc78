// The pace of a clip, shared by the desktop's and the browser's players: a
// tick at each frame that falls due, a frame's length when the decoder does
// not know the next one yet, and quiet after the last pass or a stop.
#include "media/clip_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fake_platform.h"

namespace kd::media {
namespace {

// Frames due every `frameMs`, `frames` of them a run; the decoder may lag.
class ScriptedFrames : public ClipRun::Frames {
 public:
  void startRun(int runs) override { log.push_back("start " + std::to_string(runs)); }
  void stopRun() override { log.push_back("stop"); }
  ClipTick showDue(std::int64_t elapsedMs) override {
    shownAt.push_back(elapsedMs);
    if (static_cast<int>(shownAt.size()) >= frames) return {.ended = true};
    if (lagging) return {};
    return {.nextDueMs = (elapsedMs / length + 1) * length};
  }
  std::int64_t frameMs() const override { return length; }

  int frames = 4;
  std::int64_t length = 100;
  bool lagging = false;
  std::vector<std::string> log;
  std::vector<std::int64_t> shownAt;
};

class ClipRunTest : public ::testing::Test {
 protected:
  test::VirtualClock clock;
  ScriptedFrames frames;
  ClipRun run{clock, frames};
};

TEST_F(ClipRunTest, ShowsEachFrameWhenDueAndStandsStillAfterTheLastPass) {
  run.start(2);
  EXPECT_EQ(run.playState(), MediaPlayer::kPlaying);
  clock.advance(1000);
  EXPECT_EQ(frames.shownAt, (std::vector<std::int64_t>{0, 100, 200, 300}));
  EXPECT_EQ(frames.log, (std::vector<std::string>{"start 2", "stop"}));
  EXPECT_EQ(run.playState(), MediaPlayer::kStopped);
  EXPECT_EQ(clock.pending(), 0u);
}

TEST_F(ClipRunTest, ALaggingDecoderIsAskedAgainAFrameLater) {
  frames.lagging = true;
  frames.length = 40;
  run.start(1);
  clock.advance(130);
  EXPECT_EQ(frames.shownAt, (std::vector<std::int64_t>{0, 40, 80, 120}));
}

// A stop, or a new start, leaves no tick of the old run behind: a late one
// would show a frame of a clip that was stopped.
TEST_F(ClipRunTest, AStopOrARestartCancelsTheWaitingTick) {
  run.start(1);
  clock.advance(150);
  run.stop();
  clock.advance(1000);
  EXPECT_EQ(frames.shownAt, (std::vector<std::int64_t>{0, 100}));
  EXPECT_EQ(run.playState(), MediaPlayer::kStopped);

  frames.shownAt.clear();
  run.start(1);
  clock.advance(50);
  run.start(1);  // from its first frame again, timed from now
  clock.advance(120);
  EXPECT_EQ(frames.shownAt, (std::vector<std::int64_t>{0, 0, 100}));
  EXPECT_EQ(clock.pending(), 1u);
}

}  // namespace
}  // namespace kd::media
