#pragma once
// What the clip player asks of its decoder: runs of the file's pictures,
// each due at its moment, and the film's sound for the mixer. The decoder
// for anything but the program's own clips (FFmpeg) lives apart from the
// program's start: see openClipDecoder.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QImage>

#include "media/avi_rle_decoder.h"
#include "platform/qt/audio_engine.h"

namespace kd::media {

// The film's sound: the mixer pulls it, the screen keeps it level with the
// pictures.
class ClipSound : public AudioSource {
 public:
  // The pictures are at `elapsedMs` of the run's timeline.
  virtual void follow(std::int64_t elapsedMs) = 0;
};

// The pictures due at a moment of the run.
struct DueFrames {
  QImage latest;  // the newest picture that is due, if any
  bool ended = false;
  std::optional<std::int64_t> nextDueMs;
};

class ClipDecoder {
 public:
  virtual ~ClipDecoder() = default;
  // A run plays the file `runs` times in a row, from its start.
  virtual void startRun(int runs) = 0;
  virtual void stopRun() = 0;
  virtual void setPlayCount(int runs) = 0;
  virtual DueFrames takeDue(std::int64_t elapsedMs) = 0;
  // Until the queue is full, the run ended or the decoder went idle.
  virtual bool waitFilled(std::chrono::milliseconds timeout) = 0;
  // One picture's time; the screen looks again no sooner.
  virtual std::int64_t frameMs() const = 0;
  // Null without a sound track or when not asked for.
  virtual std::shared_ptr<ClipSound> sound() const = 0;
};

// The program's own clips (media/avi_rle_decoder.h), their pictures as QImages.
class AviRleClipDecoder final : public ClipDecoder {
 public:
  explicit AviRleClipDecoder(AviRleDecoder decoder) : decoder_(std::move(decoder)) {}

  void startRun(int runs) override { decoder_.startRun(runs); }
  void stopRun() override { decoder_.stopRun(); }
  void setPlayCount(int runs) override { decoder_.setPlayCount(runs); }
  DueFrames takeDue(std::int64_t elapsedMs) override;
  bool waitFilled(std::chrono::milliseconds) override { return true; }
  std::int64_t frameMs() const override { return decoder_.frameMs(); }
  std::shared_ptr<ClipSound> sound() const override { return nullptr; }

 private:
  AviRleDecoder decoder_;
};

// Opens `path` for playing; null when it cannot be played (or the decoder
// module is missing). Run-length encoded and plain AVI clips are read by the
// program itself (AviRleClipDecoder); any other file goes to FFmpeg.
std::unique_ptr<ClipDecoder> openClipDecoder(const std::string& path, bool withSound);

// FFmpeg's decoder. The program loads the decoder module on first use; the
// tests link the decoder in.
std::unique_ptr<ClipDecoder> openFfmpegClipDecoder(const std::string& path, bool withSound);

}  // namespace kd::media

// The decoder module's one entry point.
extern "C" __attribute__((visibility("default"))) kd::media::ClipDecoder* klaverdakOpenClipDecoder(
    const char* path, bool withSound);
