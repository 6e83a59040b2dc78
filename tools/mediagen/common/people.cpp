/*
 * Draws cartoon people with QPainter, placing shapes at fractions of a single size, so a figure
 * scales as a whole. person() paints legs, arms and body and then calls head(), which paints hair
 * and skull and calls face() for the features; shoulders() is the chest of a bust, to be paired
 * with head(). Later shapes cover earlier ones, so the order of the calls is part of the picture.
 * head() and shoulders() save and restore the painter, while face() and person() leave their last
 * pen and brush set on it.
 */
#include "people.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mediagen::people {

namespace {

constexpr qreal kPi = std::numbers::pi;

// Round caps matter because arms and legs are single thick lines: the caps give them rounded ends,
// reaching half the pen width past each end point.
QPen outlinePen(qreal line, const QColor& color = kOutline) {
  QPen pen(color, line);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

// A vertical gradient from a lighter to a darker tone of one colour.
QBrush softFill(const QRectF& box, const QColor& base) {
  // The gradient runs in painter coordinates, so `box` has to be the bounding box of the shape
  // being filled.
  QLinearGradient g(box.topLeft(), box.bottomLeft());
  g.setColorAt(0, base.lighter(135));
  // darker() divides the brightness by its percentage: 10000 / 85 is 117 in integers, which leaves
  // about 85 % of the base tone.
  g.setColorAt(1, base.darker(10000 / 85));
  return g;
}

// The lenses use the same offsets as the eyes in face() (0.38 sideways, 0.05 up), so the two must
// change together. The bridge ends at 0.38 - 0.24 = 0.14, the inner edge of each lens. The faint
// fill lets the eyes show through, so this is drawn after the face.
void glasses(QPainter& p, QPointF centre, qreal headR, qreal line) {
  p.setPen(outlinePen(line * 0.9, QColor(40, 40, 60)));
  p.setBrush(QColor(255, 255, 255, 40));
  for (int side : {-1, 1}) p.drawEllipse(centre + QPointF(side * headR * 0.38, -headR * 0.05), headR * 0.24, headR * 0.2);
  p.drawLine(centre + QPointF(-headR * 0.14, -headR * 0.08), centre + QPointF(headR * 0.14, -headR * 0.08));
}

}  // namespace

// The minimum of 1.5 keeps small figures outlined; it applies below a height of 125, while a
// height of 300 gives 3.6.
qreal lineFor(qreal height) { return std::max(1.5, height * 0.012); }

// y grows downwards, so negative offsets lie above the centre. `side` is -1 for the eye on the
// left of the picture and mirrors the x offsets. Pen and brush are changed without being restored.
void face(QPainter& p, QPointF c, qreal r, Mood mood, qreal line) {
  const qreal eyeY = c.y() - r * 0.05;
  for (int side : {-1, 1}) {
    const QPointF eye(c.x() + side * r * 0.38, eyeY);
    // Teasing shuts only the eye on the right of the picture, which makes a wink.
    if (mood == Mood::Laughing || (mood == Mood::Teasing && side == 1)) {
      // Eyes squeezed shut into little arches.
      QPainterPath arch;
      arch.moveTo(eye + QPointF(-r * 0.13, r * 0.04));
      // A quadratic curve gets only halfway to its control point: with ends at 0.04 and control at
      // -0.14 the arch peaks at -0.05 r.
      arch.quadTo(eye + QPointF(0, -r * 0.14), eye + QPointF(r * 0.13, r * 0.04));
      p.setPen(outlinePen(line * 1.1, QColor(40, 30, 30)));
      p.setBrush(Qt::NoBrush);
      p.drawPath(arch);
    } else {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(40, 30, 30));
      const qreal size = mood == Mood::Surprised || mood == Mood::Screaming ? r * 0.14 : r * 0.11;
      p.drawEllipse(eye, size, mood == Mood::Sly ? size * 0.5 : size * 1.2);
    }
    p.setPen(outlinePen(line * 0.9, QColor(60, 40, 30)));
    const qreal browY = eyeY - r * (mood == Mood::Surprised || mood == Mood::Screaming ? 0.42 : 0.3);
    // The slant moves the inner end of the brow down and the outer end up by the same amount. A
    // negative value therefore raises the inner ends (worried), a positive one lowers them (a
    // frown).
    const qreal slant = mood == Mood::Worried ? -0.1 : mood == Mood::Sly || mood == Mood::Sure ? 0.08 : 0;
    p.drawLine(QPointF(eye.x() - side * r * 0.15, browY + r * slant),
               QPointF(eye.x() + side * r * 0.15, browY - r * slant));
  }
  // Rosy cheeks.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 140, 140, 90));
  for (int side : {-1, 1}) p.drawEllipse(QPointF(c.x() + side * r * 0.55, c.y() + r * 0.25), r * 0.15, r * 0.1);
  // Moods with a filled mouth draw it themselves and return; the others only build this path and
  // share the stroke at the end. A mood without a case would leave the path empty and the face
  // without a mouth.
  QPainterPath mouth;
  p.setPen(outlinePen(line, QColor(120, 40, 40)));
  switch (mood) {
    case Mood::Surprised:
      p.setBrush(QColor(150, 50, 50));
      p.drawEllipse(QPointF(c.x(), c.y() + r * 0.45), r * 0.14, r * 0.18);
      return;
    case Mood::Worried:
      mouth.moveTo(c + QPointF(-r * 0.25, r * 0.5));
      mouth.quadTo(c + QPointF(0, r * 0.3), c + QPointF(r * 0.25, r * 0.5));
      break;
    case Mood::Sly:
      mouth.moveTo(c + QPointF(-r * 0.3, r * 0.35));
      mouth.quadTo(c + QPointF(r * 0.05, r * 0.55), c + QPointF(r * 0.35, r * 0.28));
      break;
    case Mood::Sure:
      mouth.moveTo(c + QPointF(-r * 0.22, r * 0.42));
      mouth.lineTo(c + QPointF(r * 0.22, r * 0.42));
      break;
    case Mood::Screaming:
      p.setBrush(QColor(120, 30, 40));
      p.drawEllipse(QPointF(c.x(), c.y() + r * 0.5), r * 0.22, r * 0.3);
      return;
    case Mood::Teasing: {
      // A grin with the tongue stuck out over the lower lip.
      QPainterPath tongue;
      // The tongue goes first so that the grin crosses its open top: the middle of the grin lies
      // at (0.34 + 0.56) / 2 = 0.45 r, the height where the tongue starts.
      tongue.moveTo(c + QPointF(-r * 0.14, r * 0.45));
      tongue.cubicTo(c + QPointF(-r * 0.16, r * 0.78), c + QPointF(r * 0.16, r * 0.78), c + QPointF(r * 0.14, r * 0.45));
      p.setBrush(QColor(240, 110, 130));
      p.drawPath(tongue);
      mouth.moveTo(c + QPointF(-r * 0.32, r * 0.34));
      mouth.quadTo(c + QPointF(0, r * 0.56), c + QPointF(r * 0.32, r * 0.34));
      break;
    }
    case Mood::Laughing:
      // Two curves between the same corners, a nearly flat upper lip and a deep lower one, enclose
      // the open mouth.
      mouth.moveTo(c + QPointF(-r * 0.34, r * 0.3));
      mouth.quadTo(c + QPointF(0, r * 0.36), c + QPointF(r * 0.34, r * 0.3));
      mouth.quadTo(c + QPointF(0, r * 0.85), c + QPointF(-r * 0.34, r * 0.3));
      p.setBrush(QColor(150, 50, 50));
      p.drawPath(mouth);
      return;
    case Mood::Happy:
      mouth.moveTo(c + QPointF(-r * 0.32, r * 0.32));
      mouth.quadTo(c + QPointF(0, r * 0.7), c + QPointF(r * 0.32, r * 0.32));
      break;
  }
  // QPainter fills open paths too, so a brush left from the cheeks or tongue would colour the area
  // between the curve and its chord.
  p.setBrush(Qt::NoBrush);
  p.drawPath(mouth);
}

void head(QPainter& p, const Look& look, QPointF centre, qreal radius, Mood mood, qreal tilt) {
  const qreal headR = radius;
  // These factors match lineFor() at the head sizes of person(): 0.15 * 0.08 for a child and 0.12
  // * 0.1 for an adult both give 0.012 of the height.
  const qreal line = std::max(1.5, headR * (look.child ? 0.08 : 0.1));
  p.save();
  p.setPen(outlinePen(line));
  // Moving the centre to the origin and back makes the tilt turn about the head's centre; positive
  // degrees turn clockwise.
  p.translate(centre);
  p.rotate(tilt);
  p.translate(-centre);
  // Ponytail, bun and curls are painted before the skull, which then hides their inner parts.
  p.setBrush(look.hair);
  if (look.hairStyle == Hair::Ponytail) {
    QPainterPath tail;
    tail.moveTo(centre + QPointF(headR * 0.7, -headR * 0.6));
    tail.cubicTo(centre + QPointF(headR * 1.8, -headR * 0.8), centre + QPointF(headR * 1.7, headR * 0.6),
                 centre + QPointF(headR * 1.2, headR * 1.0));
    tail.cubicTo(centre + QPointF(headR * 1.3, headR * 0.2), centre + QPointF(headR * 1.1, -headR * 0.2),
                 centre + QPointF(headR * 0.8, -headR * 0.2));
    p.drawPath(tail);
  } else if (look.hairStyle == Hair::Bun) {
    p.drawEllipse(centre + QPointF(0, -headR * 1.05), headR * 0.45, headR * 0.35);
  } else if (look.hairStyle == Hair::Curly) {
    for (int i = 0; i < 7; ++i) {
      // The angles run from 1.05 to 1.95 pi in steps of 27 degrees. Sines are negative there, so
      // the curls sit on the upper half, the fourth one straight up.
      const qreal a = kPi * (1.05 + 0.9 * i / 6.0);
      p.drawEllipse(centre + QPointF(std::cos(a), std::sin(a) * 1.05) * headR * 0.95, headR * 0.3, headR * 0.3);
    }
  }
  p.setBrush(look.skin);
  p.drawEllipse(centre, headR, headR * 1.05);
  // Hair on top of the head, with a fringe; a bald head keeps a ring above the ears.
  if (look.hairStyle == Hair::Bald) {
    // Grey hair round the back of the head, as thick arcs hugging its sides.
    p.setPen(outlinePen(headR * 0.2, look.hair));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(centre.x() - headR * 0.92, centre.y() - headR * 0.97, headR * 1.84, headR * 1.94);
    // drawArc() counts sixteenths of a degree anticlockwise from three o'clock: 145 to 200 degrees
    // is the left side, -20 to 35 its mirror image.
    p.drawArc(ring, 145 * 16, 55 * 16);
    p.drawArc(ring, -20 * 16, 55 * 16);
    p.setPen(outlinePen(line));
    face(p, centre, headR, mood, line);
    if (look.glasses) glasses(p, centre, headR, line);
    // This branch returns early and needs its own restore() to balance the save() above.
    p.restore();
    return;
  }
  QPainterPath hair;
  hair.moveTo(centre + QPointF(-headR * 1.02, headR * 0.1));
  hair.cubicTo(centre + QPointF(-headR * 1.1, -headR * 1.3), centre + QPointF(headR * 1.1, -headR * 1.3),
               centre + QPointF(headR * 1.02, headR * 0.1));
  hair.quadTo(centre + QPointF(headR * 0.6, -headR * 0.45), centre + QPointF(0, -headR * 0.5));
  hair.quadTo(centre + QPointF(-headR * 0.6, -headR * 0.45), centre + QPointF(-headR * 1.02, headR * 0.1));
  p.setBrush(look.hair);
  p.drawPath(hair);
  // The face follows the hair so that raised brows, at 0.47 r above the centre, stay visible over
  // the fringe.
  face(p, centre, headR, mood, line);
  if (look.glasses) glasses(p, centre, headR, line);
  p.restore();
}

// The chest starts 0.9 r below the head's centre and the chin ends at 1.05 r, so draw this before
// head() for the chin to overlap it.
void shoulders(QPainter& p, const Look& look, QPointF headCentre, qreal headRadius) {
  const qreal r = headRadius;
  const qreal line = std::max(1.5, r * (look.child ? 0.08 : 0.1));
  QPainterPath chest;
  const QPointF neck = headCentre + QPointF(0, r * 0.9);
  chest.moveTo(neck + QPointF(-r * 1.25, r * 0.55));
  chest.quadTo(neck + QPointF(-r * 1.3, r * 0.05), neck + QPointF(-r * 0.5, 0));
  chest.lineTo(neck + QPointF(r * 0.5, 0));
  chest.quadTo(neck + QPointF(r * 1.3, r * 0.05), neck + QPointF(r * 1.25, r * 0.55));
  chest.lineTo(neck + QPointF(r * 1.3, r * 1.4));
  chest.lineTo(neck + QPointF(-r * 1.3, r * 1.4));
  chest.closeSubpath();
  p.save();
  p.setPen(outlinePen(line));
  p.setBrush(softFill(chest.boundingRect(), look.shirt));
  p.drawPath(chest);
  p.restore();
}

// A standing person, feet at `feet`, `height` tall.
void person(QPainter& p, const Look& look, QPointF feet, qreal height, const Pose& pose) {
  const qreal h = height, line = lineFor(h);
  const qreal headR = look.child ? h * 0.15 : h * 0.12;
  // For a child 200 tall the head radius is 30, its centre lies 170 above the feet, the neck 141.5
  // and the hips 80.
  const QPointF headCentre(feet.x(), feet.y() - h + headR);
  const qreal neckY = headCentre.y() + headR * 0.95;
  const qreal hipY = feet.y() - h * 0.4;
  const qreal shoulderW = h * (look.child ? 0.12 : 0.13);
  // Legs.
  p.setPen(outlinePen(h * 0.075 + 2 * line, kOutline));
  // Each limb is a wide dark line under a narrower coloured one, leaving `line` of outline on both
  // sides. Both dark lines come first because small figures' legs overlap: at height 100 the half
  // width is 5.25, the hip offset only 5.
  for (int side : {-1, 1}) p.drawLine(QPointF(feet.x() + side * h * 0.05, hipY), QPointF(feet.x() + side * h * 0.06, feet.y() - h * 0.03));
  p.setPen(outlinePen(h * 0.075, look.trousers));
  for (int side : {-1, 1}) p.drawLine(QPointF(feet.x() + side * h * 0.05, hipY), QPointF(feet.x() + side * h * 0.06, feet.y() - h * 0.03));
  p.setPen(outlinePen(line));
  p.setBrush(QColor(70, 60, 60));
  for (int side : {-1, 1}) p.drawEllipse(QPointF(feet.x() + side * h * 0.08, feet.y() - h * 0.02), h * 0.05, h * 0.025);
  // Arms behind the body, then the body.
  auto arm = [&](int side, qreal degrees) {
    const QPointF shoulder(feet.x() + side * shoulderW * 0.85, neckY + h * 0.05);
    const qreal a = degrees * kPi / 180;
    // Sine drives the hand outwards and cosine downwards: 0 degrees hangs, 90 is level, 180 points
    // up.
    const QPointF hand = shoulder + QPointF(side * std::sin(a), std::cos(a)) * h * 0.3;
    p.setPen(outlinePen(h * 0.06 + 2 * line, kOutline));
    p.drawLine(shoulder, hand);
    p.setPen(outlinePen(h * 0.06, look.shirt));
    p.drawLine(shoulder, hand);
    p.setPen(outlinePen(line));
    p.setBrush(look.skin);
    p.drawEllipse(hand, h * 0.035, h * 0.035);
  };
  // Crossed arms ignore both arm angles and are drawn after the body instead, to lie on the chest.
  if (!pose.armsCrossed) {
    arm(-1, pose.leftArm);
    arm(1, pose.rightArm);
  }
  QPainterPath body;
  body.moveTo(feet.x() - shoulderW, neckY + h * 0.02);
  body.lineTo(feet.x() + shoulderW, neckY + h * 0.02);
  // The lower edge reaches below the hips to cover the rounded tops of the legs.
  body.lineTo(feet.x() + shoulderW * 0.95, hipY + h * 0.03);
  body.lineTo(feet.x() - shoulderW * 0.95, hipY + h * 0.03);
  body.closeSubpath();
  p.setPen(outlinePen(line));
  p.setBrush(softFill(body.boundingRect(), look.shirt));
  p.drawPath(body);
  if (pose.armsCrossed) {
    // Each arm from its shoulder across the chest, hands up at the other side.
    for (int side : {-1, 1}) {
      const QPointF shoulder(feet.x() + side * shoulderW * 0.85, neckY + h * 0.07);
      const QPointF hand(feet.x() - side * shoulderW * 1.25, neckY - h * 0.02);
      p.setPen(outlinePen(h * 0.06 + 2 * line, kOutline));
      p.drawLine(shoulder, hand);
      p.setPen(outlinePen(h * 0.06, look.shirt));
      p.drawLine(shoulder, hand);
      p.setPen(outlinePen(line));
      p.setBrush(look.skin);
      p.drawEllipse(hand, h * 0.035, h * 0.035);
    }
  }
  head(p, look, headCentre, headR, pose.mood, pose.headTilt);
}

}  // namespace mediagen::people
