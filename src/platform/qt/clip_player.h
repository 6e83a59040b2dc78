#pragma once
// The player behind the clip controls and the film: the decoder (our own
// reader for the kit's run-length clips, FFmpeg on a worker thread for the
// rest) hands out the pictures, and the UI thread shows them at the
// stream's own pace, timed by the platform's Clock. The film's sound
// goes into the mixer, kept with the pictures.
#include <chrono>
#include <memory>
#include <string>

#include <QImage>
#include <QObject>

#include "media/clip_run.h"
#include "model/platform.h"

namespace kd::media {

class AudioEngine;
class AudioSource;
class ClipDecoder;

class ClipPlayer : public QObject, public MediaPlayer, private ClipRun::Frames {
  Q_OBJECT

 public:
  // With `audio`, the file's sound (if it has any) is played through it.
  explicit ClipPlayer(Clock& clock, AudioEngine* audio = nullptr);
  ~ClipPlayer() override;
  ClipPlayer(const ClipPlayer&) = delete;
  ClipPlayer& operator=(const ClipPlayer&) = delete;

  // Opens the file and starts playing it. A file that cannot be opened
  // leaves the player stopped with no picture.
  void setFileName(const std::string& path) override;
  // Plays the open file again from its start.
  void play() override;
  void stop() override;
  int playState() const override { return run_.playState(); }
  // How many times in a row the clip plays; also counts for the run already
  // going, so the order of setFileName and setPlayCount does not matter.
  void setPlayCount(int count) override;

  // The picture shown now; null before the first one.
  QImage currentFrame() const { return current_; }

  // The film's sound as the mixer gets it; null without an audio engine or
  // without a sound track.
  std::shared_ptr<AudioSource> soundSource() const;

  // Blocks until the decoder has filled its queue, reached the end of the
  // run or gone idle, or the timeout passed. Lets tests step the clock
  // without racing the worker; true when it did not time out.
  bool waitForDecoder(std::chrono::milliseconds timeout);

 signals:
  void frameChanged();

 private:
  void startRun(int runs) override;
  void stopRun() override;
  ClipTick showDue(std::int64_t elapsedMs) override;
  std::int64_t frameMs() const override;

  AudioEngine* audio_;
  std::unique_ptr<ClipDecoder> decoder_;
  ClipRun run_;
  int playCount_ = 1;
  QImage current_;
};

}  // namespace kd::media
