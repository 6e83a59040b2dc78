// Things and signs: the book, the globe, the telephone, the crayons, the sums,
// the copyright sign, the angry message and the alarm sign.

#include "animation.h"
#include "cartoon.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace anims {
namespace {

constexpr double kPi = std::numbers::pi;

// ------------------------------------------------------------------ book

void drawBook(QPainter& p, int f) {
  // The book is symmetric about spineX: with half at 62 the page edges fall at x 12 and 136.
  // Painting runs from back to front, so cover, page stack, top pages, turning page and ribbon
  // must stay in this order.
  const double spineX = 74, top = 40, bottom = 112, half = 62;
  auto page = [&](double outerX, double lift) {
    // a page from the spine to outerX, its outer edge raised by `lift`
    const double sag = std::abs(outerX - spineX) / half;
    // Both long edges are curves whose control points rise above the straight line by up to 8,
    // which gives the page its bulge near the spine. A negative lift lowers the outer edge instead
    // of raising it, and the stack underneath relies on that.
    QPainterPath path(QPointF(spineX, top));
    path.quadTo(QPointF((spineX + outerX) / 2, top - 8 * sag - lift * 0.9), QPointF(outerX, top + 6 - lift));
    path.lineTo(QPointF(outerX, bottom - 6 - lift * 0.7));
    path.quadTo(QPointF((spineX + outerX) / 2, bottom - 8 * sag - lift * 0.7), QPointF(spineX, bottom));
    path.closeSubpath();
    return path;
  };
  // Call this right after shape() has filled the page. drawPath also fills the thin sliver under
  // each bowed line with the current brush, and that stays invisible only while the brush still
  // holds the page colour.
  auto textLines = [&](double fromX, double toX) {
    p.setPen(QPen(QColor(150, 160, 190), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 7; ++i) {
      const double y = top + 10 + i * 8.5;
      // The seventh line ends early like the last line of a paragraph. On a page 62 wide the
      // others run about 47, while this one loses another 45 percent of the width and runs about
      // 19.
      const double shorten = i == 6 ? 0.45 : 0.0;
      const double a = fromX + (toX - fromX) * 0.12, b = toX - (toX - fromX) * (0.12 + shorten);
      const double bow = -4 * std::abs(b - a) / half;
      QPainterPath line(QPointF(a, y));
      line.quadTo(QPointF((a + b) / 2, y + bow), QPointF(b, y));
      p.drawPath(line);
    }
  };
  // the cover under the pages
  QPainterPath cover;
  cover.moveTo(spineX, top + 4);
  cover.lineTo(spineX - half - 6, top + 6);
  cover.lineTo(spineX - half - 6, bottom + 4);
  cover.lineTo(spineX, bottom + 10);
  cover.lineTo(spineX + half + 6, bottom + 4);
  cover.lineTo(spineX + half + 6, top + 6);
  cover.closeSubpath();
  shape(p, cover, QColor(200, 50, 60), 2.2);
  for (int i = 3; i >= 1; --i) {  // the edges of the pages underneath
    // Counting down from 3 puts the lowest sheet first. Its outer edge hangs 6 lower, the next 4,
    // then 2, so each later sheet leaves a strip of the one before it visible.
    shape(p, page(spineX - half + i * 0.1, -i * 2.0), QColor(235, 230, 215), 1.2);
    shape(p, page(spineX + half - i * 0.1, -i * 2.0), QColor(235, 230, 215), 1.2);
  }
  shape(p, page(spineX - half, 0), QColor(255, 253, 245), 1.8);
  textLines(spineX - half, spineX);
  shape(p, page(spineX + half, 0), QColor(255, 253, 245), 1.8);
  textLines(spineX, spineX + half);
  // a picture on the right page
  disc(p, {spineX + 40, top + 56}, 9, 9, QColor(255, 200, 50), 1.4);

  // the turning page curls over: the part at the spine turns ahead of the edge
  if (f > 0) {
    // Frame 0 shows the book lying open, and frames 1 to 7 carry the page from right to left. At
    // frame 8 the page would lie flat on the left, which looks like frame 0 again, so the loop
    // closes.
    const double t = f / 8.0;
    auto ease = [](double x) { x = std::clamp(x, 0.0, 1.0); return x * x * (3 - 2 * x); };
    // Angles run from 0 (flat right) to pi (flat left). The outer edge starts 0.3 later than the
    // part near the spine, and the clamp in ease() holds each at its end position. At frame 4, t
    // is 0.5, so inner eases 0.65 to about 129 degrees while outer eases 0.35 to only about 51,
    // which makes the curl.
    const double inner = kPi * ease(t * 1.3), outer = kPi * ease(t * 1.3 - 0.3);
    const double rise = 0.45;
    auto at = [&](double angle, double r, double edgeY, double sag) {
      // Height is faked by moving points up by sin(angle) * r * rise, about 28 for the outer edge
      // when upright. At angle 0 and r equal to half, the result is exactly the outer corner that
      // page() gives with no lift, so the turning page starts flush with the one below.
      return QPointF(spineX + std::cos(angle) * r, edgeY + sag * (r / half) * std::abs(std::cos(angle)) -
                                                         std::sin(angle) * r * rise);
    };
    QPainterPath turning(QPointF(spineX, top));
    turning.cubicTo(at(inner, half * 0.4, top, 6), at((inner + outer) / 2, half * 0.75, top, 6),
                    at(outer, half, top, 6));
    turning.lineTo(at(outer, half, bottom, -6));
    turning.cubicTo(at((inner + outer) / 2, half * 0.75, bottom, -6), at(inner, half * 0.4, bottom, -6),
                    QPointF(spineX, bottom));
    turning.closeSubpath();
    // The back comes into view once the outer edge has passed the vertical, which first happens at
    // frame 5 with about 93 degrees.
    const bool backShowing = std::cos(outer) < 0;
    shape(p, turning, backShowing ? QColor(232, 228, 216) : QColor(255, 253, 245), 1.8);
    // The limit is 0.6 radians from either side, so print appears in frames 1 to 3 and again in
    // frame 7. The text is not bent along with the page, and it would look wrong on a steeper one.
    const bool nearlyFlat = outer < 0.6 || outer > kPi - 0.6;
    if (nearlyFlat) {  // lying almost flat, its print can be seen
      p.save();
      // The lines are laid out for a full flat page, so the clip cuts off what would stick out
      // past the curled one.
      p.setClipPath(turning);
      if (backShowing)
        textLines(spineX - half, spineX);
      else
        textLines(spineX, spineX + half);
      p.restore();
      // The print may have run over the border, so the outline is drawn once more. This has to
      // come after restore(), because the clip would cut away the outer half of the stroke.
      shape(p, turning, Qt::transparent, 1.8);
    }
  }
  // a ribbon bookmark
  limb(p, {spineX, bottom}, {spineX + 4, bottom + 16}, 4, QColor(60, 120, 230), 1);
}

// ------------------------------------------------------------------ globe

struct LandPatch {
  // Centre and half-widths in degrees, with east and north positive. radiusLon holds at the
  // latitude of the patch's own centre, and isLand() rescales it for other latitudes.
  double lon, lat, radiusLon, radiusLat;
};

// Rough continents as overlapping ellipses in degrees, enough to be recognised.
const LandPatch kLand[] = {
    {-100, 48, 28, 16}, {-112, 60, 26, 10}, {-150, 63, 14, 7},  {-102, 24, 10, 9},  {-89, 14, 6, 5},
    {-80, 30, 6, 6},    {-42, 72, 13, 8},   {-60, -8, 17, 15},  {-66, -28, 10, 15}, {-70, -45, 5, 9},
    {-45, -5, 8, 9},    {15, 50, 18, 8},    {18, 63, 7, 7},     {-4, 40, 6, 4},     {12, 43, 3, 4},
    {10, 20, 24, 10},   {20, 6, 20, 12},    {26, -14, 13, 14},  {47, -19, 3, 6},    {46, 22, 9, 8},
    {65, 40, 22, 10},   {95, 50, 42, 15},   {125, 66, 40, 8},   {112, 32, 14, 10},  {78, 20, 7, 9},
    {103, 14, 8, 8},    {115, -2, 12, 3},   {138, 37, 3, 6},    {134, -25, 17, 10}, {145, -6, 6, 3},
    {172, -42, 3, 5},   {-3, 54, 3, 4},
};

bool isLand(double lonDeg, double latDeg) {
  if (latDeg < -72) return true;
  for (const LandPatch& patch : kLand) {
    // Wraps the difference into -180 to 180, so patches work across the date line and for any
    // number of turns. A point at -175 against a patch at 172 gives -347, which becomes 13.
    double dLon = std::remainder(lonDeg - patch.lon, 360.0);
    // Degrees of longitude shrink towards the poles. For a patch centred on 60, a difference of 10
    // degrees at latitude 70 counts as about 6.8, so the patch keeps its width on the ground.
    dLon *= std::cos(latDeg * kPi / 180) / std::cos(patch.lat * kPi / 180);  // keep shapes at high latitudes
    const double dLat = latDeg - patch.lat;
    // The usual ellipse test: the squared distances, each divided by its squared radius, add up to
    // at most 1 inside the patch. The first hit is enough, so overlapping patches need no order.
    if ((dLon * dLon) / (patch.radiusLon * patch.radiusLon) + (dLat * dLat) / (patch.radiusLat * patch.radiusLat) <= 1)
      return true;
  }
  return false;
}

// Works backwards from the picture: for each pixel it finds the point of the sphere seen there,
// turns that into latitude and longitude, and asks isLand() for the colour. No map image is
// needed.
void drawGlobe(QPainter& p, int f) {
  const QPointF centre(66, 64);
  const double radius = 54;
  const int scale = 3;  // rendered larger, then drawn smoothly down
  const int size = int(radius * 2 * scale);
  QImage sphere(size, size, QImage::Format_ARGB32_Premultiplied);
  sphere.fill(Qt::transparent);
  // Each frame moves 30 degrees, so twelve frames make one full turn and the loop joins up.
  // Subtracting makes the land travel from left to right.
  const double turn = -f * 30.0, tilt = 20 * kPi / 180;
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      // Sampling at pixel centres maps the image onto -1 to 1 in both directions, with y pointing
      // down. Pixels outside the unit circle are skipped and keep the transparent background.
      const double x = (px + 0.5) / size * 2 - 1, y = (py + 0.5) / size * 2 - 1;
      const double rr = x * x + y * y;
      if (rr > 1) continue;
      // The depth of the near side of the unit sphere, so z is 1 in the middle and 0 at the rim.
      const double z = std::sqrt(1 - rr);
      // tilt the axis towards the viewer
      const double y2 = y * std::cos(tilt) - z * std::sin(tilt);
      const double z2 = y * std::sin(tilt) + z * std::cos(tilt);
      // The sign flips because y points down while latitude counts up. The middle of the disc has
      // y2 equal to -sin(20 degrees), so it shows latitude 20 north. The clamp keeps rounding
      // errors from pushing asin() outside its domain.
      const double lat = -std::asin(std::clamp(y2, -1.0, 1.0)) * 180 / kPi;
      const double lon = std::atan2(x, z2) * 180 / kPi + turn;
      // The light comes from the upper left in front. It uses the coordinates before the tilt, so
      // the shading stays in place while the land turns through it. The middle of the disc gets
      // about 0.9.
      const double light = std::clamp(0.35 + 0.75 * (-0.45 * x - 0.5 * y + 0.74 * z), 0.3, 1.1);
      const QColor base = lat < -72 || lat > 80 ? QColor(245, 250, 255)
                          : isLand(lon, lat)    ? QColor(80, 180, 70)
                                                : QColor(40, 120, 225);
      // Light can reach 1.1, so a channel of 255 would become 280. qRgb() keeps only the low eight
      // bits, and without the limit the brightest spots would wrap round to dark ones.
      sphere.setPixel(px, py, qRgb(std::min(255, int(base.red() * light)), std::min(255, int(base.green() * light)),
                                   std::min(255, int(base.blue() * light))));
    }
  p.drawImage(QRectF(centre.x() - radius, centre.y() - radius, radius * 2, radius * 2), sphere);
  // shine and outline
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 110));
  p.drawEllipse(centre + QPointF(-22, -24), 12, 8);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, 2.4));
  p.drawEllipse(centre, radius, radius);
  // a small stand underneath
  limb(p, centre + QPointF(0, radius + 1), centre + QPointF(0, radius + 8), 6, QColor(200, 160, 60), 1.4);
  disc(p, centre + QPointF(0, radius + 11), 24, 5, QColor(200, 160, 60), 2);
}

// ------------------------------------------------------------------ telephone

void drawTelefoon(QPainter& p, int f) {
  // Both tables are indexed by f and hold six entries, four for ringing and two for rest. They
  // must grow together with the frame list in thingAnimations(), or tilts[f] reads past the end.
  static const double tilts[] = {-7, 7, -7, 7, 0, 0};
  static const double lifts[] = {8, 4, 8, 4, 0, 0};
  const bool ringing = f < 4;
  const QPointF c(66, 62);
  if (ringing) {
    // The lines and the word are drawn before the painter is rotated, so they stay level while the
    // telephone rocks. The word swaps sides on every ringing frame.
    motionLines(p, c + QPointF(0, 6), 50, 60, 150, 210, 3, 2.5);
    motionLines(p, c + QPointF(0, 6), 50, 60, -30, 30, 3, 2.5);
    outlinedText(p, QRectF(f % 2 == 0 ? 0 : 72, 0, 60, 18), "TRING !", 13, QColor(255, 220, 50), 1.6);
  }
  p.save();
  // From here on coordinates are relative to c, and the rotation is about that point.
  p.translate(c);
  p.rotate(tilts[f]);
  const QColor red(220, 40, 50), darkRed(160, 25, 35);
  // body
  QPainterPath body;
  body.moveTo(-40, 32);
  body.lineTo(-30, -10);
  body.quadTo(0, -18, 30, -10);
  body.lineTo(40, 32);
  body.quadTo(0, 38, -40, 32);
  shape(p, body, red, 2.4);
  // dial
  disc(p, {0, 12}, 18, 16, QColor(250, 245, 235), 2);
  for (int i = 0; i < 10; ++i) {  // finger holes round the dial, the gap at the finger stop
    // Angles count anticlockwise from the right, so subtracting walks clockwise from 55 degrees at
    // the upper right to -206, which is 154 at the upper left. That leaves a gap of 99 degrees at
    // the top, where the finger stop sits at about 120.
    const QPointF hole = polar({0, 12}, 12, 90 - 35 - i * 29);
    // The vertical distance is squeezed by 0.9 so that the ring of holes follows the dial, which
    // is 18 wide but only 16 high.
    disc(p, {hole.x(), 12 + (hole.y() - 12) * 0.9}, 2.8, 2.6, kWhite, 1.2);
  }
  disc(p, {0, 12}, 5.5, 5, QColor(250, 245, 235), 1.5);
  disc(p, {0, 12}, 2, 2, darkRed, 0);
  limb(p, polar({0, 12}, 13, 90 - 35 - 10.3 * 29 + 4), polar({0, 12}, 19, 90 - 35 - 10.3 * 29 + 4), 2, kInk, 0.3);
  // cradle and handset, jumping while it rings
  outlined(p, darkRed, 2);
  // The cradle ignores the lift and stays on the body. At lift 0 the lower tips of the handset are
  // at -16, level with the top of the cradle.
  p.drawRoundedRect(QRectF(-30, -16, 12, 8), 3, 3);
  p.drawRoundedRect(QRectF(18, -16, 12, 8), 3, 3);
  const double lift = lifts[f];
  QPainterPath handset;
  handset.moveTo(-44, -16 - lift);
  handset.quadTo(-46, -36 - lift, -30, -36 - lift);
  handset.lineTo(30, -36 - lift);
  handset.quadTo(46, -36 - lift, 44, -16 - lift);
  handset.lineTo(30, -16 - lift);
  handset.quadTo(28, -26 - lift, 18, -26 - lift);
  handset.lineTo(-18, -26 - lift);
  handset.quadTo(-28, -26 - lift, -30, -16 - lift);
  handset.closeSubpath();
  shape(p, handset, red, 2.4);
  p.setPen(QPen(QColor(255, 255, 255, 150), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(-24, -32 - lift), QPointF(20, -32 - lift));
  p.restore();
}

// ------------------------------------------------------------------ crayons

void drawKleuren(QPainter& p, int f) {
  // Must equal the number of delays given for kleuren.gif in thingAnimations(). Progress reaches 1
  // at frame 8, one before the last, and frame 9 shows the finished sun.
  const int frames = 10;
  const double progress = std::min(1.0, f / double(frames - 2));
  // paper
  p.save();
  p.translate(58, 52);
  p.rotate(-4);
  outlined(p, kWhite, 1.8);
  p.drawRect(QRectF(-50, -46, 100, 88));
  // the picture to colour: a sun
  const QPointF sun(0, -4);
  QPainterPath sunShape;
  sunShape.addEllipse(sun, 20, 20);
  QPainterPath rays;
  for (int i = 0; i < 8; ++i) {
    const double a = i * 45 + 22.5;
    QPainterPath ray(polar(sun, 24, a - 9));
    // Each ray is a triangle 18 degrees wide that starts at distance 24. The sun has radius 20, so
    // the two shapes never touch and can be coloured separately.
    ray.lineTo(polar(sun, 36, a));
    ray.lineTo(polar(sun, 24, a + 9));
    ray.closeSubpath();
    rays.addPath(ray);
  }
  const QPainterPath picture = sunShape.united(rays);
  // the rays were coloured before; now the crayon scribbles the sun from left to right
  p.fillPath(rays, QColor(255, 150, 30));
  std::vector<QPointF> zigzag;
  for (int k = 0; k <= 22; ++k) {
    const double x = -22 + k * 2.0;
    // The turning points lie just outside a circle of radius 22, so the strokes overrun the sun
    // and the clip trims them to its edge. Turns on the same side are 4 apart, and a pen 5 wide
    // therefore leaves no gaps.
    const double reach = std::sqrt(std::max(0.0, 22.0 * 22.0 - x * x)) + 1;
    zigzag.push_back(sun + QPointF(x, k % 2 == 0 ? -reach : reach));
  }
  // There are 23 points, so this runs from 0 to 22. Frame 1 gives 2.75, rounded to 3, and frame 4
  // gives 11, half the sun.
  const int shown = int(std::round(progress * (zigzag.size() - 1)));
  p.save();
  p.setClipPath(sunShape);
  if (f == frames - 1) {
    p.fillPath(sunShape, QColor(255, 210, 40));
  } else if (shown > 0) {
    QPainterPath scribble(zigzag[0]);
    for (int k = 1; k <= shown; ++k) scribble.lineTo(zigzag[k]);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 210, 40), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(scribble);
  }
  // Ends only the clip and keeps the tilt of the paper. The ink outline comes afterwards so that
  // it keeps its full width.
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, 1.6));
  p.drawPath(picture);
  if (f == frames - 1) {
    eye(p, sun + QPointF(-7, -3), 3, 4, 1);
    eye(p, sun + QPointF(7, -3), 3, 4, 1);
    smile(p, QRectF(sun + QPointF(-8, 5), QSizeF(16, 6)), 0.5, 1.5);
  }
  // the crayon at the end of the scribble
  const QPointF tip = f == frames - 1 ? QPointF(26, 10) : zigzag[std::max(shown, 0)];
  p.restore();
  // Repeats the transform of the paper by hand, because restore() has just removed it from the
  // painter. Change both places together, or the crayon tip leaves the scribble.
  const QPointF tipOnScreen = QTransform().translate(58, 52).rotate(-4).map(tip);
  // Two perpendicular vectors of length 1, so the factors below are plain distances along and
  // across the crayon.
  const QPointF along(0.5, 0.866), across(-0.866, 0.5);  // the crayon leans down to the right
  const QPointF coneBase = tipOnScreen + along * 10, back = tipOnScreen + along * 48;
  limb(p, coneBase, back, 10, QColor(255, 190, 20), 1.5);
  outlined(p, QColor(240, 160, 10), 1.5);
  p.drawPolygon(QPolygonF({tipOnScreen, coneBase + across * 5, coneBase - across * 5}));
  p.setPen(QPen(QColor(170, 110, 0), 1.4));
  for (double at : {20.0, 36.0}) p.drawLine(tipOnScreen + along * at + across * 5, tipOnScreen + along * at - across * 5);
  // two more crayons waiting at the bottom
  limb(p, {10, 106}, {48, 102}, 8, QColor(230, 50, 60), 1.4);
  limb(p, {14, 112}, {56, 110}, 8, QColor(60, 130, 230), 1.4);
}

// ------------------------------------------------------------------ sums

void tick(QPainter& p, QPointF at, double size) {
  // A short stroke down and a longer one up, both measured from `at`. For size 18 the corner lies
  // 7.2 below it and the end 9 above.
  QPainterPath mark(at + QPointF(-size * 0.5, 0));
  mark.lineTo(at + QPointF(-size * 0.1, size * 0.4));
  mark.lineTo(at + QPointF(size * 0.6, -size * 0.5));
  limbPath(p, mark, size * 0.22, QColor(60, 190, 70), 1.2);
}

void drawRekenen(QPainter& p, int f) {
  struct Sum {
    const char* question;
    const char* answer;
  };
  const Sum sums[] = {{"2 + 3 =", "5"}, {"7 − 4 =", "3"}, {"4 × 2 =", "8"}};
  // squared paper
  outlined(p, kWhite, 2);
  p.drawRoundedRect(QRectF(8, 10, 228, 226), 6, 6);
  p.setPen(QPen(QColor(170, 205, 240), 1));
  for (int x = 20; x < 236; x += 16) p.drawLine(QPointF(x, 12), QPointF(x, 234));
  for (int y = 22; y < 236; y += 16) p.drawLine(QPointF(10, y), QPointF(234, y));
  p.setPen(QPen(QColor(240, 120, 130), 2));
  p.drawLine(QPointF(36, 12), QPointF(36, 234));

  QPointF pencilAt(60, 70);
  for (int i = 0; i < 3; ++i) {
    // Questions appear at frames 1, 3 and 5 and answers one frame later. Testing with >= keeps
    // earlier rows on the paper, since every frame is painted from nothing.
    const int questionFrame = 1 + i * 2, answerFrame = questionFrame + 1;
    const QRectF row(44, 28 + i * 60, 130, 50);
    if (f >= questionFrame) {
      plainText(p, row, QString::fromUtf8(sums[i].question), 32, QColor(30, 60, 170), true, Qt::AlignLeft | Qt::AlignVCenter);
      // Later rows overwrite this, so the pencil ends up at the newest writing. At frame 3 the
      // first answer puts it at (204, 63), then the second question moves it to (178, 119).
      pencilAt = QPointF(178, row.center().y() + 6);
    }
    if (f >= answerFrame) {
      plainText(p, QRectF(178, row.top(), 40, 50), QString::fromUtf8(sums[i].answer), 34, QColor(220, 40, 50), true,
                Qt::AlignLeft | Qt::AlignVCenter);
      tick(p, QPointF(219, row.center().y()), 18);
      pencilAt = QPointF(204, row.center().y() + 10);
    }
  }
  if (f == 7) {
    outlinedText(p, QRectF(20, 196, 204, 36), "Goed zo !", 26, QColor(255, 200, 40), 2);
    pencilAt = QPointF(210, 214);
  }
  // the pencil writing
  const QPointF back = pencilAt + QPointF(22, 34);
  // The shaft starts a quarter of the way along to leave room for the wooden point, and the eraser
  // continues past the back end.
  limb(p, pencilAt + (back - pencilAt) * 0.25, back, 9, QColor(250, 200, 40), 1.5);
  limb(p, back, back + (back - pencilAt) * 0.12, 9, QColor(240, 140, 160), 1.5);
  outlined(p, QColor(240, 215, 170), 1.4);
  p.drawPolygon(QPolygonF({pencilAt, pencilAt + QPointF(9, 5), pencilAt + QPointF(1, 10)}));
  disc(p, pencilAt + QPointF(1.5, 2.5), 1.8, 1.8, kInk, 0);
}

// ------------------------------------------------------------------ copyright

void drawCopyrights(QPainter& p, int f) {
  const QPointF c(46, 46);
  // The negative half of the sine is cut off, so the sign swells in frames 1 to 3, up to 6 percent
  // at frame 2, and rests for the others.
  const double pulse = 1 + 0.06 * std::max(0.0, cycle(f, 8));
  const double r = 38 * pulse;
  disc(p, c, r, r, QColor(255, 200, 40), 3.0);
  const QRectF innerBox(c.x() - r + 7, c.y() - r + 7, 2 * r - 14, 2 * r - 14);
  disc(p, c, r - 7, r - 7, QColor(255, 225, 90), 1.6);
  // a shine sweeping across the sign
  p.save();
  QPainterPath coin;
  coin.addEllipse(innerBox);
  p.setClipPath(coin);
  // At frame 0 the band lies left of the coin and at frame 7 right of it, so the jump back to the
  // start is not seen.
  const double sweep = -60 + f * 20.0;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 250, 210));
  p.drawPolygon(QPolygonF({c + QPointF(sweep, -r), c + QPointF(sweep + 14, -r), c + QPointF(sweep - 6, r),
                           c + QPointF(sweep - 20, r)}));
  p.restore();
  // the C of the sign
  const double cr = 17 * pulse;
  QPainterPath letter;
  // Without arcMoveTo() the arc would be joined to the origin by a line. Starting at 45 degrees
  // and running 270 anticlockwise leaves the opening of the C on the right.
  letter.arcMoveTo(QRectF(c.x() - cr, c.y() - cr, 2 * cr, 2 * cr), 45);
  letter.arcTo(QRectF(c.x() - cr, c.y() - cr, 2 * cr, 2 * cr), 45, 270);
  limbPath(p, letter, 7, QColor(180, 50, 40), 1.4);
  if (f == 3 || f == 4) sparkle(p, c + QPointF(26, -28), 8, kWhite);
  // the word, one letter lit after another
  const QString lines[] = {"Auteurs-", "recht"};
  const QFont font = cartoonFont(23);
  const QFontMetricsF metrics(font);
  int index = 0;
  for (int line = 0; line < 2; ++line) {
    double x = 94;
    for (const QChar ch : lines[line]) {
      // index keeps counting across both lines, and "Auteurs-" fills 0 to 7. So the two words
      // light up side by side: frame 0 takes the A and the r of "recht". From frame 5 on only the
      // first line has a lit letter.
      const bool lit = index == f || index == f + 8;
      const double lift = lit ? -3 : 0;
      outlinedTextAt(p, QPointF(x, 38 + line * 36 + lift), QString(ch), 23,
                     lit ? QColor(255, 210, 40) : QColor(60, 130, 230), 2);
      // The advance has to come from the same font size as outlinedTextAt() uses, or the letters
      // drift apart or overlap.
      x += metrics.horizontalAdvance(ch);
      ++index;
    }
  }
}

// ------------------------------------------------------------------ angry message

void drawCyberhate(QPainter& p, int f) {
  // The shake repeats every two frames and the steam every three, so six frames hold whole rounds
  // of both.
  const double shake = (f % 2 == 0 ? -2.5 : 2.5);
  const bool hot = f % 2 == 0;
  // the angry face
  const QPointF face(34 + shake * 0.6, 70);
  disc(p, face, 26, 26, hot ? QColor(240, 60, 50) : QColor(225, 80, 60), 2.2);
  p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(face + QPointF(-16, -14), face + QPointF(-4, -8));
  p.drawLine(face + QPointF(16, -14), face + QPointF(4, -8));
  disc(p, face + QPointF(-9, -3), 3.5, 3.5, kInk, 0);
  disc(p, face + QPointF(9, -3), 3.5, 3.5, kInk, 0);
  QPainterPath frown(face + QPointF(-11, 14));
  frown.quadTo(face + QPointF(0, 4), face + QPointF(11, 14));
  p.setBrush(Qt::NoBrush);
  p.drawPath(frown);
  // steam blowing out on both sides of the head
  const double puff = (f % 3) * 3;
  for (int side : {-1, 1}) {
    const QPointF at = face + QPointF(side * (14 + puff), -33 - puff);
    QPainterPath cloud;
    cloud.addEllipse(at, 5 + puff * 0.4, 4 + puff * 0.3);
    cloud.addEllipse(at + QPointF(side * 5, -4), 4 + puff * 0.3, 3.5 + puff * 0.3);
    // simplified() merges the two overlapping ellipses into one outline. The winding rule makes
    // the overlap count as inside, where the default rule would leave a hole.
    cloud.setFillRule(Qt::WindingFill);
    shape(p, cloud.simplified(), QColor(235, 235, 240), 1.4);
  }
  // the angry vein on the forehead
  if (hot) {
    p.setPen(QPen(QColor(130, 0, 10), 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF m = face + QPointF(12, -17);
    for (int i = 0; i < 4; ++i) {
      const QPointF d = polar({0, 0}, 1, 45 + i * 90);
      p.drawLine(m + d * 1.5, m + d * 5);
    }
  }
  // the message bubble with the nasty words hidden as symbols
  p.save();
  // The bubble shakes with the full amount and slightly against it vertically, while the face
  // moves only 0.6 of it, so the two do not move as one block.
  p.translate(shake, -shake * 0.4);
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(62, 8, 90, 60), 12, 12);
  QPainterPath tail(QPointF(74, 60));
  tail.lineTo(QPointF(56, 80));
  tail.lineTo(QPointF(92, 64));
  tail.closeSubpath();
  // Uniting the shapes first removes the line that would otherwise run between bubble and tail.
  shape(p, bubble.united(tail), kWhite, 2.4);
  if (hot) {
    p.setPen(QPen(QColor(230, 30, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(66, 12, 82, 52), 9, 9);
  }
  outlinedText(p, QRectF(64, 10, 86, 36), "#@%&!", 18, hot ? QColor(230, 30, 40) : QColor(180, 20, 40), 1.2);
  p.setPen(QPen(QColor(150, 150, 160), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(74, 50), QPointF(140, 50));
  p.drawLine(QPointF(74, 58), QPointF(118, 58));
  p.restore();
}

// ------------------------------------------------------------------ alarm

void drawPornAlert(QPainter& p, int f) {
  const bool bright = f % 2 == 0;
  const QPointF c(74, 50);
  if (bright) {
    p.setPen(QPen(QColor(255, 200, 0), 3, Qt::SolidLine, Qt::RoundCap));
    const double spin = f == 2 ? 15 : 0;
    for (int i = 0; i < 10; ++i) {
      const double a = spin + i * 36;
      // Angles are anticlockwise, so 270 points down and 90 up. remainder() gives the shortest way
      // round. Frame 0 drops 72, 108, 252 and 288 and keeps six rays, and frame 2, turned by 15,
      // also keeps six.
      if (std::abs(std::remainder(a - 270, 360)) < 50) continue;  // not through the word
      if (std::abs(std::remainder(a - 90, 360)) < 30) continue;   // nor off the top
      p.drawLine(polar(c, 46, a), polar(c, 55, a));
    }
  }
  QPainterPath triangle;
  triangle.moveTo(c + QPointF(0, -42));
  triangle.lineTo(c + QPointF(44, 34));
  triangle.lineTo(c + QPointF(-44, 34));
  triangle.closeSubpath();
  shape(p, triangle, bright ? QColor(230, 20, 30) : QColor(130, 20, 30), 3);
  QPainterPath inner;
  inner.moveTo(c + QPointF(0, -28));
  inner.lineTo(c + QPointF(33, 27));
  inner.lineTo(c + QPointF(-33, 27));
  inner.closeSubpath();
  shape(p, inner, bright ? QColor(255, 240, 60) : QColor(230, 210, 150), 0);
  // the exclamation mark
  QPainterPath bar;
  bar.moveTo(c + QPointF(-5, -16));
  bar.lineTo(c + QPointF(5, -16));
  bar.lineTo(c + QPointF(2.5, 10));
  bar.lineTo(c + QPointF(-2.5, 10));
  bar.closeSubpath();
  shape(p, bar, kInk, 1);
  disc(p, c + QPointF(0, 18), 4, 4, kInk, 0);
  // the word
  outlined(p, bright ? QColor(230, 20, 30) : QColor(130, 20, 30), 2.4);
  p.drawRoundedRect(QRectF(22, 90, 104, 24), 6, 6);
  outlinedText(p, QRectF(22, 90, 104, 24), "ALARM", 19, bright ? kWhite : QColor(230, 200, 200), 1.2);
}

}  // namespace

// The lists of delays have to match what the drawing functions assume: 8 entries for the book, 12
// for the globe, 10 for the crayons. The round brackets in std::vector<int>(12, 12) matter, since
// braces would make a list of just two numbers.
std::vector<Animation> thingAnimations() {
  return {
      {"book.gif", {148, 133}, {40, 8, 8, 8, 8, 8, 8, 8}, drawBook},
      {"globe.gif", {132, 133}, std::vector<int>(12, 12), drawGlobe},
      {"telefoon.gif", {132, 101}, {8, 8, 8, 8, 30, 30}, drawTelefoon},
      {"kleuren.gif", {116, 117}, {20, 12, 12, 12, 12, 12, 12, 12, 12, 80}, drawKleuren},
      {"rekenen.gif", {244, 245}, {50, 60, 50, 60, 50, 60, 60, 150}, drawRekenen},
      {"copyrights.gif", {220, 93}, std::vector<int>(8, 12), drawCopyrights},
      {"cyberhate.gif", {156, 101}, {10, 10, 10, 10, 10, 10}, drawCyberhate},
      {"PornAlert.gif", {148, 117}, {25, 15, 25, 15}, drawPornAlert},
  };
}

}  // namespace anims
