// People: the band, the teacher at the blackboard, the man with money and the
// webmaster at his computer.

#include "animation.h"
#include "cartoon.h"

#include <cmath>

namespace anims {
namespace {

// A round cartoon head: ears, hair cap, eyes looking along `look`, a mouth
// that opens from 0 (smile) to 1 (singing "o").
void head(QPainter& p, QPointF c, double r, QColor hair, QPointF look, double mouthOpen, double pen = 2.0) {
  // Everything scales with r, so one routine serves all head sizes. The ears come first because
  // the face disc must cover their inner halves, and the hair follows the face so that it lies
  // over the forehead.
  disc(p, c + QPointF(-r, r * 0.1), r * 0.22, r * 0.3, kSkin, pen);
  disc(p, c + QPointF(r, r * 0.1), r * 0.22, r * 0.3, kSkin, pen);
  disc(p, c, r, r, kSkin, pen);
  QPainterPath cap;
  cap.moveTo(c + QPointF(-r * 0.98, -r * 0.1));
  cap.cubicTo(c + QPointF(-r * 1.05, -r * 1.35), c + QPointF(r * 1.05, -r * 1.35), c + QPointF(r * 0.98, -r * 0.1));
  cap.quadTo(c + QPointF(r * 0.5, -r * 0.55), c + QPointF(-r * 0.2, -r * 0.5));
  cap.quadTo(c + QPointF(-r * 0.7, -r * 0.45), c + QPointF(-r * 0.98, -r * 0.1));
  shape(p, cap, hair, pen);
  // The floor of 2.5 takes effect only for heads with r under 12.5, keeping their eyes visible; r
  // = 20 gives 4.
  const double er = std::max(2.5, r * 0.2);
  eye(p, c + QPointF(-r * 0.36, r * 0.05), er, er * 1.2, 1, look, pen * 0.7);
  eye(p, c + QPointF(r * 0.36, r * 0.05), er, er * 1.2, 1, look, pen * 0.7);
  // Values up to 0.05 count as shut and get the smile. Above that the mouth is an oval that grows
  // mostly in height: for r = 18, 0.4 gives about 3.8 by 3.2 and 1.0 gives about 4.7 by 5.4.
  if (mouthOpen > 0.05)
    disc(p, c + QPointF(0, r * 0.55), r * 0.18 + r * 0.08 * mouthOpen, r * 0.1 + r * 0.2 * mouthOpen,
         QColor(130, 25, 35), pen * 0.8);
  else
    smile(p, QRectF(c + QPointF(-r * 0.3, r * 0.45), QSizeF(r * 0.6, r * 0.2)), 0, pen * 0.9);
}

// A torso as a rounded trapezoid from the shoulders down.
void torso(QPainter& p, QPointF neck, double shoulders, double hips, double height, QColor colour, double pen = 2.0) {
  // neck is the top centre, and shoulders and hips are full widths, halved here. The shoulder
  // corners lie 8% of the height below neck, and the curve's control point above it rounds the
  // top. The hem is at neck.y + height, which the callers use to place the legs.
  QPainterPath body;
  body.moveTo(neck + QPointF(-shoulders / 2, height * 0.08));
  body.quadTo(neck + QPointF(0, -height * 0.06), neck + QPointF(shoulders / 2, height * 0.08));
  body.lineTo(neck + QPointF(hips / 2, height));
  body.lineTo(neck + QPointF(-hips / 2, height));
  body.closeSubpath();
  shape(p, body, colour, pen);
}

// Returns an open, two-segment path that limbPath strokes as one bent limb. The hand is not part
// of it, so callers draw a disc at the same end point where they want one, and must move both
// together.
QPainterPath arm(QPointF shoulder, QPointF elbow, QPointF hand) {
  QPainterPath path(shoulder);
  path.lineTo(elbow);
  path.lineTo(hand);
  return path;
}

// ------------------------------------------------------------------ band

void drawBand(QPainter& p, int f) {
  const int n = 8;
  const double beat = f % 2 == 0 ? 1.0 : 0.0;
  // stage with spotlights
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 3; ++i) {
    // Each beam stays lit for two frames: (f / 2) % 3 runs 0, 0, 1, 1, 2, 2, 0, 0 over the eight
    // frames.
    const QColor light = i == (f / 2) % 3 ? QColor(255, 250, 170) : QColor(255, 252, 225);
    QPolygonF beam({QPointF(50 + i * 72, 0), QPointF(64 + i * 72, 0), QPointF(90 + i * 72, 215),
                    QPointF(24 + i * 72, 215)});
    p.setBrush(light);
    p.drawPolygon(beam);
  }
  // The stage floor starts at 212 and covers the ends of the beams, which run on to 215.
  outlined(p, QColor(170, 110, 60), 2);
  p.drawRect(QRectF(4, 212, 236, 28));
  p.setPen(QPen(QColor(120, 75, 40), 1.5));
  for (int x = 30; x < 240; x += 40) p.drawLine(QPointF(x, 213), QPointF(x, 239));

  // the musicians, drawn a little larger around the front of the stage
  p.save();
  // Scales around (122, 212), so points on the stage front keep their height while the rest
  // spreads outwards: the drummer's y of 92 lands at 212 - 120 * 1.15 = 74. All three musicians
  // use these coordinates, up to the restore before the notes.
  p.translate(122, 212);
  p.scale(1.15, 1.15);
  p.translate(-122, -212);

  // drummer at the back
  const QPointF drummer(122, 92);
  const double nod = beat * 3;
  torso(p, drummer + QPointF(0, 14), 34, 30, 44, QColor(90, 190, 90));
  head(p, drummer + QPointF(0, nod - 4), 17, QColor(230, 120, 30), {0, 0.6}, 0);
  // The hands work in opposition. With beat 1 the left hand is up at y 112 and its stick tip is at
  // 126, while the right hand is at 130 with its tip at 118; on odd frames the sides swap.
  const double leftUp = beat, rightUp = 1 - beat;
  const QPointF handL(100, 130 - leftUp * 18), handR(144, 130 - rightUp * 18);
  limbPath(p, arm(drummer + QPointF(-15, 20), {96, 118}, handL), 6, kSkin);
  limbPath(p, arm(drummer + QPointF(15, 20), {148, 118}, handR), 6, kSkin);
  limb(p, handL, handL + QPointF(16, -12 + leftUp * 26), 3, QColor(230, 200, 140), 1);
  limb(p, handR, handR + QPointF(-16, -12 + rightUp * 26), 3, QColor(230, 200, 140), 1);
  // cymbal, snare and bass drum
  const double wobble = beat * 4;
  p.setPen(QPen(kInk, 2));
  p.drawLine(QPointF(158, 108), QPointF(158, 190));
  outlined(p, QColor(250, 205, 60), 2);
  // wobble lowers the left rim and raises the right by the same amount, so the cymbal tips instead
  // of moving: the rim is at 110 and 100 on even frames, 106 and 104 on odd ones.
  p.drawPolygon(QPolygonF({QPointF(143, 106 + wobble), QPointF(173, 104 - wobble), QPointF(166, 98 - wobble / 2),
                           QPointF(150, 99 + wobble / 2)}));
  disc(p, {92, 146}, 20, 7, QColor(235, 235, 245), 2);
  outlined(p, QColor(210, 40, 50), 2);
  p.drawRect(QRectF(72, 146, 40, 14));
  // Drawn after the drummer, so the bass drum hides the bottom of the torso, which reaches y 150
  // while the drum begins at 142.
  disc(p, {122, 176}, 34, 34, QColor(210, 40, 50), 2.4);
  disc(p, {122, 176}, 27, 27, QColor(250, 245, 235), 1.6);
  shape(p, starPath({122, 176}, 16, 7, 5), QColor(255, 200, 40), 1.6);

  // guitarist on the left, strumming
  const QPointF guitarist(48, 108);
  const double strum = beat;
  limb(p, guitarist + QPointF(-8, 76), guitarist + QPointF(-10, 100), 10, QColor(50, 70, 140));
  limb(p, guitarist + QPointF(8, 76), guitarist + QPointF(12, 100), 10, QColor(50, 70, 140));
  torso(p, guitarist + QPointF(0, 16), 36, 30, 62, QColor(60, 150, 230));
  head(p, guitarist + QPointF(beat * 2, -2), 18, QColor(60, 40, 30), {0.5, 0.4}, 0);
  // the guitar: body, sound hole and neck across the chest
  p.save();
  // The guitar is built lying along the x axis and then turned 28 degrees, neck up to the right.
  // The hands below are placed relative to guitarist, outside this rotation, so a change of origin
  // or angle means moving them as well.
  p.translate(guitarist + QPointF(4, 60));
  p.rotate(-28);
  limb(p, {8, 0}, {66, 0}, 6, QColor(140, 90, 50), 1.5);
  outlined(p, QColor(120, 70, 40), 1.5);
  p.drawRect(QRectF(62, -5, 12, 10));
  disc(p, {-10, 0}, 15, 13, QColor(240, 140, 40), 2);
  disc(p, {6, 0}, 11, 10, QColor(240, 140, 40), 2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 140, 40));
  // This borderless block joins the two body discs by painting over the outlines where they
  // overlap.
  p.drawRect(QRectF(-6, -8, 10, 16));
  disc(p, {0, 0}, 4, 4, kInk, 0);
  p.restore();
  limbPath(p, arm(guitarist + QPointF(16, 22), guitarist + QPointF(34, 40), guitarist + QPointF(52, 24)), 6, kSkin);
  disc(p, guitarist + QPointF(52, 24), 4, 4, kSkin, 1.4);
  // The strumming hand is at y 174 on even frames and 164 on odd ones, passing back and forth
  // across the guitar's origin at 168.
  limbPath(p, arm(guitarist + QPointF(-16, 22), guitarist + QPointF(-18, 48), guitarist + QPointF(6, 56 + strum * 10)),
           6, kSkin);
  disc(p, guitarist + QPointF(6, 56 + strum * 10), 4.5, 4.5, kSkin, 1.4);

  // singer on the right with a microphone
  const QPointF singer(198, 104);
  limb(p, singer + QPointF(-8, 80), singer + QPointF(-12, 104), 10, QColor(60, 50, 60));
  limb(p, singer + QPointF(8, 80), singer + QPointF(12, 104), 10, QColor(60, 50, 60));
  torso(p, singer + QPointF(0, 18), 36, 34, 64, QColor(240, 80, 150));
  outlined(p, QColor(250, 210, 60), 2);  // long hair falling behind the head
  // The long hair belongs between torso and head: over the shoulders, but behind the face, which
  // is drawn last for this figure.
  p.drawRoundedRect(QRectF(singer + QPointF(-22, -14), QSizeF(44, 40)), 14, 14);
  const QPointF mic = singer + QPointF(-20, 16);
  limbPath(p, arm(singer + QPointF(-16, 24), singer + QPointF(-24, 44), mic + QPointF(2, 10)), 6, kSkin);
  limb(p, mic, mic + QPointF(3, 12), 4, QColor(60, 60, 70), 1);
  disc(p, mic, 5, 5, QColor(170, 170, 180), 1.4);
  // Shifts a swing of -1..1 to 0..1, so the free hand moves between 10 below and 20 above the
  // singer's head centre.
  const double raise = cycle(f, n) * 0.5 + 0.5;
  const QPointF freeHand = singer + QPointF(24, 10 - raise * 30);
  limbPath(p, arm(singer + QPointF(16, 24), singer + QPointF(27, 30), freeHand), 6, kSkin);
  disc(p, freeHand, 5, 5, kSkin, 1.4);
  // Both values are above the 0.05 limit in head(), so the singer alternates between a wide and a
  // narrow open mouth and never falls back to the smile.
  head(p, singer, 18, QColor(250, 210, 60), {-0.6, 0}, f % 2 == 0 ? 1.0 : 0.4);
  p.restore();

  // notes drifting up
  const QColor noteColours[] = {QColor(255, 90, 90), QColor(60, 130, 255), QColor(80, 190, 80)};
  for (int i = 0; i < 3; ++i) {
    // t is a note's progress from 0 up to 1; the i / 3.0 spaces the three evenly, and fmod sends a
    // finished note back to the start. For f = 6, i = 1: 0.75 + 0.333 = 1.083, which wraps to
    // 0.083. The cast avoids integer division, and dividing by the frame count makes the loop join
    // up.
    const double t = std::fmod(f / double(n) + i / 3.0, 1.0);
    const QPointF at(176 - i * 64 + std::sin((t + i) * 6.28) * 8, 46 - t * 26);
    musicNote(p, at, 20, noteColours[i], i == 1);
  }
}

// ------------------------------------------------------------------ educator

void drawEducator(QPainter& p, int f) {
  const char* words[] = {"Veilig", "surfen", "op internet !"};
  // Two frames per line of text: 0, 0, 1, 1, 2, 2. It also indexes tips, which has three entries,
  // so f has to stay below 6.
  const int pointed = f / 2;
  // blackboard
  outlined(p, QColor(160, 100, 50), 2.2);
  p.drawRoundedRect(QRectF(4, 14, 150, 118), 5, 5);
  outlined(p, QColor(40, 100, 70), 1.5);
  p.drawRect(QRectF(11, 21, 136, 104));
  const QRectF lines[] = {QRectF(14, 28, 130, 28), QRectF(14, 58, 130, 28), QRectF(14, 88, 130, 28)};
  for (int i = 0; i < 3; ++i) {
    if (i == pointed) {
      p.setPen(Qt::NoPen);
      // The glow is translucent and painted before the text, so the board shows through and the
      // words stay crisp.
      p.setBrush(QColor(255, 255, 150, 70));
      p.drawRoundedRect(lines[i].adjusted(4, 2, -4, -2), 6, 6);
    }
    plainText(p, lines[i], QString::fromUtf8(words[i]), i == 2 ? 17 : 22,
              i == pointed ? QColor(255, 250, 150) : QColor(240, 245, 240));
  }
  p.fillRect(QRectF(30, 128, 24, 4), kWhite);  // a piece of chalk on the ledge

  // the teacher
  const QPointF t(168, 150);
  limb(p, t + QPointF(-9, 70), t + QPointF(-11, 104), 11, QColor(60, 60, 90));
  limb(p, t + QPointF(9, 70), t + QPointF(12, 104), 11, QColor(60, 60, 90));
  disc(p, t + QPointF(-14, 106), 9, 5, kInk, 0);
  disc(p, t + QPointF(16, 106), 9, 5, kInk, 0);
  QPainterPath dress;
  dress.moveTo(t + QPointF(-20, 0));
  dress.quadTo(t + QPointF(0, -6), t + QPointF(20, 0));
  dress.lineTo(t + QPointF(26, 76));
  dress.lineTo(t + QPointF(-26, 76));
  dress.closeSubpath();
  // The dress reaches 76 below t and the legs begin at 70, so drawing it after them hides their
  // upper ends.
  shape(p, dress, QColor(200, 60, 90), 2.2);
  p.setPen(QPen(QColor(255, 255, 255, 200), 2));
  p.drawLine(t + QPointF(-6, 2), t + QPointF(0, 12));
  p.drawLine(t + QPointF(6, 2), t + QPointF(0, 12));
  // the other hand resting with a book
  limbPath(p, arm(t + QPointF(18, 8), t + QPointF(26, 34), t + QPointF(14, 52)), 8, kSkin);
  outlined(p, QColor(60, 120, 220), 1.8);
  // Drawn over the end of the arm, so the hand disappears behind the book.
  p.drawRect(QRectF(t + QPointF(2, 40), QSizeF(18, 22)));
  // the pointing arm with a stick to the word
  const QPointF tips[] = {QPointF(128, 46), QPointF(130, 74), QPointF(146, 104)};
  const double jiggle = f % 2 == 0 ? 0 : 3;
  const QPointF tip = tips[pointed] + QPointF(jiggle, 0);
  const QPointF shoulder = t + QPointF(-17, 8);
  // The hand lies 35% of the way from shoulder to tip, then 6 lower, so the arm follows whichever
  // line is pointed at. On frame 0 the shoulder (151, 158) and tip (128, 46) give a hand near
  // (143, 124.8). Stick, arm and fist are drawn in that order so the fist closes over the stick.
  const QPointF hand = shoulder + (tip - shoulder) * 0.35 + QPointF(0, 6);
  limb(p, hand, tip, 2.5, QColor(150, 100, 50), 1);
  limbPath(p, arm(shoulder, shoulder + QPointF(-8, 20), hand), 8, kSkin);
  disc(p, hand, 5.5, 5.5, kSkin, 1.6);
  // head: bun, glasses, talking
  const QPointF h(t.x() + 2, t.y() - 24);
  disc(p, h + QPointF(6, -24), 10, 9, QColor(120, 70, 40), 2);
  head(p, h, 20, QColor(120, 70, 40), {-1, -0.3}, f % 2 == 0 ? 0.6 : 0.0);
  // drawEllipse would otherwise fill the glasses and cover the eyes that head() has just painted.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, 1.6));
  // The lens centres repeat the eye positions from head() for r = 20: 20 * 0.36 = 7.2 across and
  // 20 * 0.05 = 1 down. A different head size needs new numbers here.
  p.drawEllipse(h + QPointF(-7.2, 1), 6.5, 6);
  p.drawEllipse(h + QPointF(7.2, 1), 6.5, 6);
  p.drawLine(h + QPointF(-1, 0), h + QPointF(1, 0));
}

// ------------------------------------------------------------------ man

void drawMan(QPainter& p, int f) {
  const QColor suit(60, 70, 100), note(120, 200, 120);
  // falling coins
  for (int i = 0; i < 3; ++i) {
    // Coins are 40 apart and fall 18 per frame; the fmod brings them back to the top, keeping y
    // from -4 to just under 116. For f = 5, i = 1: 130 wraps to 10, giving y 6.
    const double y = std::fmod(f * 18.0 + i * 40, 120) - 4;
    const QPointF c(12 + i * 34, y);
    const double squash = std::abs(cycleCos(f + i, 4));
    // The width shrinks to suggest spinning, but the 0.3 keeps an edge-on coin at 1.8 instead of
    // vanishing. The sign is drawn only while the half width is above 3.9, where the face is
    // turned far enough to hold it.
    disc(p, c, 6 * (0.3 + 0.7 * squash), 6, QColor(255, 205, 40), 1.4);
    if (squash > 0.5) plainText(p, QRectF(c.x() - 5, c.y() - 5, 10, 10), "€", 8, QColor(170, 120, 0));
  }
  const QPointF b(46, 70);
  // legs and shoes
  limb(p, b + QPointF(-8, 36), b + QPointF(-9, 62), 11, suit);
  limb(p, b + QPointF(8, 36), b + QPointF(9, 62), 11, suit);
  disc(p, b + QPointF(-13, 66), 9, 4.5, kInk, 0);
  disc(p, b + QPointF(13, 66), 9, 4.5, kInk, 0);
  // jacket with white shirt and red tie
  torso(p, b, 40, 36, 42, suit);
  QPolygonF shirt({b + QPointF(-7, 0), b + QPointF(7, 0), b + QPointF(0, 20)});
  outlined(p, kWhite, 1.4);
  p.drawPolygon(shirt);
  outlined(p, QColor(220, 40, 40), 1.2);
  p.drawPolygon(QPolygonF({b + QPointF(-2.5, 2), b + QPointF(2.5, 2), b + QPointF(3.5, 16), b + QPointF(0, 20),
                           b + QPointF(-3.5, 16)}));
  // money bag in the left hand
  const QPointF bag = b + QPointF(-22, 44);
  // The sleeve ends at bag - 14, just above the sack's neck at -13. The sack is drawn next, so the
  // bag appears to hang from the hand.
  limbPath(p, arm(b + QPointF(-18, 6), b + QPointF(-24, 22), bag + QPointF(0, -14)), 7, suit);
  QPainterPath sack;
  sack.moveTo(bag + QPointF(-5, -13));
  sack.lineTo(bag + QPointF(5, -13));
  sack.cubicTo(bag + QPointF(22, 0), bag + QPointF(18, 16), bag + QPointF(0, 16));
  sack.cubicTo(bag + QPointF(-18, 16), bag + QPointF(-22, 0), bag + QPointF(-5, -13));
  shape(p, sack, QColor(215, 175, 110), 1.8);
  plainText(p, QRectF(bag.x() - 12, bag.y() - 7, 24, 22), "€", 17, QColor(40, 110, 40));
  // a fan of banknotes waved in the right hand
  const double wave = cycle(f, 6) * 14;
  const QPointF hand = b + QPointF(28, -22 + wave * 0.3);
  limbPath(p, arm(b + QPointF(18, 6), b + QPointF(30, 0), hand), 7, suit);
  for (int i = 0; i < 3; ++i) {
    p.save();
    p.translate(hand);
    // Every note starts from a fresh save, so the angles do not add up: -40, -16 and 8 degrees,
    // plus the shared wave. The rectangles stand above the pivot, which is why they fan out from
    // the hand; the hand disc is drawn afterwards to cover where they meet.
    p.rotate(-40 + i * 24 + wave);
    outlined(p, note, 1.4);
    p.drawRect(QRectF(-5, -30, 14, 26));
    disc(p, {2, -17}, 3.5, 3.5, QColor(190, 240, 190), 1);
    p.restore();
  }
  disc(p, hand, 5, 5, kSkin, 1.5);
  // head with a hat and a big happy grin
  const QPointF h(b.x(), b.y() - 22);
  head(p, h, 18, QColor(90, 60, 40), {0.3, 0}, 0);
  // head() was given mouthOpen 0 and has already drawn its small smile, 10.8 wide. This one is 16
  // wide, lies over it and supplies the change between frames.
  smile(p, QRectF(h + QPointF(-8, 8), QSizeF(16, 6)), f % 2 == 0 ? 0.7 : 0.3, 1.8);
  outlined(p, QColor(40, 40, 50), 2);
  p.drawRect(QRectF(h + QPointF(-13, -36), QSizeF(26, 22)));
  disc(p, h + QPointF(0, -14), 21, 4, QColor(40, 40, 50), 2);
  p.fillRect(QRectF(h + QPointF(-12, -20), QSizeF(24, 4)), QColor(220, 40, 40));
}

// ------------------------------------------------------------------ webmaster

void drawWebmaster(QPainter& p, int f) {
  // The page grows by one step per frame and is complete from frame 5; the cap holds it there for
  // frames 6 and 7. Frame 7 adds the sparkle and is shown for 70 hundredths of a second, so the
  // finished page lingers before the loop restarts.
  const int built = std::min(f, 5);  // how many parts of the page are on screen
  // desk
  outlined(p, QColor(190, 130, 70), 2);
  p.drawRect(QRectF(4, 128, 192, 12));
  limb(p, {18, 140}, {18, 174}, 6, QColor(150, 100, 50));
  limb(p, {182, 140}, {182, 174}, 6, QColor(150, 100, 50));
  // monitor showing a web page being built
  outlined(p, QColor(70, 70, 80), 2);
  p.drawRect(QRectF(136, 110, 16, 14));
  p.drawRoundedRect(QRectF(112, 122, 64, 7), 3, 3);
  outlined(p, QColor(90, 95, 110), 2.2);
  p.drawRoundedRect(QRectF(92, 18, 104, 94), 6, 6);
  const QRectF screen(99, 25, 90, 80);
  outlined(p, kWhite, 1.2);
  p.drawRect(screen);
  p.setPen(Qt::NoPen);
  p.fillRect(QRectF(screen.left(), screen.top(), screen.width(), 10), QColor(60, 120, 220));
  plainText(p, QRectF(screen.left() + 3, screen.top(), 60, 10), "www", 8, kWhite, true, Qt::AlignLeft | Qt::AlignVCenter);
  if (built >= 1) p.fillRect(QRectF(screen.left() + 5, screen.top() + 15, 80, 12), QColor(255, 160, 40));
  if (built >= 2) {
    p.fillRect(QRectF(screen.left() + 5, screen.top() + 32, 34, 28), QColor(120, 200, 120));
    disc(p, QPointF(screen.left() + 22, screen.top() + 46), 8, 8, QColor(255, 230, 80), 0);
  }
  // i / 2 makes the text lines appear in pairs: the first two at step 3, the others at step 4. Odd
  // lines are 28 wide instead of 38, for a ragged right edge.
  for (int i = 0; i < 4; ++i)
    if (built >= 3 + i / 2) p.fillRect(QRectF(screen.left() + 44, screen.top() + 34 + i * 7, 38 - (i % 2) * 10, 3), QColor(120, 120, 140));
  if (built >= 5) {
    p.fillRect(QRectF(screen.left() + 5, screen.top() + 66, 30, 9), QColor(230, 60, 80));
    p.fillRect(QRectF(screen.left() + 40, screen.top() + 66, 30, 9), QColor(60, 170, 220));
  }
  // The cursor blinks on even frames and moves 8 to the right with each step built.
  if (f % 2 == 0) p.fillRect(QRectF(screen.left() + 5 + built * 8, screen.top() + 80 - 6, 2, 6), kInk);
  if (f == 7) sparkle(p, {184, 30}, 8, QColor(255, 230, 60));
  // keyboard
  outlined(p, QColor(220, 220, 230), 1.6);
  p.drawPolygon(QPolygonF({QPointF(70, 118), QPointF(112, 118), QPointF(116, 127), QPointF(66, 127)}));
  // chair
  outlined(p, QColor(220, 60, 60), 2);
  p.drawRoundedRect(QRectF(10, 70, 14, 58), 5, 5);
  p.drawRoundedRect(QRectF(12, 112, 46, 10), 4, 4);
  limb(p, {34, 122}, {34, 170}, 5, QColor(80, 80, 90));
  limb(p, {18, 172}, {50, 172}, 4, QColor(80, 80, 90));
  // the webmaster, seen from the side, typing
  const QPointF s(44, 78);  // shoulder
  // The lambda is called on the spot to build the hip, knee and ankle path as an argument. The leg
  // and back come after the chair so that the sitter covers the seat.
  limbPath(p, [] { QPainterPath leg(QPointF(40, 112)); leg.lineTo({74, 116}); leg.lineTo({76, 150}); return leg; }(), 11,
           QColor(50, 70, 130));
  disc(p, {82, 152}, 9, 4.5, kInk, 0);
  QPainterPath back;
  back.moveTo(s + QPointF(-14, -4));
  back.quadTo(s + QPointF(4, -10), s + QPointF(12, -2));
  back.lineTo(s + QPointF(12, 36));
  back.lineTo(s + QPointF(-14, 36));
  back.closeSubpath();
  shape(p, back, QColor(60, 170, 110), 2.2);
  // The two offsets always add up to 4, so one hand is down whenever the other is up: 114 and 118
  // on even frames, reversed on odd ones.
  const double tapA = f % 2 == 0 ? 0 : 4, tapB = 4 - tapA;
  limbPath(p, arm(s + QPointF(2, 4), s + QPointF(14, 30), QPointF(78, 114 + tapA)), 7, QColor(60, 170, 110));
  disc(p, QPointF(80, 114 + tapA), 4.5, 3.5, kSkin, 1.4);
  disc(p, QPointF(96, 114 + tapB), 4.5, 3.5, kSkin, 1.4);
  // head in profile, looking at the screen, with headphones
  const QPointF h(52, 56);
  const double r = 16;
  QPainterPath face;
  face.addEllipse(h, r, r);
  QPainterPath nose(h + QPointF(r - 2, -3));
  nose.quadTo(h + QPointF(r + 6, 3), h + QPointF(r - 1, 5));
  nose.closeSubpath();
  // Merging the nose into the head gives one outline with no line across the join. Both ends of
  // the nose lie just inside the circle, at r - 2 and r - 1, so the union leaves no gap.
  face = face.united(nose);
  shape(p, face, kSkin, 2);
  QPainterPath hair;
  hair.moveTo(h + QPointF(6, -r + 1));
  hair.cubicTo(h + QPointF(-4, -r - 8), h + QPointF(-r - 8, -r), h + QPointF(-r - 1, 4));
  hair.quadTo(h + QPointF(-r + 4, 8), h + QPointF(-6, 4));
  hair.quadTo(h + QPointF(-2, -6), h + QPointF(10, -8));
  hair.quadTo(h + QPointF(12, -12), h + QPointF(6, -r + 1));
  shape(p, hair, QColor(40, 30, 30), 2);
  eye(p, h + QPointF(8, -1), 3, 4, f == 3 ? 0 : 1, {1, 0}, 1.2);
  p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath mouth(h + QPointF(6, 9));
  mouth.quadTo(h + QPointF(10, 11), h + QPointF(13, 8));
  p.drawPath(mouth);
  // headphones: the band over the top and a cup over the ear
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, 5, Qt::SolidLine, Qt::RoundCap));
  // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock, so this runs
  // from 20 to 180 degrees over the top of the head. The same arc is then repeated in grey at 2.6
  // over the 5 wide ink, leaving a dark edge of 1.2 on each side.
  p.drawArc(QRectF(h.x() - 13, h.y() - 21, 24, 30), 20 * 16, 160 * 16);
  p.setPen(QPen(QColor(150, 150, 165), 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(h.x() - 13, h.y() - 21, 24, 30), 20 * 16, 160 * 16);
  disc(p, h + QPointF(-4, 2), 6, 8, QColor(230, 60, 60), 1.6);
}

}  // namespace

// The number of delays is the number of frames, and the draw functions rely on it: drawBand
// divides by 8, drawEducator can index only six frames, and drawWebmaster keeps its sparkle for
// frame 7. Adjust both sides together.
std::vector<Animation> peopleAnimations() {
  return {
      {"band.gif", {244, 245}, {12, 12, 12, 12, 12, 12, 12, 12}, drawBand},
      {"educator.gif", {212, 261}, {30, 30, 30, 30, 35, 35}, drawEducator},
      {"man.gif", {92, 141}, {12, 12, 12, 12, 12, 12}, drawMan},
      {"webmaster.gif", {200, 176}, {15, 15, 15, 15, 15, 15, 15, 70}, drawWebmaster},
  };
}

}  // namespace anims
