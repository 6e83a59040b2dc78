#pragma once
// Where a screen's twips lie on its window, in Qt's terms: the placement of
// model/lesson_placement.h with the window's device-independent pixels as
// its surface. They become device pixels in Qt itself (QT_SCALE_FACTOR, a
// HiDPI screen).
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTransform>

#include "model/lesson_placement.h"
#include "model/types.h"

namespace kd {

class TwipsMapping {
 public:
  static constexpr int kTwipsPerPixel = LessonPlacement::kTwipsPerPixel;
  static constexpr Size kLessonArea = LessonPlacement::kLessonArea;

  // Natural size at the top-left.
  TwipsMapping() = default;
  // `area` as large as fits in `window`, centred; natural size for an empty
  // window or area.
  static TwipsMapping fit(QSize window, Size area = kLessonArea);

  // Window pixels per design pixel, and where the design origin lies.
  double scale() const { return placement_.scale(); }
  QPointF offset() const { return {placement_.offsetX(), placement_.offsetY()}; }
  bool isNatural() const { return placement_.isNatural(); }

  // Twips to design pixels: the grid on which the controls are painted.
  static int designPixels(int twips) { return LessonPlacement::designPixels(twips); }
  static QRect designRect(const Rect& twips);

  // Design pixels to window pixels: the painter's transform.
  QTransform transform() const;
  // A design rectangle on the window: the whole pixels whose top-left
  // corner lies inside it, so rectangles that touch in twips touch on the
  // window and each pixel maps back into its rectangle.
  QRect toWindow(const QRect& design) const;
  QRect toWindow(const Rect& twips) const { return toWindow(designRect(twips)); }
  // A length in twips (a list column's width) in window pixels.
  int toWindowLength(int twips) const;

  // A window position to twips (on the design pixel grid, as the screens
  // were made); positions in the margins lie outside the lesson area.
  TwipsPoint toTwips(QPointF window) const;
  // A distance from a control's corner, in window pixels, to twips.
  int toTwipsLength(double windowPixels) const;

  friend bool operator==(const TwipsMapping&, const TwipsMapping&) = default;

 private:
  explicit TwipsMapping(const LessonPlacement& placement) : placement_(placement) {}
  LessonPlacement placement_;
};

}  // namespace kd
