/*
 * Opens a clip, hands its sound to the mixer and shows its pictures as they fall due.
 * setFileName() swaps the decoder and starts the run, which calls back through startRun(),
 * showDue() and stopRun(). Each showDue() keeps the newest due picture, signals the view and
 * steers the sound. The run is stopped before its decoder goes away.
 */
#include "platform/qt/clip_player.h"

#include <algorithm>

#include "media/media_files.h"
#include "platform/qt/audio_engine.h"
#include "platform/qt/clip_decoder.h"

namespace kd::media {

// --- the player, on the UI thread ---

ClipPlayer::ClipPlayer(Clock& clock, AudioEngine* audio) : audio_(audio), run_(clock, *this) {}

ClipPlayer::~ClipPlayer() {
  stop();
  // The mixer shares ownership of the sound and would go on pulling it, so it is taken out before
  // the decoder is destroyed.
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
    // Sent before the new file is tried, so the old picture is gone from the view even when
    // opening fails.
    emit frameChanged();
  }
  // FFmpeg would wait on a named pipe and read a device without end: only a
  // regular file of a clip's size goes to it.
  const bool withSound = audio_ != nullptr;
  if (!isRegularFileWithin(path, withSound ? file_cap::kFilm : file_cap::kClip)) return;
  decoder_ = openClipDecoder(path, withSound);
  if (!decoder_) return;
  if (decoder_->sound()) audio_->addSource(decoder_->sound());
  run_.start(playCount_);
}

void ClipPlayer::play() {
  if (!decoder_) return;
  run_.stop();
  run_.start(playCount_);
}

void ClipPlayer::stop() { run_.stop(); }

void ClipPlayer::setPlayCount(int count) {
  // Zero or less counts as one; the value also holds for files opened later.
  playCount_ = std::max(count, 1);
  if (decoder_) decoder_->setPlayCount(playCount_);
}

std::shared_ptr<AudioSource> ClipPlayer::soundSource() const {
  return decoder_ ? decoder_->sound() : nullptr;
}

bool ClipPlayer::waitForDecoder(std::chrono::milliseconds timeout) {
  return !decoder_ || decoder_->waitFilled(timeout);
}

void ClipPlayer::startRun(int runs) { decoder_->startRun(runs); }

void ClipPlayer::stopRun() {
  // stop() may come with no file open, whereas startRun() is reached only once there is a decoder.
  if (decoder_) decoder_->stopRun();
}

std::int64_t ClipPlayer::frameMs() const { return decoder_->frameMs(); }

ClipTick ClipPlayer::showDue(std::int64_t elapsedMs) {
  DueFrames due = decoder_->takeDue(elapsedMs);
  if (!due.latest.isNull()) {
    current_ = std::move(due.latest);
    emit frameChanged();
  }
  // The sound gets the time even when no new picture was due, so it stays level between pictures.
  if (!due.ended && decoder_->sound()) decoder_->sound()->follow(elapsedMs);
  return {due.ended, due.nextDueMs};
}

}  // namespace kd::media
