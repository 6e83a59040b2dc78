#pragma once
// The pixel pictures of the kit without a toolkit, for the browser edition:
// GIF (its first picture), JPEG, PNG and BMP through stb_image, icons and
// cursors (ICO, CUR) with our own reader. A school may replace any of these
// files: every size is checked against the bytes that are there, and a
// damaged file gives nothing, never a crash. Metafiles have their own reader.
#include <cstdint>
#include <optional>
#include <span>

#include "media/rgba_image.h"

namespace kd::media {

// The largest picture decoded: no side longer than a big poster's, and no
// more pixels than a few full screens (128 MiB of pixels).
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 25;

struct DecodedPicture {
  RgbaImage image;
  int hotX = 0, hotY = 0;  // a cursor's hot spot; 0, 0 for anything else
};

// Decodes a GIF, JPEG, PNG, BMP, ICO or CUR file's bytes; an icon or a cursor
// gives the first picture of its directory, as the desktop shows it. Nothing
// for another format, a file cut short or damaged, or a picture larger than
// the limits.
std::optional<DecodedPicture> decodeRasterPicture(std::span<const std::uint8_t> bytes);

// Walks a GIF's blocks without decoding its pixels: the header, the colour
// tables, extensions and images with their data sub-blocks, up to the
// trailer. Gives the logical screen's size when every block is whole.
bool isWholeGif(std::span<const std::uint8_t> bytes, int& width, int& height);

}  // namespace kd::media
