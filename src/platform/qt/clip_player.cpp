#include "platform/qt/clip_player.h"

#include <algorithm>

#include "media/media_files.h"
#include "platform/qt/audio_engine.h"
#include "platform/qt/clip_decoder.h"

namespace kd::media {

// --- the player, on the UI thread ---

ClipPlayer::ClipPlayer(Clock& clock, AudioEngine* audio) : clock_(clock), audio_(audio) {}

ClipPlayer::~ClipPlayer() {
  stop();
  if (decoder_ && decoder_->sound() && audio_) audio_->removeSource(decoder_->sound());
}

void ClipPlayer::setFileName(const std::string& path) {
  stop();
  if (decoder_) {
    if (decoder_->sound() && audio_) audio_->removeSource(decoder_->sound());
    decoder_.reset();
  }
  if (!current_.isNull()) {
    current_ = QImage();
    emit frameChanged();
  }
  // FFmpeg would wait on a named pipe and read a device without end: only a
  // regular file of a clip's size goes to it.
  const bool withSound = audio_ != nullptr;
  if (!isRegularFileWithin(path, withSound ? file_cap::kFilm : file_cap::kClip)) return;
  decoder_ = openClipDecoder(path, withSound);
  if (!decoder_) return;
  if (decoder_->sound()) audio_->addSource(decoder_->sound());
  start();
}

void ClipPlayer::play() {
  if (!decoder_) return;
  stop();
  start();
}

void ClipPlayer::stop() {
  if (timerActive_) clock_.cancel(timer_);
  timerActive_ = false;
  state_ = kStopped;
  if (decoder_) decoder_->stopRun();
}

void ClipPlayer::setPlayCount(int count) {
  playCount_ = std::max(count, 1);
  if (decoder_) decoder_->setPlayCount(playCount_);
}

std::shared_ptr<AudioSource> ClipPlayer::soundSource() const {
  return decoder_ ? decoder_->sound() : nullptr;
}

bool ClipPlayer::waitForDecoder(std::chrono::milliseconds timeout) {
  return !decoder_ || decoder_->waitFilled(timeout);
}

void ClipPlayer::start() {
  state_ = kPlaying;
  startMs_ = clock_.nowMs();
  decoder_->startRun(playCount_);
  scheduleTick(0);
}

void ClipPlayer::scheduleTick(std::int64_t delayMs) {
  timerActive_ = true;
  timer_ = clock_.startOneShot(static_cast<int>(delayMs), [this] { tick(); });
}

void ClipPlayer::tick() {
  timerActive_ = false;
  if (state_ != kPlaying || !decoder_) return;
  const std::int64_t elapsed = clock_.nowMs() - startMs_;
  DueFrames due = decoder_->takeDue(elapsed);
  if (!due.latest.isNull()) {
    current_ = std::move(due.latest);
    emit frameChanged();
  }
  if (due.ended) {
    finish();
    return;
  }
  if (decoder_->sound()) decoder_->sound()->follow(elapsed);
  // When the decoder has not caught up yet, look again a frame later: no
  // sooner than the clip could show anything new.
  scheduleTick(due.nextDueMs ? *due.nextDueMs - elapsed : decoder_->frameMs());
}

// The last pass is over: the player stands still on its last picture.
void ClipPlayer::finish() {
  state_ = kStopped;
  decoder_->stopRun();
}

}  // namespace kd::media
