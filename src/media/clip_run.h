#pragma once
// The pace of a clip, the same on every platform: a run starts at the first
// frame, and a one-shot timer of the platform's Clock comes back whenever
// the next frame is due. Which frame is due, and how it shows, is the
// player's part (its decoder's and its screen's).
#include <cstdint>
#include <optional>

#include "model/platform.h"

namespace kd::media {

// What a player says at a tick.
struct ClipTick {
  bool ended = false;                     // the last pass is over
  std::optional<std::int64_t> nextDueMs;  // the next frame, from the run's start; none when not known yet
};

class ClipRun {
 public:
  class Frames {
   public:
    virtual void startRun(int runs) = 0;
    virtual void stopRun() = 0;
    // Shows the latest frame due `elapsedMs` after the run started.
    virtual ClipTick showDue(std::int64_t elapsedMs) = 0;
    // One frame's length: how long to wait when the next one is not known.
    virtual std::int64_t frameMs() const = 0;

   protected:
    ~Frames() = default;
  };

  ClipRun(Clock& clock, Frames& frames) : clock_(clock), frames_(frames) {}
  ~ClipRun() { cancelTimer(); }
  ClipRun(const ClipRun&) = delete;
  ClipRun& operator=(const ClipRun&) = delete;

  // From the first frame, `runs` times in a row.
  void start(int runs);
  void stop();
  int playState() const { return state_; }

 private:
  void scheduleTick(std::int64_t delayMs);
  void tick();
  void cancelTimer();

  Clock& clock_;
  Frames& frames_;
  int state_ = MediaPlayer::kStopped;
  std::int64_t startMs_ = 0;
  std::optional<Clock::TimerId> timer_;
};

}  // namespace kd::media
