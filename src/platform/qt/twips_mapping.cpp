#include "platform/qt/twips_mapping.h"

#include <algorithm>
#include <cmath>

namespace kd {

namespace {
// Keeps a position that lies exactly on an edge on the same side of it,
// whatever the rounding of the arithmetic.
constexpr double kEdge = 1e-6;

int roundToInt(double v) { return static_cast<int>(std::lround(v)); }
// The first whole pixel at or after a window position: the pixels of a
// rectangle are those whose top-left corner lies inside it, so a pixel maps
// back into the rectangle it shows.
int firstPixelFrom(double v) { return static_cast<int>(std::ceil(v - kEdge)); }
}  // namespace

TwipsMapping TwipsMapping::fit(QSize window, Size area) {
  const double areaWidth = static_cast<double>(area.width) / kTwipsPerPixel;
  const double areaHeight = static_cast<double>(area.height) / kTwipsPerPixel;
  TwipsMapping m;
  if (window.isEmpty() || areaWidth <= 0 || areaHeight <= 0) return m;
  m.scale_ = std::min(window.width() / areaWidth, window.height() / areaHeight);
  // Whole-pixel margins keep the picture's edges sharp.
  m.offset_ = QPointF(std::floor((window.width() - areaWidth * m.scale_) / 2),
                      std::floor((window.height() - areaHeight * m.scale_) / 2));
  return m;
}

QRect TwipsMapping::designRect(const Rect& twips) {
  return {designPixels(twips.left), designPixels(twips.top), designPixels(twips.width),
          designPixels(twips.height)};
}

QTransform TwipsMapping::transform() const {
  return QTransform::fromTranslate(offset_.x(), offset_.y()).scale(scale_, scale_);
}

QRect TwipsMapping::toWindow(const QRect& design) const {
  const int left = firstPixelFrom(offset_.x() + design.x() * scale_);
  const int top = firstPixelFrom(offset_.y() + design.y() * scale_);
  const int right = firstPixelFrom(offset_.x() + (design.x() + design.width()) * scale_);
  const int bottom = firstPixelFrom(offset_.y() + (design.y() + design.height()) * scale_);
  return {left, top, right - left, bottom - top};
}

int TwipsMapping::toWindowLength(int twips) const {
  return scale_ == 1.0 ? designPixels(twips) : roundToInt(twips * scale_ / kTwipsPerPixel);
}

TwipsPoint TwipsMapping::toTwips(QPointF window) const {
  const double x = std::floor((window.x() - offset_.x() + kEdge) / scale_);
  const double y = std::floor((window.y() - offset_.y() + kEdge) / scale_);
  return {static_cast<int>(x) * kTwipsPerPixel, static_cast<int>(y) * kTwipsPerPixel};
}

int TwipsMapping::toTwipsLength(double windowPixels) const {
  return static_cast<int>(std::floor((windowPixels + kEdge) / scale_)) * kTwipsPerPixel;
}

}  // namespace kd
