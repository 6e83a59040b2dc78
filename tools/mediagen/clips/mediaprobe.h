#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace clips {

// What a media file turned out to be, read back through libavformat and
// decoded through libavcodec.
struct MediaInfo {
  QString container;  // libavformat's short name: "avi", "asf"
  qint64 fileBytes = 0;
  double seconds = 0;
  QString videoCodec;
  QString pixelFormat;
  QSize size;
  double fps = 0;
  int frameCount = 0;
  QString audioCodec;  // empty without sound
  int audioRate = 0;
  double audioRms = 0;  // loudness of the whole sound track, 0..1
  std::vector<QImage> frames;  // grey pictures, only when asked for
};

std::optional<MediaInfo> probeMedia(const QString& path, bool keepFrames, QString* error);

// Mean absolute difference of two grey pictures of the same size, 0..255.
double meanDifference(const QImage& a, const QImage& b);

}  // namespace clips
