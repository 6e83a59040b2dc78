/*
 * Converts between Qt's types and the plain numbers of LessonPlacement, which does the arithmetic,
 * so painting and mouse positions rest on one scale and offset.
 */
#include "platform/qt/twips_mapping.h"

namespace kd {

TwipsMapping TwipsMapping::fit(QSize window, Size area) {
  // A default QSize is -1 by -1 and counts as empty too.
  if (window.isEmpty()) return {};
  return TwipsMapping(LessonPlacement::fit(window.width(), window.height(), area));
}

QRect TwipsMapping::designRect(const Rect& twips) {
  return {designPixels(twips.left), designPixels(twips.top), designPixels(twips.width),
          designPixels(twips.height)};
}

QTransform TwipsMapping::transform() const {
  // Qt applies the later call to a point first: scale, then shift. The offset thus stays in window
  // pixels: at scale 2 and offset 10, design x 5 lands on 20, not 30.
  return QTransform::fromTranslate(placement_.offsetX(), placement_.offsetY()).scale(scale(), scale());
}

QRect TwipsMapping::toWindow(const QRect& design) const {
  const Rect r = placement_.toSurface({design.x(), design.y(), design.width(), design.height()});
  return {r.left, r.top, r.width, r.height};
}

int TwipsMapping::toWindowLength(int twips) const { return placement_.toSurfaceLength(twips); }

TwipsPoint TwipsMapping::toTwips(QPointF window) const { return placement_.toTwips(window.x(), window.y()); }

int TwipsMapping::toTwipsLength(double windowPixels) const { return placement_.toTwipsLength(windowPixels); }

}  // namespace kd
