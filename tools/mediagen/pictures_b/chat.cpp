// Chat chapter: children chatting, the chat room page, meeting in public, the
// safe for passwords, respect, and webcams.
#include <QPainterPath>

#include "paint.h"
#include "people.h"
#include "pictures.h"

namespace picsb {
namespace {

// Decodes the literal's bytes as UTF-8, so this source file has to be stored and compiled as
// UTF-8.
QString emoji(const char* utf8) { return QString::fromUtf8(utf8); }

using mediagen::people::Hair;
using mediagen::people::kLotte;
using mediagen::people::Look;
using mediagen::people::Mood;
using mediagen::people::Pose;

// Lotte's chat friend, who comes to the meeting with his father.
const Look kTim{QColor(200, 150, 110), QColor(40, 30, 25), QColor(60, 170, 90), QColor(70, 70, 90), Hair::Curly,
                false, true};

// A child seen over the back of an open laptop, as children sit when chatting.
void childAtLaptop(QPainter& p, const QRectF& box, const Look& child, Mood mood) {
  // Every size below is a fraction of the width; the height of the box is not read. With a width
  // of 170 the lid ends 159.8 below the top and the base at about 169.7, so a square box just
  // holds the drawing.
  const double w = box.width();
  p.save();
  const QPointF face(box.left() + w * 0.5, box.top() + w * 0.27);
  // Shoulders, head and laptop are painted from back to front, so the lid hides the lower part of
  // the child.
  mediagen::people::shoulders(p, child, face, w * 0.2);
  mediagen::people::head(p, child, face, w * 0.2, mood);
  // The back of the laptop lid and its base.
  const QRectF lid(box.left() + w * 0.1, box.top() + w * 0.56, w * 0.8, w * 0.38);
  p.setPen(QPen(QColor(50, 50, 60), 2));
  QLinearGradient shade(lid.topLeft(), lid.bottomLeft());
  shade.setColorAt(0, QColor(190, 195, 205));
  shade.setColorAt(1, QColor(140, 145, 155));
  p.setBrush(shade);
  p.drawRoundedRect(lid, 6, 6);
  p.setBrush(QColor(110, 115, 125));
  // Starts 2 pixels above the lid's lower edge, so no gap shows between lid and base.
  p.drawRoundedRect(QRectF(box.left(), lid.bottom() - 2, w, w * 0.07), 3, 3);
  // A generic lid badge: a small speech bubble.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(lid.center(), w * 0.07, w * 0.05);
  p.restore();
}

QImage childrenChatting() {
  QImage image = canvas(px(5475), px(5655), Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  verticalGradient(p, image.rect(), QColor(220, 238, 255), QColor(255, 250, 235));
  // The connection between the two computers runs over the internet.
  QPainterPath link;
  // The curve is tied to the two boxes further down. It starts just under the first laptop, whose
  // base ends near y = 260, and stops beside the second lid, whose left edge is at 180 + 17 = 197.
  // If a child moves, these points have to move too.
  link.moveTo(105, 262);
  link.cubicTo(100, 330, 150, 330, 185, 350);
  p.setPen(QPen(QColor(40, 120, 200), 3, Qt::DashLine, Qt::RoundCap));
  p.drawPath(link);
  drawEmoji(p, QRectF(70, 280, 66, 66), emoji("🌐"));
  childAtLaptop(p, QRectF(20, 90, 170, 170), kLotte, Mood::Happy);
  childAtLaptop(p, QRectF(180, 200, 170, 170), kTim, Mood::Laughing);
  drawSpeechBubble(p, QRectF(14, 10, 180, 62), QPointF(110, 96), "Hoi ! Hoe gaat het ?", 17);
  // The reply gets a yellow bubble, which sets the second speaker apart from the first.
  drawSpeechBubble(p, QRectF(200, 112, 155, 66), QPointF(268, 200), "Super ! En met jou ?", 17,
                   QColor(255, 250, 200));
  return image;
}

QImage strangerAsks() {
  QImage image = canvas(px(4395), px(5415), Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  verticalGradient(p, image.rect(), QColor(235, 242, 255), QColor(250, 246, 236));
  // The rectangle that comes back is where the screen's content goes; the question mark stands in
  // for the unknown person.
  const QRectF screen = drawMonitor(p, QRectF(14, 130, 160, 140), QColor(30, 40, 70));
  drawText(p, screen, "?", 70, QColor(250, 210, 60));
  // The three questions share this point, just inside the top of the monitor's rectangle, so that
  // they all belong to the computer. The answer further down has its own point near Lotte.
  const QPointF monitorTop(94, 140);
  drawSpeechBubble(p, QRectF(6, 4, 140, 34), monitorTop, "Hoe heet je ?", 15);
  drawSpeechBubble(p, QRectF(152, 22, 134, 34), monitorTop, "Waar woon je ?", 15);
  drawSpeechBubble(p, QRectF(40, 72, 240, 40), monitorTop, "Wat is je gsm-nummer ?", 15);
  Pose refusing;
  refusing.armsCrossed = true;
  refusing.mood = Mood::Sure;
  mediagen::people::person(p, kLotte, QPointF(232, 356), 170, refusing);
  drawSpeechBubble(p, QRectF(12, 296, 180, 52), QPointF(212, 236), "Dat zeg ik niet !", 18,
                   QColor(255, 250, 200), QColor(180, 0, 0));
  return image;
}

// The chat room page, 12015 x 6135 twips, shown at 0,1680. The screen lays
// the chat lines over the light left area, writes room names over the dark
// panel from x 9240, types into the input line at screen y 7080 and puts the
// "Verzenden" and "Verlaten" buttons over it.
QImage chatRoomPage() {
  // Subtracting this turns a screen position into one inside the picture: screen y 7020 becomes
  // 5340 twips from the picture's top. The x values need no change, because the picture starts at
  // screen x 0.
  constexpr int top = 1680;
  QImage image = canvas(px(12015), px(6135), QColor(228, 228, 222));
  QPainter p(&image);
  // The message area, the input line and the dark panel all take their edge from this value, so
  // they stay aligned when it changes.
  const double panelLeft = px(9240);
  // Message area.
  const QRectF messages(2, 2, panelLeft - 6, px(7000 - top) - 6);
  // Three fills, each laid over the last, make a sunken edge: the first stays visible as a grey
  // line at the top and left, the second as a white line at the right and bottom, and the third is
  // the surface itself.
  p.fillRect(messages, QColor(200, 200, 200));
  p.fillRect(messages.adjusted(1, 1, 0, 0), Qt::white);
  p.fillRect(messages.adjusted(1, 1, -1, -1), QColor(255, 255, 250));
  // Input line, under the typed text at screen y 7080.
  drawField(p, QRectF(px(600), px(7020 - top), panelLeft - px(600) - 12, px(360)));
  // The dark panel with the room names.
  p.fillRect(QRectF(panelLeft, 0, image.width() - panelLeft, image.height()), QColor(28, 36, 84));
  // A darker strip of 2 pixels marks the edge of the panel.
  p.fillRect(QRectF(panelLeft, 0, 2, image.height()), QColor(10, 14, 40));
  return image;
}

QImage publicMeeting() {
  QImage image = canvas(px(7875), px(7095), Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = image.width();
  const int h = image.height();
  // The scene is painted from back to front: sky, lawn, library, tree, pavement, people, and the
  // bubbles last. The library ends at 40 + 210 = 250, the same y at which the sky stops and the
  // pavement begins.
  const QRectF building(20, 40, 330, 210);
  // Sky down to the pavement, with a few clouds, so that no blank shows behind the tree.
  verticalGradient(p, QRectF(0, 0, w, 250), QColor(150, 200, 250), QColor(220, 240, 255));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // Each cloud is three overlapping ellipses placed from the centre of the first, so one point
  // moves the whole cloud.
  for (const QPointF& cloud : {QPointF(400, 34), QPointF(470, 130)}) {
    p.drawEllipse(cloud, 26, 13);
    p.drawEllipse(cloud + QPointF(20, -6), 20, 14);
    p.drawEllipse(cloud + QPointF(38, 2), 18, 11);
  }
  // A strip of lawn between the library and the pavement.
  p.fillRect(QRectF(building.right(), 226, w - building.right(), 24), QColor(120, 190, 90));
  // The library front.
  p.setPen(QPen(QColor(120, 80, 50), 2));
  p.setBrush(QColor(225, 190, 150));
  p.drawRect(building);
  p.setBrush(QColor(150, 40, 40));
  p.drawRect(QRectF(building.left() + 70, building.top() + 10, 190, 32));
  drawText(p, QRectF(building.left() + 70, building.top() + 10, 190, 32), "BIBLIOTHEEK", 20, Qt::white);
  for (int i = 0; i < 4; ++i) {
    // The door takes the place of the two middle windows. It covers x 141 to 229, while these
    // windows would cover 118 to 174 and 196 to 252. The outer two, at 40 to 96 and 274 to 330,
    // stay clear of it.
    if (i == 1 || i == 2) continue;
    const QRectF window(building.left() + 20 + i * 78, building.top() + 60, 56, 60);
    p.setBrush(QColor(180, 220, 250));
    p.drawRect(window);
    drawEmoji(p, window.adjusted(8, 18, -8, -2), emoji("📚"));
  }
  const QRectF door(building.center().x() - 44, building.top() + 70, 88, building.height() - 70);
  p.setBrush(QColor(110, 70, 40));
  p.drawRect(door);
  p.setBrush(QColor(180, 220, 250));
  // The glass leaves a frame of 10 pixels on three sides and a solid panel of 60 at the bottom.
  p.drawRect(door.adjusted(10, 10, -10, -60));
  drawEmoji(p, QRectF(360, 60, 150, 190), emoji("🌳"));
  // Pavement: light, so the text the screen lays over the lower right stays readable.
  p.setPen(Qt::NoPen);
  p.fillRect(QRectF(0, 250, w, h - 250), QColor(232, 230, 224));
  p.setPen(QPen(QColor(210, 206, 198), 1));
  // Lines every 28 pixels, starting 20 below the edge of the pavement, suggest rows of paving.
  for (int y = 270; y < h; y += 28) p.drawLine(0, y, w, y);
  // The meeting: Lotte with her mother meets her chat friend Tim and his father.
  using mediagen::people::person;
  const Look mother{QColor(240, 205, 170), QColor(90, 55, 30), QColor(230, 120, 60), QColor(70, 70, 110), Hair::Bun,
                    false, false};
  // The first two colours are the same as those of kTim, so father and son look alike. Change them
  // together.
  const Look father{QColor(200, 150, 110), QColor(40, 30, 25), QColor(70, 110, 190), QColor(60, 60, 70), Hair::Short,
                    true, false};
  Pose holdingHands;
  holdingHands.rightArm = 28;
  // All four people get the same y of 440, which lines them up on the pavement, and the adults get
  // larger sizes (215 and 222) than the children (160 and 165).
  person(p, mother, QPointF(66, 440), 215, holdingHands);
  Pose waving;
  waving.leftArm = 22;
  // The two children mirror each other: Lotte stands left of Tim and lifts her right arm to 150,
  // while Tim lifts his left arm to 150, so each waves towards the other.
  waving.rightArm = 150;
  person(p, kLotte, QPointF(150, 440), 160, waving);
  Pose greeting;
  greeting.leftArm = 150;
  person(p, kTim, QPointF(236, 440), 165, greeting);
  Pose calm;
  calm.leftArm = 24;
  person(p, father, QPointF(318, 440), 222, calm);
  // The bubbles come after all the people, so no figure covers the words.
  drawSpeechBubble(p, QRectF(84, 206, 96, 36), QPointF(146, 266), "Dag Tim !", 15);
  drawSpeechBubble(p, QRectF(200, 200, 104, 36), QPointF(238, 268), "Hoi Lotte !", 15,
                   QColor(255, 250, 200));
  return image;
}

QImage safe() {
  QImage image = canvas(px(4755), px(4335), Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The door, dial, wheel and plate are all placed from this rectangle and move with it. The key
  // at the end has fixed coordinates and does not.
  const QRectF body(40, 24, 236, 236);
  // Feet.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 40, 45));
  // The feet begin at the lower edge of the body, which is painted afterwards with its outline
  // over the join.
  p.drawRect(QRectF(body.left() + 14, body.bottom(), 30, 14));
  p.drawRect(QRectF(body.right() - 44, body.bottom(), 30, 14));
  QLinearGradient steel(body.topLeft(), body.bottomRight());
  steel.setColorAt(0, QColor(120, 130, 145));
  steel.setColorAt(1, QColor(60, 66, 80));
  p.setPen(QPen(QColor(25, 28, 35), 3));
  p.setBrush(steel);
  p.drawRoundedRect(body, 10, 10);
  const QRectF door = body.adjusted(18, 18, -18, -18);
  QLinearGradient doorShade(door.topLeft(), door.bottomRight());
  doorShade.setColorAt(0, QColor(150, 160, 175));
  doorShade.setColorAt(1, QColor(85, 92, 108));
  p.setPen(QPen(QColor(30, 32, 40), 2));
  p.setBrush(doorShade);
  p.drawRoundedRect(door, 6, 6);
  // Hinges.
  p.setBrush(QColor(50, 52, 60));
  // The hinges reach from 8 pixels outside the door to 4 inside, so they bridge the door and the
  // body.
  p.drawRect(QRectF(door.left() - 8, door.top() + 24, 12, 30));
  p.drawRect(QRectF(door.left() - 8, door.bottom() - 54, 12, 30));
  // The dial with its numbers.
  const QPointF dial(door.left() + 78, door.center().y() + 6);
  p.setBrush(QColor(210, 214, 222));
  p.drawEllipse(dial, 50, 50);
  p.setBrush(QColor(50, 55, 65));
  p.drawEllipse(dial, 34, 34);
  p.setPen(QPen(QColor(20, 20, 25), 2));
  // Twenty marks, 18 degrees apart. Every fifth one starts at 38 instead of 43, which gives long
  // marks at 0, 90, 180 and 270 degrees. All end at 48, inside the outer disc of 50 and clear of
  // the inner disc of 34.
  for (int i = 0; i < 20; ++i) {
    const double a = 2 * M_PI * i / 20;
    const QPointF dir(std::cos(a), std::sin(a));
    p.drawLine(dial + dir * (i % 5 == 0 ? 38 : 43), dial + dir * 48);
  }
  p.setBrush(QColor(190, 195, 205));
  p.drawEllipse(dial, 12, 12);
  // The handle wheel.
  const QPointF wheel(door.right() - 44, door.center().y() + 6);
  p.setPen(QPen(QColor(200, 205, 215), 7, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 3; ++i) {
    // The spokes are 120 degrees apart; the extra 0.4 radians, about 23 degrees, turns the wheel
    // so that no spoke lies level.
    const double a = 2 * M_PI * i / 3 + 0.4;
    p.drawLine(wheel, wheel + QPointF(std::cos(a), std::sin(a)) * 30);
  }
  // Back to a thin pen for the hub, which is painted over the spokes to hide where they meet.
  p.setPen(QPen(QColor(30, 32, 40), 2));
  p.setBrush(QColor(200, 205, 215));
  p.drawEllipse(wheel, 9, 9);
  // A name plate: what goes in here stays private.
  const QRectF plate(door.left() + 30, door.top() + 10, door.width() - 60, 26);
  p.setBrush(QColor(230, 190, 60));
  p.drawRoundedRect(plate, 4, 4);
  drawText(p, plate, "WACHTWOORD ****", 14, QColor(60, 40, 0));
  // Painted last and across the lower right corner: the body ends at 276, 260 and the key's box
  // runs to 302, 276.
  drawEmoji(p, QRectF(222, 196, 80, 80), emoji("🔑"));
  return image;
}

QImage respect() {
  QImage image = canvas(px(4275), px(4215), Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  verticalGradient(p, image.rect(), QColor(255, 240, 245), QColor(240, 248, 255));
  drawEmoji(p, QRectF(80, 8, 125, 110), emoji("❤️"));
  drawOutlinedText(p, QRectF(0, 118, image.width(), 34), "RESPECT", 30, QColor(220, 40, 60), Qt::white, 4);
  // Four children of all kinds holding hands: the arms of neighbours meet halfway.
  const Look children[] = {
      {QColor(255, 224, 196), QColor(230, 190, 90), QColor(60, 150, 230), QColor(70, 70, 110), Hair::Short, false, true},
      {QColor(120, 80, 55), QColor(30, 20, 15), QColor(250, 140, 40), QColor(60, 60, 80), Hair::Curly, false, true},
      kLotte,
      {QColor(215, 165, 120), QColor(25, 20, 20), QColor(230, 70, 90), QColor(60, 90, 160), Hair::Bun, true, true}};
  for (int i = 0; i < 4; ++i) {
    Pose hands;
    // The two outer arms, which have no neighbour, get 15 and the inner ones 40. The hands meet
    // only as long as this angle fits the spacing of 69 and the figure size of 122 used below, so
    // a change to one calls for a check of the others.
    hands.leftArm = i == 0 ? 15 : 40;
    hands.rightArm = i == 3 ? 15 : 40;
    hands.mood = i % 2 == 0 ? Mood::Happy : Mood::Laughing;
    // The children stand at x = 38, 107, 176 and 245.
    mediagen::people::person(p, children[i], QPointF(38 + i * 69, 276), 122, hands);
  }
  return image;
}

// A ball webcam on its clip, lens facing the viewer.
void drawWebcam(QPainter& p, QPointF centre, double r, bool recording) {
  // All shapes scale with the radius, but the pen width of 2 does not, so outlines look relatively
  // heavier on a small webcam. Saving and restoring keeps the caller's pen and brush.
  p.save();
  // Clip foot.
  p.setPen(QPen(QColor(30, 30, 35), 2));
  p.setBrush(QColor(70, 72, 80));
  QPolygonF foot;
  // The top of the foot lies at 0.8 of the radius, inside the ball, which is painted next and
  // covers it.
  foot << centre + QPointF(-r * 0.25, r * 0.8) << centre + QPointF(r * 0.25, r * 0.8)
       << centre + QPointF(r * 0.7, r * 1.55) << centre + QPointF(-r * 0.7, r * 1.55);
  p.drawPolygon(foot);
  // The gradient's centre sits up and to the left, like the glint on the lens below, so the light
  // seems to come from one side.
  QRadialGradient shell(centre - QPointF(r * 0.35, r * 0.4), r * 1.3);
  shell.setColorAt(0, QColor(245, 245, 250));
  shell.setColorAt(1, QColor(150, 155, 170));
  p.setBrush(shell);
  p.drawEllipse(centre, r, r);
  p.setBrush(QColor(25, 25, 30));
  p.drawEllipse(centre, r * 0.55, r * 0.55);
  QRadialGradient glass(centre - QPointF(r * 0.12, r * 0.12), r * 0.4);
  glass.setColorAt(0, QColor(120, 170, 255));
  glass.setColorAt(1, QColor(10, 20, 60));
  p.setBrush(glass);
  p.drawEllipse(centre, r * 0.36, r * 0.36);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 220));
  p.drawEllipse(centre - QPointF(r * 0.13, r * 0.14), r * 0.09, r * 0.09);
  // The light is red while recording and green otherwise. Its centre lies about 0.85 of the radius
  // from the middle, so with its own 0.1 it stays on the ball and clear of the lens ring at 0.55.
  p.setBrush(recording ? QColor(240, 30, 30) : QColor(60, 200, 60));
  p.drawEllipse(centre + QPointF(r * 0.6, -r * 0.6), r * 0.1, r * 0.1);
  p.restore();
}

QImage webcamAlone() {
  QImage image = canvas(px(2835), px(2895), Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  verticalGradient(p, image.rect(), QColor(225, 235, 248), QColor(200, 190, 175));
  // Its cable goes down behind the desk.
  p.setPen(QPen(QColor(40, 40, 45), 4, Qt::SolidLine, Qt::RoundCap));
  QPainterPath cable;
  // The cable starts at y 170, just above the bottom of the foot at 86 + 1.55 * 56 = 172.8. The
  // webcam is painted afterwards and covers that end.
  cable.moveTo(94, 170);
  // Ending 2 pixels below the picture keeps the round end of the line out of sight.
  cable.cubicTo(94, 186, 150, 175, 160, image.height() + 2);
  p.drawPath(cable);
  drawWebcam(p, QPointF(94, 86), 56, true);
  return image;
}

QImage webcamChat() {
  QImage image = canvas(px(4395), px(3735), Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  WindowStyle style;
  style.titleHeight = 22;
  const QRectF client = drawWindow(p, image.rect(), "Videochat - webcam", style);
  const QRectF video = client.adjusted(4, 4, -4, -4);
  verticalGradient(p, video, QColor(70, 90, 120), QColor(30, 40, 60));
  p.save();
  // Clipping keeps the shoulders from spilling over the window frame. The restore further down
  // lifts the clip again.
  p.setClipRect(video);
  p.setPen(Qt::NoPen);
  const Look viewer{QColor(255, 221, 188), QColor(200, 150, 70), QColor(220, 80, 60), QColor(60, 90, 170),
                    Hair::Short, false, true};
  const QPointF face(video.center().x(), video.top() + 104);
  mediagen::people::shoulders(p, viewer, face, 50);
  mediagen::people::head(p, viewer, face, 50, Mood::Happy);
  p.restore();
  // "Recording" tag: the other side can keep what it sees.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 20, 20));
  // The dot's centre is 14 below the top of the video, the same height as the middle of the text
  // box beside it (4 + 10).
  p.drawEllipse(QPointF(video.left() + 14, video.top() + 14), 6, 6);
  drawText(p, QRectF(video.left() + 24, video.top() + 4, 110, 20), "OPNAME", 14, Qt::white,
           Qt::AlignLeft | Qt::AlignVCenter);
  // The small picture of who watches.
  const QRectF self(video.right() - 74, video.bottom() - 62, 68, 56);
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(QColor(20, 20, 25));
  p.drawRect(self);
  // Whoever watches stays unknown: a flat silhouette, head and shoulders.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 120, 170));
  p.drawEllipse(QPointF(self.center().x(), self.top() + 22), 11, 12);
  // Qt counts angles in sixteenths of a degree, so this is a half turn and only the upper half of
  // the ellipse appears. It is 18 high and ends 54 below the top of the box, inside its 56.
  p.drawChord(QRectF(self.center().x() - 22, self.top() + 36, 44, 36), 0, 180 * 16);
  drawText(p, QRectF(self.left(), self.top() - 18, self.width(), 16), "???", 13, QColor(255, 220, 80));
  return image;
}

QImage webcamIcon() {
  QImage image = canvas(px(1635), px(1575), Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF screen = drawMonitor(p, QRectF(8, 34, 94, 70), QColor(90, 150, 220));
  // A factor of 0.45 of the shorter side keeps the face a little smaller than the screen,
  // whichever way the screen is shaped.
  mediagen::people::face(p, screen.center(), std::min(screen.width(), screen.height()) * 0.45, Mood::Happy, 2);
  // The ball reaches down to 22 + 15 = 37 and the monitor's box starts at 34, so the webcam,
  // painted last, appears clipped onto its top edge.
  drawWebcam(p, QPointF(55, 22), 15, true);
  return image;
}

}  // namespace

// Pairs each file name with the function that paints it; the functions are only named here, not
// called. They are private to this source file, so a new picture stays out of reach until it is
// listed. The two with a transparent canvas, safe and webcamIcon, have .gif names, as JPEG cannot
// hold transparency.
std::vector<RasterPicture> chatPictures() {
  return {
      {"chatten1.gif", childrenChatting}, {"chatten2.gif", strangerAsks}, {"chatkamer.gif", chatRoomPage},
      {"chatkamer2.gif", publicMeeting},  {"kluis.gif", safe},            {"kinderen2.gif", respect},
      {"webcam1.jpg", webcamAlone},       {"webcam2.jpg", webcamChat},    {"webcam3.gif", webcamIcon},
  };
}

}  // namespace picsb
