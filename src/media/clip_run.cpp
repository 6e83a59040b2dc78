#include "media/clip_run.h"

namespace kd::media {

void ClipRun::start(int runs) {
  cancelTimer();
  state_ = MediaPlayer::kPlaying;
  startMs_ = clock_.nowMs();
  frames_.startRun(runs);
  scheduleTick(0);
}

void ClipRun::stop() {
  cancelTimer();
  state_ = MediaPlayer::kStopped;
  frames_.stopRun();
}

void ClipRun::cancelTimer() {
  if (timer_) clock_.cancel(*timer_);
  timer_.reset();
}

void ClipRun::scheduleTick(std::int64_t delayMs) {
  timer_ = clock_.startOneShot(static_cast<int>(delayMs), [this] {
    timer_.reset();
    tick();
  });
}

void ClipRun::tick() {
  if (state_ != MediaPlayer::kPlaying) return;
  const std::int64_t elapsed = clock_.nowMs() - startMs_;
  const ClipTick due = frames_.showDue(elapsed);
  if (due.ended) {
    // The last pass is over: the player stands still on its last picture.
    state_ = MediaPlayer::kStopped;
    frames_.stopRun();
    return;
  }
  // When the decoder has not caught up yet, look again a frame later: no
  // sooner than the clip could show anything new.
  scheduleTick(due.nextDueMs ? *due.nextDueMs - elapsed : frames_.frameMs());
}

}  // namespace kd::media
