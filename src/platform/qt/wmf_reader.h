#pragma once
// Placeable Windows Metafiles (the 16-bit kind with the Aldus header), drawn
// with QPainter. Only the drawing records the program's pictures use are
// understood; others are stepped over by their size.
#include <cstdint>
#include <span>

#include <QImage>

namespace kd::media {

// Draws the metafile at its natural size (its bounding box at 96 dots per
// inch) times `scale` on a transparent background. A file that is not a
// placeable metafile, or is damaged or cut short anywhere, gives a null
// image.
QImage renderWmf(std::span<const std::uint8_t> bytes, double scale = 1.0);

}  // namespace kd::media
