// What downloads may bring: viruses, and the shocking pictures of the wall of
// examples. Everything shocking is only suggested: cartoons, silhouettes,
// censor bars and warning signs, never the thing itself.
#include <QPainterPath>
#include <QRandomGenerator>

#include "paint.h"
#include "people.h"
#include "pictures.h"

namespace picsb {
namespace {

QString emoji(const char* utf8) { return QString::fromUtf8(utf8); }

QImage virusMonster() {
  QImage image = canvas(px(5160), px(6345), Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = image.width();
  verticalGradient(p, image.rect(), QColor(40, 20, 60), QColor(120, 40, 60));
  // One big virus swoops on the computer, its friends swarming.
  drawVirus(p, QPointF(w / 2.0, 126), 84, QColor(90, 200, 60));
  drawVirus(p, QPointF(40, 40), 24, QColor(240, 140, 30));
  drawVirus(p, QPointF(w - 40, 50), 28, QColor(170, 80, 220));
  drawVirus(p, QPointF(36, 200), 22, QColor(60, 170, 220));
  drawVirus(p, QPointF(w - 36, 206), 24, QColor(230, 60, 90));
  drawOutlinedText(p, QRectF(0, 238, w, 42), "VIRUS-ALARM !", 32, QColor(255, 220, 40), QColor(120, 0, 0), 5);
  const QRectF screen = drawMonitor(p, QRectF(50, 290, 244, 128), QColor(0, 0, 0));
  // Covers the monitor's black with a blue error screen; the text has to follow it.
  verticalGradient(p, screen, QColor(30, 30, 160), QColor(10, 10, 90));
  drawText(p, screen.adjusted(6, 4, -6, -4), "FOUT !\nBestanden worden gewist...", 16, Qt::white);
  return image;
}

QImage sickComputer() {
  QImage image = canvas(px(4215), px(2655), QColor(255, 244, 230));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = image.width();
  // Half the monitor's width of 160 is taken off the middle of the picture, which centres it.
  const QRectF screen = drawMonitor(p, QRectF(w / 2.0 - 80, 14, 160, 150), QColor(190, 230, 190));
  // The sick computer's own face on its screen, with a thermometer in its mouth.
  const QPointF face = screen.center() + QPointF(0, -6);
  mediagen::people::face(p, face, 46, mediagen::people::Mood::Worried, 3);
  p.setPen(QPen(mediagen::people::kOutline, 2));
  p.setBrush(Qt::white);
  p.save();
  // The origin moves to the mouth, so the thermometer can be drawn as a level tube from 0 to 40
  // with its red end at 38. The turn of -20 degrees then lifts the far end.
  p.translate(face + QPointF(8, 26));
  p.rotate(-20);
  p.drawRoundedRect(QRectF(0, -4, 40, 8), 4, 4);
  p.setBrush(QColor(220, 30, 30));
  p.drawEllipse(QPointF(38, 0), 5, 5);
  p.restore();
  drawVirus(p, QPointF(42, 50), 26, QColor(90, 200, 60));
  drawVirus(p, QPointF(48, 134), 20, QColor(240, 140, 30), false);
  drawVirus(p, QPointF(w - 44, 48), 24, QColor(170, 80, 220));
  drawVirus(p, QPointF(w - 40, 132), 22, QColor(230, 60, 90), false);
  return image;
}

// A censored picture: a coarse mosaic with nothing to see, a black bar and
// an "18+" sign.
void censoredPhoto(QPainter& p, const QRectF& r, quint32 seed) {
  // A fixed seed gives the same series of numbers each time, so the mosaic does not change from
  // one run to the next. The callers pass different seeds to get different patterns.
  QRandomGenerator random(seed);
  // Square cells, a ninth of the longer side. For a picture of 240 by 200 a cell is about 26.7,
  // which makes 7.5 rows; the intersection below cuts the last row to fit.
  const double cell = qMax(r.width(), r.height()) / 9;
  for (double y = r.top(); y < r.bottom(); y += cell) {
    for (double x = r.left(); x < r.right(); x += cell) {
      const int shade = 150 + random.bounded(60);
      // The upper bounds are exclusive: hue 200 to 239, saturation 40 to 79 and brightness 150 to
      // 209, which keeps the cells to soft blues that differ only a little.
      const QColor tint = QColor::fromHsv(200 + random.bounded(40), 40 + random.bounded(40), shade);
      p.fillRect(QRectF(x, y, cell, cell).intersected(r), tint);
    }
  }
  // A fifth of the height, centred: 40 for a picture 200 high, with lettering of 24.8.
  const double barH = r.height() * 0.2;
  const QRectF bar(r.left(), r.center().y() - barH / 2, r.width(), barH);
  p.fillRect(bar, Qt::black);
  drawText(p, bar.adjusted(4, 2, -4, -2), "CENSUUR", barH * 0.62, Qt::white);
  // The age sign in the top corner.
  const double radius = qMin(r.width(), r.height()) * 0.2;
  // The sign stays 6 pixels from the edges. Half the pen width lies outside the circle: at a
  // radius of 40 that is 4.4, which still fits in this margin.
  const QPointF centre(r.right() - radius - 6, r.top() + radius + 6);
  p.save();
  p.setPen(QPen(QColor(200, 0, 0), radius * 0.22));
  p.setBrush(Qt::white);
  p.drawEllipse(centre, radius, radius);
  p.restore();
  drawText(p, QRectF(centre.x() - radius, centre.y() - radius, radius * 2, radius * 2), "18+", radius * 0.9,
           Qt::black);
}

QImage censoredTall() {
  QImage image = canvas(px(1935), px(2895), Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  censoredPhoto(p, image.rect(), 11);
  return image;
}

QImage censoredWebcamPhoto() {
  QImage image = canvas(px(4275), px(3855), QColor(60, 60, 70));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A photo print lying on the table, taken by a webcam.
  p.save();
  // With the origin in the middle of the print, the turn leaves the print in place and only tilts
  // it.
  p.translate(image.width() / 2.0, image.height() / 2.0 + 6);
  p.rotate(-4);
  const QRectF print(-120, -100, 240, 200);
  // The white border is 8 wide, but 26 at the bottom to hold the caption, which ends 24 below the
  // photo.
  p.fillRect(print.adjusted(-8, -8, 8, 26), Qt::white);
  censoredPhoto(p, print, 27);
  drawText(p, QRectF(print.left(), print.bottom() + 2, print.width(), 22), "webcam-foto", 14, QColor(60, 60, 60),
           Qt::AlignCenter, false);
  // Ends the tilt, so the warning sign stands upright and its position counts from the corner of
  // the picture again.
  p.restore();
  drawWarningTriangle(p, QRectF(6, image.height() - 62, 64, 56));
  return image;
}

QImage toyCarCrash() {
  QImage image = canvas(px(2895), px(2895), QColor(230, 240, 250));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = image.width();
  p.fillRect(QRectF(0, 120, w, image.height() - 120), QColor(110, 110, 115));
  p.setPen(QPen(Qt::white, 3, Qt::DashLine));
  p.drawLine(QPointF(0, 166), QPointF(w, 166));
  // The cars run 6 pixels past the left edge and 4 past the right, as if driving into view.
  drawEmoji(p, QRectF(-6, 94, 104, 80), emoji("🚗"), true);
  drawEmoji(p, QRectF(w - 100, 94, 104, 80), emoji("🚙"));
  // Comes after the cars, so the burst hides the place where they meet. Its word is centred on the
  // same point: 92 + 12 = 104.
  drawStarBurst(p, QPointF(w / 2.0, 104), 38, 22, 12, QColor(255, 220, 40), QColor(220, 60, 0));
  drawText(p, QRectF(w / 2.0 - 30, 92, 60, 24), "BOTS", 15, QColor(200, 0, 0));
  drawWarningTriangle(p, QRectF(w / 2.0 - 34, 6, 68, 60));
  return image;
}

QImage cartoonFist() {
  QImage image = canvas(px(1815), px(2895), QColor(255, 245, 220));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = image.width();
  drawStarBurst(p, QPointF(w / 2.0, 52), 56, 34, 12, QColor(255, 220, 40), QColor(220, 60, 0));
  drawText(p, QRectF(w / 2.0 - 36, 38, 72, 28), "POW !", 20, QColor(200, 0, 0));
  drawEmoji(p, QRectF(8, 104, w - 16, 84), emoji("👊"));
  return image;
}

QImage sadDog() {
  QImage image = canvas(px(2655), px(2895), QColor(225, 235, 215));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = image.width();
  const int h = image.height();
  // A sad cartoon dog: droopy ears, raised inner brows, a frown and a tear.
  const QPointF c(84, 118);
  p.setPen(QPen(QColor(70, 40, 15), 2));
  p.setBrush(QColor(120, 75, 35));
  // The ears come before the head, which covers their inner edges. Each hangs from its own pivot,
  // and the sign of side swings the two outwards in opposite directions.
  for (int side : {-1, 1}) {
    p.save();
    p.translate(c + QPointF(side * 46, -10));
    p.rotate(side * -18);
    p.drawEllipse(QPointF(0, 18), 16, 36);
    p.restore();
  }
  p.setBrush(QColor(205, 150, 90));
  p.drawEllipse(c, 50, 48);
  p.setBrush(QColor(245, 215, 170));
  p.drawEllipse(c + QPointF(0, 22), 28, 20);
  p.setBrush(QColor(30, 20, 15));
  p.drawEllipse(c + QPointF(0, 10), 10, 7);
  for (int side : {-1, 1}) {
    const QPointF eye = c + QPointF(side * 20, -10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 20, 15));
    p.drawEllipse(eye, 6, 8);
    p.setBrush(Qt::white);
    p.drawEllipse(eye + QPointF(-2, -3), 2, 2);
    p.setPen(QPen(QColor(70, 40, 15), 3.5, Qt::SolidLine, Qt::RoundCap));
    // The inner end is 7 pixels higher than the outer one. For side = 1 the brow runs from (10,
    // -10) to (-6, -17) seen from the eye.
    p.drawLine(eye + QPointF(side * 10, -10), eye + QPointF(-side * 6, -17));
  }
  p.setPen(QPen(QColor(30, 20, 15), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // From 30 degrees over 120, in sixteenths of a degree, gives the top of the ellipse with both
  // ends hanging down: a frown.
  p.drawArc(QRectF(c.x() - 12, c.y() + 26, 24, 14), 30 * 16, 120 * 16);
  // A tear under its eye.
  QPainterPath tear;
  // This point is 10 below the centre of the left eye, whose half height is 8, so the tear starts
  // just under it. The second curve returns here and closes the drop.
  const QPointF eye = c + QPointF(-22, 0);
  tear.moveTo(eye);
  tear.cubicTo(eye + QPointF(-8, 13), eye + QPointF(-6, 20), eye + QPointF(0, 20));
  tear.cubicTo(eye + QPointF(6, 20), eye + QPointF(8, 13), eye);
  p.setPen(QPen(QColor(20, 80, 180), 1.5));
  p.setBrush(QColor(120, 190, 255));
  p.drawPath(tear);
  // The wire fence in front.
  p.setPen(QPen(QColor(90, 90, 95), 2));
  // Each wire climbs or falls as far as it runs sideways, so starting at -h lets slanted wires
  // fill the left side too. The two directions cross into diamonds.
  for (double x = -h; x < w; x += 30) {
    p.drawLine(QPointF(x, h), QPointF(x + h, 0));
    p.drawLine(QPointF(x, 0), QPointF(x + h, h));
  }
  p.setPen(QPen(QColor(110, 80, 50), 2));
  p.setBrush(QColor(150, 110, 70));
  // The posts cover the wires at both sides.
  p.drawRect(QRectF(4, 0, 10, h));
  p.drawRect(QRectF(w - 14, 0, 10, h));
  drawEmoji(p, QRectF(w - 64, 6, 52, 46), emoji("❤️"));
  return image;
}

QImage noWar() {
  QImage image = canvas(px(1935), px(2895), QColor(235, 235, 225));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = image.width();
  const int h = image.height();
  drawEmoji(p, QRectF(w / 2.0 - 40, 8, 80, 80), emoji("☮️"));
  // A tank in silhouette.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(45, 50, 40));
  // The tank is measured upwards from this line, and its parts overlap so that they merge into one
  // shape. The barrel starts at x 84, for example, while the turret ends at 86.
  const double base = h - 30;
  p.drawRoundedRect(QRectF(8, base - 22, w - 16, 26), 12, 12);
  p.drawRect(QRectF(20, base - 40, w - 40, 20));
  p.drawRoundedRect(QRectF(38, base - 62, 48, 26), 8, 8);
  p.drawRect(QRectF(84, base - 54, 40, 7));
  p.setBrush(QColor(100, 105, 95));
  // Five wheels spread evenly from x = 22 to w - 22. Dividing by 4.0 keeps the fractions, so the
  // spacing stays equal.
  for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(22 + i * (w - 44) / 4.0, base - 9), 7, 7);
  // Crossed out.
  p.setPen(QPen(QColor(220, 20, 20), 9, Qt::SolidLine, Qt::RoundCap));
  // The cross is painted last, over the tank, and the peace sign above it stays free.
  p.drawLine(QPointF(10, base - 80), QPointF(w - 10, base + 14));
  p.drawLine(QPointF(w - 10, base - 80), QPointF(10, base + 14));
  return image;
}

QImage scaredFace() {
  QImage image = canvas(px(3375), px(2655), Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = image.width();
  const int h = image.height();
  // Beyond this radius the gradient keeps its outer colour, so the corners stay orange.
  QRadialGradient glow(w / 2.0, h / 2.0, w * 0.6);
  glow.setColorAt(0, QColor(255, 250, 200));
  glow.setColorAt(1, QColor(250, 170, 60));
  p.fillRect(image.rect(), glow);
  // Shock lines around the face.
  p.setPen(QPen(QColor(120, 40, 0), 3, Qt::SolidLine, Qt::RoundCap));
  // Twelve lines, 30 degrees apart, run from 78 to 96 pixels from the middle, around a head drawn
  // at size 58.
  for (int i = 0; i < 12; ++i) {
    const double a = 2 * M_PI * i / 12;
    const QPointF dir(std::cos(a), std::sin(a));
    p.drawLine(QPointF(w / 2.0, h / 2.0) + dir * 78, QPointF(w / 2.0, h / 2.0) + dir * 96);
  }
  // A fright, not a horror: a cartoon face screaming, hands on its cheeks.
  const mediagen::people::Look scared{QColor(255, 221, 188), QColor(70, 50, 40), QColor(120, 120, 200),
                                      QColor(60, 60, 90), mediagen::people::Hair::Curly, false, true};
  const QPointF face(w / 2.0, h / 2.0 + 2);
  mediagen::people::head(p, scared, face, 58, mediagen::people::Mood::Screaming);
  p.setPen(QPen(mediagen::people::kOutline, 4));
  // Hands take the skin colour of the same Look as the head, so the two cannot drift apart. They
  // are painted after it to lie on the cheeks.
  p.setBrush(scared.skin);
  for (int side : {-1, 1}) p.drawEllipse(face + QPointF(side * 60, 30), 16, 22);
  drawText(p, QRectF(4, 4, 40, 50), "!", 44, QColor(200, 0, 0));
  drawText(p, QRectF(w - 44, 4, 40, 50), "!", 44, QColor(200, 0, 0));
  return image;
}

}  // namespace

// The order of calling does not matter for these functions, since each one paints on a canvas of
// its own.
std::vector<RasterPicture> dangerPictures() {
  return {
      {"virus3.gif", virusMonster},    {"virus4.gif", sickComputer},        {"naakt1.jpg", censoredTall},
      {"naakt4.jpg", censoredWebcamPhoto}, {"carcrash.jpg", toyCarCrash},   {"geweld.jpg", cartoonFist},
      {"dierenleed.jpg", sadDog},      {"oorlog.jpg", noWar},               {"schrik.jpg", scaredFace},
  };
}

}  // namespace picsb
