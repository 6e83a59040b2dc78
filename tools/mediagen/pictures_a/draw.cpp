/*
 * Supplies the shared drawing toolkit: image and font setup, fitted text and emoji, gradient
 * fills, and ready-made shapes such as computers, a globe, a web page, a torso, a wave and a desk.
 * A picture starts with canvas, opens a painter on it and calls smooth, after which the shapes are
 * painted back to front. Shapes scale mainly with the rectangle or radius they are given, with
 * minimum line widths to stay visible when small. They save and restore the painter, so they can
 * be called in between a caller's own drawing. The emoji cache is the one thing kept between
 * calls.
 */
#include "draw.h"

#include "people.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace picsa {

QImage canvas(int width, int height, QColor fill) {
  // The alpha channel allows transparent backgrounds. A new QImage holds undefined pixels, so the
  // fill below is required even for a transparent picture.
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

// Render hints belong to the painter and not to the image, so every new QPainter needs this call;
// emoji makes it for its own painter too.
void smooth(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
}

QFont sans(double pixelSize, bool bold) {
  QFont f("Liberation Sans");
  // Qt takes whole pixel sizes above zero only, so the size is rounded and kept at 1 or more: 9.5
  // becomes 10, and 0.3 becomes 1.
  f.setPixelSize(std::max(1, qRound(pixelSize)));
  f.setBold(bold);
  return f;
}

QFont serif(double pixelSize, bool bold) {
  QFont f("Liberation Serif");
  f.setPixelSize(std::max(1, qRound(pixelSize)));
  f.setBold(bold);
  return f;
}

// Renders a glyph string once and keeps the cropped result under that string. The cache is shared
// and has no lock, so calls must not run on several threads at once.
QImage emoji(const QString& glyphs) {
  static QHash<QString, QImage> cache;
  if (auto it = cache.find(glyphs); it != cache.end()) return *it;
  // The font's bitmaps are drawn for 109 pixels per em; render there, then crop.
  QImage big(160 * std::max<qsizetype>(1, glyphs.size()), 200, QImage::Format_ARGB32_Premultiplied);
  // The crop below looks at every pixel's alpha, so the image must start fully transparent. Its
  // width allows 160 pixels per UTF-16 unit; an emoji stored as a surrogate pair gets 320, and an
  // empty string still gets 160.
  big.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixels are read and copied.
    QPainter p(&big);
    smooth(p);
    QFont f("Noto Color Emoji");
    f.setPixelSize(109);
    p.setFont(f);
    p.drawText(big.rect(), Qt::AlignCenter, glyphs);
  }
  // Grows to the smallest rectangle around the visible pixels: (10, 20) and (30, 25) together give
  // 21 x 6 at (10, 20). An alpha of 8 or less counts as empty, so a faint fringe does not widen
  // the crop.
  QRect used;
  for (int y = 0; y < big.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(big.constScanLine(y));
    for (int x = 0; x < big.width(); ++x) {
      if (qAlpha(line[x]) > 8) used |= QRect(x, y, 1, 1);
    }
  }
  // When nothing visible was drawn, the full transparent image is kept, so drawEmoji still has a
  // real size to scale from.
  QImage cropped = used.isEmpty() ? big : big.copy(used);
  cache.insert(glyphs, cropped);
  return cropped;
}

void drawEmoji(QPainter& p, const QRectF& box, const QString& glyphs, bool mirrored) {
  QImage art = emoji(glyphs);
  // The flip makes a new image, so the cached one keeps its direction.
  if (mirrored) art = art.mirrored(true, false);
  // Keeps the proportions and centres the result: art of 100 x 50 in a 40 x 40 box becomes 40 x
  // 20, with 10 pixels free above and below.
  const QSizeF fitted = QSizeF(art.size()).scaled(box.size(), Qt::KeepAspectRatio);
  const QRectF target(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
  // Scale in one good step rather than letting the painter sample.
  const QImage scaled = art.scaled(fitted.toSize().expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation);
  // Only the corner of the target is used. Its size may be fractional while the scaled image has
  // whole pixels, and passing the full rectangle would stretch the image a second time.
  p.drawImage(target.topLeft(), scaled);
}

void drawText(QPainter& p, const QRectF& box, const QString& text, double pixelSize, QColor color,
              int flags, bool bold) {
  QFont f = sans(pixelSize, bold);
  // Shrink until the text fits the box.
  while (f.pixelSize() > 6) {
    // Measures with the same flags and word wrap as the final drawing; if the two differed, text
    // that passed the test could still overflow.
    const QRectF need = QFontMetricsF(f).boundingRect(box, flags | Qt::TextWordWrap, text);
    // Half a pixel of tolerance stops rounding in the metrics from costing a whole font size.
    if (need.width() <= box.width() + 0.5 && need.height() <= box.height() + 0.5) break;
    f.setPixelSize(f.pixelSize() - 1);
  }
  p.save();
  p.setFont(f);
  p.setPen(color);
  // At 6 pixels the shrinking stops, so very long text is drawn here even if it does not fit.
  p.drawText(box, flags | Qt::TextWordWrap, text);
  p.restore();
}

void verticalGradient(QPainter& p, const QRectF& r, QColor top, QColor bottom) {
  // Gradient points are in the painter's coordinates, so they come from r itself; fixed points
  // would shift the colours as r moves.
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(r, g);
}

void radialShine(QPainter& p, const QRectF& r, QColor centre, QColor edge) {
  // The radius is half the longer side. In a 200 x 100 area it is 100, so the middle of the top
  // edge, 50 away, gets an even mix, while the corners, about 112 away, get the plain edge colour.
  QRadialGradient g(r.center(), std::max(r.width(), r.height()) / 2);
  g.setColorAt(0, centre);
  g.setColorAt(1, edge);
  p.fillRect(r, g);
}

// Returns the screen area in the painter's coordinates, so a caller can draw content on it. With a
// keyboard the heights add up to 0.62 + 0.04 + 0.12 + 0.04 = 0.82, leaving 0.18 for the keys;
// without one, monitor, foot and box take 0.98.
QRectF drawComputer(QPainter& p, const QRectF& outer, QColor screen, bool keyboard) {
  p.save();
  const double w = outer.width(), h = outer.height();
  const QColor beige(232, 226, 205), shade(190, 182, 160), dark(90, 86, 76);
  p.setPen(QPen(dark, std::max(1.0, w / 150)));
  // Monitor.
  const QRectF monitor(outer.left() + w * 0.12, outer.top(), w * 0.76, h * (keyboard ? 0.62 : 0.78));
  p.setBrush(beige);
  p.drawRoundedRect(monitor, w * 0.03, w * 0.03);
  // The bottom margin is twice the top one, to make room for the power light.
  const QRectF bezel = monitor.adjusted(monitor.width() * 0.07, monitor.height() * 0.08,
                                        -monitor.width() * 0.07, -monitor.height() * 0.16);
  p.setBrush(shade);
  // The rim grows 3 pixels outwards and the screen shrinks 2 inwards, so a 5-pixel border shows at
  // every scale.
  p.drawRoundedRect(bezel.adjusted(-3, -3, 3, 3), 4, 4);
  const QRectF screenRect = bezel.adjusted(2, 2, -2, -2);
  p.setBrush(screen);
  p.drawRect(screenRect);
  // The power light.
  p.setBrush(QColor(60, 200, 60));
  const double led = std::max(3.0, w * 0.015);
  p.drawEllipse(QPointF(monitor.right() - monitor.width() * 0.1, monitor.bottom() - monitor.height() * 0.08),
                led, led);
  // Foot and system box.
  const double footTop = monitor.bottom();
  p.setBrush(shade);
  p.drawRect(QRectF(outer.left() + w * 0.4, footTop, w * 0.2, h * 0.04));
  const QRectF box(outer.left() + w * 0.06, footTop + h * 0.04, w * 0.88, h * (keyboard ? 0.12 : 0.16));
  p.setBrush(beige);
  p.drawRoundedRect(box, 3, 3);
  p.setBrush(dark);
  p.drawRect(QRectF(box.left() + box.width() * 0.08, box.center().y() - box.height() * 0.12,
                    box.width() * 0.3, box.height() * 0.24));  // disk slot
  if (keyboard) {
    // The keyboard is a trapezoid, narrower at the back, which makes it seem to lie flat in front
    // of the box.
    const double top = box.bottom() + h * 0.04, bottom = outer.bottom() - 1;
    QPolygonF keys({QPointF(outer.left() + w * 0.14, top), QPointF(outer.right() - w * 0.14, top),
                    QPointF(outer.right() - w * 0.02, bottom), QPointF(outer.left() + w * 0.02, bottom)});
    p.setBrush(beige);
    p.drawPolygon(keys);
    p.setPen(QPen(shade, std::max(1.0, w / 250)));
    for (int row = 1; row < 4; ++row) {
      const double t = row / 4.0, y = top + (bottom - top) * t;
      // Follows the slanted sides: the inset falls from 0.14 w at the back to 0.02 w at the front,
      // so halfway down it is 0.08 w. The extra 4 pixels keep the lines off the outline.
      const double inset = w * (0.14 - 0.12 * t);
      p.drawLine(QPointF(outer.left() + inset + 4, y), QPointF(outer.right() - inset - 4, y));
    }
    // The column lines fan out because the back edge is 0.72 w long and the front 0.96 w. Column 6
    // lands on 0.5 w at both ends and is upright.
    for (int col = 1; col < 12; ++col) {
      const double t = col / 12.0;
      p.drawLine(QPointF(outer.left() + w * 0.14 + (w * 0.72) * t, top),
                 QPointF(outer.left() + w * 0.02 + (w * 0.96) * t, bottom));
    }
  }
  p.restore();
  return screenRect;
}

QRectF drawMonitor(QPainter& p, const QRectF& outer, QColor screen) {
  p.save();
  const double w = outer.width(), h = outer.height();
  p.setPen(QPen(QColor(40, 40, 50), std::max(1.0, w / 120)));
  p.setBrush(QColor(70, 72, 82));
  // The frame takes 0.82 of the height and the neck the next 0.12, ending at 0.94, exactly where
  // the foot begins.
  const QRectF frame(outer.left(), outer.top(), w, h * 0.82);
  p.drawRoundedRect(frame, w * 0.03, w * 0.03);
  p.setBrush(QColor(90, 92, 104));
  p.drawRect(QRectF(outer.center().x() - w * 0.06, frame.bottom(), w * 0.12, h * 0.12));
  p.drawRoundedRect(QRectF(outer.center().x() - w * 0.22, outer.bottom() - h * 0.06, w * 0.44, h * 0.06), 4, 4);
  // The rim is measured from the width on all four sides, so it stays even whatever the height.
  // Returned for the caller to draw in, as in drawComputer.
  const QRectF screenRect = frame.adjusted(w * 0.04, w * 0.04, -w * 0.04, -w * 0.06);
  p.setBrush(screen);
  p.setPen(Qt::NoPen);
  p.drawRect(screenRect);
  p.restore();
  return screenRect;
}

void drawGlobe(QPainter& p, QPointF c, double r) {
  p.save();
  QRadialGradient sea(c - QPointF(r * 0.35, r * 0.35), r * 1.4);
  sea.setColorAt(0, QColor(120, 190, 255));
  sea.setColorAt(1, QColor(20, 70, 170));
  p.setPen(QPen(QColor(15, 50, 120), std::max(1.5, r / 40)));
  p.setBrush(sea);
  p.drawEllipse(c, r, r);
  QPainterPath disc;
  disc.addEllipse(c, r, r);
  // Some land points lie outside the unit circle, such as (-0.84, 0.72), and the clip trims them
  // at the rim. It replaces the caller's clip until the restore at the end.
  p.setClipPath(disc);
  // Rough lands seen from above Africa: Europe, Africa and a piece of America.
  const std::vector<std::vector<QPointF>> lands = {
      {{-0.35, -0.05}, {-0.1, -0.15}, {0.05, -0.2}, {0.25, -0.2}, {0.4, -0.05}, {0.58, 0.08}, {0.42, 0.3},
       {0.32, 0.55}, {0.15, 0.76}, {0.04, 0.7}, {0.0, 0.45}, {-0.05, 0.22}, {-0.3, 0.16}, {-0.44, 0.04}},
      {{-0.28, -0.33}, {-0.12, -0.5}, {0.08, -0.56}, {0.3, -0.63}, {0.52, -0.56}, {0.66, -0.36}, {0.95, -0.3},
       {0.95, -0.1}, {0.6, -0.12}, {0.42, -0.28}, {0.22, -0.27}, {0.05, -0.24}, {-0.16, -0.25}},
      {{-1.0, -0.05}, {-0.86, 0.1}, {-0.66, 0.18}, {-0.6, 0.4}, {-0.7, 0.62}, {-0.84, 0.72}, {-1.0, 0.6}},
      {{-0.5, -0.72}, {-0.35, -0.8}, {-0.3, -0.68}, {-0.42, -0.62}},
  };
  QLinearGradient landShade(c - QPointF(r, r), c + QPointF(r, r));
  landShade.setColorAt(0, QColor(120, 210, 90));
  landShade.setColorAt(1, QColor(30, 120, 40));
  p.setBrush(landShade);
  p.setPen(QPen(QColor(25, 90, 30), std::max(1.0, r / 80)));
  for (const auto& land : lands) {
    QPolygonF poly;
    // Land points are fractions of the radius around the centre, with y downwards: with r = 100,
    // (0.4, -0.05) lies 40 right of c and 5 above it.
    for (QPointF q : land) poly << c + q * r;
    QPainterPath path;
    path.moveTo(poly.first());
    // Smooth coasts: a curve through the midpoints of the outline.
    for (int i = 0; i < poly.size(); ++i) {
      // Each vertex only bends the curve, which ends at the midpoint towards the next one; the
      // modulo joins the last vertex to the first.
      const QPointF a = poly[i], b = poly[(i + 1) % poly.size()];
      path.quadTo(a, (a + b) / 2);
    }
    path.closeSubpath();
    p.drawPath(path);
  }
  // Meridians and parallels, faint.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 70), std::max(1.0, r / 90)));
  // Ellipses of full height but reduced width look like meridians on a ball seen from the front.
  for (double k : {0.35, 0.7}) p.drawEllipse(c, r * k, r);
  p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
  for (double k : {-0.5, 0.0, 0.5}) {
    // Half the length of the chord at height k, by Pythagoras, so the parallels end on the rim: k
    // = 0.5 gives 0.866 r.
    const double half = r * std::sqrt(1 - k * k);
    p.drawLine(QPointF(c.x() - half, c.y() + k * r), QPointF(c.x() + half, c.y() + k * r));
  }
  // Light from the top left.
  QRadialGradient light(c - QPointF(r * 0.4, r * 0.45), r * 0.8);
  light.setColorAt(0, QColor(255, 255, 255, 110));
  light.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(light);
  p.drawEllipse(c, r, r);
  p.restore();
}

void drawWebPage(QPainter& p, const QRectF& r, QColor banner, const QString& title) {
  p.save();
  // Holds for all the blocks below, since drawText restores the painter; otherwise each bar would
  // get an outline.
  p.setPen(Qt::NoPen);
  p.fillRect(r, QColor(252, 252, 248));
  const QRectF top(r.left(), r.top(), r.width(), r.height() * 0.2);
  p.fillRect(top, banner);
  // The size is only a starting point; drawText reduces it when the title is too long for the
  // banner.
  drawText(p, top.adjusted(4, 2, -4, -2), title, top.height() * 0.6, Qt::white);
  // A picture on the left, text lines on the right, a row of links below.
  const QRectF pic(r.left() + r.width() * 0.06, top.bottom() + r.height() * 0.08, r.width() * 0.34,
                   r.height() * 0.4);
  verticalGradient(p, pic, QColor(150, 210, 255), QColor(120, 200, 110));
  p.setBrush(QColor(255, 220, 60));
  p.drawEllipse(QPointF(pic.left() + pic.width() * 0.3, pic.top() + pic.height() * 0.3), pic.height() * 0.14,
                pic.height() * 0.14);
  p.setBrush(QColor(110, 110, 120));
  for (int i = 0; i < 5; ++i) {
    // Dividing by 4.5 and not 5 spreads the lines almost to the foot of the picture. On a page 200
    // high the picture is 80, the last line starts at 71 and ends at 78. It is also shorter, like
    // the end of a paragraph.
    const double y = pic.top() + i * pic.height() / 4.5;
    p.drawRect(QRectF(pic.right() + r.width() * 0.06, y, r.width() * (i == 4 ? 0.3 : 0.46),
                      std::max(2.0, r.height() * 0.035)));
  }
  p.setBrush(QColor(30, 60, 220));
  for (int i = 0; i < 3; ++i) {
    // The links start at 0.06, 0.37 and 0.68 of the width, and the last one ends at 0.93.
    p.drawRect(QRectF(r.left() + r.width() * (0.06 + i * 0.31), r.bottom() - r.height() * 0.16,
                      r.width() * 0.25, std::max(2.0, r.height() * 0.035)));
  }
  p.restore();
}

}  // namespace picsa

namespace picsa {

// The neck point is the middle of the top edge, and the body hangs down from it by height. The
// right side mirrors the left: at width 100 the neck is 32 wide and the hem 100.
void drawTorso(QPainter& p, QPointF neck, double width, double height, QColor shirt) {
  p.save();
  QPainterPath body;
  body.moveTo(neck + QPointF(-width * 0.16, 0));
  body.cubicTo(neck + QPointF(-width * 0.5, height * 0.05), neck + QPointF(-width * 0.52, height * 0.3),
               neck + QPointF(-width * 0.5, height));
  body.lineTo(neck + QPointF(width * 0.5, height));
  body.cubicTo(neck + QPointF(width * 0.52, height * 0.3), neck + QPointF(width * 0.5, height * 0.05),
               neck + QPointF(width * 0.16, 0));
  body.closeSubpath();
  // The ink outline and soft shading of the kit's cartoon people.
  p.setPen(QPen(mediagen::people::kOutline, std::max(1.5, width / 55), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The gradient spans the bounds of the path, so the shading runs from neck to hem at any size.
  QLinearGradient shade(body.boundingRect().topLeft(), body.boundingRect().bottomLeft());
  shade.setColorAt(0, shirt.lighter(135));
  shade.setColorAt(1, shirt.darker(118));
  p.setBrush(shade);
  p.drawPath(body);
  p.restore();
}

void drawWave(QPainter& p, const QRectF& r) {
  p.save();
  const double w = r.width(), h = r.height();
  QPainterPath wave;
  wave.moveTo(r.left(), r.bottom());
  wave.lineTo(r.left(), r.top() + h * 0.62);
  // Up the face of the wave to the crest, then over and down into the curl.
  wave.cubicTo(r.left() + w * 0.25, r.top() + h * 0.55, r.left() + w * 0.4, r.top() + h * 0.1,
               r.left() + w * 0.62, r.top() + h * 0.02);
  // The first control point lies above r to round the crest, but the curve itself stays inside.
  wave.cubicTo(r.left() + w * 0.82, r.top() - h * 0.04, r.left() + w * 0.98, r.top() + h * 0.12,
               r.right(), r.top() + h * 0.2);
  wave.lineTo(r.right(), r.bottom());
  wave.closeSubpath();
  QLinearGradient sea(r.topLeft(), r.bottomLeft());
  sea.setColorAt(0, QColor(60, 170, 230));
  sea.setColorAt(1, QColor(10, 60, 150));
  p.setPen(Qt::NoPen);
  p.setBrush(sea);
  p.drawPath(wave);
  // Foam along the crest.
  p.setPen(QPen(Qt::white, std::max(2.0, h * 0.03), Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath foam;
  // A curl of foam where the crest breaks, then the foam along the top.
  foam.moveTo(r.left() + w * 0.5, r.top() + h * 0.16);
  foam.cubicTo(r.left() + w * 0.47, r.top() + h * 0.08, r.left() + w * 0.54, r.top() + h * 0.01,
               r.left() + w * 0.64, r.top() + h * 0.02);
  foam.cubicTo(r.left() + w * 0.82, r.top() - h * 0.02, r.left() + w * 0.96, r.top() + h * 0.12, r.right(),
               r.top() + h * 0.19);
  p.drawPath(foam);
  for (int i = 0; i < 7; ++i) {
    // Drops the thick foam pen, which would otherwise swell these small dots.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    // Seven dots run from 0.05 to 0.89 of the width; the first three sit slightly higher.
    p.drawEllipse(QPointF(r.left() + w * (0.05 + i * 0.14), r.top() + h * (0.63 - (i > 2 ? 0.0 : 0.02))),
                  w * 0.02, w * 0.012);
  }
  p.restore();
}

void drawDesk(QPainter& p, const QRectF& r) {
  p.save();
  QLinearGradient wood(r.topLeft(), r.bottomLeft());
  wood.setColorAt(0, QColor(200, 140, 80));
  wood.setColorAt(0.25, QColor(170, 110, 55));
  wood.setColorAt(1, QColor(130, 80, 40));
  p.fillRect(r, wood);
  p.setPen(QPen(QColor(110, 65, 30), 2));
  // The line at 0.22 lies just above the colour stop at 0.25, marking off the lighter strip along
  // the top.
  p.drawLine(r.topLeft() + QPointF(0, r.height() * 0.22), r.topRight() + QPointF(0, r.height() * 0.22));
  p.restore();
}

}  // namespace picsa
