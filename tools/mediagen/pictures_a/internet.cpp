// The pictures of the internet chapter and of the main menu.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "draw.h"
#include "people.h"
#include "pictures.h"

namespace picsa {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

using mediagen::people::Hair;
using mediagen::people::Look;
using mediagen::people::Mood;

const QString kMouse = u("\U0001F5B1");

void drawSun(QPainter& p, QPointF c, double r) {
  p.save();
  p.setPen(QPen(QColor(255, 200, 40), r * 0.18, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 1.25, c + QPointF(std::cos(a), std::sin(a)) * r * 1.6);
  }
  QRadialGradient g(c, r);
  g.setColorAt(0, QColor(255, 250, 160));
  g.setColorAt(1, QColor(255, 200, 30));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, r, r);
  p.restore();
}

// A small web page tumbling in the water.
void drawFloatingPage(QPainter& p, QPointF centre, double width, double angle, QColor banner, const QString& title) {
  p.save();
  p.translate(centre);
  p.rotate(angle);
  const QRectF r(-width / 2, -width * 0.38, width, width * 0.76);
  p.setPen(QPen(QColor(40, 60, 90), 1.2));
  p.setBrush(Qt::white);
  p.drawRect(r.adjusted(-2, -2, 2, 2));
  drawWebPage(p, r, banner, title);
  p.restore();
}

// The mouse's cable from the mouse to the surfer's hand, like a tow line.
void drawCable(QPainter& p, QPointF from, QPointF c1, QPointF c2, QPointF to) {
  p.save();
  QPainterPath cable;
  cable.moveTo(from);
  cable.cubicTo(c1, c2, to);
  p.setPen(QPen(QColor(50, 50, 60), 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(cable);
  p.setPen(QPen(QColor(150, 150, 165), 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(cable);
  p.restore();
}

// A child standing on a surfboard, knees bent, arms out; box is about 100 x 120.
void drawSurferKid(QPainter& p, const QRectF& box, QColor shirt, QColor shorts) {
  p.save();
  p.translate(box.topLeft());
  p.scale(box.width() / 100, box.height() / 120);
  const QColor skin(245, 190, 140);
  // The board, tipped up at the nose.
  p.save();
  p.translate(52, 106);
  p.rotate(-14);
  p.setPen(QPen(QColor(150, 90, 0), 1.5));
  p.setBrush(QColor(255, 210, 40));
  p.drawEllipse(QRectF(-48, -7, 96, 14));
  p.setPen(QPen(QColor(220, 50, 40), 3));
  p.drawLine(QPointF(-38, 0), QPointF(40, 0));
  p.restore();
  const auto limb = [&p](QColor c, double width, std::initializer_list<QPointF> points) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF(points));
  };
  limb(skin, 7, {QPointF(62, 83), QPointF(70, 100)});   // front shin
  limb(skin, 7, {QPointF(36, 86), QPointF(32, 104)});   // back shin
  limb(shorts, 11, {QPointF(48, 68), QPointF(62, 83)});  // thighs in shorts
  limb(shorts, 11, {QPointF(46, 68), QPointF(36, 86)});
  limb(skin, 6, {QPointF(40, 42), QPointF(22, 44), QPointF(8, 54)});   // arms out for balance
  limb(skin, 6, {QPointF(54, 40), QPointF(72, 34), QPointF(88, 26)});
  limb(shirt, 18, {QPointF(47, 66), QPointF(47, 44)});  // body
  limb(shirt, 8, {QPointF(40, 42), QPointF(30, 43)});   // sleeves
  limb(shirt, 8, {QPointF(54, 40), QPointF(63, 37)});
  p.restore();
  const Look surfer{QColor(255, 221, 188), QColor(150, 90, 40), shirt, shorts, Hair::Short, false, true};
  mediagen::people::head(p, surfer, QPointF(box.left() + box.width() * 0.47, box.top() + box.height() * 0.16),
                         box.width() * 0.16, Mood::Laughing);
}

QImage surfing() {  // a child surfing the internet on a wave of web pages
  QImage image = canvas(270, 300, Qt::white);
  QPainter p(&image);
  smooth(p);
  verticalGradient(p, QRectF(0, 0, 270, 300), QColor(130, 200, 255), QColor(225, 245, 255));
  drawSun(p, QPointF(225, 45), 20);
  drawWave(p, QRectF(0, 120, 270, 180));
  drawFloatingPage(p, QPointF(70, 250), 62, -12, QColor(220, 60, 60), "www");
  drawFloatingPage(p, QPointF(160, 265), 58, 9, QColor(40, 150, 60), "www");
  drawFloatingPage(p, QPointF(230, 215), 50, -6, QColor(150, 60, 200), "www");
  drawFloatingPage(p, QPointF(125, 185), 44, 14, QColor(240, 150, 20), "www");
  drawSurferKid(p, QRectF(40, 76, 120, 144), QColor(40, 170, 70), QColor(230, 60, 50));
  drawCable(p, QPointF(58, 40), QPointF(30, 80), QPointF(20, 120), QPointF(49, 140));
  drawEmoji(p, QRectF(30, 6, 52, 44), kMouse);
  return image;
}

QImage worldWideWeb() {  // a globe with linked computers around it
  // Shown in a 1.72 : 1 box on the start and closing screens and in a 2.42 : 1
  // box in the lesson: drawn at the shape halfway between them (about 2 : 1),
  // so both stretch it alike, with a small globe so that its roundness suffers least.
  constexpr int w = 736, h = 360;
  QImage image = canvas(w, h, Qt::white);
  QPainter p(&image);
  smooth(p);
  QRadialGradient sky(QPointF(w / 2.0, h / 2.0), w * 0.6);
  sky.setColorAt(0, QColor(235, 248, 255));
  sky.setColorAt(1, QColor(150, 200, 245));
  p.fillRect(image.rect(), sky);
  const QPointF c(w / 2.0, 190);
  const double radius = 92;
  const QPointF spots[] = {{96, 70}, {640, 70}, {70, 190}, {666, 190}, {130, 312}, {606, 312}, {252, 318}, {484, 318}};
  // Links first, so the computers and the globe lie over them; the links between
  // neighbours make it a web.
  p.setPen(QPen(QColor(240, 140, 20), 4, Qt::SolidLine, Qt::RoundCap));
  for (QPointF s : spots) p.drawLine(s, c);
  p.setPen(QPen(QColor(240, 140, 20, 160), 2.5, Qt::DashLine, Qt::RoundCap));
  const int ring[] = {0, 2, 4, 6, 7, 5, 3, 1, 0};
  for (int i = 0; i + 1 < 9; ++i) p.drawLine(spots[ring[i]], spots[ring[i + 1]]);
  drawGlobe(p, c, radius);
  // Data travelling along the links.
  p.setPen(QPen(QColor(140, 60, 0), 1));
  p.setBrush(QColor(255, 220, 60));
  for (QPointF s : spots) {
    const QPointF dot = s + (c - s) * 0.45;
    p.drawEllipse(dot, 6, 6);
  }
  const QColor screens[] = {QColor(60, 140, 230), QColor(80, 190, 90), QColor(230, 120, 40), QColor(170, 80, 210),
                            QColor(40, 170, 190), QColor(220, 70, 90), QColor(90, 110, 220), QColor(240, 180, 30)};
  int i = 0;
  for (QPointF s : spots) {
    const QRectF box(s.x() - 46, s.y() - 40, 92, 80);
    const QRectF screen = drawComputer(p, box, screens[i++], false);
    drawWebPage(p, screen.adjusted(2, 2, -2, -2), screens[i - 1].darker(130), "");
  }
  // "www" over the top of the globe.
  QFont f = sans(44, true);
  p.setFont(f);
  p.setPen(QColor(10, 40, 110));
  p.drawText(QRectF(c.x() - 120, 10, 240, 70), Qt::AlignCenter, "www");
  return image;
}

QImage surferWithComputer() {
  constexpr int w = 478, h = 328;
  QImage image = canvas(w, h, Qt::white);
  QPainter p(&image);
  smooth(p);
  verticalGradient(p, QRectF(0, 0, w, h), QColor(255, 246, 220), QColor(255, 226, 170));
  // The sea rolls out from behind the computer, whose screen shows it too.
  drawWave(p, QRectF(120, 96, w - 120, 180));
  drawDesk(p, QRectF(0, 272, w, 56));
  const QRectF screen = drawComputer(p, QRectF(6, 80, 210, 236), QColor(150, 210, 255), true);
  p.save();
  p.setClipRect(screen);
  drawWave(p, QRectF(screen.left() - 20, screen.top() + screen.height() * 0.3, screen.width() + 20,
                     screen.height() * 0.8));
  p.restore();
  drawFloatingPage(p, QPointF(436, 236), 54, 10, QColor(220, 60, 60), "www");
  drawFloatingPage(p, QPointF(296, 250), 48, -8, QColor(40, 150, 60), "www");
  drawSurferKid(p, QRectF(236, 36, 120, 144), QColor(250, 150, 30), QColor(40, 90, 200));
  drawSun(p, QPointF(440, 38), 18);
  return image;
}

QImage childrenAtComputer() {
  constexpr int w = 458, h = 314;
  QImage image = canvas(w, h, Qt::white);
  QPainter p(&image);
  smooth(p);
  verticalGradient(p, QRectF(0, 0, w, h), QColor(255, 250, 230), QColor(250, 230, 190));
  // A window on the wall.
  p.setPen(QPen(QColor(150, 110, 70), 5));
  p.setBrush(QColor(170, 215, 255));
  p.drawRect(QRectF(30, 24, 110, 84));
  p.drawLine(QPointF(85, 24), QPointF(85, 108));
  p.drawLine(QPointF(30, 66), QPointF(140, 66));
  // Children behind the desk, one each side of the computer.
  const Look girl{QColor(255, 221, 188), QColor(60, 40, 30), QColor(230, 70, 120), QColor(60, 80, 160),
                  Hair::Ponytail, false, true};
  const Look boy{QColor(190, 140, 100), QColor(30, 25, 20), QColor(50, 120, 220), QColor(60, 60, 80), Hair::Short,
                 false, true};
  drawTorso(p, QPointF(92, 178), 110, 80, girl.shirt);
  mediagen::people::head(p, girl, QPointF(92, 140), 40, Mood::Happy);
  drawTorso(p, QPointF(370, 178), 110, 80, boy.shirt);
  mediagen::people::head(p, boy, QPointF(370, 140), 40, Mood::Laughing);
  drawDesk(p, QRectF(0, 240, w, 74));
  const QRectF screen = drawMonitor(p, QRectF(150, 70, 160, 172), QColor(255, 255, 255));
  drawWebPage(p, screen, QColor(40, 120, 220), "Klaverdak");
  drawEmoji(p, QRectF(300, 236, 36, 30), kMouse);
  return image;
}

QImage siteOnScreen() {
  constexpr int w = 316, h = 228;
  QImage image = canvas(w, h, Qt::white);
  QPainter p(&image);
  smooth(p);
  const QRectF screen = drawMonitor(p, QRectF(8, 4, w - 16, h - 8), Qt::white);
  // A browser window filling the screen: title, address line and the page.
  p.fillRect(QRectF(screen.left(), screen.top(), screen.width(), 12), QColor(8, 36, 107));
  p.fillRect(QRectF(screen.left(), screen.top() + 12, screen.width(), 12), QColor(236, 233, 216));
  p.fillRect(QRectF(screen.left() + 30, screen.top() + 14, screen.width() - 40, 8), Qt::white);
  p.setFont(sans(7, false));
  p.setPen(Qt::black);
  p.drawText(QRectF(screen.left() + 33, screen.top() + 13, 150, 10), Qt::AlignVCenter, "http://www.");
  drawWebPage(p, screen.adjusted(0, 24, 0, 0), QColor(230, 100, 30), "Welkom !");
  return image;
}

QImage parentAndChild() {
  constexpr int w = 318, h = 248;
  QImage image = canvas(w, h, Qt::white);
  QPainter p(&image);
  smooth(p);
  verticalGradient(p, QRectF(0, 0, w, h), QColor(235, 245, 225), QColor(205, 225, 190));
  // A picture frame on the wall.
  p.setPen(QPen(QColor(130, 90, 50), 4));
  p.setBrush(QColor(250, 240, 200));
  p.drawRect(QRectF(22, 18, 60, 46));
  drawSun(p, QPointF(52, 41), 8);
  // Mother and child side by side, looking at the screen.
  const Look mother{QColor(240, 205, 170), QColor(110, 60, 30), QColor(150, 60, 160), QColor(60, 60, 90), Hair::Bun,
                    false, false};
  const Look child{QColor(255, 221, 188), QColor(200, 150, 70), QColor(250, 170, 30), QColor(60, 90, 170),
                   Hair::Short, false, true};
  drawTorso(p, QPointF(92, 152), 120, 90, mother.shirt);
  mediagen::people::head(p, mother, QPointF(92, 112), 40, Mood::Happy);
  drawTorso(p, QPointF(168, 182), 80, 60, child.shirt);
  mediagen::people::head(p, child, QPointF(168, 152), 30, Mood::Surprised);
  drawDesk(p, QRectF(0, 200, w, 48));
  const QRectF screen = drawMonitor(p, QRectF(196, 84, 112, 122), Qt::white);
  drawWebPage(p, screen, QColor(40, 150, 80), "Leuk !");
  return image;
}

}  // namespace

std::vector<RasterPicture> internetPictures() {
  return {
      {"surfen.gif", surfing},
      {"internet2.gif", worldWideWeb},
      {"surfen2.gif", surferWithComputer},
      {"internet7.gif", childrenAtComputer},
      {"internet.gif", siteOnScreen},
      {"internet3.jpg", parentAndChild},
  };
}

}  // namespace picsa
