/*
 * Draws cartoon props with QPainter, from computers and folders to a turning globe and a grinning
 * virus. Each prop is laid out in fractions of the box or radius it is given, while the line
 * argument sets the outline width, and its parts are painted from back to front, so the order of
 * the draw calls matters. shade, outlinePen and softFill supply the common look, and onDial places
 * parts around a circle. The props set their own pen and brush and leave them changed on the
 * painter; clips and transforms are undone with save and restore.
 */
#include "cartoon.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace clips::cartoon {

namespace {

constexpr qreal kPi = std::numbers::pi;

qreal radians(qreal degrees) { return degrees * kPi / 180.0; }

// A point on a circle, 0 degrees at twelve o'clock, turning clockwise.
QPointF onDial(QPointF centre, qreal radius, qreal degrees) {
  // Screen y grows downwards, hence the minus before the cosine: 0 degrees gives (0, -radius) and
  // 90 gives (radius, 0). Negative angles mirror to the left, which the callers use with a side of
  // -1 or 1.
  return centre + QPointF(std::sin(radians(degrees)) * radius, -std::cos(radians(degrees)) * radius);
}

}  // namespace

// The percentage is the brightness to keep or reach. QColor::darker divides by its factor, so 80
// becomes darker(125), and 1 / 1.25 = 0.8. The lower bound of 1 avoids a division by zero.
QColor shade(const QColor& c, int percent) {
  return percent >= 100 ? c.lighter(percent) : c.darker(10000 / std::max(percent, 1));
}

// Round caps reach half the pen width past both ends of a line, so thick strokes come out longer
// than their coordinates say.
QPen outlinePen(qreal line, const QColor& color) {
  QPen pen(color, line);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

// The gradient is fixed to the box and not to the shape painted with it, so shapes sharing one box
// share one run of light. Beyond the box the end colours continue.
QBrush softFill(const QRectF& box, const QColor& base) {
  QLinearGradient g(box.topLeft(), box.bottomLeft());
  g.setColorAt(0, shade(base, 135));
  g.setColorAt(1, shade(base, 85));
  return g;
}

namespace {

// The upper two thirds of the box, centred; the rest is left for the foot and the keyboard.
QRectF computerMonitor(const QRectF& box) {
  return QRectF(box.left() + box.width() * 0.06, box.top(), box.width() * 0.88, box.height() * 0.66);
}

// Shared by computerScreen and computer, so the frame that is drawn matches the screen area
// callers are told about.
qreal computerBezel(const QRectF& box) { return std::min(box.width(), box.height()) * 0.09; }

}  // namespace

// Callers can place a picture on the glass with this rectangle, as computer draws its glass from
// the same one. In a 200 by 200 box at the origin the bezel is 18, and the glass starts at (30,
// 18) and measures 140 by 89.7. The lower edge is wider to hold the power light.
QRectF computerScreen(const QRectF& box) {
  const qreal bezel = computerBezel(box);
  return computerMonitor(box).adjusted(bezel, bezel, -bezel, -bezel * 1.35);
}

void computer(QPainter& p, const QRectF& box, qreal line, const QColor& screen) {
  const qreal w = box.width(), h = box.height();
  const QRectF monitor = computerMonitor(box);
  const QColor casing(226, 224, 214);
  p.setPen(outlinePen(line));
  // Foot and neck first so the monitor overlaps them.
  p.setBrush(softFill(monitor, casing));
  // The neck starts one line width inside the monitor, so no gap shows once the monitor covers it.
  p.drawRect(QRectF(box.left() + w * 0.42, monitor.bottom() - line, w * 0.16, h * 0.1));
  p.drawRoundedRect(QRectF(box.left() + w * 0.26, monitor.bottom() + h * 0.07, w * 0.48, h * 0.07),
                    h * 0.03, h * 0.03);
  p.drawRoundedRect(monitor, w * 0.06, w * 0.06);
  const qreal bezel = computerBezel(box);
  const QRectF glass = computerScreen(box);
  QLinearGradient shine(glass.topLeft(), glass.bottomRight());
  shine.setColorAt(0, shade(screen, 150));
  shine.setColorAt(1, shade(screen, 80));
  p.setBrush(shine);
  p.drawRect(glass);
  // A small power light.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(80, 200, 90));
  const qreal led = bezel * 0.45;
  // The light spans 0.25 to 1.15 bezels above the monitor's lower edge, inside the 1.35 left free
  // below the glass.
  p.drawEllipse(QPointF(monitor.right() - bezel * 1.2, monitor.bottom() - bezel * 0.7), led, led);
  // Keyboard: a flat slab with a hint of keys.
  const QRectF keyboard(box.left() + w * 0.1, box.bottom() - h * 0.13, w * 0.8, h * 0.12);
  QPolygonF slab;
  // The upper edge is shorter by 6% of the width on both sides, so the slab seems to lie flat and
  // recede.
  slab << QPointF(keyboard.left() + w * 0.06, keyboard.top()) << QPointF(keyboard.right() - w * 0.06, keyboard.top())
       << keyboard.bottomRight() << keyboard.bottomLeft();
  p.setPen(outlinePen(line));
  p.setBrush(softFill(keyboard, casing));
  p.drawPolygon(slab);
  // On small drawings the key line would merge with the outline. With a line of 2 the box must be
  // taller than about 67 for it to appear.
  if (keyboard.height() > 4 * line) {
    p.setPen(outlinePen(line * 0.5, shade(casing, 60)));
    const qreal y = keyboard.center().y();
    p.drawLine(QPointF(keyboard.left() + w * 0.12, y), QPointF(keyboard.right() - w * 0.12, y));
  }
}

// Draws the back wall with its tab, then either a closed front panel or, when open, just the
// inside. An open folder gets its front from folderFront with the same box, so contents can be
// painted between the two calls.
void folder(QPainter& p, const QRectF& box, qreal line, bool open) {
  const qreal w = box.width(), h = box.height();
  const QColor manila(246, 200, 80);
  QPainterPath back;
  const qreal tabTop = box.top(), bodyTop = box.top() + h * 0.16;
  back.moveTo(box.left(), box.bottom());
  back.lineTo(box.left(), tabTop + h * 0.04);
  back.quadTo(box.left(), tabTop, box.left() + w * 0.04, tabTop);
  back.lineTo(box.left() + w * 0.34, tabTop);
  back.lineTo(box.left() + w * 0.42, bodyTop);
  back.lineTo(box.right(), bodyTop);
  back.lineTo(box.right(), box.bottom());
  back.closeSubpath();
  p.setPen(outlinePen(line, shade(manila, 45)));
  p.setBrush(softFill(box, shade(manila, 92)));
  p.drawPath(back);
  if (open) {
    // Inside of the back wall, a little darker.
    p.setPen(Qt::NoPen);
    p.setBrush(shade(manila, 80));
    // Runs from 26% to 56% of the height, while folderFront begins at 45%, so the two overlap. The
    // inset by line keeps the side outlines visible.
    p.drawRect(QRectF(box.left() + line, bodyTop + h * 0.1, w - 2 * line, h * 0.3));
    return;
  }
  p.setPen(outlinePen(line, shade(manila, 45)));
  p.setBrush(softFill(box, manila));
  // Starting 8% of the height below the back wall's edge leaves a strip of the back and its tab in
  // sight.
  p.drawRoundedRect(QRectF(box.left(), bodyTop + h * 0.08, w, box.bottom() - bodyTop - h * 0.08),
                    line * 1.5, line * 1.5);
}

void folderFront(QPainter& p, const QRectF& box, qreal line) {
  const qreal w = box.width(), h = box.height();
  const QColor manila(250, 212, 96);
  QPolygonF front;
  // The upper edge is pushed to the right so the panel seems to tip open. It reaches 6% of the
  // width past the box, which needs room there.
  front << QPointF(box.left() + w * 0.1, box.top() + h * 0.45) << QPointF(box.right() + w * 0.06, box.top() + h * 0.45)
        << box.bottomRight() << box.bottomLeft();
  p.setPen(outlinePen(line, shade(manila, 45)));
  p.setBrush(softFill(front.boundingRect(), manila));
  p.drawPolygon(front);
}

void sheet(QPainter& p, const QRectF& box, qreal line, const QColor& paper) {
  // Taken from the shorter side, so the folded corner stays square and ends at 30% of the height
  // or above, clear of the first text line at 38%.
  const qreal ear = std::min(box.width(), box.height()) * 0.3;
  QPolygonF page;
  page << box.topLeft() << QPointF(box.right() - ear, box.top()) << QPointF(box.right(), box.top() + ear)
       << box.bottomRight() << box.bottomLeft();
  p.setPen(outlinePen(line, QColor(90, 100, 120)));
  p.setBrush(paper);
  p.drawPolygon(page);
  QPolygonF corner;
  corner << QPointF(box.right() - ear, box.top()) << QPointF(box.right() - ear, box.top() + ear)
         << QPointF(box.right(), box.top() + ear);
  p.setBrush(QColor(210, 216, 228));
  p.drawPolygon(corner);
  // Lines of text, the first one a bit shorter like a heading.
  p.setPen(outlinePen(std::max(line * 0.7, box.height() * 0.05), QColor(120, 150, 200)));
  const qreal left = box.left() + box.width() * 0.18, right = box.right() - box.width() * 0.18;
  for (int i = 0; i < 4; ++i) {
    // The lines lie at 38, 53, 68 and 83% of the height.
    const qreal y = box.top() + box.height() * (0.38 + 0.15 * i);
    const qreal end = i == 0 ? left + (right - left) * 0.55 : (i == 3 ? left + (right - left) * 0.7 : right);
    p.drawLine(QPointF(left, y), QPointF(end, y));
  }
}

void certificate(QPainter& p, const QRectF& box, qreal line) {
  const qreal w = box.width(), h = box.height();
  p.setPen(outlinePen(line, QColor(120, 100, 60)));
  p.setBrush(softFill(box, QColor(250, 240, 205)));
  p.drawRect(box);
  // A double frame in blue and gold.
  p.setBrush(Qt::NoBrush);
  p.setPen(outlinePen(line, QColor(60, 90, 170)));
  p.drawRect(box.adjusted(w * 0.06, h * 0.06, -w * 0.06, -h * 0.06));
  p.setPen(outlinePen(line * 0.6, QColor(200, 160, 40)));
  p.drawRect(box.adjusted(w * 0.1, h * 0.1, -w * 0.1, -h * 0.1));
  // Heading and text lines.
  p.setPen(outlinePen(h * 0.06, QColor(60, 90, 170)));
  p.drawLine(QPointF(box.left() + w * 0.28, box.top() + h * 0.22), QPointF(box.right() - w * 0.28, box.top() + h * 0.22));
  p.setPen(outlinePen(h * 0.025, QColor(110, 110, 120)));
  for (int i = 0; i < 3; ++i) {
    const qreal y = box.top() + h * (0.38 + 0.11 * i);
    // The last line stops at 55% of the width, to the left of the seal, whose edge lies at 61% or
    // further right.
    p.drawLine(QPointF(box.left() + w * 0.2, y), QPointF(box.right() - w * (i == 2 ? 0.45 : 0.2), y));
  }
  // Signature squiggle.
  QPainterPath signature;
  const QPointF s(box.left() + w * 0.2, box.top() + h * 0.78);
  signature.moveTo(s);
  // All points are offsets from s, with control points alternately above and below it; that makes
  // the waves. The stroke ends 27% of the width to the right.
  signature.cubicTo(s + QPointF(w * 0.05, -h * 0.1), s + QPointF(w * 0.08, h * 0.08), s + QPointF(w * 0.13, -h * 0.02));
  signature.cubicTo(s + QPointF(w * 0.17, -h * 0.09), s + QPointF(w * 0.19, h * 0.05), s + QPointF(w * 0.27, -h * 0.03));
  p.setPen(outlinePen(h * 0.02, QColor(40, 40, 120)));
  p.drawPath(signature);
  // Red seal with two ribbon tails.
  const QPointF seal(box.right() - w * 0.26, box.bottom() - h * 0.24);
  const qreal r = std::min(w, h) * 0.13;
  p.setPen(outlinePen(line * 0.8, QColor(120, 20, 20)));
  p.setBrush(QColor(200, 40, 40));
  for (int side : {-1, 1}) {
    QPolygonF tail;
    // The side factor mirrors the tail. Both start behind the seal, which is painted over them.
    // The tips hang 2 r below its centre, so in a box at least as wide as tall they end 2% of the
    // height below the paper.
    tail << seal + QPointF(side * r * 0.2, 0) << seal + QPointF(side * r * 0.9, r * 1.9)
         << seal + QPointF(side * r * 0.55, r * 1.6) << seal + QPointF(side * r * 0.25, r * 2.0)
         << seal + QPointF(side * r * -0.2, r * 0.2);
    p.drawPolygon(tail);
  }
  QRadialGradient wax(seal - QPointF(r * 0.3, r * 0.3), r * 1.3);
  wax.setColorAt(0, QColor(240, 90, 80));
  wax.setColorAt(1, QColor(170, 25, 25));
  p.setBrush(wax);
  p.drawEllipse(seal, r, r);
  p.setPen(outlinePen(line * 0.6, QColor(255, 200, 190)));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(seal, r * 0.6, r * 0.6);
}

// The turn counts whole revolutions, so any two values a whole number apart show the same picture.
// Growing values move the land to the right.
void globe(QPainter& p, const QRectF& box, qreal line, qreal turn) {
  const QPointF c = box.center();
  const qreal r = std::min(box.width(), box.height()) / 2;
  QRadialGradient sea(c - QPointF(r * 0.35, r * 0.4), r * 1.4);
  sea.setColorAt(0, QColor(140, 200, 255));
  sea.setColorAt(1, QColor(20, 80, 170));
  p.setPen(Qt::NoPen);
  p.setBrush(sea);
  p.drawEllipse(c, r, r);

  // Continents as clusters of round blobs at (longitude, latitude, size):
  // cartoon land masses that turn with the globe.
  struct Blob { qreal lon, lat, size; };
  static constexpr std::array kLand = {
      // the Americas
      Blob{-100, 45, 0.26}, Blob{-80, 30, 0.18}, Blob{-110, 25, 0.14}, Blob{-75, 0, 0.16},
      Blob{-62, -15, 0.2}, Blob{-65, -35, 0.14},
      // Europe and Africa
      Blob{10, 50, 0.16}, Blob{25, 55, 0.14}, Blob{15, 15, 0.22}, Blob{22, -5, 0.22},
      Blob{25, -25, 0.15},
      // Asia and Australia
      Blob{70, 50, 0.28}, Blob{100, 45, 0.26}, Blob{80, 25, 0.16}, Blob{105, 15, 0.12},
      Blob{135, -25, 0.18},
  };
  p.save();
  QPainterPath ball;
  ball.addEllipse(c, r, r);
  // Intersecting keeps a clip the caller has already set, for instance when the globe is the scene
  // inside magnified.
  p.setClipPath(ball, Qt::IntersectClip);
  p.setBrush(QColor(80, 180, 70));
  for (const Blob& b : kLand) {
    // Looks at the sphere straight from the front: depth is 1 at the middle, 0 at the rim and
    // negative behind. The blob at longitude -100, latitude 45 has depth -0.12 at turn 0 and is
    // skipped; at turn 0.25 its longitude is -10, depth is 0.70 and it sits at (-0.12 r, -0.71 r)
    // from the centre.
    const qreal lon = radians(b.lon + turn * 360.0), lat = radians(b.lat);
    const qreal depth = std::cos(lat) * std::cos(lon);
    // The limit lies slightly below zero because a blob centred just behind the rim can still
    // reach into view; the clip cuts off what sticks out.
    if (depth < -0.1) continue;  // on the far side
    const QPointF at = c + QPointF(std::cos(lat) * std::sin(lon) * r, -std::sin(lat) * r);
    const qreal size = b.size * r;
    // Blobs near the rim are seen edge-on: squeeze them sideways.
    const qreal squeeze = std::clamp(depth, 0.15, 1.0);
    // The width shrinks from full size in the middle to about 45% at the rim. The height depends
    // on latitude alone, so it stays constant while the globe turns.
    p.drawEllipse(at, size * (0.35 + 0.65 * squeeze), size * (0.7 + 0.3 * std::cos(lat)));
  }
  // Shade the night side a little and add a shine.
  QRadialGradient night(c - QPointF(r * 0.4, r * 0.45), r * 1.9);
  // The two transparent stops keep the middle of the ball untouched. The far rim is 1.6 r from the
  // gradient's centre, 84% of its radius of 1.9 r, so the shadow there reaches an alpha of about
  // 48 and not the full 130.
  night.setColorAt(0.0, QColor(255, 255, 255, 90));
  night.setColorAt(0.3, QColor(255, 255, 255, 0));
  night.setColorAt(0.75, QColor(0, 20, 60, 0));
  night.setColorAt(1.0, QColor(0, 20, 60, 130));
  p.setBrush(night);
  p.drawEllipse(c, r, r);
  p.restore();
  // Meridians and the equator, faintly.
  p.setBrush(Qt::NoBrush);
  p.setPen(outlinePen(line * 0.5, QColor(255, 255, 255, 70)));
  p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
  for (int m = 0; m < 6; ++m) {
    // The remainder makes the grid repeat every 30 degrees of turning. One ellipse of half-width
    // sin(lon) * r stands for a meridian and its mirror image: at turn 0 the half-widths are 0,
    // 0.5 r, 0.87 r and r, and the angles 120 and 150 are skipped as lying behind.
    const qreal lon = radians(m * 30.0 + std::fmod(turn * 360.0, 30.0));
    const qreal x = std::sin(lon) * r;
    if (std::cos(lon) < 0) continue;
    p.drawEllipse(QPointF(c.x(), c.y()), std::abs(x), r);
  }
  p.setPen(outlinePen(line));
  p.drawEllipse(c, r, r);
}

// The glass is only tinted, so whatever should be seen through it must be painted before. Given
// the same lens and radius as magnified, the ring covers the cut edge of the enlarged scene.
void magnifier(QPainter& p, QPointF lens, qreal radius, qreal line) {
  // Handle first, pointing down to the right.
  const QPointF dir(std::cos(radians(45)), std::sin(radians(45)));
  // The neck begins under the metal ring, which is drawn later and reaches 1.1 radii plus one line
  // width.
  const QPointF neckStart = lens + dir * radius * 1.05, neckEnd = lens + dir * radius * 1.35;
  const QPointF gripEnd = lens + dir * radius * 2.3;
  QPen neck = outlinePen(radius * 0.22, QColor(150, 150, 160));
  p.setPen(neck);
  p.drawLine(neckStart, neckEnd);
  // A dark stroke two line widths thicker than the coloured one on top leaves an outline of one
  // line width all round. The ring, the mouse cable and the paper clip are outlined by the same
  // trick.
  QPen gripOutline = outlinePen(radius * 0.42 + 2 * line);
  p.setPen(gripOutline);
  p.drawLine(neckEnd, gripEnd);
  p.setPen(outlinePen(radius * 0.42, QColor(150, 70, 30)));
  p.drawLine(neckEnd, gripEnd);
  p.setPen(outlinePen(radius * 0.12, QColor(200, 120, 60)));
  p.drawLine(neckEnd + QPointF(-radius * 0.06, radius * 0.02), gripEnd - dir * radius * 0.2);
  // Glass: a light tint and a shine.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 230, 255, 60));
  p.drawEllipse(lens, radius, radius);
  QPainterPath glint;
  glint.arcMoveTo(QRectF(lens.x() - radius * 0.7, lens.y() - radius * 0.7, radius * 1.4, radius * 1.4), 100);
  // Path angles are whole degrees, counter-clockwise from three o'clock, so 100 to 160 lies at the
  // upper left. drawArc, used for the ring's highlight, counts in sixteenths of a degree instead.
  glint.arcTo(QRectF(lens.x() - radius * 0.7, lens.y() - radius * 0.7, radius * 1.4, radius * 1.4), 100, 60);
  p.setPen(outlinePen(radius * 0.12, QColor(255, 255, 255, 190)));
  // The empty brush must last until the ring is drawn, or its ellipses would fill over the glass.
  p.setBrush(Qt::NoBrush);
  p.drawPath(glint);
  // Metal ring.
  p.setPen(outlinePen(radius * 0.2 + 2 * line));
  p.drawEllipse(lens, radius, radius);
  p.setPen(outlinePen(radius * 0.2, QColor(170, 175, 190)));
  p.drawEllipse(lens, radius, radius);
  p.setPen(outlinePen(radius * 0.06, QColor(235, 238, 245)));
  p.drawArc(QRectF(lens.x() - radius, lens.y() - radius, 2 * radius, 2 * radius), 60 * 16, 90 * 16);
}

// Paints the scene a second time, enlarged and cut to the lens. The callback draws in the caller's
// usual coordinates, and its changes of pen, brush or transform are dropped afterwards, provided
// its own save and restore calls are balanced.
void magnified(QPainter& p, QPointF lens, qreal radius, qreal zoom,
               const std::function<void(QPainter&)>& scene) {
  p.save();
  QPainterPath glass;
  glass.addEllipse(lens, radius, radius);
  // Set before the scaling, so the circle keeps its real radius.
  p.setClipPath(glass, Qt::IntersectClip);
  // Together the three steps map a point q to lens + zoom * (q - lens), which leaves the lens
  // centre in place. With zoom 2 and the lens at (100, 100), the point (110, 100) lands on (120,
  // 100).
  p.translate(lens);
  p.scale(zoom, zoom);
  p.translate(-lens);
  scene(p);
  p.restore();
}

// The hands are set independently, in degrees clockwise from twelve; the hour hand does not follow
// the minute hand. Half past three is 105 and 180.
void clock(QPainter& p, const QRectF& box, qreal line, qreal hourDegrees, qreal minuteDegrees) {
  const qreal w = box.width(), h = box.height();
  const QPointF c(box.center().x(), box.top() + h * 0.55);
  const qreal r = std::min(w, h) * 0.38;
  const QColor body(220, 50, 50);
  p.setPen(outlinePen(line));
  // Legs and bells behind the body.
  p.setBrush(QColor(90, 90, 100));
  for (int side : {-1, 1}) {
    p.drawLine(onDial(c, r * 0.8, side * 145), onDial(c, r * 1.18, side * 150));
    const QPointF bell = onDial(c, r * 1.05, side * 38);
    p.save();
    p.translate(bell);
    // Turns the bell by its own dial angle, so the dome drawn upwards in local coordinates points
    // away from the clock's centre.
    p.rotate(side * 38);
    p.setBrush(softFill(QRectF(-r * 0.35, -r * 0.25, r * 0.7, r * 0.5), QColor(230, 190, 60)));
    p.drawChord(QRectF(-r * 0.35, -r * 0.3, r * 0.7, r * 0.7), 0, 180 * 16);
    p.restore();
  }
  p.setBrush(softFill(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), body));
  p.drawEllipse(c, r, r);
  p.setBrush(Qt::white);
  const qreal face = r * 0.8;
  p.drawEllipse(c, face, face);
  // Hour ticks, the quarters bolder.
  for (int i = 0; i < 12; ++i) {
    p.setPen(outlinePen(i % 3 == 0 ? line * 1.2 : line * 0.6));
    // Both kinds of tick end at 90% of the face; the quarters start further in and so are longer.
    p.drawLine(onDial(c, face * (i % 3 == 0 ? 0.72 : 0.8), i * 30), onDial(c, face * 0.9, i * 30));
  }
  p.setPen(outlinePen(line * 1.8, QColor(30, 30, 40)));
  p.drawLine(c, onDial(c, face * 0.5, hourDegrees));
  p.setPen(outlinePen(line * 1.2, QColor(30, 30, 40)));
  p.drawLine(c, onDial(c, face * 0.78, minuteDegrees));
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawEllipse(c, line * 1.5, line * 1.5);
}

// The value of pressed runs from 0 for released to 1 for fully down, and affects the left button
// alone.
void mouse(QPainter& p, const QRectF& box, qreal line, qreal pressed, qreal cableSwing) {
  const qreal w = box.width(), h = box.height();
  const QRectF body(box.left() + w * 0.2, box.top() + h * 0.3, w * 0.6, h * 0.68);
  // The cable leaves the top and waves a little.
  QPainterPath cable;
  const QPointF top(body.center().x(), body.top());
  cable.moveTo(top);
  // The start stays fixed to the body while the control points and the far end move with
  // cableSwing, the second control point against the other two, so the cable bends as it swings.
  cable.cubicTo(top + QPointF(w * 0.1 * cableSwing, -h * 0.12), top + QPointF(-w * 0.25 - w * 0.08 * cableSwing, -h * 0.1),
                QPointF(box.left() + w * 0.15 + w * 0.05 * cableSwing, box.top()));
  p.setBrush(Qt::NoBrush);
  p.setPen(outlinePen(line * 2.6));
  p.drawPath(cable);
  p.setPen(outlinePen(line * 1.4, QColor(120, 125, 140)));
  p.drawPath(cable);
  // Body: a rounded egg.
  QPainterPath shell;
  shell.addRoundedRect(body, body.width() * 0.5, body.height() * 0.42);
  p.setPen(outlinePen(line));
  p.setBrush(softFill(body, QColor(236, 236, 242)));
  p.drawPath(shell);
  // The buttons: the top third, split in two.
  const qreal split = body.top() + body.height() * 0.38;
  QPainterPath buttons;
  buttons.addRect(QRectF(body.left(), body.top(), body.width(), split - body.top()));
  // Cutting the button area out of the shell keeps the highlight inside the rounded corners, where
  // a plain rectangle would spill over.
  const QPainterPath buttonArea = shell.intersected(buttons);
  QPainterPath leftHalf;
  leftHalf.addRect(QRectF(body.left(), body.top(), body.width() / 2, split - body.top()));
  const QPainterPath leftButton = buttonArea.intersected(leftHalf);
  const QColor lit(120, 170, 240);
  p.setPen(Qt::NoPen);
  // Blends from the body colour to the lit blue: at pressed 0.5 red is 236 - 58 = 178 and green is
  // 236 - 33 = 203.
  p.setBrush(QColor(
      int(236 + (lit.red() - 236) * pressed), int(236 + (lit.green() - 236) * pressed), int(242 + (lit.blue() - 242) * pressed)));
  p.save();
  // Only the coloured area shifts, by one line width at most; the dividing lines are drawn after
  // the restore and stay in place.
  p.translate(0, pressed * line);  // the pushed button sinks in
  p.drawPath(leftButton);
  p.restore();
  p.setPen(outlinePen(line));
  p.drawLine(QPointF(body.left() + line, split), QPointF(body.right() - line, split));
  p.drawLine(QPointF(body.center().x(), body.top()), QPointF(body.center().x(), split));
  // Scroll wheel.
  p.setBrush(QColor(90, 95, 110));
  p.drawRoundedRect(QRectF(body.center().x() - w * 0.035, body.top() + body.height() * 0.1, w * 0.07, body.height() * 0.17),
                    w * 0.03, w * 0.03);
}

void envelope(QPainter& p, const QRectF& box, qreal line, bool attachment) {
  p.setPen(outlinePen(line));
  p.setBrush(softFill(box, QColor(255, 250, 235)));
  p.drawRect(box);
  p.setBrush(QColor(240, 230, 205));
  QPolygonF flap;
  flap << box.topLeft() << QPointF(box.center().x(), box.top() + box.height() * 0.55) << box.topRight();
  p.drawPolygon(flap);
  if (!attachment) return;
  // A paper clip over the top left corner.
  const qreal s = box.height() * 0.55;
  // The clip begins 0.35 s, about 19% of the box height, above the envelope, so an attachment
  // needs free space over the box.
  const QPointF at(box.left() + box.width() * 0.12, box.top() - s * 0.35);
  QPainterPath clip;
  clip.moveTo(at + QPointF(s * 0.12, s * 0.85));
  clip.lineTo(at + QPointF(s * 0.12, s * 0.15));
  // The negative sweep runs clockwise, over the top from left to right. The second arc also runs
  // clockwise, round the bottom from right to left, and the last line climbs on the left as the
  // outer wire.
  clip.arcTo(QRectF(at.x(), at.y(), s * 0.24, s * 0.24), 180, -180);
  clip.lineTo(at + QPointF(s * 0.24, s * 1.0));
  clip.arcTo(QRectF(at.x() - s * 0.06, at.y() + s * 0.86, s * 0.3, s * 0.3), 0, -180);
  clip.lineTo(at + QPointF(-s * 0.06, s * 0.3));
  p.setBrush(Qt::NoBrush);
  p.setPen(outlinePen(line * 2.2));
  p.drawPath(clip);
  p.setPen(outlinePen(line * 1.1, QColor(190, 195, 210)));
  p.drawPath(clip);
}

// One step of wobble is a full cycle, so running it from 0 to 1 loops without a jump. The feelers
// reach 1.48 radii from the centre, plus the outline, which is the room the figure needs.
void virus(QPainter& p, QPointF centre, qreal radius, qreal line, qreal wobble) {
  const QColor green(110, 200, 60);
  p.setPen(outlinePen(line));
  p.setBrush(green.darker(115));
  for (int i = 0; i < 9; ++i) {
    // Adding i to the phase lets the feelers sway out of step. Feeler 1 stands at 40 + 8 * sin(1)
    // = 46.7 degrees when wobble is 0. Neighbours are 40 degrees apart and sway by 8 at most, so
    // they keep at least 24 degrees between them.
    const qreal angle = i * 40.0 + 8.0 * std::sin(2 * kPi * wobble + i);
    // Starts inside the body, which is painted afterwards and hides the joint.
    p.drawLine(onDial(centre, radius * 0.9, angle), onDial(centre, radius * 1.3, angle));
    p.drawEllipse(onDial(centre, radius * 1.35, angle), radius * 0.13, radius * 0.13);
  }
  QRadialGradient skin(centre - QPointF(radius * 0.3, radius * 0.35), radius * 1.3);
  skin.setColorAt(0, green.lighter(140));
  skin.setColorAt(1, green.darker(130));
  p.setBrush(skin);
  p.drawEllipse(centre, radius, radius);
  // Spots.
  p.setPen(Qt::NoPen);
  p.setBrush(green.darker(140));
  p.drawEllipse(centre + QPointF(-radius * 0.5, radius * 0.45), radius * 0.12, radius * 0.1);
  p.drawEllipse(centre + QPointF(radius * 0.55, radius * 0.35), radius * 0.09, radius * 0.08);
  // Eyes with cross eyebrows and a grin: naughty, not scary.
  for (int side : {-1, 1}) {
    const QPointF eye = centre + QPointF(side * radius * 0.32, -radius * 0.12);
    p.setPen(outlinePen(line * 0.8));
    p.setBrush(Qt::white);
    p.drawEllipse(eye, radius * 0.2, radius * 0.22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    // The pupils sit slightly towards the middle and below the centre of the eye.
    p.drawEllipse(eye + QPointF(-side * radius * 0.05, radius * 0.04), radius * 0.09, radius * 0.1);
    p.setPen(outlinePen(line * 1.6));
    p.drawLine(eye + QPointF(-side * radius * 0.25, -radius * 0.35), eye + QPointF(side * radius * 0.2, -radius * 0.22));
  }
  QPainterPath grin;
  grin.moveTo(centre + QPointF(-radius * 0.35, radius * 0.3));
  // The curve does not reach its control point: the lowest part of the grin lies at 0.46 radii
  // below the centre, halfway between 0.3 and 0.62.
  grin.quadTo(centre + QPointF(0, radius * 0.62), centre + QPointF(radius * 0.35, radius * 0.3));
  p.setPen(outlinePen(line * 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(grin);
}

void shield(QPainter& p, const QRectF& box, qreal line, const QColor& colour) {
  const qreal w = box.width(), h = box.height();
  QPainterPath s;
  s.moveTo(box.center().x(), box.top());
  // The outline runs clockwise from the top centre. The left half repeats the right with 0.3 in
  // place of 0.7, so a change to one side has to be mirrored on the other.
  s.cubicTo(QPointF(box.left() + w * 0.7, box.top() + h * 0.1), QPointF(box.right(), box.top() + h * 0.12),
            QPointF(box.right(), box.top() + h * 0.12));
  s.cubicTo(QPointF(box.right(), box.top() + h * 0.6), QPointF(box.left() + w * 0.7, box.top() + h * 0.85),
            QPointF(box.center().x(), box.bottom()));
  s.cubicTo(QPointF(box.left() + w * 0.3, box.top() + h * 0.85), QPointF(box.left(), box.top() + h * 0.6),
            QPointF(box.left(), box.top() + h * 0.12));
  s.cubicTo(QPointF(box.left(), box.top() + h * 0.12), QPointF(box.left() + w * 0.3, box.top() + h * 0.1),
            QPointF(box.center().x(), box.top()));
  p.setPen(outlinePen(line));
  p.setBrush(softFill(box, colour));
  p.drawPath(s);
  QPainterPath tick;
  tick.moveTo(box.left() + w * 0.28, box.top() + h * 0.5);
  tick.lineTo(box.left() + w * 0.45, box.top() + h * 0.66);
  tick.lineTo(box.left() + w * 0.74, box.top() + h * 0.32);
  p.setBrush(Qt::NoBrush);
  // The tick's width follows the box and not the line, so it keeps its weight at any outline
  // width.
  p.setPen(outlinePen(w * 0.12, Qt::white));
  p.drawPath(tick);
}

}  // namespace clips::cartoon
