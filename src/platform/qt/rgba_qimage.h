#pragma once
// A shared decoder's picture as a QImage: the same pixel layout, copied once
// so that the QImage outlives the decoder's buffer.
#include <QImage>

#include "media/rgba_image.h"

namespace kd {

// `format` is QImage::Format_ARGB32, or Format_RGB32 for a picture known to
// be opaque (it paints faster).
inline QImage toQImage(const media::RgbaImage& picture, QImage::Format format = QImage::Format_ARGB32) {
  if (picture.empty()) return {};
  return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                static_cast<qsizetype>(picture.width) * 4, format)
      .copy();
}

}  // namespace kd
