/*
 * Paints the building blocks of the pictures straight into the caller's painter, at positions
 * given in pixels. Larger props lean on smaller ones: a window uses the close box, the button and
 * the fitted text, and a drop-down field borrows the button for its arrow. Helpers that change the
 * pen, brush or font put them back, so callers need only think about the order of layers.
 * Antialiasing is left to the caller. The emoji cache is the one thing kept between calls, and
 * fonts need a running QGuiApplication.
 */
#include "paint.h"

#include <QHash>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace picsb {

QImage canvas(int width, int height, QColor fill) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so the fill is needed even for a transparent picture.
  image.fill(fill);
  return image;
}

QFont arial(double pixelSize, bool bold) {
  QFont font("Liberation Sans");
  // Qt refuses pixel sizes of zero or less, hence the floor of 1. Fractions are rounded: the "?"
  // in an 18 pixel help box asks for 14.4 and gets 14.
  font.setPixelSize(qMax(1, qRound(pixelSize)));
  font.setBold(bold);
  return font;
}

namespace {

// Noto Color Emoji carries bitmaps drawn for 109 px; render there and crop,
// so scaling starts from the sharpest strike.
QImage croppedEmoji(const QString& emoji) {
  // Lives as long as the program, so an emoji used several times is rendered and scanned once.
  // There is no lock around it, so all drawing must stay on one thread.
  static QHash<QString, QImage> cache;
  if (auto it = cache.find(emoji); it != cache.end()) return *it;
  QImage big(260, 200, QImage::Format_ARGB32_Premultiplied);
  big.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixels are scanned below.
    QPainter p(&big);
    QFont font("Noto Color Emoji");
    font.setPixelSize(109);
    p.setFont(font);
    p.drawText(big.rect(), Qt::AlignCenter, emoji);
  }
  // The bounds start inside out, so the first visible pixel sets all four. If nothing was drawn,
  // right stays -1 and the result is a null image.
  int left = big.width(), top = big.height(), right = -1, bottom = -1;
  for (int y = 0; y < big.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(big.constScanLine(y));
    for (int x = 0; x < big.width(); ++x) {
      // Alpha runs to 255; pixels at 8 or below count as empty, so a faint fringe does not widen
      // the crop and make the emoji come out smaller.
      if (qAlpha(line[x]) > 8) {
        left = qMin(left, x);
        right = qMax(right, x);
        top = qMin(top, y);
        bottom = qMax(bottom, y);
      }
    }
  }
  // Both bounds are inclusive, hence the + 1: columns 70 to 189 make a width of 120.
  QImage cropped = right < 0 ? QImage() : big.copy(left, top, right - left + 1, bottom - top + 1);
  cache.insert(emoji, cropped);
  return cropped;
}

}  // namespace

void drawEmoji(QPainter& p, const QRectF& box, const QString& emoji, bool mirrored) {
  QImage art = croppedEmoji(emoji);
  // Stops the whole program. Going on would divide by a zero width below.
  if (art.isNull()) qFatal("emoji %s did not render", qPrintable(emoji));
  // Flips the local copy only; the cached artwork stays unmirrored for later calls.
  if (mirrored) art = art.mirrored(true, false);
  // The tighter direction decides. Artwork of 120 x 110 in a 48 x 48 box gets scale 0.4 and
  // becomes 48 x 44, with 2 pixels left above and below.
  const double scale = qMin(box.width() / art.width(), box.height() / art.height());
  const QSizeF size(art.width() * scale, art.height() * scale);
  const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2,
                      size.width(), size.height());
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(target, art);
  p.restore();
}

void drawText(QPainter& p, const QRectF& box, const QString& text, double pixelSize, QColor color,
              int flags, bool bold) {
  QFont font = arial(pixelSize, bold);
  // Shrinks one pixel at a time and stops at 6, where the text is drawn whether it fits or not.
  // Measuring uses the same flags and word wrap as the drawing below, so both break the lines at
  // the same places.
  while (font.pixelSize() > 6) {
    const QRectF needed =
        QFontMetricsF(font).boundingRect(box, flags | Qt::TextWordWrap, text);
    // Half a pixel of slack keeps rounding in the metrics from costing a font size.
    if (needed.width() <= box.width() + 0.5 && needed.height() <= box.height() + 0.5) break;
    font.setPixelSize(font.pixelSize() - 1);
  }
  p.save();
  p.setFont(font);
  p.setPen(color);
  p.drawText(box, flags | Qt::TextWordWrap, text);
  p.restore();
}

void drawOutlinedText(QPainter& p, const QRectF& box, const QString& text, double pixelSize,
                      QColor fill, QColor outline, double outlineWidth) {
  QFont font = arial(pixelSize, true);
  // Only the width is tested, as this text stays on one line. The outline is reserved on both
  // sides: a 200 pixel box with an outline of 4 leaves 192 for the letters.
  while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(text) > box.width() - outlineWidth * 2)
    font.setPixelSize(font.pixelSize() - 1);
  const QFontMetricsF metrics(font);
  QPainterPath path;
  const double x = box.center().x() - metrics.horizontalAdvance(text) / 2;
  // addText wants the baseline, not the top. With ascent 15 and descent 4 the baseline lies 5.5
  // below the centre, which centres the line as a whole.
  const double y = box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
  path.addText(QPointF(x, y), font, text);
  p.save();
  // The outline goes first. The fill then covers the inner half of the stroke, so the letters keep
  // their weight and about half of outlineWidth shows around them.
  p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
  p.restore();
}

void verticalGradient(QPainter& p, const QRectF& r, QColor top, QColor bottom) {
  // Anchored to the rectangle's own corners, so the full colour range is used at any height or
  // position.
  QLinearGradient gradient(r.topLeft(), r.bottomLeft());
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  p.fillRect(r, gradient);
}

namespace {

// The red close box of a window's title bar.
void drawCloseBox(QPainter& p, const QRectF& r) {
  p.save();
  p.setPen(QPen(QColor(90, 20, 20), 1));
  QLinearGradient gradient(r.topLeft(), r.bottomLeft());
  gradient.setColorAt(0, QColor(235, 120, 100));
  gradient.setColorAt(1, QColor(190, 40, 30));
  p.setBrush(gradient);
  p.drawRoundedRect(r, 3, 3);
  // The cross keeps clear of the border by a share of the box: in an 18 pixel box it is about 7
  // wide and 8 high.
  const QRectF cross = r.adjusted(r.width() * 0.3, r.height() * 0.28, -r.width() * 0.3, -r.height() * 0.28);
  p.setPen(QPen(Qt::white, qMax(2.0, r.height() / 8), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(cross.topLeft(), cross.bottomRight());
  p.drawLine(cross.topRight(), cross.bottomLeft());
  p.restore();
}

}  // namespace

QRectF drawWindow(QPainter& p, const QRectF& outer, const QString& title, const WindowStyle& style) {
  p.save();
  p.setPen(QPen(QColor(60, 60, 70), 1));
  p.setBrush(QColor(212, 208, 200));
  // A one pixel pen is centred on its path, so the half pixel inset keeps the frame sharp and
  // inside outer.
  p.drawRect(outer.adjusted(0.5, 0.5, -0.5, -0.5));
  const QRectF bar(outer.left() + 3, outer.top() + 3, outer.width() - 6, style.titleHeight);
  QLinearGradient gradient(bar.topLeft(), bar.topRight());
  gradient.setColorAt(0, QColor(10, 36, 140));
  gradient.setColorAt(1, QColor(90, 140, 225));
  p.fillRect(bar, gradient);
  // Leaves 3 pixels of title bar above and below each box.
  const double boxSize = style.titleHeight - 6;
  double textRight = bar.right() - 4;
  if (style.closeBox) {
    drawCloseBox(p, QRectF(bar.right() - boxSize - 3, bar.top() + 3, boxSize, boxSize));
    textRight -= boxSize + 4;
  }
  if (style.helpBox) {
    // Takes the place left of the close box, with 3 pixels between them.
    const QRectF help(bar.right() - 2 * boxSize - 6, bar.top() + 3, boxSize, boxSize);
    drawButton(p, help, "?", boxSize * 0.8);
    textRight -= boxSize + 3;
  }
  // With both boxes shown, textRight ends 5 pixels before the help box, and a longer title shrinks
  // to fit.
  drawText(p, QRectF(bar.left() + 6, bar.top(), textRight - bar.left() - 6, bar.height()), title,
           style.titleTextPx, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
  p.restore();
  // Leaves 2 pixels under the bar and 3 at the sides and bottom. A 263 x 212 window at the origin
  // with a title height of 32 has its bar from y 3 to 35 and returns (3, 37) with size 257 x 172.
  return QRectF(outer.left() + 3, bar.bottom() + 2, outer.width() - 6, outer.bottom() - bar.bottom() - 5);
}

void drawButton(QPainter& p, const QRectF& r, const QString& caption, double pixelSize, bool isDefault,
                bool enabled) {
  p.save();
  p.setPen(Qt::NoPen);
  // Each fill covers all but a one pixel strip of the one before, so the order makes the bevel:
  // white at the top and left, dark at the bottom and right.
  p.fillRect(r, QColor(64, 64, 64));
  p.fillRect(r.adjusted(0, 0, -1, -1), Qt::white);
  p.fillRect(r.adjusted(1, 1, -1, -1), QColor(128, 128, 128));
  p.fillRect(r.adjusted(1, 1, -2, -2), QColor(220, 217, 210));
  if (isDefault) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // This ring starts one pixel outside r at the top left, so a default button needs that much
    // free space there.
    p.drawRect(r.adjusted(-1, -1, 0, 0));
  }
  // Being disabled changes only the caption's colour. The inset makes a long caption shrink before
  // it touches the bevel.
  drawText(p, r.adjusted(3, 1, -3, -1), caption, pixelSize,
           enabled ? QColor(0, 0, 0) : QColor(150, 150, 150), Qt::AlignCenter, false);
  p.restore();
}

void drawField(QPainter& p, const QRectF& r, bool dropDown, const QString& text, double pixelSize) {
  p.save();
  // The same nested fills as the button but with the dark edges at the top and left, which makes
  // the field look sunken.
  p.fillRect(r, QColor(128, 128, 128));
  p.fillRect(r.adjusted(1, 1, 0, 0), Qt::white);
  p.fillRect(r.adjusted(1, 1, -1, -1), QColor(64, 64, 64));
  p.fillRect(r.adjusted(2, 2, -1, -1), QColor(212, 208, 200));
  p.fillRect(r.adjusted(2, 2, -2, -2), Qt::white);
  QRectF textArea = r.adjusted(5, 2, -4, -2);
  if (dropDown) {
    // The arrow button is a square inside the 2 pixel bevel: a field 20 high gets a button of 16,
    // with an arrow 6.4 wide.
    const double side = r.height() - 4;
    const QRectF arrowBox(r.right() - side - 2, r.top() + 2, side, side);
    drawButton(p, arrowBox, QString(), 8);
    QPolygonF arrow;
    const QPointF c = arrowBox.center();
    const double a = side / 5;
    arrow << QPointF(c.x() - a, c.y() - a / 2) << QPointF(c.x() + a, c.y() - a / 2)
          << QPointF(c.x(), c.y() + a / 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    // Text then stops short of the arrow button and shrinks if it no longer fits.
    textArea.setRight(arrowBox.left() - 2);
  }
  if (!text.isEmpty())
    drawText(p, textArea, text, pixelSize, Qt::black, Qt::AlignLeft | Qt::AlignVCenter, false);
  p.restore();
}

void drawCheckBox(QPainter& p, const QRectF& r, bool checked) {
  drawField(p, r);
  // Leaves before the save, so saves and restores stay paired.
  if (!checked) return;
  p.save();
  p.setPen(QPen(Qt::black, qMax(1.5, r.width() / 7)));
  const QRectF in = r.adjusted(3, 3, -3, -3);
  // The tick goes from the middle of the left side to the bottom at 40% of the width, then to the
  // top right. In a 13 pixel box it spans 7 x 7.
  p.drawPolyline(QPolygonF() << QPointF(in.left(), in.center().y())
                             << QPointF(in.left() + in.width() * 0.4, in.bottom())
                             << QPointF(in.right(), in.top()));
  p.restore();
}

void drawRadio(QPainter& p, QPointF centre, double radius, bool selected) {
  p.save();
  p.setPen(QPen(QColor(100, 100, 100), 1));
  p.setBrush(Qt::white);
  p.drawEllipse(centre, radius, radius);
  if (selected) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(centre, radius * 0.45, radius * 0.45);
  }
  p.restore();
}

void drawSpeechBubble(QPainter& p, const QRectF& r, QPointF tail, const QString& text, double pixelSize,
                      QColor fill, QColor textColor) {
  QPainterPath bubble;
  bubble.addRoundedRect(r, r.height() * 0.35, r.height() * 0.35);
  // The tail leaves the bubble from the point of its edge nearest to the target.
  const QPointF c = r.center();
  const QPointF toTail = tail - c;
  const double len = std::hypot(toTail.x(), toTail.y());
  // A target exactly at the centre has no direction; pointing down avoids a division by zero.
  const QPointF dir = len > 0 ? toTail / len : QPointF(0, 1);
  const QPointF normal(-dir.y(), dir.x());
  // This is half the width of the tail's root: a 120 x 50 bubble gives 11 to each side, so 22 in
  // all.
  const double base = qMin(r.width(), r.height()) * 0.22;
  QPainterPath tailPath;
  tailPath.moveTo(c + normal * base);
  tailPath.lineTo(tail);
  tailPath.lineTo(c - normal * base);
  tailPath.closeSubpath();
  p.save();
  p.setPen(QPen(QColor(40, 40, 40), 2));
  p.setBrush(fill);
  // Uniting the shapes gives one outline, with no line where the tail crosses the edge. The root
  // lies at the centre and disappears in the body; so does the whole tail if its target is inside
  // the bubble.
  p.drawPath(bubble.united(tailPath));
  p.restore();
  drawText(p, r.adjusted(6, 3, -6, -3), text, pixelSize, textColor);
}

QRectF drawMonitor(QPainter& p, const QRectF& outer, QColor screen) {
  p.save();
  // The foot takes 16% of the height: of 150 pixels, 24 go to the stand and 126 to the body.
  const double footHeight = outer.height() * 0.16;
  const QRectF body(outer.left(), outer.top(), outer.width(), outer.height() - footHeight);
  // Foot and neck.
  p.setPen(QPen(QColor(50, 50, 55), 1.5));
  p.setBrush(QColor(150, 152, 160));
  const double neckW = outer.width() * 0.14;
  // Starts 2 pixels inside the body, which is painted later and hides the join.
  p.drawRect(QRectF(outer.center().x() - neckW / 2, body.bottom() - 2, neckW, footHeight * 0.6));
  p.drawRoundedRect(QRectF(outer.center().x() - outer.width() * 0.25, outer.bottom() - footHeight * 0.45,
                           outer.width() * 0.5, footHeight * 0.45),
                    4, 4);
  // Bezel.
  QLinearGradient bezel(body.topLeft(), body.bottomLeft());
  bezel.setColorAt(0, QColor(95, 98, 108));
  bezel.setColorAt(1, QColor(55, 57, 65));
  p.setBrush(bezel);
  p.drawRoundedRect(body, body.width() * 0.04, body.width() * 0.04);
  const double border = body.width() * 0.06;
  // The wider lower edge makes room for the power light. A body 200 wide has borders of 12 and a
  // lower strip of 19.2, with the light's centre halfway up it at 9.6.
  const QRectF screenRect = body.adjusted(border, border, -border, -border * 1.6);
  p.setPen(QPen(QColor(20, 20, 25), 1));
  p.setBrush(screen);
  p.drawRect(screenRect);
  // Power light.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 230, 90));
  p.drawEllipse(QPointF(body.right() - border * 1.2, body.bottom() - border * 0.8), border * 0.22,
                border * 0.22);
  p.restore();
  return screenRect;
}

void drawVirus(QPainter& p, QPointF centre, double r, QColor body, bool grinning) {
  p.save();
  const QColor dark = body.darker(170);
  // Spikes with knobs.
  const int spikes = 10;
  p.setPen(QPen(dark, qMax(1.5, r * 0.09), Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < spikes; ++i) {
    // Ten spikes stand 36 degrees apart, turned by 0.2 radians so that none points straight along
    // an axis. The knob loop must use the same formula to land on the tips.
    const double a = 2 * M_PI * i / spikes + 0.2;
    const QPointF dir(std::cos(a), std::sin(a));
    // The inner ends start within the body, which is drawn afterwards and covers them.
    p.drawLine(centre + dir * r * 0.8, centre + dir * r * 1.3);
  }
  p.setBrush(body.lighter(115));
  for (int i = 0; i < spikes; ++i) {
    const double a = 2 * M_PI * i / spikes + 0.2;
    // Knobs reach 1.46 times r from the centre before the pen is added, so a virus of radius 50
    // needs about 73 pixels on every side.
    p.drawEllipse(centre + QPointF(std::cos(a), std::sin(a)) * r * 1.33, r * 0.13, r * 0.13);
  }
  // Body with a shine.
  QRadialGradient shade(centre - QPointF(r * 0.3, r * 0.3), r * 1.2);
  shade.setColorAt(0, body.lighter(140));
  shade.setColorAt(1, body.darker(120));
  p.setPen(QPen(dark, qMax(1.5, r * 0.07)));
  p.setBrush(shade);
  p.drawEllipse(centre, r, r);
  // Angry eyebrows and eyes.
  const double eyeY = centre.y() - r * 0.15;
  for (int side : {-1, 1}) {
    const QPointF eye(centre.x() + side * r * 0.35, eyeY);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(eye, r * 0.2, r * 0.24);
    p.setBrush(Qt::black);
    // The minus sign moves both pupils towards the nose.
    p.drawEllipse(eye + QPointF(-side * r * 0.05, r * 0.05), r * 0.09, r * 0.11);
    p.setPen(QPen(Qt::black, qMax(2.0, r * 0.1), Qt::SolidLine, Qt::RoundCap));
    // The outer end of each brow is higher than the inner one, which gives the scowl.
    p.drawLine(QPointF(centre.x() + side * r * 0.6, eyeY - r * 0.38),
               QPointF(centre.x() + side * r * 0.12, eyeY - r * 0.2));
  }
  // Mouth.
  const QRectF mouth(centre.x() - r * 0.45, centre.y() + r * 0.2, r * 0.9, r * 0.45);
  p.setPen(QPen(Qt::black, qMax(1.0, r * 0.06)));
  if (grinning) {
    QPainterPath grin;
    grin.moveTo(mouth.topLeft());
    // A quadratic curve goes only halfway to its control point: that lies 0.65 r below the mouth's
    // top, so the grin is about 0.33 r deep.
    grin.quadTo(QPointF(mouth.center().x(), mouth.bottom() + r * 0.2), mouth.topRight());
    grin.closeSubpath();
    p.setBrush(QColor(120, 20, 30));
    p.drawPath(grin);
    // Teeth.
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::black, 0.8));
    const double tw = mouth.width() / 4;
    for (int i = 0; i < 4; ++i) {
      QPolygonF tooth;
      tooth << QPointF(mouth.left() + i * tw, mouth.top()) << QPointF(mouth.left() + (i + 1) * tw, mouth.top())
            << QPointF(mouth.left() + (i + 0.5) * tw, mouth.top() + mouth.height() * 0.35);
      p.drawPolygon(tooth);
    }
  } else {
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right. From 20 over
    // 140 degrees is the top of the ellipse, so the mouth turns down.
    p.drawArc(mouth.adjusted(0, mouth.height() * 0.3, 0, mouth.height() * 0.6), 20 * 16, 140 * 16);
  }
  p.restore();
}

void drawWarningTriangle(QPainter& p, const QRectF& box) {
  // 0.87 is about the height of an equilateral triangle with side 1. A 100 x 60 box is limited by
  // its height: side about 69, height 60.
  const double side = qMin(box.width(), box.height() / 0.87);
  const double h = side * 0.87;
  const QPointF top(box.center().x(), box.center().y() - h / 2);
  QPainterPath tri;
  tri.moveTo(top);
  tri.lineTo(box.center().x() + side / 2, box.center().y() + h / 2);
  tri.lineTo(box.center().x() - side / 2, box.center().y() + h / 2);
  tri.closeSubpath();
  p.save();
  // Half of this stroke falls outside the triangle, so the border sticks out a little beyond a
  // tightly filled box.
  p.setPen(QPen(QColor(200, 20, 20), side * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(255, 210, 20));
  p.drawPath(tri);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  const double barW = side * 0.09;
  QPolygonF bar;
  // barW is half the width at the top; the bar narrows to 60% of that at its foot, above the dot.
  bar << QPointF(top.x() - barW, top.y() + h * 0.3) << QPointF(top.x() + barW, top.y() + h * 0.3)
      << QPointF(top.x() + barW * 0.6, top.y() + h * 0.72) << QPointF(top.x() - barW * 0.6, top.y() + h * 0.72);
  p.drawPolygon(bar);
  p.drawEllipse(QPointF(top.x(), top.y() + h * 0.83), barW * 0.8, barW * 0.8);
  p.restore();
}

void drawStarBurst(QPainter& p, QPointF centre, double outer, double inner, int points, QColor fill,
                   QColor outline) {
  QPolygonF star;
  for (int i = 0; i < points * 2; ++i) {
    // Steps half a point at a time from straight up, so even corners are tips and odd ones
    // notches. With 14 points that makes 28 corners; with 0 nothing is drawn.
    const double a = M_PI * i / points - M_PI / 2;
    const double r = (i % 2 == 0) ? outer : inner;
    star << centre + QPointF(std::cos(a) * r, std::sin(a) * r);
  }
  p.save();
  p.setPen(QPen(outline, qMax(1.5, outer * 0.04), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPolygon(star);
  p.restore();
}

void drawDisc(QPainter& p, QPointF centre, double radius, QColor tint) {
  p.save();
  QConicalGradient shine(centre, 30);
  // The first and last stops share one colour, so no seam shows where the sweep closes.
  shine.setColorAt(0.0, tint.lighter(115));
  shine.setColorAt(0.15, QColor(255, 200, 230));
  shine.setColorAt(0.3, QColor(210, 255, 220));
  shine.setColorAt(0.45, tint);
  shine.setColorAt(0.6, QColor(255, 255, 200));
  shine.setColorAt(0.8, QColor(200, 230, 255));
  shine.setColorAt(1.0, tint.lighter(115));
  p.setPen(QPen(QColor(110, 110, 130), qMax(1.0, radius * 0.03)));
  p.setBrush(shine);
  p.drawEllipse(centre, radius, radius);
  p.setBrush(QColor(235, 235, 240));
  p.drawEllipse(centre, radius * 0.32, radius * 0.32);
  // The hole is painted white rather than cut out, so it stays white on a coloured background.
  p.setBrush(Qt::white);
  p.drawEllipse(centre, radius * 0.12, radius * 0.12);
  p.restore();
}

void drawDocument(QPainter& p, const QRectF& r, QColor accent) {
  const double fold = r.width() * 0.28;
  QPolygonF page;
  page << r.topLeft() << QPointF(r.right() - fold, r.top()) << QPointF(r.right(), r.top() + fold)
       << r.bottomRight() << r.bottomLeft();
  p.save();
  p.setPen(QPen(QColor(70, 70, 80), qMax(1.0, r.width() * 0.03)));
  p.setBrush(Qt::white);
  p.drawPolygon(page);
  QPolygonF corner;
  corner << QPointF(r.right() - fold, r.top()) << QPointF(r.right() - fold, r.top() + fold)
         << QPointF(r.right(), r.top() + fold);
  p.setBrush(QColor(210, 210, 220));
  p.drawPolygon(corner);
  p.setPen(QPen(accent, qMax(1.0, r.height() * 0.04), Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 5; ++i) {
    const double y = r.top() + fold + r.height() * 0.1 + i * r.height() * 0.12;
    // The fold grows with the width but the line spacing with the height, so a wide page holds
    // fewer lines. At 100 x 100 all five fit; at 200 x 100 they fall at 66, 78 and 90, and the
    // next, at 102, is past the limit of 92.
    if (y > r.bottom() - r.height() * 0.08) break;
    const double right = (i == 4) ? r.center().x() : r.right() - r.width() * 0.15;
    p.drawLine(QPointF(r.left() + r.width() * 0.15, y), QPointF(right, y));
  }
  p.restore();
}

void drawFolder(QPainter& p, const QRectF& r) {
  p.save();
  p.setPen(QPen(QColor(150, 110, 20), qMax(1.0, r.width() * 0.03)));
  p.setBrush(QColor(240, 195, 70));
  QPolygonF back;
  back << QPointF(r.left(), r.top() + r.height() * 0.12) << QPointF(r.left() + r.width() * 0.38, r.top() + r.height() * 0.12)
       << QPointF(r.left() + r.width() * 0.45, r.top()) << QPointF(r.right(), r.top())
       << r.bottomRight() << r.bottomLeft();
  p.drawPolygon(back);
  p.setBrush(QColor(255, 220, 110));
  // The front covers the lower 72% of the back, leaving only the tab and the upper edge in view.
  p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.28, r.width(), r.height() * 0.72));
  p.restore();
}

void drawProhibition(QPainter& p, QPointF centre, double radius, double width) {
  p.save();
  p.setPen(QPen(QColor(220, 20, 20), width, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, radius, radius);
  // 0.7071 is the cosine of 45 degrees, so the slash ends on the middle of the ring's stroke: 35.4
  // each way for a radius of 50.
  const double d = radius * 0.7071;
  p.drawLine(centre + QPointF(-d, -d), centre + QPointF(d, d));
  p.restore();
}

}  // namespace picsb
