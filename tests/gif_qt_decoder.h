#pragma once
// The GIF fixtures decoded by Qt's GIF reader, for the tests that check pixels.
#include <QImage>

#include <cstdint>
#include <memory>
#include <span>

#include "gif_fixture.h"
#include "model/types.h"

namespace kd::test {

// A picture decoded by Qt's GIF reader, keeping the image for pixel checks.
struct DecodedGif : PictureData {
  QImage image;
};

inline Picture decodeGifWithQt(std::span<const std::uint8_t> bytes) {
  QImage image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "GIF");
  if (image.isNull()) return nullptr;
  auto picture = std::make_shared<DecodedGif>();
  picture->width = image.width();
  picture->height = image.height();
  picture->source = "memory";
  picture->image = std::move(image);
  return picture;
}

}  // namespace kd::test
