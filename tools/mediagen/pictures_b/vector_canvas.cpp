/*
 * Two back ends for one set of drawing calls: one paints straight onto a QImage, the other hands
 * each call to a metafile writer. Pen and brush are state kept by the back end, so a shape takes
 * whichever were set last. The bitmap fills as calls arrive, while the metafile reaches disk
 * through save(), after the drawing is done.
 */
#include "vector_canvas.h"

#include <QPainter>

#include "paint.h"
#include "wmfwriter.h"

namespace picsb {
namespace {

class PainterCanvas final : public VectorCanvas {
 public:
  // The painter stays active on target for the canvas's whole life, so the image must outlive it.
  explicit PainterCanvas(QImage& target) : painter_(&target) {
    painter_.setRenderHint(QPainter::Antialiasing);
  }
  // Qt treats width 0 as a cosmetic pen and rejects negative widths, so both become 1.
  void setPen(QColor color, int width) override { painter_.setPen(QPen(color, qMax(1, width))); }
  void setNullPen() override { painter_.setPen(Qt::NoPen); }
  void setBrush(QColor color) override { painter_.setBrush(color); }
  void setNullBrush() override { painter_.setBrush(Qt::NoBrush); }
  void rectangle(QRect r) override { painter_.drawRect(QRectF(r)); }
  void roundRect(QRect r, int rx, int ry) override { painter_.drawRoundedRect(QRectF(r), rx, ry); }
  void ellipse(QRect r) override { painter_.drawEllipse(QRectF(r)); }
  void polygon(const QPolygon& points) override { painter_.drawPolygon(points); }
  void polyline(const QPolygon& points) override { painter_.drawPolyline(points); }
  // Save and restore keep the text colour from replacing the outline pen of later shapes.
  void text(QPoint at, const QString& text, int heightPx, QColor color, bool bold) override {
    // The metafile places text by its top-left corner and asks for the character height.
    painter_.save();
    QFont font = arial(heightPx, bold);
    painter_.setFont(font);
    painter_.setPen(color);
    // drawText takes the baseline: with at.y() 10 and an ascent of 18 it draws at y 28.
    painter_.drawText(QPointF(at.x(), at.y() + QFontMetricsF(font).ascent()), text);
    painter_.restore();
  }

 private:
  QPainter painter_;
};

class WmfCanvas final : public VectorCanvas, public WmfCanvasFile {
 public:
  WmfCanvas(int width, int height) : writer_(width, height) {}
  // The file is its own canvas, so the reference dies with this object.
  VectorCanvas& canvas() override { return *this; }
  bool save(const QString& path) const override { return writer_.save(path); }
  void setPen(QColor color, int width) override { writer_.setPen(color, width); }
  void setNullPen() override { writer_.setNullPen(); }
  void setBrush(QColor color) override { writer_.setBrush(color); }
  void setNullBrush() override { writer_.setNullBrush(); }
  void rectangle(QRect r) override { writer_.rectangle(r); }
  void roundRect(QRect r, int rx, int ry) override { writer_.roundRect(r, rx, ry); }
  void ellipse(QRect r) override { writer_.ellipse(r); }
  void polygon(const QPolygon& points) override { writer_.polygon(points); }
  void polyline(const QPolygon& points) override { writer_.polyline(points); }
  void text(QPoint at, const QString& text, int heightPx, QColor color, bool bold) override {
    writer_.text(at, text, heightPx, color, bold);
  }

 private:
  mediagen::WmfWriter writer_;
};

}  // namespace

std::unique_ptr<VectorCanvas> makePainterCanvas(QImage& target) {
  return std::make_unique<PainterCanvas>(target);
}

std::unique_ptr<WmfCanvasFile> makeWmfCanvas(int width, int height) {
  return std::make_unique<WmfCanvas>(width, height);
}

}  // namespace picsb
