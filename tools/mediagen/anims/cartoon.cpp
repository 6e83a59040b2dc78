/*
 * Draws the basic pieces that the cartoon animations are built from: filled shapes with an ink
 * border, limbs, faces, lettering, notes, stars and motion lines. Most of them go through
 * outlined(), which sets pen and brush, or limbPath(), which strokes a path twice. The painter is
 * the only shared state, and pen, brush and font are often left changed, so callers set their own
 * before drawing directly. Angles are in degrees, anticlockwise on the screen, except in
 * starPath().
 */
#include "cartoon.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace anims {

// Frame 0 and frame `frames` give the same value, so motion built on this loops without a jump.
// With 8 frames the peak of 1 comes at frame 2. The product is already a double before the
// division, so nothing is truncated, but frames must not be 0.
double cycle(int frame, int frames) { return std::sin(2 * std::numbers::pi * frame / frames); }
double cycleCos(int frame, int frames) { return std::cos(2 * std::numbers::pi * frame / frames); }

// The sine is negated because y points down on the screen. With radius 10, 90 degrees lands 10
// above the centre.
QPointF polar(QPointF centre, double radius, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return centre + QPointF(std::cos(a) * radius, -std::sin(a) * radius);
}

void outlined(QPainter& p, QColor fill, double penWidth) {
  // Qt treats a pen of width 0 as a hairline, so no border needs Qt::NoPen.
  if (penWidth > 0)
    p.setPen(QPen(kInk, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  else
    p.setPen(Qt::NoPen);
  p.setBrush(fill);
}

void disc(QPainter& p, QPointF centre, double rx, double ry, QColor fill, double penWidth) {
  outlined(p, fill, penWidth);
  p.drawEllipse(centre, rx, ry);
}

void shape(QPainter& p, const QPainterPath& path, QColor fill, double penWidth) {
  outlined(p, fill, penWidth);
  p.drawPath(path);
}

void limb(QPainter& p, QPointF from, QPointF to, double width, QColor fill, double edge) {
  QPainterPath path(from);
  path.lineTo(to);
  limbPath(p, path, width, fill, edge);
}

// Strokes the path in ink first and then narrower in the fill colour. Width 10 with edge 1.5 gives
// 13 under 10, which leaves 1.5 of ink on each side. The brush is switched off because drawPath()
// would also fill the area inside a bent path.
void limbPath(QPainter& p, const QPainterPath& path, double width, QColor fill, double edge) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, width + 2 * edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.setPen(QPen(fill, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
}

void eye(QPainter& p, QPointF centre, double rx, double ry, double open, QPointF look, double penWidth) {
  open = std::clamp(open, 0.0, 1.0);
  // Nearly shut eyes become a single lid line, since the ellipse would be too flat to show a
  // pupil.
  if (open < 0.08) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, penWidth * 1.3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath lid(centre + QPointF(-rx, 0));
    lid.quadTo(centre + QPointF(0, ry * 0.35), centre + QPointF(rx, 0));
    p.drawPath(lid);
    return;
  }
  const double h = ry * open;
  p.save();
  QPainterPath white;
  white.addEllipse(centre, rx, h);
  p.setClipPath(white);
  disc(p, centre, rx, h, kWhite, 0);
  const double pr = std::min(rx, ry) * 0.5;
  // look is meant to run from -1 to 1 each way and uses 80 percent of the free room. With rx 3 and
  // ry 4 the pupil has radius 1.5 and moves at most 1.2 sideways. The vertical room ignores
  // `open`, so the clip cuts the pupil off at the lids.
  const QPointF pupil = centre + QPointF(look.x() * (rx - pr) * 0.8, look.y() * (ry - pr) * 0.8);
  disc(p, pupil, pr, pr, kInk, 0);
  disc(p, pupil + QPointF(-pr * 0.35, -pr * 0.35), pr * 0.35, pr * 0.35, kWhite, 0);
  // Drops the clip before the outline, which would otherwise lose its outer half.
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, penWidth));
  p.drawEllipse(centre, rx, h);
}

void closedEye(QPainter& p, QPointF centre, double halfWidth, bool happy, double penWidth) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, penWidth, Qt::SolidLine, Qt::RoundCap));
  QPainterPath lid(centre + QPointF(-halfWidth, happy ? halfWidth * 0.3 : 0));
  // A happy eye has its ends low and its middle high, and the other kind sags slightly.
  lid.quadTo(centre + QPointF(0, happy ? -halfWidth * 0.9 : halfWidth * 0.15),
             centre + QPointF(halfWidth, happy ? halfWidth * 0.3 : 0));
  p.drawPath(lid);
}

void smile(QPainter& p, const QRectF& box, double open, double penWidth) {
  const QPointF left(box.left(), box.top()), right(box.right(), box.top());
  if (open < 0.05) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, penWidth, Qt::SolidLine, Qt::RoundCap));
    QPainterPath line(left);
    line.quadTo(QPointF(box.center().x(), box.bottom()), right);
    p.drawPath(line);
    return;
  }
  // An open mouth uses half the box height at least and all of it at open 1. The upper lip
  // flattens as the mouth opens: for height 6 and open 0.5 the depth is 4.5 and the lip's control
  // point lies 0.9 down.
  const double depth = box.height() * (0.5 + 0.5 * open);
  QPainterPath mouth(left);
  mouth.quadTo(QPointF(box.center().x(), box.top() + box.height() * 0.3 * (1 - open)), right);
  mouth.cubicTo(QPointF(box.right(), box.top() + depth * 1.3), QPointF(box.left(), box.top() + depth * 1.3), left);
  p.save();
  p.setClipPath(mouth);
  p.fillPath(mouth, QColor(120, 20, 30));
  disc(p, QPointF(box.center().x(), box.top() + depth * 1.05), box.width() * 0.28, box.height() * 0.35 * open + 2,
       QColor(240, 100, 110), 0);
  p.restore();
  shape(p, mouth, Qt::transparent, penWidth);
}

QFont cartoonFont(double pixelSize, bool bold) {
  QFont font("DejaVu Sans");
  // Qt wants a whole pixel size above zero, so the size is rounded and kept at 1 or more.
  font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
  font.setBold(bold);
  return font;
}

namespace {
// The ink is drawn first and twice as wide, so the outline sits outside the letters.
void drawOutlinedPath(QPainter& p, const QPainterPath& path, QColor fill, double outline) {
  p.setPen(QPen(kInk, outline * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
}
}  // namespace

void outlinedText(QPainter& p, const QRectF& box, const QString& text, double pixelSize, QColor fill,
                  double outline, int flags) {
  const QFont font = cartoonFont(pixelSize);
  const QFontMetricsF metrics(font);
  const QRectF bounds = metrics.boundingRect(box, flags, text);
  QPainterPath path;
  path.addText(bounds.left(), bounds.top() + metrics.ascent(), font, text);
  // Centre the glyph outlines themselves rather than the line box, which
  // leaves room for descenders.
  const QRectF ink = path.boundingRect();
  QPointF shift(0, 0);
  // Only centred directions are corrected. With left alignment the text keeps the position that
  // the font metrics gave it.
  if (flags & Qt::AlignHCenter) shift.rx() = box.center().x() - ink.center().x();
  if (flags & Qt::AlignVCenter) shift.ry() = box.center().y() - ink.center().y();
  path.translate(shift);
  drawOutlinedPath(p, path, fill, outline);
}

// Does not centre anything, so letters drawn one by one share a baseline, as drawCopyrights()
// needs.
void outlinedTextAt(QPainter& p, QPointF baseline, const QString& text, double pixelSize, QColor fill,
                    double outline) {
  QPainterPath path;
  path.addText(baseline, cartoonFont(pixelSize), text);
  drawOutlinedPath(p, path, fill, outline);
}

void plainText(QPainter& p, const QRectF& box, const QString& text, double pixelSize, QColor colour, bool bold,
               int flags) {
  p.setFont(cartoonFont(pixelSize, bold));
  p.setPen(colour);
  p.drawText(box, flags, text);
}

void musicNote(QPainter& p, QPointF at, double size, QColor fill, bool doubleNote) {
  const double r = size * 0.22;
  // `at` is the middle of the first head. The second lies to the right and a little higher, and as
  // both stems are equally long the beam slants the same way.
  const QPointF head1 = at, head2 = at + QPointF(size * 0.55, -size * 0.15);
  auto note = [&](QPointF head) {
    p.save();
    p.translate(head);
    p.rotate(-20);
    disc(p, {0, 0}, r * 1.25, r * 0.9, fill, 1.4);
    p.restore();
  };
  const QPointF top1 = head1 + QPointF(r * 1.1, -size * 0.85);
  limb(p, head1 + QPointF(r * 1.1, 0), top1, 1.2, kInk, 0.4);
  if (doubleNote) {
    const QPointF top2 = head2 + QPointF(r * 1.1, -size * 0.85);
    limb(p, head2 + QPointF(r * 1.1, 0), top2, 1.2, kInk, 0.4);
    QPolygonF beam({top1, top2, top2 + QPointF(0, size * 0.2), top1 + QPointF(0, size * 0.2)});
    outlined(p, kInk, 1);
    p.drawPolygon(beam);
    note(head2);
  } else {
    QPainterPath flag(top1);
    flag.cubicTo(top1 + QPointF(size * 0.1, size * 0.2), top1 + QPointF(size * 0.45, size * 0.25),
                 top1 + QPointF(size * 0.3, size * 0.55));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(flag);
  }
  // The head goes last so that it covers the foot of the stem.
  note(head1);
}

QPainterPath starPath(QPointF centre, double outer, double inner, int points, double rotationDegrees) {
  QPainterPath path;
  for (int i = 0; i < points * 2; ++i) {
    const double radius = i % 2 == 0 ? outer : inner;
    // Outer and inner corners alternate, half a step apart. The negated angle makes them run
    // clockwise, and with rotation 0 the first tip points right.
    const QPointF pt = polar(centre, radius, -(rotationDegrees + i * 180.0 / points));
    if (i == 0)
      path.moveTo(pt);
    else
      path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

void sparkle(QPainter& p, QPointF centre, double radius, QColor fill) {
  shape(p, starPath(centre, radius, radius * 0.35, 4, 0), fill, 1.0);
}

void motionLines(QPainter& p, QPointF centre, double innerRadius, double outerRadius, double fromDegrees,
                 double toDegrees, int count, double penWidth) {
  p.setPen(QPen(kInk, penWidth, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < count; ++i) {
    // Both end angles are included: three lines from 150 to 210 lie at 150, 180 and 210. A single
    // line takes the first angle, which avoids dividing by zero.
    const double a = count == 1 ? fromDegrees : fromDegrees + (toDegrees - fromDegrees) * i / (count - 1);
    p.drawLine(polar(centre, innerRadius, a), polar(centre, outerRadius, a));
  }
}

}  // namespace anims
