// The few drawing primitives a Windows Metafile offers, behind one interface,
// so a vector picture is written once and can be both saved as WMF and
// rendered to a bitmap for checking.
#pragma once

#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

namespace picsb {

class VectorCanvas {
 public:
  virtual ~VectorCanvas() = default;
  virtual void setPen(QColor color, int width) = 0;
  virtual void setNullPen() = 0;
  virtual void setBrush(QColor color) = 0;
  virtual void setNullBrush() = 0;
  virtual void rectangle(QRect r) = 0;
  virtual void roundRect(QRect r, int rx, int ry) = 0;
  virtual void ellipse(QRect r) = 0;
  virtual void polygon(const QPolygon& points) = 0;
  virtual void polyline(const QPolygon& points) = 0;
  virtual void text(QPoint at, const QString& text, int heightPx, QColor color, bool bold) = 0;
};

// Renders onto a bitmap with QPainter (the preview of a vector picture).
std::unique_ptr<VectorCanvas> makePainterCanvas(QImage& target);

// Records into a placeable metafile of the given size and saves it.
class WmfCanvasFile {
 public:
  virtual ~WmfCanvasFile() = default;
  virtual VectorCanvas& canvas() = 0;
  virtual bool save(const QString& path) const = 0;
};
std::unique_ptr<WmfCanvasFile> makeWmfCanvas(int width, int height);

}  // namespace picsb
