/*
 * Holds the script of the film and the code that paints each of its scenes. `filmScenes` pairs the
 * spoken lines with a scene function, which gets a painter and a `Moment` and paints one complete
 * picture for that moment. The functions keep nothing from one frame to the next: all movement is
 * computed from the seconds and the line starts, so frames can be drawn in any order. Shared
 * helpers for text, backgrounds, the crook and computers with faces sit below the scenes' own
 * drawing. Later drawing covers earlier drawing, so the order of calls in a scene decides what
 * stands in front.
 */
#include "filmscenes.h"

#include "cartoon.h"
#include "people.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace clips {

namespace {

namespace art = cartoon;
constexpr qreal kPi = std::numbers::pi;
constexpr qreal kTwoPi = 2 * kPi;

qreal smoothstep(qreal x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

// 0 until `start`, then rising smoothly to 1 over `span` seconds.
qreal ease(qreal seconds, qreal start, qreal span) { return smoothstep((seconds - start) / span); }

QPointF lerp(QPointF a, QPointF b, qreal k) { return a + (b - a) * k; }

// Zero degrees lies at three o'clock, and because y grows downwards the angle runs clockwise on
// screen: -90 is the top, 45 the lower right.
QPointF onCircle(QPointF centre, qreal radius, qreal degrees) {
  const qreal a = degrees * kPi / 180;
  return centre + QPointF(std::cos(a) * radius, std::sin(a) * radius);
}

// --- text ------------------------------------------------------------------

void text(QPainter& p, const QRectF& box, const QString& words, int pixelSize, const QColor& colour,
          int flags = Qt::AlignCenter, bool bold = true) {
  // Font and pen stay changed on the painter afterwards, so a caller that goes on drawing shapes
  // has to set its pen again.
  p.setFont(filmFont(pixelSize, bold));
  p.setPen(colour);
  p.drawText(box, flags | Qt::TextWordWrap, words);
}

// Big letters with a dark outline, for titles drawn into the picture.
void outlinedText(QPainter& p, QPointF centre, const QString& words, int pixelSize, const QColor& fill) {
  const QFont font = filmFont(pixelSize);
  QPainterPath path;
  path.addText(0, 0, font, words);
  const QRectF bounds = path.boundingRect();
  // Centres on the painted shape of the letters and not on the font's line height, so a word sits
  // in the middle whether or not it has tall or hanging letters.
  path.translate(centre - bounds.center());
  p.setPen(art::outlinePen(pixelSize * 0.14, QColor(30, 30, 60)));
  p.setBrush(fill);
  p.drawPath(path);
  // A pen draws half its width inside the edge. Filling once more without a pen covers that inner
  // half, so the letters keep their full thickness and only the outer half remains as outline.
  p.setPen(Qt::NoPen);
  p.drawPath(path);
}

// A speech bubble with its tail pointing at `speaker`.
void bubble(QPainter& p, const QRectF& box, QPointF speaker, const QString& words, int pixelSize) {
  QPainterPath shape;
  shape.addRoundedRect(box, box.height() * 0.4, box.height() * 0.4);
  QPolygonF tail;
  // The tail's foot stays 12 units away from the rounded ends, which needs a box at least 24 wide.
  // It starts 2 units inside the box so the two shapes overlap. With box (190, 10, 110, 36) and a
  // speaker at (312, 56), the foot lands on (288, 44).
  const QPointF base(std::clamp(speaker.x(), box.left() + 12, box.right() - 12),
                     speaker.y() > box.bottom() ? box.bottom() - 2 : box.top() + 2);
  tail << base - QPointF(7, 0) << speaker << base + QPointF(7, 0);
  QPainterPath tailPath;
  tailPath.addPolygon(tail);
  // Joined into one shape, so the outline runs round box and tail without a line between them.
  shape = shape.united(tailPath);
  p.setPen(art::outlinePen(2));
  p.setBrush(Qt::white);
  p.drawPath(shape);
  text(p, box, words, pixelSize, QColor(30, 30, 60));
}

// The word "Tip" and the tip's number in a round badge.
void tipBadge(QPainter& p, int number) {
  outlinedText(p, QPointF(42, 37), QStringLiteral("Tip"), 30, QColor(255, 200, 60));
  const QRectF badge(78, 10, 54, 54);
  p.setPen(art::outlinePen(2.5));
  p.setBrush(art::softFill(badge, QColor(255, 150, 30)));
  p.drawEllipse(badge);
  text(p, badge, QString::number(number), 34, Qt::white);
}

// --- backgrounds -------------------------------------------------------------

// A bedroom wall with a window and a desk along the bottom.
void room(QPainter& p) {
  QLinearGradient wall(0, 0, 0, kStage.height());
  wall.setColorAt(0, QColor(255, 236, 200));
  wall.setColorAt(1, QColor(245, 210, 160));
  p.fillRect(kStage, wall);
  // Window with sky and a cloud.
  const QRectF window(28, 22, 96, 78);
  p.setPen(art::outlinePen(3, QColor(140, 100, 60)));
  QLinearGradient sky(window.topLeft(), window.bottomLeft());
  sky.setColorAt(0, QColor(120, 190, 255));
  sky.setColorAt(1, QColor(200, 235, 255));
  p.setBrush(sky);
  p.drawRect(window);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(60, 50), 14, 8);
  p.drawEllipse(QPointF(74, 46), 12, 9);
  p.drawEllipse(QPointF(86, 51), 11, 7);
  p.setPen(art::outlinePen(3, QColor(140, 100, 60)));
  p.drawLine(QPointF(window.center().x(), window.top()), QPointF(window.center().x(), window.bottom()));
  p.drawLine(QPointF(window.left(), window.center().y()), QPointF(window.right(), window.center().y()));
  // Desk.
  const QRectF desk(0, 178, kStage.width(), kStage.height() - 178);
  p.setPen(art::outlinePen(2, QColor(110, 70, 35)));
  p.setBrush(art::softFill(desk, QColor(190, 130, 70)));
  // Widened by 2 units to the left, right and bottom, which pushes those outlines past the stage;
  // only the front edge of the desk is seen.
  p.drawRect(desk.adjusted(-2, 0, 2, 2));
}

// The inside of the network: dark blue with a faint grid; `alarm` turns it red.
void network(QPainter& p, qreal alarm = 0) {
  QLinearGradient g(0, 0, 0, kStage.height());
  // An `alarm` from 0 to 1 keeps every channel within the 0..1 that `fromRgbF` accepts. At 0.5 the
  // top has red 0.21 and blue 0.225, a dim purple.
  const QColor top = QColor::fromRgbF(0.06 + 0.3 * alarm, 0.1, 0.3 - 0.15 * alarm);
  const QColor bottom = QColor::fromRgbF(0.12 + 0.35 * alarm, 0.2, 0.5 - 0.3 * alarm);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(kStage, g);
  p.setPen(QPen(QColor(255, 255, 255, 22), 1));
  for (int x = 0; x <= kStage.width(); x += 25) p.drawLine(QPointF(x, 0), QPointF(x, kStage.height()));
  for (int y = 0; y <= kStage.height(); y += 25) p.drawLine(QPointF(0, y), QPointF(kStage.width(), y));
}

// A fresh, light background for the tips.
void sunny(QPainter& p, const QColor& tint = QColor(215, 245, 215)) {
  QLinearGradient g(0, 0, 0, kStage.height());
  g.setColorAt(0, tint.lighter(112));
  g.setColorAt(1, tint);
  p.fillRect(kStage, g);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 70));
  for (int i = 0; i < 6; ++i) p.drawEllipse(QPointF(40 + i * 70, 200 - (i % 2) * 150), 30, 30);
}

// --- characters ----------------------------------------------------------------

using mediagen::people::Hair;
using mediagen::people::kLotte;
using mediagen::people::Look;
using mediagen::people::Mood;
using mediagen::people::person;
using mediagen::people::Pose;

const Look kGrownUp{QColor(240, 205, 170), QColor(70, 50, 40), QColor(60, 160, 120), QColor(80, 80, 90), Hair::Bun,
                    true, false};

// The crook: a cartoon burglar with a cap, an eye mask and a striped shirt.
void crook(QPainter& p, QPointF feet, qreal height, qreal armUp, bool remote) {
  const qreal h = height, line = std::max(1.5, h * 0.012);
  const Look look{QColor(235, 200, 170), QColor(40, 40, 45), QColor(235, 235, 240), QColor(50, 50, 60),
                  Hair::Short, false, false};
  Pose pose;
  pose.mood = Mood::Sly;
  pose.rightArm = armUp;
  pose.leftArm = 20;
  person(p, look, feet, h, pose);
  // The measures from here on have to line up with the figure `person` has just drawn, since
  // stripes, mask and cap are laid over it. For a height of 150 the head's radius is 18 and its
  // centre lies 132 above the feet.
  const qreal headR = h * 0.12;
  const QPointF head(feet.x(), feet.y() - h + headR);
  // Stripes over the shirt.
  const qreal neckY = head.y() + headR * 0.95, hipY = feet.y() - h * 0.4;
  p.setPen(art::outlinePen(h * 0.025, QColor(40, 40, 50)));
  // Dividing by five while drawing four stripes leaves the neck and the hip free. At height 150
  // they are about 11 units apart.
  for (int i = 1; i <= 4; ++i) {
    const qreal y = neckY + (hipY - neckY) * i / 5.0 + h * 0.02;
    p.drawLine(QPointF(feet.x() - h * 0.115, y), QPointF(feet.x() + h * 0.115, y));
  }
  // Eye mask.
  QPainterPath mask;
  mask.addRoundedRect(QRectF(head.x() - headR * 0.85, head.y() - headR * 0.3, headR * 1.7, headR * 0.5), headR * 0.2,
                      headR * 0.2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(25, 25, 30));
  p.drawPath(mask);
  p.setBrush(Qt::white);
  for (int side : {-1, 1}) p.drawEllipse(head + QPointF(side * headR * 0.38, -headR * 0.05), headR * 0.12, headR * 0.07);
  // Flat cap.
  p.setPen(art::outlinePen(line));
  p.setBrush(QColor(60, 60, 70));
  // Qt takes angles in sixteenths of a degree, so 0 to 180 * 16 is the upper half of the ellipse,
  // closed by a straight edge. The peak below reaches further to the right than to the left, which
  // turns the cap that way.
  p.drawChord(QRectF(head.x() - headR * 1.05, head.y() - headR * 1.25, headR * 2.1, headR * 1.5), 0, 180 * 16);
  p.drawRoundedRect(QRectF(head.x() - headR * 0.2, head.y() - headR * 0.6, headR * 1.5, headR * 0.2), headR * 0.1,
                    headR * 0.1);
  if (remote) {
    // A remote control with an aerial in the raised hand.
    const qreal a = armUp * kPi / 180;
    const QPointF shoulder(feet.x() + h * 0.13 * 0.85, neckY + h * 0.05);
    // An arm at 0 degrees hangs straight down and 90 points to the right. At 150 degrees and
    // height 150 the hand is 22.5 to the right of the shoulder and 39 above it. `spamAndPasswords`
    // repeats this sum to find the hand, so both have to change together.
    const QPointF hand = shoulder + QPointF(std::sin(a), std::cos(a)) * h * 0.3;
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(hand.x() - h * 0.03, hand.y() - h * 0.1, h * 0.06, h * 0.1));
    p.drawLine(hand + QPointF(0, -h * 0.1), hand + QPointF(h * 0.03, -h * 0.2));
    p.setBrush(QColor(240, 60, 60));
    p.drawEllipse(hand + QPointF(h * 0.03, -h * 0.2), h * 0.015, h * 0.015);
  }
}

// --- computers with faces and screens ---------------------------------------------

enum class Screen { Plain, Game, Sick, Zombie, Happy };

// Sizes follow the shorter side of the glass, so a face keeps its shape on any screen. Nothing
// here clips; `faceComputer` sets the clip before calling.
void screenFace(QPainter& p, const QRectF& glass, Screen state, qreal time) {
  const QPointF c = glass.center();
  const qreal s = std::min(glass.width(), glass.height());
  const qreal line = std::max(1.0, s * 0.05);
  switch (state) {
    case Screen::Plain:
      // Leaves the glass as `art::computer` painted it.
      return;
    case Screen::Game: {
      // A little platform game: grass, a block and a bouncing ball.
      p.fillRect(glass, QColor(140, 210, 255));
      p.fillRect(QRectF(glass.left(), glass.bottom() - glass.height() * 0.25, glass.width(), glass.height() * 0.25),
                 QColor(90, 190, 70));
      p.setPen(art::outlinePen(line * 0.6));
      p.setBrush(QColor(240, 170, 60));
      p.drawRect(QRectF(glass.left() + glass.width() * 0.6, glass.bottom() - glass.height() * 0.5, glass.width() * 0.15,
                        glass.height() * 0.25));
      // The absolute value folds the sine into separate hops of two thirds of a second. The ball's
      // centre moves between 0.33 and 0.68 of the glass height, above the grass that ends at 0.25.
      const qreal bounce = std::abs(std::sin(time * kPi * 1.5));
      p.setBrush(QColor(240, 70, 90));
      p.drawEllipse(QPointF(glass.left() + glass.width() * 0.3, glass.bottom() - glass.height() * (0.33 + 0.35 * bounce)),
                    s * 0.09, s * 0.09);
      return;
    }
    case Screen::Sick:
      p.fillRect(glass, QColor(120, 200, 90));
      art::virus(p, c, s * 0.24, line * 0.6, time);
      return;
    case Screen::Zombie: {
      p.fillRect(glass, QColor(90, 150, 80));
      p.setPen(art::outlinePen(line, QColor(20, 50, 20)));
      p.setBrush(QColor(230, 255, 200));
      for (int side : {-1, 1}) {
        // Sleepy half-closed eyes under heavy lids.
        const QRectF eye(c.x() + side * s * 0.22 - s * 0.12, c.y() - s * 0.2, s * 0.24, s * 0.24);
        // Starting at nine o'clock and going half round anticlockwise gives the lower half of the
        // eye; the line that follows is the edge of the lid.
        p.drawChord(eye, 180 * 16, 180 * 16);
        p.drawLine(QPointF(eye.left(), eye.center().y()), QPointF(eye.right(), eye.center().y()));
      }
      p.setBrush(Qt::NoBrush);
      QPainterPath mouth;
      mouth.moveTo(c + QPointF(-s * 0.2, s * 0.25));
      // Five points from -0.2 to 0.2 of the size, alternately low and high, make a zigzag mouth.
      for (int i = 1; i <= 4; ++i) mouth.lineTo(c + QPointF(-s * 0.2 + i * s * 0.1, s * (i % 2 ? 0.2 : 0.25)));
      p.drawPath(mouth);
      return;
    }
    case Screen::Happy: {
      p.setPen(art::outlinePen(line * 1.2, Qt::white));
      p.setBrush(Qt::white);
      for (int side : {-1, 1}) p.drawEllipse(QPointF(c.x() + side * s * 0.22, c.y() - s * 0.1), s * 0.06, s * 0.09);
      p.setBrush(Qt::NoBrush);
      QPainterPath smile;
      smile.moveTo(c + QPointF(-s * 0.25, s * 0.12));
      // A quadratic curve goes only halfway towards its control point, so the smile is deepest at
      // 0.26 of the size and not at 0.4.
      smile.quadTo(c + QPointF(0, s * 0.4), c + QPointF(s * 0.25, s * 0.12));
      p.drawPath(smile);
      return;
    }
  }
}

void faceComputer(QPainter& p, const QRectF& box, Screen state, qreal time) {
  const qreal line = std::max(1.2, box.width() * 0.02);
  // The sick and zombie colours equal the fills in `screenFace`, so the glass has one colour up to
  // its edge.
  const QColor glass = state == Screen::Zombie ? QColor(90, 150, 80)
                       : state == Screen::Sick ? QColor(120, 200, 90)
                                               : QColor(70, 140, 230);
  art::computer(p, box, line, glass);
  p.save();
  // Keeps the ball, the virus and the thick lines off the frame of the monitor. `setClipRect`
  // replaces the clip that was active, and `restore` brings that one back.
  p.setClipRect(art::computerScreen(box));
  screenFace(p, art::computerScreen(box), state, time);
  p.restore();
}

// The arrow of a mouse pointer with its tip at `tip`.
void pointer(QPainter& p, QPointF tip, qreal size) {
  QPolygonF arrow;
  arrow << QPointF(0, 0) << QPointF(0, 1) << QPointF(0.26, 0.76) << QPointF(0.44, 1.12) << QPointF(0.58, 1.05)
        << QPointF(0.4, 0.7) << QPointF(0.72, 0.7);
  // The arrow is described with its tip at the origin and a left side of length 1, so scaling
  // leaves the tip exactly on the target. With size 22 it reaches about 25 units down.
  for (QPointF& q : arrow) q = tip + q * size;
  p.setPen(art::outlinePen(1.5, Qt::black));
  p.setBrush(Qt::white);
  p.drawPolygon(arrow);
}

// A browser window showing a web shop; `down` greys it out as broken.
void browser(QPainter& p, const QRectF& box, qreal down) {
  p.setPen(art::outlinePen(2));
  p.setBrush(QColor(235, 238, 245));
  p.drawRoundedRect(box, 6, 6);
  const QRectF bar(box.left(), box.top(), box.width(), 24);
  p.setBrush(art::softFill(bar, QColor(70, 120, 220)));
  p.drawRoundedRect(bar, 6, 6);
  // Back and forward buttons and the address.
  p.setBrush(Qt::white);
  for (int i = 0; i < 2; ++i) {
    const QPointF c(box.left() + 14 + i * 20, box.top() + 12);
    p.setPen(art::outlinePen(1.5));
    p.drawEllipse(c, 7, 7);
    QPolygonF tri;
    const qreal d = i == 0 ? -1 : 1;
    tri << c + QPointF(3 * d, -4) << c + QPointF(3 * d, 4) << c + QPointF(-4 * d, 0);
    p.setBrush(QColor(70, 120, 220));
    p.setPen(Qt::NoPen);
    p.drawPolygon(tri);
    p.setBrush(Qt::white);
  }
  const QRectF address(box.left() + 50, box.top() + 4, box.width() - 58, 16);
  p.setPen(art::outlinePen(1));
  p.drawRect(address);
  text(p, address.adjusted(4, 0, 0, 0), QStringLiteral("www.webwinkel.be"), 10, QColor(40, 40, 60),
       Qt::AlignLeft | Qt::AlignVCenter, false);
  const QRectF page = box.adjusted(8, 32, -8, -8);
  // `down` may rise gradually, but the page changes in one go when it passes the middle.
  if (down < 0.5) {
    text(p, QRectF(page.left(), page.top(), page.width(), 22), QStringLiteral("Webwinkel"), 17, QColor(220, 90, 40));
    const QColor colours[3] = {QColor(250, 200, 80), QColor(120, 200, 120), QColor(120, 170, 240)};
    for (int i = 0; i < 3; ++i) {
      // The page is split into three equal cells and each block is 6 narrower than its cell, which
      // makes the gap. A shop 165 wide has a page of 149, cells of 47 and blocks of 41.
      const QRectF item(page.left() + 4 + i * (page.width() - 8) / 3, page.top() + 28, (page.width() - 8) / 3 - 6,
                        page.height() - 34);
      p.setPen(art::outlinePen(1.2));
      p.setBrush(colours[i]);
      p.drawRoundedRect(item, 4, 4);
    }
  } else {
    // Out of order: grey with a sad face.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 170, 175));
    p.drawRect(page);
    const QPointF c = page.center() - QPointF(0, 12);
    p.setPen(art::outlinePen(3, QColor(60, 60, 70)));
    p.setBrush(Qt::NoBrush);
    for (int side : {-1, 1}) {
      p.drawLine(c + QPointF(side * 18 - 5, -14), c + QPointF(side * 18 + 5, -4));
      p.drawLine(c + QPointF(side * 18 - 5, -4), c + QPointF(side * 18 + 5, -14));
    }
    QPainterPath frown;
    frown.moveTo(c + QPointF(-16, 14));
    // The control point lies above the corners of the mouth, so the line bends upwards in the
    // middle.
    frown.quadTo(c + QPointF(0, 2), c + QPointF(16, 14));
    p.drawPath(frown);
    // The no-break space keeps the exclamation mark with its word, as `text` may wrap at ordinary
    // spaces. The other captions in the pictures and the spoken lines do the same.
    text(p, QRectF(page.left(), page.bottom() - 34, page.width(), 30), QStringLiteral("Storing\u00A0!"), 20, QColor(200, 30, 30));
  }
}

// --- the scenes ------------------------------------------------------------------

void titleScene(QPainter& p, const Moment& m) {
  network(p);
  const QPointF centre(200, 140);
  const qreal turn = m.seconds * 12;
  p.setPen(art::outlinePen(2, QColor(120, 200, 255, 160)));
  for (int i = 0; i < 6; ++i) p.drawLine(centre, onCircle(centre, 95, turn + i * 60) * 1.0 + QPointF(0, 0));
  for (int i = 0; i < 6; ++i) {
    const QPointF at = onCircle(centre, 95, turn + i * 60);
    // Halving the vertical distance turns the circle into an ellipse, 95 to each side and 47.5 up
    // and down, as if the ring were seen at a slant. One turn takes 30 seconds.
    const QPointF squashed(at.x(), centre.y() + (at.y() - centre.y()) * 0.5);
    faceComputer(p, QRectF(squashed.x() - 24, squashed.y() - 20, 48, 40), Screen::Zombie, m.seconds);
  }
  art::virus(p, centre, 20 + 2 * std::sin(m.seconds * 4), 2, m.seconds * 0.5);
  outlinedText(p, QPointF(200, 42), QStringLiteral("Het botnet"), 46 + 2 * std::sin(m.seconds * 2), QColor(255, 210, 60));
}

void meetLotte(QPainter& p, const Moment& m) {
  room(p);
  faceComputer(p, QRectF(200, 62, 150, 130), Screen::Game, m.seconds);
  Pose pose;
  // The arm swings between 125 and 175 degrees, a little more than once a second.
  pose.rightArm = 150 + 25 * std::sin(m.seconds * 7);  // waving
  pose.leftArm = 12;
  person(p, kLotte, QPointF(120, 214), 170, pose);
}

// The mail program on a big screen, used by two scenes.
QRectF bigScreenWithMail(QPainter& p, qreal seconds, qreal highlight) {
  sunny(p, QColor(200, 215, 245));
  const QRectF box(70, 2, 260, 218);
  art::computer(p, box, 2.5, QColor(230, 235, 245));
  const QRectF glass = art::computerScreen(box);
  p.save();
  p.setClipRect(glass);
  p.fillRect(glass, QColor(245, 247, 252));
  p.fillRect(QRectF(glass.left(), glass.top(), glass.width(), 20), QColor(70, 120, 220));
  text(p, QRectF(glass.left() + 6, glass.top(), glass.width(), 20), QStringLiteral("Postvak IN"), 13, Qt::white,
       Qt::AlignLeft | Qt::AlignVCenter);
  // One new message, blinking for attention.
  const QRectF row(glass.left() + 4, glass.top() + 26, glass.width() - 8, 30);
  // With `highlight` 1 the row's opacity swings between 120 and 180 of 255; with 0 the sine drops
  // out and it rests at 120.
  const int glow = int(60 + 60 * highlight * (0.5 + 0.5 * std::sin(seconds * 6)));
  p.setPen(art::outlinePen(1));
  p.setBrush(QColor(255, 230, 120, glow + 60));
  p.drawRect(row);
  art::envelope(p, QRectF(row.left() + 6, row.top() + 8, 22, 15), 1.2, true);
  text(p, QRectF(row.left() + 36, row.top() + 1, row.width() - 40, 14), QStringLiteral("Van: onbekend"), 11,
       QColor(60, 60, 80), Qt::AlignLeft | Qt::AlignVCenter, false);
  text(p, QRectF(row.left() + 36, row.top() + 14, row.width() - 40, 15), QStringLiteral("GRATIS spelletje\u00A0!\u00A0!\u00A0!"), 12,
       QColor(200, 30, 30), Qt::AlignLeft | Qt::AlignVCenter);
  // Older, read messages below.
  for (int i = 0; i < 2; ++i) {
    const QRectF old(glass.left() + 4, glass.top() + 60 + i * 20, glass.width() - 8, 17);
    p.setPen(art::outlinePen(0.8, QColor(200, 200, 210)));
    p.setBrush(Qt::white);
    p.drawRect(old);
    p.setPen(art::outlinePen(3, QColor(200, 205, 220)));
    // Thick grey strokes stand in for text. The second is 20 units longer so the two rows do not
    // look alike.
    p.drawLine(QPointF(old.left() + 36, old.center().y()), QPointF(old.right() - 50 + i * 20, old.center().y()));
  }
  // Ends the clip to the glass before its box is returned, so a caller can draw on the glass and
  // also beyond it.
  p.restore();
  return glass;
}

// The attachment button under the message.
QRectF attachment(QPainter& p, const QRectF& glass, qreal appear, bool pressed) {
  const QRectF chip(glass.left() + 40, glass.bottom() - 30, 100, 22);
  // The place is returned even while nothing is drawn yet, so it does not depend on the fading.
  if (appear <= 0) return chip;
  p.save();
  p.setOpacity(appear);
  p.setPen(art::outlinePen(1.5));
  p.setBrush(pressed ? QColor(255, 200, 120) : QColor(255, 245, 200));
  p.drawRoundedRect(chip, 5, 5);
  art::sheet(p, QRectF(chip.left() + 5, chip.top() + 3, 12, 16), 1);
  text(p, chip.adjusted(20, 0, 0, 0), QStringLiteral("spel.exe"), 13, QColor(40, 40, 60), Qt::AlignLeft | Qt::AlignVCenter);
  p.restore();
  return chip;
}

void strangeMail(QPainter& p, const Moment& m) {
  const QRectF glass = bigScreenWithMail(p, m.seconds, 1);
  attachment(p, glass, ease(m.sinceLine(1), 0, 0.5), false);
  // A "new mail" star popping at the start.
  const qreal pop = ease(m.seconds, 0.2, 0.4) * (1 - ease(m.seconds, 2.5, 0.5));
  if (pop > 0) {
    p.save();
    p.setOpacity(pop);
    bubble(p, QRectF(250, 16, 120, 34), QPointF(236, 50), QStringLiteral("Nieuwe mail\u00A0!"), 14);
    p.restore();
  }
}

void clickAttachment(QPainter& p, const Moment& m) {
  const QRectF glass = bigScreenWithMail(p, m.seconds, 0);
  // The click comes 0.6 s before the second line, so the virus is out when the voice reacts. For a
  // line at 4 s that is 3.4 s. The minimum of 0.8 keeps the pointer's travelling time below at
  // half a second or more; zero or less would break `ease`.
  const qreal clickAt = std::max(m.lineStarts.size() > 1 ? m.lineStarts[1] - 0.6 : 2.0, 0.8);
  const bool pressed = m.seconds > clickAt && m.seconds < clickAt + 0.25;
  const QRectF chip = attachment(p, glass, 1, pressed);
  // The pointer glides to the attachment and clicks.
  const QPointF target = chip.center() + QPointF(10, 2);
  // Arrives 0.1 s before the click, since it leaves at 0.2 s and travels for `clickAt` - 0.3 s.
  const QPointF pointerAt = lerp(QPointF(330, 40), target, ease(m.seconds, 0.2, clickAt - 0.3));
  // After the click the virus hops out and sneaks across the screen.
  const qreal out = m.seconds - clickAt - 0.2;
  if (out > 0) {
    const qreal grow = ease(out, 0, 0.5);
    const qreal walk = ease(out, 0.6, 2.0);
    // The virus first grows above the button for half a second and only sets out 0.6 s after it
    // appeared, arriving two seconds later.
    QPointF at = lerp(chip.center() + QPointF(0, -18), QPointF(glass.right() - 40, glass.center().y() + 10), walk);
    // Each hop is up to 10 units high; the hopping stops once the walk is complete.
    at.ry() -= std::abs(std::sin(out * 6)) * 10 * (walk < 1 ? 1 : 0);
    p.save();
    // Wider than the glass by 30 on each side, so the virus may overlap the frame of the monitor
    // without being cut off there.
    p.setClipRect(glass.adjusted(-30, -30, 30, 30));
    // The added 0.1 keeps the radius above zero in the very first moment.
    art::virus(p, at, 18 * grow + 0.1, 2, out);
    p.restore();
    if (out > 0.4)
      outlinedText(p, QPointF(glass.left() + 40, glass.top() + 30 + 4 * std::sin(out * 8)), QStringLiteral("Oei\u00A0!"), 30,
                   QColor(255, 90, 60));
  }
  // Drawn last, so the pointer stays on top of the virus and the word.
  pointer(p, pointerAt, 22);
}

void virusHides(QPainter& p, const Moment& m) {
  room(p);
  const QRectF box(150, 70, 130, 112);
  // The virus peeks out from behind the monitor now and then.
  const qreal peek = 0.5 + 0.5 * std::sin(m.seconds * 2.2);
  // Drawn before the computer, so the monitor covers most of it. Its centre moves between x 272
  // and 286 while the right side of the computer's box is at 280, so with radius 14 it shows by 6
  // to 20 units.
  art::virus(p, QPointF(box.right() - 8 + 14 * peek, box.top() + 30), 14, 1.8, m.seconds);
  faceComputer(p, box, Screen::Game, m.seconds);
  Pose pose;
  pose.leftArm = 40;
  pose.rightArm = 40;
  person(p, kLotte, QPointF(95, 214), 165, pose);
  // Far away, the crook listens in: a panel that appears with the second line.
  const qreal show = ease(m.sinceLine(1), 0, 0.6);
  if (show > 0) {
    p.save();
    p.setOpacity(show);
    const QRectF panel(292, 8, 100, 150);
    p.setPen(art::outlinePen(3));
    p.setBrush(QColor(50, 40, 80));
    p.drawRoundedRect(panel, 10, 10);
    // A second save keeps this clip to the crook alone: he stands 20 units below the panel's edge
    // and is cut off there, while the waves have to leave the panel.
    p.save();
    p.setClipRect(panel.adjusted(3, 3, -3, -3));
    crook(p, QPointF(panel.center().x() - 6, panel.bottom() + 20), 150, 150, true);
    p.restore();
    // Radio waves from the remote control to the computer.
    p.setPen(art::outlinePen(2.5, QColor(255, 80, 80)));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
      // Three waves a third of the way apart, each crossing in 1.25 s and then starting again at
      // the crook.
      const qreal k = std::fmod(m.seconds * 0.8 + i / 3.0, 1.0);
      const QPointF at = lerp(QPointF(300, 40), QPointF(box.center().x() + 30, box.top() + 10), k);
      // From 120 degrees over another 120 is the left side of the circle, so the waves bulge
      // towards the computer.
      p.drawArc(QRectF(at.x() - 8, at.y() - 8, 16, 16), 120 * 16, 120 * 16);
    }
    p.restore();
  }
}

// Eight computers in two rows; the infection spreads from the first.
void virusSpreads(QPainter& p, const Moment& m) {
  network(p, 0.2 * m.progress());
  // Spots 0 to 3 form the upper row and 4 to 7 the lower one; the numbers in `hops` refer to this
  // order.
  std::vector<QPointF> spots;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col) spots.emplace_back(55 + col * 97, 58 + row * 100);
  // Who infects whom, and when (seconds into the scene).
  struct Hop { int from, to; qreal at; };
  // Spreads the hops over the length of the scene. For 7 s the step is 1, the last hop leaves at
  // 5.2 s and lands at 5.8 s. The minimum of 0.5 matters for the order: a computer passes the
  // virus on 1.4 steps after it was sent there, which has to be longer than the 0.6 s flight.
  const qreal step = std::max(0.5, (m.length - 2.0) / 5.0);
  const Hop hops[] = {{0, 1, 1 + step * 0}, {0, 4, 1 + step * 0.6}, {1, 2, 1 + step * 1.4}, {4, 5, 1 + step * 2},
                      {2, 3, 1 + step * 2.8}, {5, 6, 1 + step * 3.4}, {3, 7, 1 + step * 4.2}};
  // A computer falls ill when the virus lands. The 0.6 is the flight time used again where the
  // viruses are drawn, so the face changes exactly when the flying virus disappears. Computer 0 is
  // ill from the start.
  auto infectedAt = [&](int i) {
    if (i == 0) return 0.0;
    for (const Hop& h : hops)
      if (h.to == i) return h.at + 0.6;
    return 1e9;
  };
  p.setPen(art::outlinePen(2, QColor(120, 200, 255, 90)));
  for (const Hop& h : hops) p.drawLine(spots[size_t(h.from)], spots[size_t(h.to)]);
  for (size_t i = 0; i < spots.size(); ++i) {
    const bool sick = m.seconds >= infectedAt(int(i));
    faceComputer(p, QRectF(spots[i].x() - 35, spots[i].y() - 32, 70, 62), sick ? Screen::Sick : Screen::Happy,
                 m.seconds);
  }
  for (const Hop& h : hops) {
    const qreal k = (m.seconds - h.at) / 0.6;
    if (k < 0 || k > 1) continue;
    // The sine lifts the path into an arc, 30 units high halfway and zero at both ends, so the
    // virus leaves and lands exactly on the computers.
    QPointF at = lerp(spots[size_t(h.from)], spots[size_t(h.to)], smoothstep(k)) - QPointF(0, 30 * std::sin(k * kPi));
    art::virus(p, at, 9, 1.5, m.seconds);
  }
}

// The crook and his army of zombie computers.
void botnetArmy(QPainter& p, const Moment& m) {
  network(p, 0.5);
  const QPointF boss(200, 100);
  std::vector<QPointF> spots;
  for (int i = 0; i < 5; ++i) spots.emplace_back(40 + i * 80, 150);
  spots.emplace_back(45, 75);
  spots.emplace_back(355, 75);
  // Commands travel down the wires.
  for (const QPointF& s : spots) {
    p.setPen(art::outlinePen(2, QColor(255, 120, 120, 140)));
    p.drawLine(boss + QPointF(0, -20), s);
    // The same value for all wires, so every computer gets its command at the same time, once in
    // about 1.4 s.
    const qreal k = std::fmod(m.seconds * 0.7, 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 80));
    p.drawEllipse(lerp(boss + QPointF(0, -20), s, k), 3.5, 3.5);
  }
  for (size_t i = 0; i < spots.size(); ++i) {
    // The zombies sway in step.
    const qreal sway = 3 * std::sin(m.seconds * 3 + double(i) * 0.3);
    faceComputer(p, QRectF(spots[i].x() - 30 + sway, spots[i].y() - 28, 60, 54), Screen::Zombie, m.seconds);
  }
  crook(p, QPointF(200, 122), 110, 150 + 10 * std::sin(m.seconds * 3), true);
  const qreal show = ease(m.seconds, 0.6, 0.5);
  if (show > 0) {
    p.save();
    p.setOpacity(show);
    bubble(p, QRectF(240, 8, 150, 36), QPointF(222, 30), QStringLiteral("Mijn botnet\u00A0!"), 17);
    p.restore();
  }
}

// Everybody at once at one web shop, until it breaks.
void attack(QPainter& p, const Moment& m) {
  // This one value breaks everything together: the packets stop, the shaking dies down, the page
  // turns grey and the smoke starts. The check on the number of lines keeps the shop working when
  // there is no second line.
  const qreal down = m.lineStarts.size() > 1 ? ease(m.sinceLine(1), 0, 0.3) : 0;
  network(p, 0.4);
  const QRectF shop(225, 30, 165, 150);
  std::vector<QPointF> spots;
  // The remainder picks one of two columns and the division one of three rows.
  for (int i = 0; i < 6; ++i) spots.emplace_back(40 + (i % 2) * 62, 35 + (i / 2) * 68);
  for (const QPointF& s : spots) faceComputer(p, QRectF(s.x() - 26, s.y() - 24, 52, 46), Screen::Zombie, m.seconds);
  // Packets stream towards the shop, more and more of them.
  const qreal rush = ease(m.seconds, 0.5, 2.0) * (1 - down);
  p.setPen(art::outlinePen(1));
  for (size_t i = 0; i < spots.size(); ++i) {
    for (int j = 0; j < 4; ++j) {
      // The four packets of a computer are a quarter of the way apart, and each computer is
      // shifted by 0.13 so they do not fly in rows.
      const qreal k = std::fmod(m.seconds * 0.9 + j * 0.25 + double(i) * 0.13, 1.0);
      // Until `rush` reaches 0.6 only the first two packets of each computer fly; after that all
      // four do, which makes the stream swell.
      if (rush <= 0.05 || (j >= 2 && rush < 0.6)) continue;
      const QPointF from = spots[i] + QPointF(26, -6);
      const QPointF to(shop.left() + 20, shop.top() + 40 + double(i) * 16);
      const QPointF at = lerp(from, to, k);
      p.save();
      p.setOpacity(rush);
      art::envelope(p, QRectF(at.x() - 7, at.y() - 5, 14, 10), 1, false);
      p.restore();
    }
  }
  // At most 4 units to either side. It follows `rush`, so the broken shop stands still.
  const qreal shake = rush * 4 * std::sin(m.seconds * 30);
  browser(p, shop.translated(shake, 0), down);
  if (down > 0) {
    // Puffs of smoke above the broken shop.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
      const qreal k = std::fmod(m.sinceLine(1) * 0.5 + i / 3.0, 1.0);
      // Each puff grows while it rises and fades to nothing at the top, which hides its jump back
      // to the shop.
      p.setBrush(QColor(200, 200, 200, int(160 * (1 - k))));
      p.drawEllipse(QPointF(shop.center().x() - 40 + i * 40, shop.top() - 4 - 30 * k), 10 + 8 * k, 8 + 6 * k);
    }
  }
}

// Spam flies out; the crook goes fishing for a password.
void spamAndPasswords(QPainter& p, const Moment& m) {
  network(p, 0.3);
  const qreal second = m.lineStarts.size() > 1 ? ease(m.sinceLine(1), 0, 0.6) : 0;
  const QPointF spots[3] = {{60, 178}, {200, 180}, {340, 178}};
  // Envelopes fanning up and out, behind the computers they leave.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      const qreal k = std::fmod(m.seconds * 0.5 + j * 0.25 + i * 0.09, 1.0);
      // Gives -75, -25, 25 and 75, so the four envelopes of a computer fan out evenly to both
      // sides.
      const qreal spread = (j - 1.5) * 50.0;
      const QPointF at = spots[i] + QPointF(spread * k, -30 - 150 * k);
      p.save();
      // Full until three quarters of the way, then fading to nothing before the envelope starts
      // again. The second factor dims the spam to a fifth once the passwords are the subject.
      p.setOpacity(std::min(1.0, 4 * (1 - k)) * (1 - 0.8 * second));
      art::envelope(p, QRectF(at.x() - 17, at.y() - 12, 34, 23), 1.5, false);
      text(p, QRectF(at.x() - 20, at.y() - 4, 40, 16), QStringLiteral("SPAM"), 11, QColor(220, 30, 30));
      p.restore();
    }
  }
  for (const QPointF& s : spots) faceComputer(p, QRectF(s.x() - 30, s.y() - 36, 60, 54), Screen::Zombie, m.seconds);
  if (second <= 0) return;
  p.save();
  p.setOpacity(second);
  // The password box on a screen.
  const QRectF field(40, 70, 230, 40);
  p.setPen(art::outlinePen(2.5));
  p.setBrush(Qt::white);
  p.drawRoundedRect(field, 6, 6);
  text(p, field.adjusted(10, 0, 0, 0), QStringLiteral("Wachtwoord: ******"), 18, QColor(40, 40, 60),
       Qt::AlignLeft | Qt::AlignVCenter);
  // The crook with a fishing rod, his hook dipping towards the password.
  crook(p, QPointF(345, 160), 130, 150, false);
  // The same arithmetic as in `crook`, filled in for feet at (345, 160), height 130 and an arm at
  // 150 degrees; it comes to about (379, 33). Moving or resizing the crook means changing these
  // numbers too, or the rod leaves his hand.
  const QPointF hand(345 + 130 * 0.13 * 0.85 + 130 * 0.3 * std::sin(150 * kPi / 180),
                     160 - 130 + 130 * 0.12 * 1.95 + 130 * 0.05 + 130 * 0.3 * std::cos(150 * kPi / 180));
  const QPointF rodTip(250, 18);
  p.setPen(art::outlinePen(4, QColor(120, 80, 40)));
  p.drawLine(hand, rodTip);
  // The hook sinks fully by 1.4 s into the line, then comes back up by 0.3 from 2 s on, as if it
  // had a bite. Its y goes from 28 to 78 and back to 63, while the password box starts at 70.
  const qreal drop = ease(m.sinceLine(1), 0.2, 1.2) - 0.3 * ease(m.sinceLine(1), 2.0, 0.6);
  const QPointF hook(rodTip.x(), rodTip.y() + 10 + 50 * drop);
  p.setPen(art::outlinePen(1.5, QColor(235, 235, 235)));
  p.drawLine(rodTip, hook);
  QPainterPath curl;
  curl.moveTo(hook);
  curl.lineTo(hook + QPointF(0, 14));
  // Starts at the right side of the rectangle, exactly where the shank ends, and the negative
  // sweep goes clockwise through the bottom to the left side. The line after it is the barb.
  curl.arcTo(QRectF(hook.x() - 12, hook.y() + 6, 12, 16), 0, -180);
  curl.lineTo(hook + QPointF(-12, 8));
  p.setPen(art::outlinePen(3.5, QColor(200, 205, 220)));
  p.setBrush(Qt::NoBrush);
  p.drawPath(curl);
  p.restore();
}

void fourTips(QPainter& p, const Moment& m) {
  sunny(p);
  Pose pose;
  pose.leftArm = 150;
  pose.rightArm = 150;
  pose.mood = Mood::Sure;
  person(p, kLotte, QPointF(100, 214), 170, pose);
  const qreal bob = 3 * std::sin(m.seconds * 3);
  art::shield(p, QRectF(65, 0 + bob, 70, 80), 3);
  outlinedText(p, QPointF(280, 80), QStringLiteral("4 slimme"), 38, QColor(255, 200, 60));
  outlinedText(p, QPointF(280, 128), QStringLiteral("tips"), 44, QColor(255, 200, 60));
  // Stars twinkling around the words.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 230, 90));
  for (int i = 0; i < 5; ++i) {
    const qreal twinkle = 0.5 + 0.5 * std::sin(m.seconds * 4 + i * 1.7);
    const QPointF c(190 + i * 45, 40 + (i % 2) * 120);
    QPolygonF star;
    // Ten corners, 36 degrees apart, alternately far out and close in, make five points; -90 sets
    // the first upright. The twinkle scales the outer radius between 5.4 and 9.
    for (int k = 0; k < 10; ++k) star << onCircle(c, (k % 2 ? 3 : 9) * (0.6 + 0.4 * twinkle), k * 36 - 90);
    p.drawPolygon(star);
  }
}

void tipUpdates(QPainter& p, const Moment& m) {
  sunny(p, QColor(210, 235, 250));
  tipBadge(p, 1);
  const QRectF box(115, 30, 170, 150);
  art::computer(p, box, 2.5, QColor(235, 240, 250));
  const QRectF glass = art::computerScreen(box);
  text(p, QRectF(glass.left(), glass.top() + 6, glass.width(), 36), QStringLiteral("Updates\ninstalleren"), 14,
       QColor(30, 60, 140));
  // Filling starts at 0.5 s and takes as long as the second line is waited for, so with that line
  // at 4 s the bar is full at 4.5 s. The minimum of 1 keeps the span above zero.
  const qreal done = ease(m.seconds, 0.5, std::max(1.0, (m.lineStarts.size() > 1 ? m.lineStarts[1] : 2.0)));
  const QRectF bar(glass.left() + 10, glass.bottom() - 24, glass.width() - 20, 12);
  p.setPen(art::outlinePen(1.5));
  p.setBrush(Qt::white);
  p.drawRect(bar);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 190, 80));
  p.drawRect(QRectF(bar.left() + 1, bar.top() + 1, (bar.width() - 2) * done, bar.height() - 2));
  // Once up to date, a shield bubble keeps the virus out.
  const qreal safe = ease(done, 0.95, 0.05);
  if (safe > 0) {
    p.setPen(art::outlinePen(3, QColor(60, 190, 80, int(200 * safe))));
    p.setBrush(QColor(120, 230, 140, int(50 * safe)));
    p.drawEllipse(box.center(), 110, 95);
  }
  const qreal t = m.seconds;
  const qreal approach = std::fmod(t * 0.45, 1.0);
  QPointF virusAt(390 - 60 * approach, 60 + 10 * std::sin(t * 5));
  // Takes the place of the approach, which runs from x 390 to 330 again and again, about every 2.2
  // s. From here on the virus only wavers around one spot outside the shield.
  if (safe > 0.5) virusAt = QPointF(360 + 10 * std::sin(t * 2), 40 + 6 * std::sin(t * 7));  // bounced off, dizzy
  art::virus(p, virusAt, 14, 1.8, t);
  if (safe > 0.5) {
    p.setPen(art::outlinePen(1.5, QColor(255, 220, 60)));
    for (int i = 0; i < 3; ++i) {
      // Three stars, 120 degrees apart, circle above the virus at 200 degrees a second.
      const QPointF star = onCircle(virusAt - QPointF(0, 24), 12, t * 200 + i * 120);
      p.drawLine(star - QPointF(3, 0), star + QPointF(3, 0));
      p.drawLine(star - QPointF(0, 3), star + QPointF(0, 3));
    }
  }
}

void tipScanner(QPainter& p, const Moment& m) {
  sunny(p, QColor(235, 225, 250));
  tipBadge(p, 2);
  const QRectF box(115, 30, 170, 150);
  art::computer(p, box, 2.5, QColor(235, 240, 250));
  const QRectF glass = art::computerScreen(box);
  // Runs from 0.3 to 1.1 s into the second line and drives the end of the scene: the virus shrinks
  // and fades, the magnifier leaves and the good news appears.
  const qreal caught = m.lineStarts.size() > 1 ? ease(m.sinceLine(1), 0.3, 0.8) : 0;
  const QPointF hiding(glass.right() - 20, glass.bottom() - 18);
  // The virus hides in a corner of the screen until the scanner finds it.
  auto screen = [&](QPainter& q) {
    q.fillRect(glass, QColor(245, 248, 255));
    for (int i = 0; i < 4; ++i) art::sheet(q, QRectF(glass.left() + 10 + i * 30, glass.top() + 10, 20, 26), 1);
    if (caught < 1) {
      q.save();
      q.setOpacity(1 - caught);
      art::virus(q, hiding, 10 * (1 - caught) + 0.1, 1.2, m.seconds);
      q.restore();
    }
  };
  p.save();
  p.setClipRect(glass);
  screen(p);
  p.restore();
  // The scanner's magnifier sweeps, then stops on the virus.
  const qreal found = m.lineStarts.size() > 1 ? ease(m.sinceLine(1), -1.0, 1.0) : 0;
  const QPointF sweep(glass.center().x() + 45 * std::sin(m.seconds * 2), glass.center().y() + 12 * std::sin(m.seconds * 4));
  // Once the virus is gone the magnifier steps aside for the good news.
  const QPointF lens = lerp(lerp(sweep, hiding, found), QPointF(glass.right() + 40, glass.bottom() + 10), caught);
  // The same `screen` is painted again inside the lens, so the enlarged virus shrinks and fades
  // together with the small one.
  art::magnified(p, lens, 24, 1.8, [&](QPainter& q) {
    // Has to intersect: a plain `setClipRect` would replace the round clip of the lens and let the
    // enlarged screen spill out of it.
    q.setClipRect(glass, Qt::IntersectClip);
    screen(q);
  });
  art::magnifier(p, lens, 24, 2);
  if (caught > 0) {
    p.save();
    p.setOpacity(caught);
    const QRectF news(glass.left() + 6, glass.top() + 36, glass.width() - 12, 24);
    p.setPen(art::outlinePen(1.5, QColor(30, 150, 60)));
    p.setBrush(QColor(220, 250, 220));
    p.drawRoundedRect(news, 6, 6);
    text(p, news, QStringLiteral("Opgeruimd\u00A0!"), 15, QColor(30, 150, 60));
    p.restore();
    // Sparkles where the virus was.
    p.setPen(art::outlinePen(2, QColor(255, 200, 40)));
    for (int i = 0; i < 6; ++i) {
      // Six short rays of 6 units that move outwards, from radius 8 to 22, while the virus
      // disappears.
      const QPointF a = onCircle(hiding, 8 + 14 * caught, i * 60), b = onCircle(hiding, 14 + 14 * caught, i * 60);
      p.drawLine(a, b);
    }
  }
}

void tipAttachments(QPainter& p, const Moment& m) {
  sunny(p, QColor(250, 230, 215));
  tipBadge(p, 3);
  const QRectF mail(100, 92, 140, 92);
  art::envelope(p, mail, 3, true);
  text(p, QRectF(mail.left(), mail.bottom() - 34, mail.width(), 24), QStringLiteral("onbekend"), 16, QColor(60, 60, 80));
  // A red "no" sign is drawn over it.
  const qreal draw = ease(m.seconds, 0.8, 1.0);
  const QRectF ring(mail.center().x() - 70, mail.center().y() - 70, 140, 140);
  p.setPen(art::outlinePen(12, QColor(220, 30, 30, 220)));
  p.setBrush(Qt::NoBrush);
  // Starts at twelve o'clock, and the negative span makes the ring close clockwise. Halfway it is
  // -180 * 16.
  p.drawArc(ring, 90 * 16, int(-360 * 16 * draw));
  // The slash waits for the closed ring, which is complete at 1.8 s, just when `slash` starts to
  // grow. It runs from the upper left to the lower right.
  if (draw >= 1) {
    const qreal slash = ease(m.seconds, 1.8, 0.4);
    const QPointF a = onCircle(ring.center(), 70, 225), b = onCircle(ring.center(), 70, 45);
    p.drawLine(a, lerp(a, b, slash));
  }
  Pose pose;
  pose.mood = Mood::Sure;
  pose.rightArm = 100;  // a hand held up: stop!
  // The second factor lets the shaking begin gently between 1.5 and 2 s instead of with a jerk.
  pose.headTilt = 8 * std::sin(m.seconds * 5) * ease(m.seconds, 1.5, 0.5);  // shaking her head
  person(p, kLotte, QPointF(320, 214), 170, pose);
}

void tipAskGrownUp(QPainter& p, const Moment& m) {
  sunny(p, QColor(255, 225, 200));
  tipBadge(p, 4);
  const QRectF table(160, 176, 120, 44);
  p.setPen(art::outlinePen(2, QColor(110, 70, 35)));
  p.setBrush(art::softFill(table, QColor(190, 130, 70)));
  p.drawRect(table);
  faceComputer(p, QRectF(170, 96, 100, 82), Screen::Plain, m.seconds);
  Pose kid;
  kid.mood = Mood::Worried;
  kid.rightArm = 60;
  person(p, kLotte, QPointF(110, 214), 150, kid);
  const qreal answer = m.lineStarts.size() > 1 ? ease(m.sinceLine(0), 1.2, 0.5) : ease(m.seconds, 2, 0.5);
  Pose adult;
  adult.mood = Mood::Happy;
  // Multiplied by `answer`, so the arm rests at 60 degrees until the grown-up speaks and then
  // starts to move without a jump.
  adult.leftArm = 60 + 10 * std::sin(m.seconds * 3) * answer;
  person(p, kGrownUp, QPointF(335, 216), 188, adult);
  bubble(p, QRectF(140, 44, 40, 38), QPointF(128, 78), QStringLiteral("?"), 26);
  if (answer > 0) {
    p.save();
    p.setOpacity(answer);
    bubble(p, QRectF(190, 10, 110, 36), QPointF(312, 56), QStringLiteral("Ik help je\u00A0!"), 16);
    p.restore();
  }
}

void theEnd(QPainter& p, const Moment& m) {
  sunny(p, QColor(255, 240, 190));
  const QRectF box(150, 45, 140, 125);
  faceComputer(p, box, Screen::Happy, m.seconds);
  art::shield(p, QRectF(262, 100, 52, 62), 2.5);
  Pose pose;
  pose.rightArm = 150 + 25 * std::sin(m.seconds * 7);
  person(p, kLotte, QPointF(85, 214), 165, pose);
  // Without a second line the words would have no start to follow, so they then come up at 2 s.
  const qreal show = m.lineStarts.size() > 1 ? ease(m.sinceLine(1), 0, 0.5) : ease(m.seconds, 2, 0.5);
  if (show > 0) {
    p.save();
    p.setOpacity(show);
    outlinedText(p, QPointF(220, 26), QStringLiteral("Veilig surfen\u00A0!"), 36 + 2 * std::sin(m.seconds * 4),
                 QColor(120, 220, 90));
    p.restore();
  }
}

}  // namespace

QFont filmFont(int pixelSize, bool bold) {
  // Load the font from its file so the film looks the same on every machine.
  static const QString family = [] {
    // Runs once, on first use, and needs a running Qt GUI application because it goes through the
    // font database. When the file cannot be loaded the list of families is empty, and the name
    // below is used to find an installed font.
    const int regular = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    // Registered as well so that `setBold` finds a real bold face and does not have to thicken the
    // regular one.
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(regular);
    return families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
  }();
  QFont font(family);
  // A size in pixels does not depend on the resolution of the screen or image, so the texts keep
  // fitting the fixed boxes of the scenes.
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// The order here is the order of the film. Each scene needs at least one line, as the narration
// and the caption read the first one without checking. Scenes that use the start of a second line
// without testing for it, such as `strangeMail` and `virusHides`, have to keep two. The list is
// built once and lives until the program ends, so the timeline can hold pointers into it.
const std::vector<FilmScene>& filmScenes() {
  static const std::vector<FilmScene> scenes = {
      {{QStringLiteral("Het botnet."),
        QStringLiteral("Een verhaal over virussen, en hoe je je ertegen beschermt.")},
       titleScene},
      {{QStringLiteral("Dit is Lotte."), QStringLiteral("Ze zit graag achter haar computer.")}, meetLotte},
      {{QStringLiteral("Op een dag krijgt Lotte een mailtje van iemand die ze niet kent."),
        QStringLiteral("Er hangt een bijlage aan: een gratis spelletje\u00A0!")},
       strangeMail},
      {{QStringLiteral("Lotte is nieuwsgierig en klikt op de bijlage."),
        QStringLiteral("Oei\u00A0! Zo sluipt er stiekem een virus binnen.")},
       clickAttachment},
      {{QStringLiteral("Het virus verstopt zich. Lotte merkt er niets van."),
        QStringLiteral("Maar haar computer luistert nu naar een boef.")},
       virusHides},
      {{QStringLiteral("Het virus stuurt zichzelf door naar andere computers."),
        QStringLiteral("Zo raken er steeds meer computers besmet.")},
       virusSpreads},
      {{QStringLiteral("Al die besmette computers samen vormen een botnet."),
        QStringLiteral("Een leger van zombiecomputers. En de boef is de baas.")},
       botnetArmy},
      {{QStringLiteral("Met één bevel sturen alle computers tegelijk berichten naar één website."),
        QStringLiteral("Dat is te veel\u00A0! De website gaat plat.")},
       attack},
      {{QStringLiteral("Het botnet verstuurt ook duizenden spammails."),
        QStringLiteral("En het probeert wachtwoorden te stelen.")},
       spamAndPasswords},
      {{QStringLiteral("Hoe bescherm je jezelf\u00A0? Met vier slimme tips\u00A0!")}, fourTips},
      {{QStringLiteral("Tip 1: installeer altijd de updates."),
        QStringLiteral("Die dichten de gaatjes waar virussen door kruipen.")},
       tipUpdates},
      {{QStringLiteral("Tip 2: gebruik een virusscanner."), QStringLiteral("Die spoort virussen op en ruimt ze op.")},
       tipScanner},
      {{QStringLiteral("Tip 3: open nooit bijlagen van mensen die je niet kent.")}, tipAttachments},
      {{QStringLiteral("Tip 4: twijfel je\u00A0? Vraag het aan een volwassene."),
        QStringLiteral("Aan je mama, je papa of je juf.")},
       tipAskGrownUp},
      {{QStringLiteral("Zo blijft jouw computer van jou, en niet van een boef."), QStringLiteral("Veilig surfen\u00A0!")},
       theEnd},
  };
  return scenes;
}

}  // namespace clips
