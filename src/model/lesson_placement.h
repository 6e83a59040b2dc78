#pragma once
// Where a screen's twips lie on the surface that shows it. The screens are
// laid out in twips, 15 to a pixel of their pictures (a "design pixel"). At
// natural size a design pixel is one surface pixel and the lesson lies at the
// top-left; fitted, the lesson area is scaled to fill the surface, keeping
// its proportions, and centred. The desktop's windows and the browser's
// canvas place the lesson with the same arithmetic.
#include <optional>

#include "model/settings.h"
#include "model/types.h"

namespace kd {

// A position in twips, as the model hit-tests and reports it.
struct TwipsPoint {
  int x = 0, y = 0;
  friend bool operator==(const TwipsPoint&, const TwipsPoint&) = default;
};

class LessonPlacement {
 public:
  static constexpr int kTwipsPerPixel = 15;
  // The lesson area: the background picture's 850 × 580 pixels.
  static constexpr Size kLessonArea{850 * kTwipsPerPixel, 580 * kTwipsPerPixel};

  // Natural size at the top-left.
  LessonPlacement() = default;
  // `area` as large as fits in a surface of `width` × `height` pixels,
  // centred; natural size for an empty surface or area.
  static LessonPlacement fit(double width, double height, Size area = kLessonArea);

  // Surface pixels per design pixel, and where the design origin lies.
  double scale() const { return scale_; }
  double offsetX() const { return offsetX_; }
  double offsetY() const { return offsetY_; }
  bool isNatural() const { return scale_ == 1.0 && offsetX_ == 0 && offsetY_ == 0; }

  static int designPixels(int twips) { return twips / kTwipsPerPixel; }

  // The first whole surface pixel at or after a design position: a design
  // rectangle covers the pixels whose top-left corner lies inside it, so
  // rectangles that touch in twips touch on the surface and each pixel maps
  // back into its rectangle.
  int surfaceX(double designX) const;
  int surfaceY(double designY) const;
  // A design rectangle on the surface, as whole pixels.
  Rect toSurface(const Rect& designPixelRect) const;
  // A length in twips (a list column's width) in surface pixels.
  int toSurfaceLength(int twips) const;

  // A surface position to twips (on the design pixel grid, as the screens
  // were made); positions in the margins lie outside the lesson area.
  TwipsPoint toTwips(double x, double y) const;
  // A distance from a control's corner, in surface pixels, to twips.
  int toTwipsLength(double surfacePixels) const;

  friend bool operator==(const LessonPlacement&, const LessonPlacement&) = default;

 private:
  double scale_ = 1.0;
  double offsetX_ = 0, offsetY_ = 0;
};

// The scale a setting asks for; without one, fit where a surface of
// `width` × `height` pixels holds the lesson area one and a half times in
// both directions, else natural: a lesson at 850 × 580 in the corner of a
// classroom screen is too small to read from the back.
ScreenScale scaleFor(std::optional<ScreenScale> setting, int width, int height);

}  // namespace kd
