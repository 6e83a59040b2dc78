// The pictures stored with the screens.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include "draw.h"
#include "people.h"
#include "pictures.h"

namespace picsa {
namespace {

// Small pictures are drawn four times larger and scaled down, which gives
// clean antialiased edges at icon size.
QImage supersampled(int width, int height, QColor fill, const std::function<void(QPainter&)>& paint) {
  // Each callback keeps working in final-size units, because the painter is scaled by this factor:
  // a 32 x 32 icon is painted on a 128 x 128 canvas, and a pen 1 wide covers 4 pixels there.
  // Positions and pen widths may therefore be fractions of a final pixel.
  constexpr int k = 4;
  QImage big = canvas(width * k, height * k, fill);
  {
    // The inner block ends the painter's life before the enlarged image is read for scaling, so
    // painting is finished by then.
    QPainter p(&big);
    smooth(p);
    p.scale(k, k);
    paint(p);
  }
  // Both sides shrink by the same factor, so ignoring the aspect ratio distorts nothing and
  // guarantees exactly the requested size.
  return big.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Square form of supersampled. The callers below all pass 32, so their drawing code uses
// coordinates from 0 to 32.
QImage emojiIcon(int size, QColor fill, const std::function<void(QPainter&)>& paint) {
  return supersampled(size, size, fill, paint);
}

// One heart-shaped clover leaf growing from `base` towards `angle` degrees.
void drawLeaf(QPainter& p, QPointF base, double size, double angle) {
  // The leaf is built upright with its base at the origin and negative y pointing up; the
  // translation and rotation then place it. Angle 0 therefore points up and positive angles turn
  // clockwise. Saving and restoring keeps the rotation from adding up over successive leaves.
  p.save();
  p.translate(base);
  p.rotate(angle);
  QPainterPath leaf;
  leaf.moveTo(0, 0);
  // The outline runs up the left side, over the left lobe to the notch at 0.9 of the size, then
  // down the right side as a mirror image. The lobes' ends at 1.05 lie higher than the notch,
  // which gives the heart shape. Change the left and right numbers together.
  leaf.cubicTo(-size * 0.2, -size * 0.25, -size * 1.05, -size * 0.55, -size * 0.62, -size * 1.05);
  leaf.cubicTo(-size * 0.38, -size * 1.3, -size * 0.05, -size * 1.2, 0, -size * 0.9);
  leaf.cubicTo(size * 0.05, -size * 1.2, size * 0.38, -size * 1.3, size * 0.62, -size * 1.05);
  leaf.cubicTo(size * 1.05, -size * 0.55, size * 0.2, -size * 0.25, 0, 0);
  // The gradient is given in the leaf's own rotated coordinates, so the dark end stays at the base
  // whichever way the leaf points.
  QLinearGradient g(0, 0, 0, -size * 1.2);
  g.setColorAt(0, QColor(20, 120, 30));
  g.setColorAt(1, QColor(80, 200, 60));
  p.setBrush(g);
  p.setPen(QPen(QColor(10, 70, 20), size * 0.08));
  p.drawPath(leaf);
  p.setPen(QPen(QColor(200, 255, 190, 170), size * 0.06));
  // The vein stops at 0.8 of the size, short of the notch at 0.9, so it stays inside the leaf.
  p.drawLine(QPointF(0, -size * 0.1), QPointF(0, -size * 0.8));
  p.restore();
}

void drawClover(QPainter& p, QPointF centre, double size) {
  p.save();
  p.setPen(QPen(QColor(20, 100, 30), size * 0.16, Qt::SolidLine, Qt::RoundCap));
  QPainterPath stem;
  stem.moveTo(centre);
  stem.quadTo(centre + QPointF(size * 0.3, size * 1.0), centre + QPointF(size * 0.9, size * 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(stem);
  for (int i = 0; i < 4; ++i) drawLeaf(p, centre, size, 45 + 90 * i);
  p.restore();
}

QImage splashIcon() {
  return emojiIcon(32, Qt::transparent, [](QPainter& p) {
    drawGlobe(p, QPointF(20.5, 20.5), 10.5);
    // The clover comes after the globe and overlaps its upper left part; with size 6.5 its stem
    // ends near (17.9, 21.8), on top of the globe.
    drawClover(p, QPointF(12, 12), 6.5);
  });
}

// An open book seen from the front, with an arrow pointer resting on it.
void drawBookEmblem(QPainter& p, const QRectF& r) {
  // Every length below is a fraction of r, so the emblem follows the rectangle it is given, pen
  // widths included.
  p.save();
  const double w = r.width(), h = r.height();
  const QPointF spineTop(r.center().x(), r.top() + h * 0.28), spineBottom(r.center().x(), r.bottom() - h * 0.12);
  p.setPen(QPen(QColor(20, 50, 120), w * 0.025, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The factor side mirrors each x offset about the spine: -1 gives the left page and 1 the right
  // one.
  for (int side : {-1, 1}) {
    QPainterPath page;
    page.moveTo(spineBottom);
    page.lineTo(spineTop);
    page.quadTo(QPointF(r.center().x() + side * w * 0.22, r.top() + h * 0.14),
                QPointF(r.center().x() + side * w * 0.47, r.top() + h * 0.24));
    page.lineTo(QPointF(r.center().x() + side * w * 0.47, r.bottom() - h * 0.26));
    page.quadTo(QPointF(r.center().x() + side * w * 0.22, r.bottom() - h * 0.36), spineBottom);
    // The right page is slightly bluer than the left, which sets the two halves apart.
    p.setBrush(side < 0 ? QColor(255, 255, 255) : QColor(236, 244, 255));
    p.drawPath(page);
    // Lines of text on the page.
    p.save();
    // This thinner, paler pen must not leak into the next pass: the page outline pen is set once
    // before the loop, and the restore below brings it back for the right page.
    p.setPen(QPen(QColor(120, 150, 200), w * 0.018));
    for (int i = 0; i < 4; ++i) {
      // The four lines start at 0.36, 0.46, 0.56 and 0.66 of the height. Each rises by 0.02 of the
      // height towards the outer edge, suggesting a page that curves upward.
      const double y = r.top() + h * (0.36 + i * 0.1);
      p.drawLine(QPointF(r.center().x() + side * w * 0.08, y + h * 0.02),
                 QPointF(r.center().x() + side * w * 0.38, y));
    }
    p.restore();
  }
  // The cover behind the pages.
  p.setBrush(QColor(240, 130, 20));
  p.setPen(Qt::NoPen);
  QPainterPath cover;
  // The band follows the lower edges of the pages with the same double curve. Its upper edge runs
  // from left to right and its lower edge back again, leaving it 0.06 of the height thick at the
  // outer ends and 0.04 at the spine.
  cover.moveTo(r.left() + w * 0.02, r.bottom() - h * 0.22);
  cover.quadTo(QPointF(r.center().x() - w * 0.2, r.bottom() - h * 0.3), QPointF(r.center().x(), r.bottom() - h * 0.04));
  cover.quadTo(QPointF(r.center().x() + w * 0.2, r.bottom() - h * 0.3), QPointF(r.right() - w * 0.02, r.bottom() - h * 0.22));
  cover.lineTo(r.right() - w * 0.02, r.bottom() - h * 0.16);
  cover.quadTo(QPointF(r.center().x() + w * 0.2, r.bottom() - h * 0.22), QPointF(r.center().x(), r.bottom()));
  cover.quadTo(QPointF(r.center().x() - w * 0.2, r.bottom() - h * 0.22), QPointF(r.left() + w * 0.02, r.bottom() - h * 0.16));
  cover.closeSubpath();
  p.drawPath(cover);
  // The mouse pointer.
  const double s = w * 0.05;
  const QPointF tip(r.center().x() + w * 0.14, r.top() + h * 0.42);
  // The offsets are in units of s, measured from the tip. For the 118 wide emblem of the logo s is
  // 5.9, so the arrow is about 34 wide and 54 high. The points go down the left edge, around the
  // tail and out to the right corner; drawPolygon closes the shape.
  QPolygonF arrow({tip, tip + QPointF(0, 8 * s), tip + QPointF(2 * s, 6.2 * s), tip + QPointF(3.4 * s, 9.2 * s),
                   tip + QPointF(4.6 * s, 8.6 * s), tip + QPointF(3.2 * s, 5.7 * s), tip + QPointF(5.8 * s, 5.7 * s)});
  p.setBrush(Qt::white);
  p.setPen(QPen(Qt::black, w * 0.02, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolygon(arrow);
  p.restore();
}

QImage makerLogo() {
  QImage image = canvas(360, 204, Qt::white);
  QPainter p(&image);
  smooth(p);
  QLinearGradient band(0, 0, 360, 0);
  band.setColorAt(0, QColor(20, 60, 150));
  band.setColorAt(1, QColor(60, 140, 230));
  p.setPen(Qt::NoPen);
  p.setBrush(band);
  p.drawRoundedRect(QRectF(4, 4, 352, 196), 18, 18);
  p.setBrush(Qt::white);
  // The frame is what remains visible of the coloured rectangle beneath: the white one starts 6
  // pixels further in on each side. Its corner radius is smaller to suit the inner edge.
  p.drawRoundedRect(QRectF(10, 10, 340, 184), 14, 14);
  drawBookEmblem(p, QRectF(18, 34, 118, 118));
  // The wordmark with a soft shadow.
  drawText(p, QRectF(145, 47, 204, 80), "KOLDAM", 60, QColor(0, 0, 0, 50));
  // This copy lies 3 pixels up and to the left of the translucent black one and must come second,
  // or the shadow would darken the letters.
  drawText(p, QRectF(142, 44, 204, 80), "KOLDAM", 60, QColor(20, 60, 150));
  p.setPen(QPen(QColor(240, 130, 20), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(150, 124), QPointF(338, 124));
  // The drawText helper has no italic option, so this line sets its own font and uses the painter
  // directly.
  QFont tag = sans(21, false);
  tag.setItalic(true);
  p.setFont(tag);
  p.setPen(QColor(70, 80, 100));
  p.drawText(QRectF(138, 130, 210, 34), Qt::AlignCenter, "educatieve software");
  return image;
}

QImage policeLogo() {
  return supersampled(161, 79, Qt::white, [](QPainter& p) {
    // A six-pointed badge star with a round shield in the middle.
    const QPointF c(38, 39.5);
    QPolygonF star;
    for (int i = 0; i < 12; ++i) {
      // Twelve corners, 30 degrees apart, alternate between radius 35 and 21. Starting at -90
      // degrees puts the first point straight up, at (38, 4.5); the next corner lies at about
      // (48.5, 21.3), in the dip between two points.
      const double a = qDegreesToRadians(-90.0 + i * 30.0), rad = i % 2 == 0 ? 35.0 : 21.0;
      star << c + QPointF(std::cos(a) * rad, std::sin(a) * rad);
    }
    p.setPen(QPen(QColor(10, 30, 90), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient blue(c - QPointF(0, 35), c + QPointF(0, 35));
    blue.setColorAt(0, QColor(60, 110, 210));
    blue.setColorAt(1, QColor(15, 45, 140));
    p.setBrush(blue);
    p.drawPolygon(star);
    // Steps of two pick the even corners, which are the outer points. A dot of radius 2.6 on the
    // top one reaches up to y 1.9, so the star has little room to grow.
    for (int i = 0; i < 12; i += 2) {
      p.setBrush(QColor(250, 210, 60));
      p.drawEllipse(star[i], 2.6, 2.6);
    }
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(c, 14, 14);
    p.setBrush(QColor(15, 45, 140));
    // The smaller blue disc leaves a yellow ring 3.5 wide from the disc of radius 14 beneath it.
    p.drawEllipse(c, 10.5, 10.5);
    p.setPen(QColor(250, 210, 60));
    p.setFont(sans(13, true));
    p.drawText(QRectF(c.x() - 10, c.y() - 10, 20, 20), Qt::AlignCenter, "P");
    // The name and a blue band under it.
    drawText(p, QRectF(78, 12, 80, 34), "POLITIE", 25, QColor(15, 45, 140));
    p.fillRect(QRectF(80, 50, 76, 6), QColor(15, 45, 140));
    p.fillRect(QRectF(80, 58, 76, 3), QColor(250, 210, 60));
  });
}

QImage childProtectionLogo() {
  QImage image = supersampled(100, 90, Qt::white, [](QPainter& p) {
    // Two cupped hands around a little child.
    const QColor hand(245, 150, 60), handLine(170, 80, 20);
    p.setPen(QPen(handLine, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(hand);
    // Both hands come from one outline mirrored about x = 50. With side 1 it runs from (54, 70)
    // out to (90, 22), over the fingertips to (80, 24) and back to (54, 58); with side -1 the
    // matching x values are 46, 10, 20 and 46.
    for (int side : {-1, 1}) {
      QPainterPath palm;
      palm.moveTo(50 + side * 4, 70);
      palm.cubicTo(50 + side * 30, 70, 50 + side * 44, 52, 50 + side * 40, 22);
      palm.cubicTo(50 + side * 38, 14, 50 + side * 30, 14, 50 + side * 30, 24);
      palm.cubicTo(50 + side * 31, 44, 50 + side * 22, 56, 50 + side * 4, 58);
      palm.closeSubpath();
      p.drawPath(palm);
      // Fingers: short creases at the top of each hand.
      for (double y : {21.0, 27.0}) {
        p.drawLine(QPointF(50 + side * 30.5, y), QPointF(50 + side * 35, y - 2));
      }
    }
    // The child: head, body, arms up in greeting.
    p.setBrush(QColor(40, 110, 200));
    p.setPen(QPen(QColor(20, 60, 130), 1.2));
    QPainterPath body;
    body.moveTo(42, 56);
    body.quadTo(50, 30, 58, 56);
    body.closeSubpath();
    p.drawPath(body);
    // The arms are single thick strokes with round caps, so the pen width is the thickness of the
    // arm.
    p.setPen(QPen(QColor(20, 60, 130), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(45, 42), QPointF(38, 32));
    p.drawLine(QPointF(55, 42), QPointF(62, 32));
    p.setPen(QPen(QColor(150, 90, 50), 1.2));
    p.setBrush(QColor(255, 215, 170));
    p.drawEllipse(QPointF(50, 28), 6.5, 6.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 40, 60));
    // A heart above the child.
    QPainterPath heart;
    // The path begins and ends at the lower point (50, 17); the two curves meet in the notch at
    // (50, 8). Their control points mirror each other about x = 50.
    heart.moveTo(50, 17);
    heart.cubicTo(44, 12, 45, 5, 50, 8);
    heart.cubicTo(55, 5, 56, 12, 50, 17);
    p.drawPath(heart);
    QFont f = sans(13, true);
    // Spacing of 92 percent draws the ten letters closer together within the 100 wide picture.
    f.setLetterSpacing(QFont::PercentageSpacing, 92);
    p.setFont(f);
    p.setPen(QColor(20, 60, 130));
    p.drawText(QRectF(0, 72, 100, 18), Qt::AlignCenter, "KINDERHULP");
  });
  return image;
}

// The five file-sharing programs' icons, in the order the screens place them.
QImage fileShareRing() {  // 48 x 48: a blue ring crossed by a yellow-green four-lobed shape
  return supersampled(48, 48, Qt::transparent, [](QPainter& p) {
    const QPointF c(24, 24);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 90, 220), 6));
    // The ring goes first because the lobes reach over it: its pen of 6 puts the inner edge at
    // radius 16, while a lobe extends to 10 + 6.2 = 16.2 before its outline is added.
    p.drawEllipse(c, 19, 19);
    p.setPen(QPen(QColor(60, 110, 50), 1.2));
    QRadialGradient g(c, 20);
    g.setColorAt(0, QColor(240, 250, 120));
    g.setColorAt(1, QColor(150, 200, 30));
    p.setBrush(g);
    QPainterPath lobes;
    for (int i = 0; i < 4; ++i) {
      const double a = qDegreesToRadians(45.0 + 90 * i);
      // The lobe centres lie on the diagonals, 10 from the middle. Neighbouring centres are about
      // 14.1 apart, more than two radii of 6.2, so the lobes do not touch each other.
      lobes.addEllipse(c + QPointF(std::cos(a) * 10, std::sin(a) * 10), 6.2, 6.2);
    }
    // This middle circle joins the four lobes into one shape, since 7 + 6.2 exceeds the distance
    // of 10 between the centres.
    lobes.addEllipse(c, 7, 7);
    // With the default odd-even rule the overlaps of circles would become holes. Winding fill
    // counts them as inside, and simplified() then merges the circles so that the pen traces the
    // outer contour without the inner arcs. The rule has to be set before simplifying.
    lobes.setFillRule(Qt::WindingFill);
    p.drawPath(lobes.simplified());
  });
}

QImage fileSharePlug() {  // 32 x 32: a green power plug
  return supersampled(32, 32, Qt::transparent, [](QPainter& p) {
    p.setPen(QPen(QColor(20, 90, 20), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(200, 200, 205));
    // The prongs end at y 12 while the body begins at y 11, so the body, painted later, hides
    // their lower ends.
    p.drawRoundedRect(QRectF(9.5, 3, 3.5, 9), 1, 1);
    p.drawRoundedRect(QRectF(19, 3, 3.5, 9), 1, 1);
    QLinearGradient g(6, 0, 26, 0);
    g.setColorAt(0, QColor(90, 210, 70));
    g.setColorAt(1, QColor(20, 130, 30));
    p.setBrush(g);
    QPainterPath body;
    body.moveTo(5, 11);
    body.lineTo(27, 11);
    body.lineTo(27, 17);
    body.quadTo(27, 24, 19, 24);
    body.lineTo(13, 24);
    body.quadTo(5, 24, 5, 17);
    body.closeSubpath();
    p.drawPath(body);
    // The neck takes over the body's pen and gradient, which are still set, so it has to be drawn
    // before they change.
    p.drawRect(QRectF(13.5, 24, 5, 3));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 110, 30), 3, Qt::SolidLine, Qt::RoundCap));
    // The round cap adds 1.5 to the end at y 31, taking the cord past the lower edge at 32, where
    // it is cut off as if it ran on.
    p.drawLine(QPointF(16, 27), QPointF(16, 31));
  });
}

QImage fileShareHead() {  // 44 x 33: a green head in an orange disc
  return supersampled(44, 33, Qt::transparent, [](QPainter& p) {
    const QPointF c(22, 16.5);
    // The gradient's centre is shifted up and to the left of the disc's centre, which makes the
    // disc look rounded and lit from that side.
    QRadialGradient g(c - QPointF(4, 4), 18);
    g.setColorAt(0, QColor(255, 190, 80));
    g.setColorAt(1, QColor(230, 110, 10));
    p.setPen(QPen(QColor(160, 70, 0), 1));
    p.setBrush(g);
    // Radius 16 plus half the outline fills the height of 33 exactly; at the sides 5.5 stays
    // transparent.
    p.drawEllipse(c, 16, 16);
    p.setBrush(QColor(40, 160, 40));
    p.setPen(QPen(QColor(10, 80, 10), 0.8));
    p.drawEllipse(QPointF(22, 12), 5.5, 6);       // head
    QPainterPath shoulders;
    shoulders.moveTo(12.5, 28);
    shoulders.quadTo(13, 18.5, 22, 18.5);
    shoulders.quadTo(31, 18.5, 31.5, 28);
    // The last curve returns to the starting point, so no explicit close is needed. Its control
    // point at y 31.5 makes the lower edge bulge to about y 29.8.
    shoulders.quadTo(22, 31.5, 12.5, 28);
    p.drawPath(shoulders);
  });
}

QImage fileShareBear() {  // 33 x 33: a brown bear wearing green headphones
  return supersampled(33, 33, Qt::transparent, [](QPainter& p) {
    const QColor fur(140, 85, 40), dark(80, 45, 15);
    p.setPen(QPen(dark, 0.9));
    p.setBrush(fur);
    // The ears come before the head, which covers their inner parts.
    p.drawEllipse(QPointF(8, 8), 5, 5);
    p.drawEllipse(QPointF(25, 8), 5, 5);
    p.drawEllipse(QPointF(16.5, 18), 12, 11.5);
    p.setBrush(QColor(215, 170, 120));
    p.drawEllipse(QPointF(16.5, 23), 5.5, 4.2);  // snout
    p.setBrush(dark);
    p.drawEllipse(QPointF(16.5, 21.3), 2, 1.4);
    p.drawEllipse(QPointF(12.3, 15.5), 1.3, 1.6);
    p.drawEllipse(QPointF(20.7, 15.5), 1.3, 1.6);
    // Headphones: a band over the head and two cups over the ears.
    p.setPen(QPen(QColor(20, 130, 40), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree, counted anticlockwise from the right-hand side:
    // the band starts at 20 degrees and spans 140, ending at 160, symmetric about the top of the
    // head.
    p.drawArc(QRectF(4, 3, 25, 24), 20 * 16, 140 * 16);
    p.setPen(QPen(QColor(10, 80, 20), 0.8));
    p.setBrush(QColor(50, 190, 60));
    p.drawRoundedRect(QRectF(1.5, 13, 6, 10), 2.5, 2.5);
    p.drawRoundedRect(QRectF(25.5, 13, 6, 10), 2.5, 2.5);
  });
}

QImage fileShareDiamond() {  // 32 x 32: a yellow letter S on a red diamond
  return supersampled(32, 32, Qt::transparent, [](QPainter& p) {
    // The corners keep a distance of 1 from the picture's edges, which leaves room for the
    // outline.
    QPolygonF diamond({QPointF(16, 1), QPointF(31, 16), QPointF(16, 31), QPointF(1, 16)});
    QLinearGradient g(0, 0, 32, 32);
    g.setColorAt(0, QColor(250, 60, 50));
    g.setColorAt(1, QColor(170, 10, 10));
    p.setPen(QPen(QColor(110, 0, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPolygon(diamond);
    p.setPen(QColor(255, 225, 30));
    p.setFont(serif(22, true));
    p.drawText(QRectF(0, 1, 32, 30), Qt::AlignCenter, "S");
  });
}

// The ten icons of the last links screen. Those of rows 3, 4, 8 and 9 sit in
// a frame on the screen and fill their square.
QImage tile(QColor fill, const QString& glyphs, double margin = 1.5) {
  // The margin applies on both sides: the default 1.5 leaves a box of 29 x 29, and 2.5 leaves 27 x
  // 27. The fill shows in the margin and wherever the emoji itself is transparent.
  return emojiIcon(32, fill, [=](QPainter& p) { drawEmoji(p, QRectF(margin, margin, 32 - 2 * margin, 32 - 2 * margin), glyphs); });
}

QImage shieldAndSword() {
  return emojiIcon(32, Qt::transparent, [](QPainter& p) {
    drawEmoji(p, QRectF(1, 5, 22, 26), QString::fromUtf8("\U0001F6E1"));
    // The second emoji is painted over the first; their boxes overlap between x 9 and 23 and y 5
    // and 23.
    drawEmoji(p, QRectF(9, 0, 23, 23), QString::fromUtf8("\U0001F5E1"));
  });
}

QImage playingCards() {
  return emojiIcon(32, Qt::transparent, [](QPainter& p) {
    // Each row gives one card's tilt, sideways shift, ink and suit. The order matters, as the
    // later card lies over the earlier one.
    const struct { double angle, dx; QColor ink; const char* suit; } cards[] = {
        {-16, -4, QColor(20, 20, 20), "\u2660"}, {12, 4, QColor(210, 20, 30), "\u2665"}};
    for (const auto& card : cards) {
      p.save();
      // Translating before rotating makes each card turn about its own middle, at (12, 17) and
      // (20, 17). The card is then drawn around the origin, and the restore at the end of the pass
      // keeps the second card from inheriting the first one's tilt.
      p.translate(16 + card.dx, 17);
      p.rotate(card.angle);
      p.setPen(QPen(QColor(60, 60, 70), 0.8));
      p.setBrush(Qt::white);
      p.drawRoundedRect(QRectF(-8.5, -12.5, 17, 25), 2, 2);
      p.setPen(card.ink);
      p.setFont(sans(15, true));
      p.drawText(QRectF(-8.5, -9, 17, 20), Qt::AlignCenter, QString::fromUtf8(card.suit));
      p.setFont(sans(6, true));
      p.drawText(QRectF(-7.5, -12.5, 6, 7), Qt::AlignCenter, "A");
      p.restore();
    }
  });
}

QImage twoDice() {
  return emojiIcon(32, Qt::transparent, [](QPainter& p) {
    drawEmoji(p, QRectF(0, 1, 19, 19), QString::fromUtf8("\U0001F3B2"));
    // The same emoji is mirrored here, so the two dice do not look like plain copies.
    drawEmoji(p, QRectF(12, 12, 19, 19), QString::fromUtf8("\U0001F3B2"), true);
  });
}

// Two entries of the picture list share this drawing and differ just in the ground colour. The
// flag is painted first, so the car covers its lower part.
QImage racingCar(QColor ground) {
  return emojiIcon(32, ground, [](QPainter& p) {
    drawEmoji(p, QRectF(14, 0, 17, 17), QString::fromUtf8("\U0001F3C1"));
    drawEmoji(p, QRectF(1, 10, 29, 21), QString::fromUtf8("\U0001F3CE"));
  });
}

QImage shuttle() {
  // The orbiter seen from above: delta wings, tail fin, black nose.
  return emojiIcon(32, Qt::transparent, [](QPainter& p) {
    p.save();
    p.translate(16, 16);
    // The craft is modelled upright with its nose at negative y, then turned to point to the upper
    // right. The turn also makes it fit: upright, the flame would end at 16 + 15 + 2.5 = 33.5,
    // below the picture, while turned it ends near (3.6, 28.4).
    p.rotate(45);
    p.setPen(QPen(QColor(40, 40, 60), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(245, 245, 250));
    // The points run clockwise from the nose, and the left half repeats the right half with
    // negated x. Change both halves together to keep the craft symmetric.
    QPolygonF body({QPointF(0, -14), QPointF(2.8, -9), QPointF(3.2, -2), QPointF(11, 8), QPointF(11, 11),
                    QPointF(3.2, 10), QPointF(2, 13), QPointF(-2, 13), QPointF(-3.2, 10), QPointF(-11, 11),
                    QPointF(-11, 8), QPointF(-3.2, -2), QPointF(-2.8, -9)});
    p.drawPolygon(body);
    p.setBrush(QColor(30, 30, 40));
    // The chord covers 30 to 150 degrees of the ellipse, in sixteenths of a degree, so just its
    // top is filled: the black cap runs from y -14.5 down to -12.5.
    p.drawChord(QRectF(-2.8, -14.5, 5.6, 8), 30 * 16, 120 * 16);
    p.setBrush(QColor(255, 150, 30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(0, 15), 1.8, 2.5);
    p.setPen(QPen(QColor(120, 120, 140), 0.7));
    p.drawLine(QPointF(0, -4), QPointF(0, 10));
    p.restore();
  });
}

// A wizard with a pointed hat and a wand, as a tiny cartoon person.
QImage wizard() {
  return emojiIcon(32, Qt::transparent, [](QPainter& p) {
    using namespace mediagen::people;
    const Look look{QColor(255, 221, 188), QColor(235, 235, 240), QColor(110, 60, 190), QColor(110, 60, 190),
                    Hair::Bald, false, false};
    // This call and the one for the head take the same point and size; change them together so
    // that the figure stays in one piece.
    shoulders(p, look, QPointF(14, 16), 6.5);
    // The white beard, then the head over it.
    p.setPen(QPen(kOutline, 0.9));
    p.setBrush(QColor(245, 245, 250));
    p.drawPolygon(QPolygonF({QPointF(8.5, 18), QPointF(19.5, 18), QPointF(14, 29)}));
    head(p, look, QPointF(14, 16), 6.5, Mood::Happy);
    p.setPen(QPen(kOutline, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(110, 60, 190));
    // The hat comes after the head so that its brim, from x 5 to 23 at y 12, lies across it. The
    // brim is centred on the head's x of 14, but the tip is at x 16, so the hat leans a little.
    p.drawPolygon(QPolygonF({QPointF(5, 12), QPointF(23, 12), QPointF(16, 0.5)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 215, 40));
    p.drawEllipse(QPointF(15, 7.5), 1.5, 1.5);
    // The wand with a sparkle.
    p.setPen(QPen(QColor(90, 55, 20), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(21, 24), QPointF(28, 13));
    p.setPen(QPen(QColor(255, 200, 0), 1.2, Qt::SolidLine, Qt::RoundCap));
    // The two strokes cross at (28, 11.5). They come after the wand and lie over its tip at (28,
    // 13).
    p.drawLine(QPointF(28, 9.5), QPointF(28, 13.5));
    p.drawLine(QPointF(26, 11.5), QPointF(30, 11.5));
  });
}

// A painter with a beret and a brush, as a tiny cartoon person.
QImage artist() {
  return emojiIcon(32, QColor(255, 245, 210), [](QPainter& p) {
    using namespace mediagen::people;
    const Look look{QColor(230, 180, 140), QColor(60, 40, 30), QColor(60, 150, 230), QColor(60, 80, 120),
                    Hair::Short, false, true};
    shoulders(p, look, QPointF(13, 14), 7);
    head(p, look, QPointF(13, 14), 7, Mood::Happy);
    p.setPen(QPen(kOutline, 0.9));
    p.setBrush(QColor(220, 40, 50));
    // The beret is painted after the head to lie on top of it. Its position is fixed, so it must
    // be moved by hand along with the point (13, 14) used above.
    p.drawEllipse(QRectF(6, 4, 15, 6));
    // The brush with paint on its tip.
    p.setPen(QPen(QColor(150, 100, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 27), QPointF(28, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 60, 60));
    p.drawEllipse(QPointF(28.5, 15.5), 1.8, 1.8);
  });
}

}  // namespace

QImage drawBackground() {
  // One colour per row: 580 rows of a smooth gradient need far fewer than
  // 256 distinct colours, so the GIF keeps them exactly and nothing bands.
  const QColor top(138, 185, 242), bottom(224, 244, 252);
  QImage image(850, 580, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    // Dividing by height - 1 makes the last row reach t = 1, so both end colours occur exactly.
    // Row 290 has t of about 0.501 and becomes (181, 215, 247).
    const double t = static_cast<double>(y) / (image.height() - 1);
    const QRgb c = qRgb(qRound(top.red() + (bottom.red() - top.red()) * t),
                        qRound(top.green() + (bottom.green() - top.green()) * t),
                        qRound(top.blue() + (bottom.blue() - top.blue()) * t));
    // Writing whole QRgb values into the row relies on the 32-bit pixel format chosen above; a
    // format with another pixel size would break this cast.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(line, line + image.width(), c);
  }
  return image;
}

QImage drawHandCursor() {
  // '#' outline, 'o' white, '.' transparent. The index finger's tip is at
  // (13, 5), the hot spot.
  static const char* const rows[32] = {
      "................................", "................................",
      "................................", "................................",
      "................................", "............###.................",
      "...........#ooo#................", "...........#ooo#................",
      "...........#ooo#................", "...........#ooo#................",
      "...........#ooo#................", "...........#ooo####.............",
      "...........#ooo#ooo####.........", "...........#ooo#ooo#ooo###......",
      "...........#ooo#ooo#ooo#oo#.....", "...........#ooo#ooo#ooo#oo#.....",
      "......###..#ooo#ooo#ooo#oo#.....", ".....#ooo#.#ooo#ooo#ooo#oo#.....",
      ".....#oooo#ooooooooooooooo#.....", "......#ooooooooooooooooooo#.....",
      ".......#oooooooooooooooooo#.....", "........#ooooooooooooooooo#.....",
      ".........#oooooooooooooooo#.....", ".........#ooooooooooooooo#......",
      "..........#ooooooooooooo#.......", "..........#ooooooooooooo#.......",
      "..........###############.......", "..........#ooooooooooooo#.......",
      "..........###############.......", "................................",
      "................................", "................................"};
  // The format needs an alpha channel, since the area around the hand is fully transparent.
  QImage image(32, 32, QImage::Format_ARGB32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // The row comes first and the column second: rows[5][13] is the outline pixel at the
      // fingertip. Each string must hold 32 characters, or this would read past its text. A
      // character other than '#' or 'o' becomes transparent.
      const char c = rows[y][x];
      image.setPixel(x, y, c == '#' ? qRgba(0, 0, 0, 255) : c == 'o' ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 0));
    }
  }
  return image;
}

// Pairs each output file name with the function that draws it; the functions are handed over here,
// not called. Both background entries share one function, so a change to it affects both files.
// The hand cursor also passes its hot spot, which must be changed whenever the drawn fingertip
// moves. The lambdas that use e capture it by copy because they outlive this call, and a reference
// would be left dangling.
std::vector<RasterPicture> embeddedPictures() {
  const auto e = [](const char* utf8) { return QString::fromUtf8(utf8); };
  return {
      {"background.gif", drawBackground},
      {"background.bmp", drawBackground},
      {"hand.cur", drawHandCursor, kHandHotSpot},
      {"splash.ico", splashIcon},
      {"logo.gif", makerLogo},
      {"police.gif", policeLogo},
      {"childprotection.jpg", childProtectionLogo},
      {"fileshare1.gif", fileShareRing},
      {"fileshare2.gif", fileSharePlug},
      {"fileshare3.gif", fileShareHead},
      {"fileshare4.gif", fileShareBear},
      {"fileshare5.gif", fileShareDiamond},
      {"linkicon01.gif", shieldAndSword},
      {"linkicon02.gif", playingCards},
      {"linkicon03.gif", twoDice},
      {"linkicon04.gif", [] { return racingCar(QColor(60, 170, 60)); }},
      {"linkicon05.gif", [=] { return tile(QColor(255, 250, 225), e("\U0001F9E9"), 2.5); }},
      {"linkicon06.gif", [=] { return tile(Qt::transparent, e("\U0001F3AD")); }},
      {"linkicon07.gif", wizard},
      {"linkicon08.gif", shuttle},
      {"linkicon09.gif", artist},
      {"linkicon10.gif", [] { return racingCar(QColor(225, 235, 250)); }},
  };
}

}  // namespace picsa
