#pragma once
// A small writer of placeable Windows Metafiles (Aldus header + standard
// 16-bit metafile). Logical units are pixels at 96 per inch, so a file of
// width x height units shows at that many pixels on a 96 dpi screen.

#include <QColor>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

namespace mediagen {

class WmfWriter {  // placeable Windows Metafile; logical units are pixels at 96 per inch
 public:
  WmfWriter(int width, int height);

  void setPen(QColor color, int width);
  void setNullPen();
  void setBrush(QColor color);
  void setNullBrush();
  void setPolyFillMode(bool winding);

  void rectangle(QRect r);
  void roundRect(QRect r, int rx, int ry);
  void ellipse(QRect r);
  void polygon(const QPolygon& p);
  void polyPolygon(const std::vector<QPolygon>& polys);
  void polyline(const QPolygon& p);
  void moveTo(QPoint p);
  void lineTo(QPoint p);
  // Arcs run counter-clockwise from the ray through start to the ray
  // through end, on the ellipse inscribed in r (GDI convention).
  void arc(QRect r, QPoint start, QPoint end);
  void pie(QRect r, QPoint start, QPoint end);
  void chord(QRect r, QPoint start, QPoint end);
  // at is the top-left corner of the text; heightPx the character height.
  void text(QPoint at, const QString& text, int heightPx, QColor color, bool bold,
            const QString& face = "Arial");

  bool save(const QString& path) const;

 private:
  // The complete file: placeable header, metafile header, records, EOF.
  QByteArray serialize() const;

  struct Record {
    uint16_t function;
    std::vector<uint16_t> params;
  };
  enum class Slot { Pen, Brush, Font };

  void add(uint16_t function, std::vector<uint16_t> params);
  // Creates a GDI object, selects it and deletes the one it replaces.
  void replaceObject(Slot slot, uint16_t createFunction, std::vector<uint16_t> params);
  void boxRecord(uint16_t function, QRect r, std::vector<uint16_t> prefix);
  void pointsRecord(uint16_t function, const QPolygon& p);

  int width_;
  int height_;
  std::vector<Record> records_;
  std::vector<bool> objectTable_;  // which object slots are in use
  int selected_[3] = {-1, -1, -1};
  std::vector<uint16_t> current_[3];  // parameters of the selected objects
  size_t maxObjects_ = 0;
  QColor textColor_;
  bool hasTextColor_ = false;
};

}  // namespace mediagen
