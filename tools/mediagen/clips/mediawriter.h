#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace clips {

// What the video stream of a file looks like. The container follows from the
// file name (.avi, .wmv).
struct VideoFormat {
  enum class Codec { Mpeg4, Wmv2 };
  Codec codec = Codec::Mpeg4;
  QSize size;
  int fps = 12;
  int quantizer = 4;     // fixed quality, 2 (best) to 31
  int keyInterval = 12;  // frames between key frames
};

// A mono WMA audio stream.
struct AudioFormat {
  int sampleRate = 44100;
  int bitRate = 48000;
};

// Writes drawn frames (and optionally one mono sound track) into a media file
// through libavformat/libavcodec. The sound track is handed over whole before
// the first frame so that audio can be interleaved with video as frames come.
class MediaWriter {
 public:
  MediaWriter();
  ~MediaWriter();
  MediaWriter(const MediaWriter&) = delete;
  MediaWriter& operator=(const MediaWriter&) = delete;

  bool open(const QString& path, const VideoFormat& video,
            const std::optional<AudioFormat>& audio = std::nullopt);
  // Mono samples in [-1, 1] at any rate; resampled to the stream's rate.
  bool setSoundTrack(const std::vector<float>& samples, int sampleRate);
  bool addFrame(const QImage& frame);
  bool finish();
  QString error() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace clips
