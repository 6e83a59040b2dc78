// Faces and creatures: the laughing face, the grinning stranger, the winking
// figure, the popping eyes, the friendly skull and the bear.

#include "animation.h"
#include "cartoon.h"

#include <cmath>

namespace anims {
namespace {

const QColor kSunYellow(255, 215, 40);

void drawGrappig(QPainter& p, int f) {
  // The absolute value keeps the bounce one-sided: c.y is 132 at rest and only gets smaller, so
  // the head hops up from its lowest point instead of sinking below it.
  const double bounce = std::abs(cycle(f, 6)) * 10;
  const double tilt = cycle(f, 6) * 7;
  const QPointF c(122, 132 - bounce);
  const double laugh = f % 2 == 0 ? 1.0 : 0.7;

  // HA HA letters popping up on alternating sides
  const QColor haColours[] = {QColor(255, 80, 60), QColor(60, 160, 255), QColor(90, 200, 70)};
  const bool leftSide = f % 2 == 0;
  // Both HAs are always on screen, on opposite sides, and swap with the parity of f; height and
  // colour follow f % 3. For f = 4 the large one sits at x 4, y 12 in blue and the small one at x
  // 160, y 193 in green. The + 1 in the second colour index keeps the two from ever matching.
  outlinedText(p, QRectF(leftSide ? 4 : 150, 8 + (f % 3) * 4, 90, 40), "HA", 30, haColours[f % 3], 2.0);
  outlinedText(p, QRectF(leftSide ? 160 : 6, 196 - (f % 3) * 3, 80, 40), "HA", 24, haColours[(f + 1) % 3], 2.0);

  // From here to the restore, coordinates are offsets from the head centre, so cheeks, eyes, mouth
  // and tears bounce and tilt as one. The letters were drawn before this and therefore stay
  // upright.
  p.save();
  p.translate(c);
  p.rotate(tilt);
  disc(p, {0, 0}, 86, 84, kSunYellow, 3.5);
  // cheeks
  disc(p, {-52, 18}, 14, 9, QColor(255, 150, 110), 0);
  disc(p, {52, 18}, 14, 9, QColor(255, 150, 110), 0);
  closedEye(p, {-30, -22}, 17, true, 4.5);
  closedEye(p, {30, -22}, 17, true, 4.5);
  smile(p, QRectF(-46, 8, 92, 34 + 14 * laugh), laugh, 3.5);
  // tears of joy springing from the eyes and flying outwards
  const double fly = (f % 3) * 9;
  for (int side : {-1, 1}) {
    // fly steps through 0, 9 and 18, so the tears sit at 56, 65 and 74 from the centre line while
    // sinking from -22 to -7.6. Six frames show that flight twice. Each horizontal offset in the
    // drop is multiplied by side, which makes the left tear the mirror image of the right.
    const QPointF base(side * (56 + fly), -22 + fly * 0.8);
    QPainterPath drop;
    drop.moveTo(base + QPointF(-side * 12, -12));
    drop.quadTo(base + QPointF(side * 12, -4), base + QPointF(side * 7, 8));
    drop.quadTo(base + QPointF(-side * 6, 14), base + QPointF(-side * 12, -12));
    shape(p, drop, QColor(110, 195, 255), 2.2);
    disc(p, base + QPointF(side * 3, 3), 2.5, 2.5, kWhite, 0);
  }
  p.restore();
}

void drawFiezie(QPainter& p, int f) {
  // grin 0..1, eyes hidden behind the sunglasses except when he peeks over them
  static const double grins[] = {0.1, 0.3, 0.55, 0.7, 0.7, 0.8, 1.0, 0.5};
  // f indexes this table directly, so it needs one entry for each delay of fiezie.gif in
  // faceAnimations(), eight at present.
  const double grin = grins[f];
  const bool peek = f == 4 || f == 5;
  // Negative y is up: the outer ends of the brows rise by 5 and the inner ends by only 2 (5 *
  // 0.4), which arches them on frames 3 and 6.
  const double brows = (f == 3 || f == 6) ? -5 : 0;
  const QPointF c(74, 80);

  // coat with a raised collar
  QPainterPath coat;
  coat.moveTo(14, 141);
  coat.quadTo(20, 112, 50, 116);
  coat.lineTo(98, 116);
  coat.quadTo(128, 112, 134, 141);
  coat.closeSubpath();
  shape(p, coat, QColor(110, 90, 70), 2);
  QPainterPath collarL, collarR;
  collarL.moveTo(48, 106);
  collarL.lineTo(72, 141);
  collarL.lineTo(40, 141);
  collarL.lineTo(30, 118);
  collarL.closeSubpath();
  collarR.moveTo(100, 106);
  collarR.lineTo(76, 141);
  collarR.lineTo(108, 141);
  collarR.lineTo(118, 118);
  collarR.closeSubpath();
  shape(p, collarL, QColor(140, 115, 90), 2);
  shape(p, collarR, QColor(140, 115, 90), 2);

  // face with stubble
  disc(p, c, 40, 46, kSkin, 2.2);
  p.save();
  QPainterPath face;
  face.addEllipse(c, 40, 46);
  // The stubble ellipse reaches 62 below the face centre while the chin ends at 46, so it is
  // clipped to the face. The surrounding save and restore drop the clip again before the ears and
  // hat are drawn.
  p.setClipPath(face);
  disc(p, c + QPointF(0, 40), 38, 22, QColor(215, 180, 150), 0);
  p.restore();
  disc(p, c + QPointF(-40, 4), 6, 10, kSkin, 2);
  disc(p, c + QPointF(40, 4), 6, 10, kSkin, 2);

  // hat
  QPainterPath crown;
  crown.moveTo(c + QPointF(-30, -28));
  crown.lineTo(c + QPointF(-26, -64));
  crown.quadTo(c + QPointF(0, -56), c + QPointF(26, -64));
  crown.lineTo(c + QPointF(30, -28));
  crown.closeSubpath();
  shape(p, crown, QColor(60, 60, 75), 2.2);
  p.fillRect(QRectF(c + QPointF(-29, -38), QSizeF(58, 8)), QColor(190, 40, 50));
  // The brim comes after the crown and the red band because it has to cover the crown's lower edge
  // at -28 and the bottom of the band.
  disc(p, c + QPointF(0, -28), 58, 8, QColor(75, 75, 90), 2.2);

  // eyes over the glasses when peeking
  const double glassesDrop = peek ? 9 : 0;
  // The eyes must be painted before the lenses. Normally a lens starts at -12 and no eyes are
  // drawn; when peeking it starts at -3, which uncovers the strip around -10 where the eyes are.
  if (peek) {
    const QPointF look(f == 4 ? -1 : 1, 0);
    eye(p, c + QPointF(-16, -10), 9, 7, 1, look);
    eye(p, c + QPointF(16, -10), 9, 7, 1, look);
  }
  // eyebrows
  p.setPen(QPen(kInk, 3.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c + QPointF(-26, -20 + brows), c + QPointF(-7, -17 + brows * 0.4));
  p.drawLine(c + QPointF(7, -17 + brows * 0.4), c + QPointF(26, -20 + brows));
  // sunglasses
  outlined(p, QColor(30, 30, 45), 2);
  p.drawRoundedRect(QRectF(c + QPointF(-31, -12 + glassesDrop), QSizeF(26, 16)), 6, 6);
  p.drawRoundedRect(QRectF(c + QPointF(5, -12 + glassesDrop), QSizeF(26, 16)), 6, 6);
  p.setPen(QPen(kInk, 2.5));
  p.drawLine(c + QPointF(-5, -7 + glassesDrop), c + QPointF(5, -7 + glassesDrop));
  p.setPen(QPen(QColor(255, 255, 255, 170), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c + QPointF(-26, -8 + glassesDrop), c + QPointF(-20, -8 + glassesDrop));
  p.drawLine(c + QPointF(10, -8 + glassesDrop), c + QPointF(16, -8 + glassesDrop));
  // nose
  QPainterPath nose(c + QPointF(-2, 4));
  nose.quadTo(c + QPointF(-8, 14), c + QPointF(2, 15));
  // drawPath also fills with the current brush, so without this the open nose curve would be
  // filled with the lens colour.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(nose);

  // the grin: a crooked mouth full of teeth
  const double w = 16 + 16 * grin, open = 3 + 10 * grin;
  const QPointF m = c + QPointF(2, 26);
  QPainterPath mouth(m + QPointF(-w, -3 - grin * 4));
  mouth.quadTo(m + QPointF(0, 2), m + QPointF(w, -6 - grin * 5));
  mouth.quadTo(m + QPointF(0, open * 1.6), m + QPointF(-w, -3 - grin * 4));
  p.save();
  // The tooth lines deliberately run past the lips and the clip trims them to the mouth. Their
  // spacing is fixed at 7, so a wider grin shows more teeth: 5 upright lines at grin 0.1, 9 at
  // 1.0.
  p.setClipPath(mouth);
  p.fillPath(mouth, kWhite);
  p.setPen(QPen(QColor(150, 140, 140), 1.2));
  for (double x = -w + 7; x < w; x += 7) p.drawLine(m + QPointF(x, -12), m + QPointF(x, open * 2));
  p.drawLine(m + QPointF(-w, open * 0.35), m + QPointF(w, open * 0.35 - 2));
  p.restore();
  // The outline waits until the clip is gone, so its outer half is not cut off, and its fill is
  // transparent so that the teeth stay visible.
  shape(p, mouth, Qt::transparent, 2.2);
  if (f == 6) sparkle(p, m + QPointF(w * 0.4, -2), 9, QColor(255, 255, 160));
}

void drawLeejoo(QPainter& p, int f) {
  // A cheeky star on two legs that sways and winks: a figure nobody takes for a person.
  const bool wink = f == 2 || f == 3;
  const double sway = cycle(f, 6) * 7;
  const double bob = std::abs(cycleCos(f, 6)) * 3;
  const QColor gold(255, 210, 40), shoe(220, 60, 90);

  // legs and shoes, stepping in turn
  const double step = cycle(f, 6) * 3;
  limb(p, {38, 86}, {34 - step, 122}, 7, QColor(250, 180, 30));
  limb(p, {54, 86}, {58 - step, 122}, 7, QColor(250, 180, 30));
  disc(p, {30 - step, 125}, 10, 5.5, shoe, 1.6);
  disc(p, {62 - step, 125}, 10, 5.5, shoe, 1.6);

  // Only the star and its face bob and sway. Legs and shoes are drawn beforehand in picture
  // coordinates, so the feet stay on the ground while the body moves above them.
  p.save();
  p.translate(46, 54 - bob);
  p.rotate(sway);
  shape(p, starPath({0, 0}, 43, 21, 5), gold, 2.4);
  shape(p, starPath({0, 0}, 30, 14, 5), QColor(255, 236, 120), 0);  // the shine inside the edge
  disc(p, {-14, 9}, 5, 3, QColor(255, 140, 90), 0);
  disc(p, {14, 9}, 5, 3, QColor(255, 140, 90), 0);
  eye(p, {-8, -3}, 5.5, 7.5, 1, {0.3, 0});
  if (wink) {
    closedEye(p, {8, -2}, 6, true, 2.4);
  } else {
    eye(p, {8, -3}, 5.5, 7.5, 1, {0.3, 0});
  }
  smile(p, QRectF(-8, 7, 16, wink ? 9 : 6), wink ? 0.6 : 0.0, 2);
  p.restore();

  // twinkles around the star; a big one flashes with the wink
  const QPointF twinkles[] = {{10, 10}, {84, 30}, {8, 74}, {84, 92}};
  // Frames with f % 3 == 0 light two twinkles (i = 0 and 3); the other frames light one. Frame 1
  // gives i = 2, frame 2 gives i = 1.
  for (int i = 0; i < 4; ++i)
    if ((f + i) % 3 == 0) sparkle(p, twinkles[i], 4.5, QColor(255, 250, 190));
  if (wink) sparkle(p, {76, 12}, f == 3 ? 9 : 7, QColor(255, 230, 60));
}

void drawPlopogen(QPainter& p, int f) {
  // open: 0 shut .. 1 open, pop > 1 bulges the eyes out of the head
  static const double openness[] = {0.0, 0.5, 1.0, 1.35, 1.0, 1.0, 0.5, 0.0};
  static const double lookX[] = {0, 0, 0, 0, -1, 1, 0, 0};
  const double o = openness[f];
  // Openness carries two things: up to 1 it is how far the lids are open, and the part above 1
  // becomes pop, scaled so that 1.35 gives 1. Only frame 3 exceeds 1; there r grows from 19 to 24,
  // the eyes rise by 5 and the hands by 16.
  const double pop = std::max(0.0, o - 1.0) / 0.35;
  const QColor body(150, 110, 230), belly(200, 180, 255);

  // a tall friendly creature: feet, body, arms
  disc(p, {30, 158}, 15, 6, QColor(120, 80, 200), 2);
  disc(p, {65, 158}, 15, 6, QColor(120, 80, 200), 2);
  QPainterPath blob;
  blob.moveTo(12, 150);
  blob.cubicTo(4, 110, 6, 50, 48, 46);
  blob.cubicTo(90, 50, 92, 110, 83, 150);
  blob.quadTo(48, 160, 12, 150);
  shape(p, blob, body, 2.4);
  disc(p, {48, 122}, 22, 26, belly, 0);
  const double armLift = pop * 16;
  limb(p, {14, 100}, {4, 120 - armLift}, 8, body);
  limb(p, {82, 100}, {91, 120 - armLift}, 8, body);

  // two big eyes on top of the head, popping
  const double r = 19 + pop * 5;
  for (int side : {-1, 1}) {
    const QPointF centre(48 + side * 20, 40 - pop * 5);
    if (pop > 0) {
      // The two angle ranges mirror each other about 90 degrees: 180 - 85 = 95 and 180 - 45 = 135.
      // Change both together or the lines become lopsided.
      motionLines(p, centre, r + 4, r + 9, side < 0 ? 95 : 45, side < 0 ? 135 : 85, 3, 2);
    }
    disc(p, centre, r + 3, r + 3, body, 2.4);
    // Openness is capped at 1 here because the excess has already been turned into the larger
    // radius.
    eye(p, centre, r, r, std::min(o, 1.0), QPointF(lookX[f], pop > 0 ? -0.2 : 0.2), 2);
  }
  // mouth: a small "o" when the eyes pop, a smile otherwise
  if (pop > 0)
    disc(p, {48, 92}, 7, 9, QColor(120, 20, 40), 2);
  else
    smile(p, QRectF(36, 86, 24, 8), 0.0, 2.4);
}

void drawSchedel2(QPainter& p, int f) {
  static const double jaw[] = {0, 5, 9, 5, 0, 6};
  const double tilt = cycle(f, 6) * 5;
  const QColor bone(250, 246, 225);
  p.save();
  p.translate(50, 52);
  p.rotate(tilt);
  // jaw first so the cranium overlaps it
  QPainterPath jawPath;
  // The jaw and the lower teeth add the same jaw[f], so they drop together while the cranium and
  // upper teeth stay put. At 0 the lower row spans 13 to 22, behind the cranium and upper teeth;
  // at 9 it spans 22 to 31 and shows.
  jawPath.moveTo(-24, 12 + jaw[f]);
  jawPath.lineTo(24, 12 + jaw[f]);
  jawPath.quadTo(26, 36 + jaw[f], 0, 38 + jaw[f]);
  jawPath.quadTo(-26, 36 + jaw[f], -24, 12 + jaw[f]);
  shape(p, jawPath, bone, 2.2);
  outlined(p, kWhite, 1.4);
  for (int i = -2; i <= 2; ++i) p.drawRoundedRect(QRectF(i * 8 - 4, 13 + jaw[f], 8, 9), 2, 2);
  QPainterPath skull;
  skull.moveTo(-26, 20);
  skull.cubicTo(-46, 6, -44, -42, 0, -44);
  skull.cubicTo(44, -42, 46, 6, 26, 20);
  skull.quadTo(0, 26, -26, 20);
  shape(p, skull, bone, 2.4);
  outlined(p, kWhite, 1.4);
  for (int i = -2; i <= 2; ++i) p.drawRoundedRect(QRectF(i * 8 - 4, 12, 8, 10), 2, 2);
  // eye sockets with a friendly twinkle that moves around
  for (int side : {-1, 1}) {
    const QPointF socket(side * 15, -10);
    disc(p, socket, 11, 12, QColor(60, 40, 80), 2);
    // The offset leaves out side on purpose: both glints shift the same way, so the skull seems to
    // look in one direction.
    const QPointF glint = socket + QPointF(cycleCos(f, 6) * 3, cycle(f, 6) * 2);
    disc(p, glint, 4, 4, QColor(120, 255, 160), 0);
    disc(p, glint + QPointF(-1, -1), 1.5, 1.5, kWhite, 0);
  }
  QPainterPath nose;
  nose.moveTo(0, 0);
  nose.lineTo(-5, 8);
  nose.quadTo(0, 10, 5, 8);
  nose.closeSubpath();
  shape(p, nose, QColor(60, 40, 80), 1.6);
  // a crack for character
  p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap));
  p.drawPolyline(QPolygonF({QPointF(18, -42), QPointF(14, -34), QPointF(19, -29), QPointF(15, -24)}));
  p.restore();
}

void drawBeer(QPainter& p, int f) {
  const QColor fur(170, 110, 60), light(230, 190, 140);
  const double wave = cycle(f, 8) * 25;
  const bool blink = f == 5;
  // body and legs
  disc(p, {58, 92}, 32, 28, fur, 2.2);
  disc(p, {58, 96}, 19, 18, light, 0);
  disc(p, {34, 110}, 14, 10, fur, 2);
  disc(p, {82, 110}, 14, 10, fur, 2);
  disc(p, {30, 112}, 7, 6, light, 1.4);
  disc(p, {86, 112}, 7, 6, light, 1.4);
  // left arm resting, right arm waving
  limb(p, {34, 80}, {28, 100}, 13, fur, 2);
  // The shoulder is fixed and only the angle changes, swinging around 60 degrees by wave, so the
  // paw circles the shoulder at distance 26.
  const QPointF shoulder(82, 78), paw = polar(shoulder, 26, 60 + wave);
  limb(p, shoulder, paw, 13, fur, 2);
  disc(p, paw, 6, 6, light, 1.4);
  // head
  const QPointF h(58, 44);
  // Ears go before the head so that its disc hides their lower inner parts.
  disc(p, h + QPointF(-24, -22), 10, 10, fur, 2.2);
  disc(p, h + QPointF(24, -22), 10, 10, fur, 2.2);
  disc(p, h + QPointF(-24, -22), 5, 5, light, 0);
  disc(p, h + QPointF(24, -22), 5, 5, light, 0);
  disc(p, h, 30, 27, fur, 2.2);
  disc(p, h + QPointF(0, 10), 13, 10, light, 1.6);
  disc(p, h + QPointF(0, 5), 5, 3.5, kInk, 0);
  // The mouth opens on frames 1 and 5; frame 5 is also the blink, which has the longest delay in
  // the table, 20.
  smile(p, QRectF(h + QPointF(-6, 11), QSizeF(12, 5)), f % 4 == 1 ? 0.5 : 0.0, 1.8);
  if (blink) {
    closedEye(p, h + QPointF(-11, -6), 5, false, 2.2);
    closedEye(p, h + QPointF(11, -6), 5, false, 2.2);
  } else {
    disc(p, h + QPointF(-11, -6), 4, 4.5, kInk, 0);
    disc(p, h + QPointF(11, -6), 4, 4.5, kInk, 0);
    disc(p, h + QPointF(-12, -7.5), 1.4, 1.4, kWhite, 0);
    disc(p, h + QPointF(10, -7.5), 1.4, 1.4, kWhite, 0);
  }
}

}  // namespace

// Each row follows the field order of Animation, and its number of delays is its number of frames.
// Changing that number also means changing the draw function: the lookup tables in drawFiezie,
// drawPlopogen and drawSchedel2 hold one entry per frame, and the 6 or 8 given to cycle() matches
// the row.
std::vector<Animation> faceAnimations() {
  return {
      {"grappig.gif", {244, 245}, {10, 10, 10, 10, 10, 10}, drawGrappig},
      {"fiezie.gif", {148, 141}, {20, 18, 18, 25, 30, 30, 60, 20}, drawFiezie},
      {"leejoo.gif", {92, 133}, {18, 18, 14, 30, 18, 18}, drawLeejoo},
      {"plopogen.gif", {95, 165}, {70, 6, 6, 25, 40, 40, 6, 6}, drawPlopogen},
      {"schedel2.gif", {100, 101}, {10, 10, 10, 10, 10, 10}, drawSchedel2},
      {"beer.gif", {116, 121}, {12, 12, 12, 12, 12, 20, 12, 12}, drawBeer},
  };
}

}  // namespace anims
