#pragma once
// Where a screen's twips lie on its window. The screens are laid out in
// twips, 15 to a pixel of their pictures (a "design pixel"). At natural size
// a design pixel is one device-independent pixel and the lesson lies at the
// window's top-left; fitted, the lesson area is scaled to fill the window,
// keeping its proportions, and centred. Device-independent pixels become
// device pixels in Qt itself (QT_SCALE_FACTOR, a HiDPI screen).
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTransform>

#include "model/types.h"

namespace kd {

// A position in twips, as the model hit-tests and reports it.
struct TwipsPoint {
  int x = 0, y = 0;
  friend bool operator==(const TwipsPoint&, const TwipsPoint&) = default;
};

class TwipsMapping {
 public:
  static constexpr int kTwipsPerPixel = 15;
  // The lesson area: the background picture's 850 × 580 pixels.
  static constexpr Size kLessonArea{850 * kTwipsPerPixel, 580 * kTwipsPerPixel};

  // Natural size at the top-left.
  TwipsMapping() = default;
  // `area` as large as fits in `window`, centred; natural size for an empty
  // window or area.
  static TwipsMapping fit(QSize window, Size area = kLessonArea);

  // Window pixels per design pixel, and where the design origin lies.
  double scale() const { return scale_; }
  QPointF offset() const { return offset_; }
  bool isNatural() const { return scale_ == 1.0 && offset_.isNull(); }

  // Twips to design pixels: the grid on which the controls are painted.
  static int designPixels(int twips) { return twips / kTwipsPerPixel; }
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
  double scale_ = 1.0;
  QPointF offset_;
};

}  // namespace kd
