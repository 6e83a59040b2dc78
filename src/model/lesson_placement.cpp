/*
 * Settles one scale and a margin per axis for a surface, then rounds up towards surface pixels and
 * down on the way back, so that both directions agree on which pixel belongs to which design
 * pixel.
 */
#include "model/lesson_placement.h"

#include <algorithm>
#include <cmath>

namespace kd {

namespace {
// Keeps a position that lies exactly on an edge on the same side of it,
// whatever the rounding of the arithmetic.
constexpr double kEdge = 1e-6;

int firstPixelFrom(double v) { return static_cast<int>(std::ceil(v - kEdge)); }
}  // namespace

LessonPlacement LessonPlacement::fit(double width, double height, Size area) {
  const double areaWidth = static_cast<double>(area.width) / kTwipsPerPixel;
  const double areaHeight = static_cast<double>(area.height) / kTwipsPerPixel;
  LessonPlacement p;
  if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0) return p;
  // The smaller ratio lets both sides fit: 1700 × 1200 gives min(2, 2.07) = 2, a left margin of 0
  // and a top margin of 20.
  p.scale_ = std::min(width / areaWidth, height / areaHeight);
  // Whole-pixel margins keep the picture's edges sharp.
  p.offsetX_ = std::floor((width - areaWidth * p.scale_) / 2);
  p.offsetY_ = std::floor((height - areaHeight * p.scale_) / 2);
  return p;
}

int LessonPlacement::surfaceX(double designX) const { return firstPixelFrom(offsetX_ + designX * scale_); }
int LessonPlacement::surfaceY(double designY) const { return firstPixelFrom(offsetY_ + designY * scale_); }

Rect LessonPlacement::toSurface(const Rect& design) const {
  const int left = surfaceX(design.left);
  const int top = surfaceY(design.top);
  // The size is the difference of two rounded edges, not a scaled length: at scale 1.5 without
  // margins, design column 1 covers pixel 2 and column 2 covers pixels 3 and 4.
  return {left, top, surfaceX(design.left + design.width) - left, surfaceY(design.top + design.height) - top};
}

int LessonPlacement::toSurfaceLength(int twips) const {
  // Natural size truncates as designPixels does: 29 twips give 1, where rounding would give 2.
  return scale_ == 1.0 ? designPixels(twips) : static_cast<int>(std::lround(twips * scale_ / kTwipsPerPixel));
}

TwipsPoint LessonPlacement::toTwips(double x, double y) const {
  // Without the floor, the cast would turn a position just left of the lesson into column 0
  // instead of a negative one.
  const double designX = std::floor((x - offsetX_ + kEdge) / scale_);
  const double designY = std::floor((y - offsetY_ + kEdge) / scale_);
  return {static_cast<int>(designX) * kTwipsPerPixel, static_cast<int>(designY) * kTwipsPerPixel};
}

int LessonPlacement::toTwipsLength(double surfacePixels) const {
  return static_cast<int>(std::floor((surfacePixels + kEdge) / scale_)) * kTwipsPerPixel;
}

ScreenScale scaleFor(std::optional<ScreenScale> setting, int width, int height) {
  if (setting) return *setting;
  const Size area = LessonPlacement::kLessonArea;
  // One and a half times in whole numbers: 1275 × 870 is the smallest surface that is fitted.
  const bool roomy = 2 * width >= 3 * LessonPlacement::designPixels(area.width) &&
                     2 * height >= 3 * LessonPlacement::designPixels(area.height);
  return roomy ? ScreenScale::Fit : ScreenScale::Natural;
}

}  // namespace kd
