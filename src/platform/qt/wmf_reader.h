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
// Painting stops, and the image is null, once the records have asked for
// more than `paintBudgetPixels` pixels touched (each record's box on the
// canvas plus a little for the record itself). The kit's pictures need a few
// million; a file asking for more is damaged or hostile and would hold the
// screens for seconds.
inline constexpr double kWmfPaintBudgetPixels = 256.0 * 1024 * 1024;
QImage renderWmf(std::span<const std::uint8_t> bytes, double scale = 1.0,
                 double paintBudgetPixels = kWmfPaintBudgetPixels);

}  // namespace kd::media
