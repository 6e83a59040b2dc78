/*
 * Paints a screen's back colour, background picture and visible controls, the controls in z-order,
 * each through the function for its kind. Those functions work in design pixels and leave the
 * scaling to the painter's transform. paintedBounds() and windowBounds() tell which window pixels
 * a control can touch, so that paintClientArea() can skip the ones outside the area to repaint.
 * renderScreen() takes the same path into an image.
 */
#include "platform/qt/control_painter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "platform/qt/fonts.h"
#include "platform/qt/qt_platform.h"

namespace kd {

// With the top bit set, the low byte picks a colour from the application's palette: 0x80000005
// gives Base, and an unlisted index gives WindowText. The palette is read on each call, so a
// changed theme shows at the next paint. Other values are split into red, green and blue.
QColor toQColor(Color color) {
  if (color & 0x80000000u) {
    const QPalette palette = QGuiApplication::palette();
    switch (color & 0xFF) {
      case 0x05: return palette.color(QPalette::Base);
      case 0x08: return palette.color(QPalette::Text);
      case 0x0E: return palette.color(QPalette::HighlightedText);
      case 0x0F: return palette.color(QPalette::Button);
      case 0x12: return palette.color(QPalette::ButtonText);
      default: return palette.color(QPalette::WindowText);
    }
  }
  return QColor(static_cast<int>(redOf(color)), static_cast<int>(greenOf(color)),
                static_cast<int>(blueOf(color)));
}

namespace {

void paintLabel(QPainter& p, const Control& c) {
  const ControlDef& d = c.props();
  const QRect r = TwipsMapping::designRect(c.windowRect());
  if (d.opaque) p.fillRect(r, toQColor(d.backColor));
  p.setPen(toQColor(d.foreColor));
  const LaidOutText text(d.caption, d.font, r.width(), d.alignment, !d.autoSize);
  // Text is cut at the label's edge; restore() lifts that clip again so the next controls are not
  // cut by it.
  p.save();
  p.setClipRect(r, Qt::IntersectClip);
  text.draw(p, r.topLeft());
  p.restore();
}

void paintImage(QPainter& p, const Control& c) {
  const ControlDef& d = c.props();
  QRect r = TwipsMapping::designRect(c.windowRect());
  // A metafile is drawn anew for the pixels it will cover on the device.
  const double deviceScale = p.transform().m11() * p.device()->devicePixelRatioF();
  // With the mapping at 1.5 on a display of pixel ratio 2, the picture is asked for at scale 3.
  const QImage image = imageAt(c.picture(), deviceScale);
  if (!image.isNull()) {
    if (d.stretch) {
      p.drawImage(r, image);
    } else {
      // Unstretched, the picture keeps its own size and may reach past the control; the border
      // below then goes round the picture. The size is the picture's, since the image may have
      // been made for a larger scale.
      r.setSize(QSize(c.picture()->width, c.picture()->height));
      p.drawImage(r, image);
    }
  }
  if (d.border) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // drawRect() with a one-pixel pen covers one pixel more than the width and height given, hence
    // the -1: a control 100 wide gets a border exactly 100 wide.
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
}

void paintShape(QPainter& p, const Control& c) {
  const ControlDef& d = c.props();
  QRect r = TwipsMapping::designRect(c.windowRect());
  // A width of 0 would give Qt's cosmetic pen, which stays one pixel wide at every scale, so it is
  // raised to 1.
  p.setPen(QPen(toQColor(d.borderColor), std::max(1, d.borderWidth)));
  p.setBrush(d.filled ? QBrush(toQColor(d.fillColor)) : QBrush(Qt::NoBrush));
  switch (d.shape) {
    case ShapeKind::Rectangle: p.drawRect(r.adjusted(0, 0, -1, -1)); break;
    case ShapeKind::Oval: p.drawEllipse(r.adjusted(0, 0, -1, -1)); break;
    case ShapeKind::Circle: {
      // The shorter side sets the diameter: a control of 60 by 40 gets a circle of 40 about its
      // centre.
      const int side = std::min(r.width(), r.height());
      p.drawEllipse(QRect(r.center().x() - side / 2, r.center().y() - side / 2, side, side));
      break;
    }
  }
}

void paintLine(QPainter& p, const Control& c) {
  const ControlDef& d = c.props();
  p.setPen(QPen(toQColor(d.borderColor), std::max(1, d.borderWidth)));
  p.drawLine(TwipsMapping::designPixels(d.x1), TwipsMapping::designPixels(d.y1),
             TwipsMapping::designPixels(d.x2), TwipsMapping::designPixels(d.y2));
}

void paintFrame(QPainter& p, const Control& c) {
  const ControlDef& d = c.props();
  const QRect r = TwipsMapping::designRect(c.windowRect());
  p.fillRect(r, toQColor(d.backColor));
  p.setPen(QColor(160, 160, 160));
  p.setBrush(Qt::NoBrush);
  // Grey first, then white one pixel further right and down, gives an etched border whose top edge
  // lies 6 pixels below the control's.
  p.drawRect(r.adjusted(0, 6, -2, -2));
  p.setPen(Qt::white);
  p.drawRect(r.adjusted(1, 7, -1, -1));
}

}  // namespace

// Must cover all that the matching paint function draws: a control whose bounds miss the repainted
// area is skipped, and anything outside them would be left undrawn.
QRect paintedBounds(const Control& c) {
  const ControlDef& d = c.props();
  const QRect r = TwipsMapping::designRect(c.windowRect());
  const int pen = std::max(1, d.borderWidth);
  switch (c.kind()) {
    case Kind::Label:
    case Kind::Frame:
      return r;
    case Kind::Image: {
      const Picture& picture = c.picture();
      if (d.stretch || !picture) return r;
      // Both sizes count: a control of 100 by 50 with a picture of 120 by 40 gives 120 by 50.
      return r.united(QRect(r.topLeft(), QSize(picture->width, picture->height)));
    }
    case Kind::Shape:
      // Half the pen falls outside the outline, so a whole pen width on each side is ample: a pen
      // of 3 reaches 1.5 pixels out and gets 3.
      return r.adjusted(-pen, -pen, pen, pen);
    case Kind::Line:
      return QRect(QPoint(TwipsMapping::designPixels(d.x1), TwipsMapping::designPixels(d.y1)),
                   QPoint(TwipsMapping::designPixels(d.x2), TwipsMapping::designPixels(d.y2)))
          .normalized()
          .adjusted(-pen, -pen, pen, pen);
    default:
      return {};
  }
}

QRect windowBounds(const TwipsMapping& mapping, const QRect& design) {
  // An empty rectangle stays empty; with the margin below it would seem to cover something.
  if (design.isEmpty() || mapping.isNatural()) return design;
  // One pixel more on each side takes in rounding and smoothed edges.
  return mapping.toWindow(design).adjusted(-1, -1, 1, 1);
}

// The controls are painted on their design pixels and the painter maps
// those onto the canvas, so text and shapes are drawn at the device's own
// resolution and pictures scale smoothly.
void paintClientArea(QPainter& p, Screen& screen, const QRegion& area, const TwipsMapping& mapping) {
  // The area is in window pixels, so the clip and the back colour, which also fills the margins,
  // come before the transform.
  p.setClipRegion(area);
  for (const QRect& r : area) p.fillRect(r, toQColor(screen.backColor()));
  p.setTransform(mapping.transform());
  // Fitted, the lesson fills the window's middle: nothing it paints may
  // reach into the margins beside it.
  if (!mapping.isNatural()) {
    const QSize area(TwipsMapping::designPixels(TwipsMapping::kLessonArea.width),
                     TwipsMapping::designPixels(TwipsMapping::kLessonArea.height));
    // This rectangle is in design pixels, as the transform is now set, and it narrows the clip to
    // the area instead of replacing it.
    p.setClipRect(QRect(QPoint(0, 0), area), Qt::IntersectClip);
  }
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // The background picture sits at the top-left at its natural size.
  if (QImage background = imageOf(screen.picture()); !background.isNull())
    p.drawImage(QRect(0, 0, screen.picture()->width, screen.picture()->height), background);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  for (const Control* c : screen.zOrder()) {
    // Here `area` is the region to repaint again, in window pixels, not the size of that name in
    // the block above.
    if (!c->visible() || !area.intersects(windowBounds(mapping, paintedBounds(*c)))) continue;
    switch (c->kind()) {
      case Kind::Label: paintLabel(p, *c); break;
      case Kind::Image: paintImage(p, *c); break;
      case Kind::Shape: paintShape(p, *c); break;
      case Kind::Line: paintLine(p, *c); break;
      case Kind::Frame: paintFrame(p, *c); break;
      default: break;
    }
  }
}

QImage renderScreen(Screen& screen, QSize size, const TwipsMapping& mapping, double devicePixelRatio) {
  // The size is in logical pixels: 800 by 600 at a ratio of 1.5 makes an image of 1200 by 900. The
  // new image holds undefined pixels, which the back colour covers because the whole size is
  // passed as the area.
  QImage image(size * devicePixelRatio, QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  QPainter p(&image);
  paintClientArea(p, screen, QRegion(QRect(QPoint(0, 0), size)), mapping);
  return image;
}

}  // namespace kd
