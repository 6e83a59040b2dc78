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

QRect toQRect(const Rect& design) { return {design.left, design.top, design.width, design.height}; }

namespace {

// The lines come laid out: each is drawn where the scene puts it, on its
// baseline, clipped to the label's box.
void paintText(QPainter& p, const PaintedItem& item) {
  const QRect r = toQRect(item.place);
  if (item.opaque) p.fillRect(r, toQColor(item.back));
  p.save();
  p.setClipRect(r, Qt::IntersectClip);
  p.setPen(toQColor(item.color));
  drawLines(p, item.text, paintingFont(item.font), r.topLeft());
  p.restore();
}

void paintPicture(QPainter& p, const PaintedItem& item) {
  const QRect r = toQRect(item.place);
  // A metafile is drawn anew for the pixels it will cover on the device.
  const double deviceScale = p.transform().m11() * p.device()->devicePixelRatioF();
  if (const QImage image = imageAt(item.picture, deviceScale); !image.isNull()) p.drawImage(r, image);
  if (item.border) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
}

void paintShape(QPainter& p, const PaintedItem& item) {
  const QRect r = toQRect(item.place);
  p.setPen(QPen(toQColor(item.pen), item.penWidth));
  p.setBrush(item.filled ? QBrush(toQColor(item.fill)) : QBrush(Qt::NoBrush));
  switch (item.shape) {
    case ShapeKind::Rectangle: p.drawRect(r.adjusted(0, 0, -1, -1)); break;
    case ShapeKind::Oval: p.drawEllipse(r.adjusted(0, 0, -1, -1)); break;
    case ShapeKind::Circle: {
      const int side = std::min(r.width(), r.height());
      p.drawEllipse(QRect(r.center().x() - side / 2, r.center().y() - side / 2, side, side));
      break;
    }
  }
}

void paintLine(QPainter& p, const PaintedItem& item) {
  p.setPen(QPen(toQColor(item.pen), item.penWidth));
  p.drawLine(item.x1, item.y1, item.x2, item.y2);
}

void paintFrame(QPainter& p, const PaintedItem& item) {
  const QRect r = toQRect(item.place);
  p.fillRect(r, toQColor(item.back));
  p.setPen(QColor(160, 160, 160));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 6, -2, -2));
  p.setPen(Qt::white);
  p.drawRect(r.adjusted(1, 7, -1, -1));
}

}  // namespace

QRect paintedBounds(const Control& c) { return toQRect(paintedPixels(c)); }

QRect windowBounds(const TwipsMapping& mapping, const QRect& design) {
  // An empty rectangle stays empty; with the margin below it would seem to cover something.
  if (design.isEmpty() || mapping.isNatural()) return design;
  // One pixel more on each side takes in rounding and smoothed edges.
  return mapping.toWindow(design).adjusted(-1, -1, 1, 1);
}

// The items are painted on their design pixels and the painter maps those
// onto the canvas, so text and shapes are drawn at the device's own
// resolution and pictures scale smoothly.
void paintScene(QPainter& p, const Scene& scene, const QRegion& area, const TwipsMapping& mapping) {
  p.setClipRegion(area);
  for (const QRect& r : area) p.fillRect(r, toQColor(scene.back));
  p.setTransform(mapping.transform());
  // Fitted, the lesson fills the window's middle: nothing it paints may
  // reach into the margins beside it.
  if (!mapping.isNatural()) {
    const QSize lesson(TwipsMapping::designPixels(TwipsMapping::kLessonArea.width),
                       TwipsMapping::designPixels(TwipsMapping::kLessonArea.height));
    p.setClipRect(QRect(QPoint(0, 0), lesson), Qt::IntersectClip);
  }
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // The background picture sits at the top-left at its natural size.
  if (QImage background = imageOf(scene.picture); !background.isNull())
    p.drawImage(QRect(0, 0, scene.picture->width, scene.picture->height), background);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  for (const PaintedItem& item : scene.items) {
    if (!area.intersects(windowBounds(mapping, toQRect(item.bounds)))) continue;
    switch (item.kind) {
      case ItemKind::Text: paintText(p, item); break;
      case ItemKind::Picture: paintPicture(p, item); break;
      case ItemKind::Shape: paintShape(p, item); break;
      case ItemKind::Line: paintLine(p, item); break;
      case ItemKind::Frame: paintFrame(p, item); break;
    }
  }
}

QImage renderScreen(Screen& screen, QSize size, const TwipsMapping& mapping, double devicePixelRatio) {
  QImage image(size * devicePixelRatio, QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  QPainter p(&image);
  paintScene(p, sceneOf(screen), QRegion(QRect(QPoint(0, 0), size)), mapping);
  return image;
}

}  // namespace kd
