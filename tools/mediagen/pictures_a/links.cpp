// The pictures of the links chapter: the arrows and computer of the link
// demonstration and the pictures of the fourteen destination pages.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <utility>

#include "draw.h"
#include "people.h"
#include "pictures.h"

namespace picsa {
namespace {

// Paints the pictures of the links chapter in memory and hands them out as a table of file names
// and paint functions. Each picture function passes a size, a background and a lambda to one
// wrapper, which prepares the image and painter and runs the lambda once. Inside a lambda the
// order of the calls is the depth order: what is painted later covers what came before, so
// backgrounds come first and labels last. Coordinates are pixels of that picture's own size, so a
// changed size means changed numbers. Pictures share no state, but within one picture some helpers
// leave their pen and brush set while others restore them.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

using mediagen::people::Hair;
using mediagen::people::Look;
using mediagen::people::Mood;

// Two hands held over the eyes of a head of radius r: "I don't look".
void handsOverEyes(QPainter& p, const Look& look, QPointF face, double r) {
  // Has to run after the head is drawn, since it only paints over it. Pen and brush are put back
  // for the caller.
  p.save();
  // The outline follows the head's size but never gets thinner than 1.5: radius 22 gives 1.98, and
  // below about 16.7 the minimum applies.
  p.setPen(QPen(mediagen::people::kOutline, std::max(1.5, r * 0.09)));
  p.setBrush(look.skin);
  // Mirrored ellipses, one per eye. For r = 22 the centres lie 9.24 to either side and the half
  // width is 7.04, which leaves about 4 pixels of face between the hands.
  for (int side : {-1, 1}) p.drawEllipse(face + QPointF(side * r * 0.42, -r * 0.08), r * 0.32, r * 0.28);
  p.restore();
}

// Runs the callback exactly once, before returning, so lambdas may capture local values freely.
// The callback gets a painter that smooth() has already set up and must not keep it: the painter
// is local and ends with this function. An empty callback would throw.
QImage painted(int w, int h, QColor fill, const std::function<void(QPainter&)>& paint) {
  QImage image = canvas(w, h, fill);
  QPainter p(&image);
  smooth(p);
  paint(p);
  return image;
}

// A shop seen from the street: wall, sign board, striped awning, a shop
// window and a door. Returns the shop window.
QRectF drawShopFront(QPainter& p, const QRectF& r, const QString& sign, QColor awning, QColor wall) {
  // All measures below are fractions of r, so one drawing serves shops of different widths. The
  // matching restore undoes every pen and brush change, so callers set their own afterwards.
  p.save();
  const double w = r.width(), h = r.height();
  // The sky runs down to 22% of the height but the wall starts at 10% and covers the rest, so only
  // the top tenth stays visible.
  verticalGradient(p, QRectF(r.left(), r.top(), w, h * 0.22), QColor(140, 200, 255), QColor(200, 235, 255));
  p.fillRect(QRectF(r.left(), r.top() + h * 0.1, w, h * 0.8), wall);
  // Brick lines.
  p.setPen(QPen(wall.darker(118), 1));
  // The spacing is a fixed 10 pixels and does not scale with r: a front 262 high gets 21 lines,
  // from y = 31.44 to 231.44.
  for (double y = r.top() + h * 0.12; y < r.top() + h * 0.9; y += 10) p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  // The sign board.
  const QRectF board(r.left() + w * 0.08, r.top() + h * 0.13, w * 0.84, h * 0.15);
  p.setPen(QPen(QColor(60, 40, 20), 2));
  p.setBrush(QColor(40, 50, 90));
  p.drawRoundedRect(board, 4, 4);
  // The letters are 70% of the board's height, about 27 pixels on a front 262 high. The size does
  // not depend on the length of the text, so a longer name needs a wider front.
  drawText(p, board.adjusted(6, 2, -6, -2), sign, board.height() * 0.7, QColor(255, 230, 120));
  // The awning: stripes with a scalloped edge.
  const QRectF aw(r.left() + w * 0.04, board.bottom() + h * 0.03, w * 0.92, h * 0.1);
  const int stripes = 8;
  for (int i = 0; i < stripes; ++i) {
    // Multiplying before dividing keeps this in floating point. On a front 264 wide the awning is
    // 242.88 wide and each stripe 30.36.
    const double x = aw.left() + aw.width() * i / stripes;
    QPainterPath stripe;
    stripe.moveTo(x, aw.top());
    stripe.lineTo(x + aw.width() / stripes, aw.top());
    stripe.lineTo(x + aw.width() / stripes, aw.bottom());
    // The arc's square is centred on the awning's lower edge, so the arc starts exactly where the
    // last line ended. Qt counts angles counter-clockwise from three o'clock; the sweep of -180
    // therefore passes through the bottom and hangs the scallop down. Its radius is 5.75% of the
    // width and has to stay under the 8% of the height left above the window: 19.8 against 21 for
    // 344 x 262.
    stripe.arcTo(QRectF(x, aw.bottom() - aw.width() / stripes / 2, aw.width() / stripes, aw.width() / stripes), 0, -180);
    stripe.closeSubpath();
    p.setPen(Qt::NoPen);
    // Even stripes take the shop's colour, odd ones are white; with eight stripes the row starts
    // coloured and ends white.
    p.setBrush(i % 2 ? QColor(255, 255, 255) : awning);
    p.drawPath(stripe);
  }
  // Window and door under the awning, the pavement in front.
  const QRectF window(r.left() + w * 0.07, aw.bottom() + h * 0.08, w * 0.56, r.bottom() - h * 0.12 - aw.bottom() - h * 0.08);
  // The subtractions put the door's foot at 90% of the height, exactly where the pavement begins.
  // The window's lower edge works out at 88%, slightly higher.
  const QRectF door(r.left() + w * 0.7, aw.bottom() + h * 0.08, w * 0.22, r.bottom() - h * 0.1 - aw.bottom() - h * 0.08);
  p.setPen(QPen(QColor(70, 50, 30), 3));
  p.setBrush(QColor(210, 235, 250));
  p.drawRect(window);
  p.setBrush(QColor(120, 70, 30));
  p.drawRect(door);
  p.setBrush(QColor(180, 220, 245));
  // The glass pane takes the upper part of the door: the bottom edge is pulled up by half the
  // door's height.
  p.drawRect(door.adjusted(door.width() * 0.18, door.height() * 0.08, -door.width() * 0.18, -door.height() * 0.5));
  p.setBrush(QColor(240, 200, 60));
  p.drawEllipse(QPointF(door.right() - door.width() * 0.18, door.center().y() + door.height() * 0.1), 2.5, 2.5);
  // Painted after the door, so it covers the lower half of the door's outline and gives it a
  // straight foot.
  p.fillRect(QRectF(r.left(), r.bottom() - h * 0.1, w, h * 0.1), QColor(170, 170, 165));
  p.restore();
  // The frame's pen is 3 wide and reaches 1.5 pixels inwards, so with this inset a caller can fill
  // the returned area without touching the frame. No clip is set: what a caller draws in the
  // window must keep within it by itself.
  return window.adjusted(3, 3, -3, -3);
}

// A thick arrow pointing up (or down) filling r.
QImage arrow(int w, int h, bool up) {
  // Captures by value, so the lambda holds its own copies of the size and direction.
  return painted(w, h, Qt::transparent, [=](QPainter& p) {
    // head is the y at which the point widens out and ends, shaft the width of the stem. For 76 x
    // 82 that is 36.9 and 31.92, so the stem runs from x = 22.04 to 53.96.
    const double head = h * 0.45, shaft = w * 0.42;
    // Seven corners, clockwise from the tip. They stay 2 pixels inside the picture because half of
    // the 3 pixel outline falls outside the shape.
    QPolygonF a({QPointF(w / 2.0, 2), QPointF(w - 2, head), QPointF(w / 2.0 + shaft / 2, head),
                 QPointF(w / 2.0 + shaft / 2, h - 2), QPointF(w / 2.0 - shaft / 2, h - 2),
                 QPointF(w / 2.0 - shaft / 2, head), QPointF(2, head)});
    if (!up) {
      // Flips the shape top to bottom: in the picture 114 high the tip moves from y = 2 to y =
      // 112. The gradient below runs sideways, so the flip does not affect it.
      for (QPointF& q : a) q.setY(h - q.y());
    }
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(255, 80, 60));
    g.setColorAt(1, QColor(190, 10, 10));
    p.setPen(QPen(QColor(120, 0, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPolygon(a);
  });
}

QImage computer() {
  return painted(424, 278, Qt::transparent, [](QPainter& p) {
    // Everything on the desktop is placed relative to the returned screen area, so it follows when
    // the computer's box changes.
    const QRectF screen = drawComputer(p, QRectF(62, 4, 300, 270), QColor(40, 120, 200), true);
    // A desktop with a few icons and a browser window open.
    verticalGradient(p, screen, QColor(60, 140, 220), QColor(30, 90, 170));
    // Icons are 26 pixels apart, each with a white bar as its caption 16 pixels below the icon's
    // top.
    for (int i = 0; i < 3; ++i) {
      p.fillRect(QRectF(screen.left() + 6, screen.top() + 8 + i * 26, 14, 14), QColor(250, 220, 90));
      p.fillRect(QRectF(screen.left() + 5, screen.top() + 24 + i * 26, 16, 3), Qt::white);
    }
    // The left inset of 32 keeps the window clear of the icon column, which ends 21 pixels from
    // the screen's edge.
    const QRectF win = screen.adjusted(32, 8, -8, -10);
    p.fillRect(QRectF(win.left(), win.top(), win.width(), 9), QColor(8, 36, 107));
    // Starts 9 pixels down, which is the height of the title bar painted just above; change both
    // together.
    drawWebPage(p, win.adjusted(0, 9, 0, 0), QColor(240, 130, 20), "KOLDAM");
  });
}

QImage shoemaker() {
  return painted(264, 262, Qt::white, [](QPainter& p) {
    verticalGradient(p, QRectF(0, 0, 264, 262), QColor(240, 225, 195), QColor(215, 190, 150));
    // Shelves of shoes behind him.
    p.setPen(QPen(QColor(120, 80, 40), 4));
    // The shelf lines are 4 thick, so their upper edges lie at 68 and 128. That is where the 32
    // pixel high shoe boxes, starting at 36 and 96, end.
    for (double y : {70.0, 130.0}) p.drawLine(QPointF(0, y), QPointF(264, y));
    const char* shoes[] = {"\U0001F45E", "\U0001F462", "\U0001F45F", "\U0001F461", "\U0001F97E", "\U0001F460"};
    for (int i = 0; i < 6; ++i) {
      // Three columns from x = 8 and three from x = 148, 40 apart. Odd entries go on the upper
      // shelf and even ones on the lower, so neighbours in the list alternate between the shelves.
      const double x = i < 3 ? 8 + i * 40 : 148 + (i - 3) * 40;
      const double y = i % 2 ? 36 : 96;
      drawEmoji(p, QRectF(x, y, 34, 32), u(shoes[i]));
    }
    // The old shoemaker in his apron.
    drawTorso(p, QPointF(112, 168), 150, 100, QColor(60, 90, 140));
    // His leather apron with its neck strap.
    p.setPen(QPen(QColor(90, 60, 30), 3));
    p.drawLine(QPointF(96, 170), QPointF(100, 190));
    p.drawLine(QPointF(128, 170), QPointF(124, 190));
    p.setPen(QPen(QColor(90, 60, 30), 1.5));
    p.setBrush(QColor(140, 95, 50));
    // The apron runs on to the bottom of the picture; the workbench painted later hides everything
    // below y = 222.
    p.drawPolygon(QPolygonF({QPointF(94, 188), QPointF(130, 188), QPointF(146, 262), QPointF(78, 262)}));
    p.drawLine(QPointF(100, 214), QPointF(124, 214));  // pocket
    // The shirt colour here repeats the one passed to drawTorso above. The torso does not read the
    // look, so a new shirt colour must be changed in both places.
    const Look shoemaker{QColor(240, 200, 170), QColor(165, 165, 172), QColor(60, 90, 140), QColor(70, 60, 50),
                         Hair::Bald, true, false};
    mediagen::people::head(p, shoemaker, QPointF(112, 128), 40, Mood::Happy);
    // The workbench with a shoe and his hammer.
    drawDesk(p, QRectF(0, 222, 264, 40));
    // Drawn after the bench. The box ends at y = 230, 8 pixels below the bench's edge at 222, so
    // the shoe stands on the top and not behind it.
    drawEmoji(p, QRectF(160, 178, 70, 52), u("\U0001F45E"));
    drawEmoji(p, QRectF(200, 140, 56, 56), u("\U0001F528"));
  });
}

// On the shop's own page colour: no box around the shoes, and nothing at the
// bottom, where the line of the link the pupil clicked runs.
QImage shoes() {
  return painted(152, 132, Qt::transparent, [](QPainter& p) {
    drawEmoji(p, QRectF(2, 2, 80, 64), u("\U0001F45F"));
    drawEmoji(p, QRectF(72, 6, 76, 60), u("\U0001F460"));
    // Drawn last, so this pair lies in front of the other two. Its box ends at y = 120, which
    // leaves the lowest 12 rows of the picture transparent.
    drawEmoji(p, QRectF(30, 58, 96, 62), u("\U0001F45E"));
  });
}

QImage musicCd() {
  return painted(152, 156, Qt::transparent, [](QPainter& p) {
    const QPointF c(76, 80);
    QConicalGradient rainbow(c, 30);
    // The first and last colours are equal because a conical gradient meets itself after a full
    // turn; different ones would show as a hard line across the disc.
    const QColor bands[] = {QColor(230, 230, 240), QColor(255, 190, 220), QColor(190, 220, 255), QColor(200, 255, 210),
                            QColor(255, 245, 180), QColor(230, 230, 240)};
    // Dividing by 5.0 spreads the six colours over 0, 0.2 and so on up to 1. An integer division
    // would put the first five all at 0.
    for (int i = 0; i < 6; ++i) rainbow.setColorAt(i / 5.0, bands[i]);
    p.setPen(QPen(QColor(120, 120, 140), 1.5));
    p.setBrush(rainbow);
    p.drawEllipse(c, 72, 72);
    p.setBrush(QColor(245, 245, 250));
    p.drawEllipse(c, 24, 24);
    // The hole is filled with white, so it stays white even where the page behind the transparent
    // picture has another colour.
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(150, 150, 160), 1));
    p.drawEllipse(c, 9, 9);
    // Shine.
    p.setPen(QPen(QColor(255, 255, 255, 200), 5, Qt::SolidLine, Qt::RoundCap));
    // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock: this
    // runs from 100 to 150 degrees, at the upper left of the disc.
    p.drawArc(QRectF(c.x() - 56, c.y() - 56, 112, 112), 100 * 16, 50 * 16);
    drawEmoji(p, QRectF(88, 2, 60, 52), u("\U0001F3B6"));
  });
}

// Something not for children, hidden: only a censor bar with CENSUUR is seen.
void drawCensorBar(QPainter& p, const QRectF& bar, double angle) {
  p.save();
  // The origin moves to the bar's centre before the rotation, so the bar turns about its own
  // middle; the other way round it would swing around the picture's corner. A negative angle
  // raises the right end: at -12 degrees a bar 200 wide has its ends about 21 pixels above and
  // below the middle.
  p.translate(bar.center());
  p.rotate(angle);
  const QRectF r(-bar.width() / 2, -bar.height() / 2, bar.width(), bar.height());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(10, 10, 10));
  p.drawRect(r);
  drawText(p, r.adjusted(4, 2, -4, -2), "CENSUUR", r.height() * 0.62, Qt::white);
  p.restore();
}

QImage censoredFigure() {
  return painted(224, 262, Qt::white, [](QPainter& p) {
    verticalGradient(p, QRectF(0, 0, 224, 262), QColor(150, 210, 255), QColor(250, 225, 160));
    // A big striped beach towel held up from neck to knees.
    QRectF towel(52, 88, 120, 136);
    // Six stripes of 20 fill the towel's width of 120 exactly; a towel of another width needs
    // other numbers here.
    for (int i = 0; i < 6; ++i) {
      p.fillRect(QRectF(towel.left() + i * 20, towel.top(), 20, towel.height()),
                 i % 2 ? QColor(255, 255, 255) : QColor(40, 150, 230));
    }
    const Look bather{QColor(240, 200, 165), QColor(90, 60, 40), QColor(40, 150, 230), QColor(40, 150, 230),
                      Hair::Short, false, false};
    // Legs under the towel, outlined like the kit's other people.
    for (double x : {90.0, 134.0}) {
      // Each leg is drawn twice along the same line: 11 wide in the outline colour, then 8 wide in
      // skin, which leaves a border of 1.5 on both sides.
      p.setPen(QPen(mediagen::people::kOutline, 11, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(x, 224), QPointF(x - 1, 252));
      p.setPen(QPen(bather.skin, 8, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(x, 224), QPointF(x - 1, 252));
    }
    mediagen::people::head(p, bather, QPointF(112, 50), 40, Mood::Surprised);
    // Hands holding the towel's corners.
    p.setPen(QPen(mediagen::people::kOutline, 1.8));
    p.setBrush(bather.skin);
    // The hands sit 4 pixels in from the towel's upper corners at (52, 88) and (172, 88), so they
    // move with the towel only if edited along with it.
    p.drawEllipse(QPointF(56, 92), 9, 8);
    p.drawEllipse(QPointF(168, 92), 9, 8);
    // Has to come last to cover the towel. Tilted, the bar reaches from about x = 9 to 215 and so
    // still fits the width of 224.
    drawCensorBar(p, QRectF(12, 136, 200, 46), -12);
  });
}

QImage censoredBeach() {
  return painted(320, 148, Qt::white, [](QPainter& p) {
    verticalGradient(p, QRectF(0, 0, 320, 70), QColor(120, 190, 250), QColor(200, 235, 255));
    // The sea begins at 62 and overlaps the last 8 rows of the sky, so no gap can open at the
    // horizon; the sand starts where it ends, at 84.
    p.fillRect(QRectF(0, 62, 320, 22), QColor(40, 120, 200));
    verticalGradient(p, QRectF(0, 84, 320, 64), QColor(250, 225, 160), QColor(235, 200, 130));
    // A parasol and three heads peeking over the bar.
    p.setPen(QPen(QColor(110, 80, 40), 3));
    p.drawLine(QPointF(276, 40), QPointF(276, 140));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 60, 60));
    // Half an ellipse, from 0 to 180 degrees, closed by a straight edge at y = 42. It is drawn
    // after the pole, whose top at y = 40 disappears under it.
    p.drawChord(QRectF(236, 16, 80, 52), 0, 180 * 16);
    // Only the heads of these people are drawn. The empty braces give invalid colours for shirt
    // and trousers, not the defaults of Look, so these entries do not suit a drawing with bodies.
    const Look bathers[] = {
        {QColor(240, 200, 165), QColor(90, 60, 40), {}, {}, Hair::Short, false, false},
        {QColor(200, 150, 110), QColor(30, 25, 20), {}, {}, Hair::Bun, false, false},
        {QColor(245, 210, 180), QColor(220, 180, 90), {}, {}, Hair::Curly, true, false}};
    for (int i = 0; i < 3; ++i) {
      const QPointF face(66 + i * 66, 60);
      mediagen::people::head(p, bathers[i], face, 22, Mood::Surprised);
      // Only the middle bather covers the eyes. The centre and radius must be the same as in the
      // head call, or the hands miss the eyes.
      if (i == 1) handsOverEyes(p, bathers[i], face, 22);
    }
    // The heads reach from y = 38 to 82 and the bar starts at 80, so it covers just their lowest
    // edge. It ends at x = 246, clear of the parasol's pole at 276.
    drawCensorBar(p, QRectF(10, 80, 236, 52), 0);
  });
}

QImage smiley() {
  return painted(144, 140, Qt::transparent, [](QPainter& p) {
    const QPointF c(72, 70);
    // The highlight lies up and to the left of the middle. The farthest point of the face is about
    // 96 pixels from it, beyond the gradient's 90, so the lower right rim gets the full dark
    // yellow.
    QRadialGradient g(c - QPointF(20, 22), 90);
    g.setColorAt(0, QColor(255, 245, 120));
    g.setColorAt(1, QColor(250, 190, 0));
    p.setPen(QPen(QColor(160, 110, 0), 3));
    p.setBrush(g);
    p.drawEllipse(c, 66, 66);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 10));
    p.drawEllipse(QPointF(50, 52), 8, 13);
    p.drawEllipse(QPointF(94, 52), 8, 13);
    p.setPen(QPen(QColor(40, 30, 10), 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // From 200 to 340 degrees the arc passes through 270, the lowest point of the ellipse, which
    // makes it a smile; 20 to 160 would give a frown.
    p.drawArc(QRectF(32, 40, 80, 66), 200 * 16, 140 * 16);
  });
}

QImage girl() {  // Sofieke, who loves music
  return painted(344, 262, Qt::white, [](QPainter& p) {
    verticalGradient(p, QRectF(0, 0, 344, 262), QColor(255, 220, 235), QColor(250, 190, 215));
    // Posters on her wall.
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(QColor(120, 180, 255));
    p.drawRect(QRectF(20, 24, 70, 90));
    drawEmoji(p, QRectF(26, 36, 58, 66), u("\U0001F3B8"));
    p.setBrush(QColor(255, 240, 140));
    p.drawRect(QRectF(258, 30, 66, 80));
    drawEmoji(p, QRectF(266, 42, 50, 56), u("\U0001F3B5"));
    drawTorso(p, QPointF(172, 178), 170, 90, QColor(240, 90, 150));
    // Same shirt colour as in the drawTorso call above; keep the two equal.
    const Look sofieke{QColor(225, 175, 130), QColor(30, 25, 25), QColor(240, 90, 150), QColor(60, 80, 160),
                       Hair::Ponytail, false, true};
    mediagen::people::head(p, sofieke, QPointF(172, 116), 58, Mood::Laughing);
    drawEmoji(p, QRectF(240, 150, 52, 52), u("\U0001F3B6"));
    drawEmoji(p, QRectF(46, 150, 46, 46), u("\U0001F3A7"));
  });
}

// A photo of the dog, with nothing below it: the page's address row runs
// under the bottom of the picture.
QImage dog() {
  return painted(184, 132, Qt::transparent, [](QPainter& p) {
    const QRectF photo(2, 2, 180, 110);
    QPainterPath card;
    card.addRoundedRect(photo, 10, 10);
    p.save();
    // The clip gives sky and grass the card's round corners, and trims the grass, which runs to y
    // = 114, at the card's edge of 112. It is lifted again before the white border, whose outer
    // half would otherwise be cut off.
    p.setClipPath(card);
    verticalGradient(p, QRectF(0, 0, 184, 70), QColor(170, 220, 255), QColor(220, 245, 255));
    verticalGradient(p, QRectF(0, 70, 184, 44), QColor(120, 200, 90), QColor(70, 160, 60));
    p.restore();
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(card);
    drawEmoji(p, QRectF(42, 6, 100, 102), u("\U0001F415"));
    drawEmoji(p, QRectF(140, 78, 28, 28), u("\U0001F9B4"));
  });
}

// Colouring pictures: black outlines on white, with the inside left open.
QPen ink(double width = 3) { return QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// c is the centre of the blossom, not the foot: the stem ends 3.2 r below it, at 32 pixels for r =
// 10. Pen and brush are not restored, so a caller that draws on afterwards has the 2.5 pen and a
// white brush.
void outlineFlower(QPainter& p, QPointF c, double r) {
  p.setPen(ink(2.5));
  p.setBrush(Qt::white);
  // Stem and leaf come first because the white filled petals have to hide the lines behind them.
  p.drawLine(c, c + QPointF(0, r * 3.2));
  p.drawEllipse(QRectF(c.x(), c.y() + r * 1.6, r * 1.4, r * 0.6));
  // Petal centres lie 0.9 r from the middle and from each other, with a radius of 0.6 r, so
  // neighbours overlap and no gap shows. The small disc drawn last hides where their lines cross.
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3;
    p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.9, r * 0.6, r * 0.6);
  }
  p.drawEllipse(c, r * 0.5, r * 0.5);
}

QImage colouringHouse() {
  return painted(416, 262, Qt::white, [](QPainter& p) {
    // The white fill matters although the paper is white: it lets a nearer shape hide the outlines
    // of the one behind it.
    p.setBrush(Qt::white);
    p.setPen(ink(3));
    // Sun with rays.
    p.drawEllipse(QPointF(60, 52), 28, 28);
    // Ten rays, 36 degrees apart, from 36 to 48 pixels out. The sun's radius is 28, so 8 pixels
    // stay open between them.
    for (int i = 0; i < 10; ++i) {
      const double a = i * M_PI / 5;
      p.drawLine(QPointF(60, 52) + QPointF(std::cos(a), std::sin(a)) * 36, QPointF(60, 52) + QPointF(std::cos(a), std::sin(a)) * 48);
    }
    // A cloud.
    QPainterPath cloud;
    cloud.addEllipse(QRectF(300, 24, 50, 34));
    cloud.addEllipse(QRectF(326, 14, 52, 44));
    cloud.addEllipse(QRectF(356, 28, 46, 30));
    // With winding fill the overlaps of the ellipses count as inside, and simplified() then merges
    // them into one outer line. Under the default odd-even rule the overlaps would be holes with
    // outlines of their own. The rule must be set before simplified() is called.
    cloud.setFillRule(Qt::WindingFill);
    p.drawPath(cloud.simplified());
    // The ground line, the house, its roof, door, windows and chimney.
    p.drawLine(QPointF(0, 228), QPointF(416, 228));
    // Comes before the roof, whose white fill hides the part of the chimney behind it.
    p.drawRect(QRectF(150, 88, 22, 40));  // chimney
    p.drawPolygon(QPolygonF({QPointF(112, 130), QPointF(208, 56), QPointF(304, 130)}));
    // House, door and tree trunk all end on the ground line: 130 + 98, 160 + 68 and 150 + 78 each
    // make 228.
    p.drawRect(QRectF(124, 130, 168, 98));
    p.drawRect(QRectF(190, 160, 38, 68));
    p.drawEllipse(QPointF(220, 196), 3, 3);
    for (double x : {138.0, 246.0}) {
      p.drawRect(QRectF(x, 150, 34, 30));
      p.drawLine(QPointF(x + 17, 150), QPointF(x + 17, 180));
      p.drawLine(QPointF(x, 165), QPointF(x + 34, 165));
    }
    p.drawEllipse(QPointF(208, 104), 12, 12);  // round attic window
    // A tree and flowers.
    p.drawRect(QRectF(348, 150, 18, 78));
    QPainterPath crown;
    crown.addEllipse(QRectF(318, 80, 48, 48));
    crown.addEllipse(QRectF(346, 72, 52, 56));
    crown.addEllipse(QRectF(326, 110, 64, 48));
    crown.setFillRule(Qt::WindingFill);
    // Drawn after the trunk, whose top at y = 150 disappears under the crown, which reaches down
    // to 158.
    p.drawPath(crown.simplified());
    outlineFlower(p, QPointF(40, 176), 10);
    outlineFlower(p, QPointF(82, 188), 8);
    outlineFlower(p, QPointF(300, 196), 7);
  });
}

QImage colouringButterfly() {
  return painted(192, 132, Qt::white, [](QPainter& p) {
    p.setPen(ink(2.5));
    p.setBrush(Qt::white);
    const QPointF c(96, 64);
    for (int side : {-1, 1}) {
      // A rectangle is given by its left edge, so mirroring needs two separate offsets: -66 with
      // width 62 spans -66 to -4, the mirror image of 4 to 66. The lower wings do the same with
      // -52 and 6.
      p.drawEllipse(QRectF(c.x() + (side < 0 ? -66 : 4), 10, 62, 54));
      p.drawEllipse(QRectF(c.x() + (side < 0 ? -52 : 6), 58, 46, 44));
      p.drawEllipse(QPointF(c.x() + side * 34, 36), 12, 10);
      p.drawEllipse(QPointF(c.x() + side * 28, 80), 8, 8);
    }
    // The body reaches 6 pixels to each side and the upper wings start at 4, so drawing it after
    // the wings hides their inner edges.
    p.drawEllipse(QRectF(c.x() - 6, 24, 12, 86));
    p.drawEllipse(QPointF(c.x(), 20), 9, 9);
    p.setBrush(Qt::NoBrush);
    // Two quarter circles that mirror each other; both begin at (96, 10), at the top of the head,
    // and bend outwards.
    p.drawArc(QRectF(c.x() - 26, -4, 26, 28), 0, 90 * 16);
    p.drawArc(QRectF(c.x(), -4, 26, 28), 90 * 16, 90 * 16);
    p.drawLine(QPointF(0, 124), QPointF(192, 124));
    outlineFlower(p, QPointF(22, 100), 6);
    outlineFlower(p, QPointF(172, 100), 6);
  });
}

QImage sums() {
  return painted(176, 172, Qt::white, [](QPainter& p) {
    // A school board with coloured chalk sums.
    p.setPen(QPen(QColor(130, 80, 30), 8));
    p.setBrush(QColor(30, 80, 50));
    p.drawRect(QRectF(6, 6, 164, 144));
    const struct { const char* text; QColor chalk; } lines[] = {
        {"2 + 3 = 5", QColor(255, 255, 255)}, {"7 - 4 = 3", QColor(255, 230, 90)}, {"4 x 2 = 8", QColor(140, 220, 255)},
        {"9 : 3 = 3", QColor(255, 160, 190)}};
    // Rows are 33 apart, with tops at 14, 47, 80 and 113. The last ends at 145, just inside the
    // frame, whose inner edge is at 146; a fifth sum would need a smaller step.
    for (int i = 0; i < 4; ++i) drawText(p, QRectF(16, 14 + i * 33, 144, 32), lines[i].text, 25, lines[i].chalk);
    p.fillRect(QRectF(20, 152, 136, 8), QColor(130, 80, 30));
    p.fillRect(QRectF(40, 148, 22, 6), Qt::white);
  });
}

QImage expensiveLine() {
  return painted(264, 262, Qt::white, [](QPainter& p) {
    verticalGradient(p, QRectF(0, 0, 264, 262), QColor(255, 245, 200), QColor(255, 210, 140));
    // The second code point, U+FE0F, asks for the colour emoji form of a character that also
    // exists as a plain text symbol.
    drawEmoji(p, QRectF(52, 64, 160, 140), u("\u260E\uFE0F"));
    // Euro signs flying out of the phone, and the price per minute.
    const struct { double x, y, size; } euros[] = {{24, 20, 40}, {96, 6, 34}, {176, 24, 44}, {204, 118, 34}, {16, 116, 32}};
    // Drawn after the phone so that the coins lie over it. The sign is 70% of the coin's size, 28
    // pixels on a coin of 40.
    for (const auto& e : euros) {
      p.setPen(QPen(QColor(120, 90, 0), 2));
      p.setBrush(QColor(255, 210, 40));
      p.drawEllipse(QRectF(e.x, e.y, e.size, e.size));
      drawText(p, QRectF(e.x, e.y, e.size, e.size), u("\u20AC"), e.size * 0.7, QColor(120, 70, 0));
    }
    p.setPen(QPen(QColor(150, 0, 0), 3));
    p.setBrush(QColor(220, 20, 20));
    p.drawRoundedRect(QRectF(20, 206, 224, 44), 8, 8);
    drawText(p, QRectF(24, 208, 216, 40), u("0903 - \u20AC 1,50 per minuut !"), 20, Qt::white);
  });
}

QImage cafe() {
  return painted(264, 262, Qt::white, [](QPainter& p) {
    const QRectF window = drawShopFront(p, QRectF(0, 0, 264, 262), u("CAF\u00C9 BIJ FLIP"), QColor(40, 140, 60),
                                        QColor(200, 120, 90));
    // Inside: a bar with glasses and a lamp.
    p.fillRect(window, QColor(255, 235, 190));
    // The three drinks take 6 to 46 and 52 to 88 from the left, and 46 to 6 from the right. The
    // window is about 142 wide, so they do not touch; a narrower shop would push them together.
    drawEmoji(p, QRectF(window.left() + 6, window.top() + 6, 40, 40), u("\U0001F964"));
    drawEmoji(p, QRectF(window.left() + 52, window.top() + 10, 36, 36), u("\u2615"));
    drawEmoji(p, QRectF(window.right() - 46, window.top() + 6, 40, 40), u("\U0001F9C3"));
    p.fillRect(QRectF(window.left(), window.bottom() - 20, window.width(), 20), QColor(130, 80, 40));
    // A table with two chairs on the pavement.
    p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
    // Table and chairs mirror each other around x = 120: the chair backs stand at 80 and 160, the
    // seats' front legs at 94 and 146.
    p.drawLine(QPointF(120, 236), QPointF(120, 256));
    p.drawLine(QPointF(100, 236), QPointF(140, 236));
    p.drawLine(QPointF(80, 226), QPointF(80, 256));
    p.drawLine(QPointF(80, 242), QPointF(94, 242));
    p.drawLine(QPointF(94, 242), QPointF(94, 256));
    p.drawLine(QPointF(160, 226), QPointF(160, 256));
    p.drawLine(QPointF(146, 242), QPointF(160, 242));
    p.drawLine(QPointF(146, 242), QPointF(146, 256));
  });
}

void drawChipStack(QPainter& p, QPointF base, int count, QColor colour) {
  // Built from the bottom up, each chip 5 pixels higher and covering the back of the one below.
  // Five chips reach from 28 above base to 2 below it; a count of zero draws nothing. The dashed
  // white pen and the empty brush stay set afterwards.
  for (int i = 0; i < count; ++i) {
    const QRectF chip(base.x() - 16, base.y() - 8 - i * 5, 32, 10);
    p.setPen(QPen(colour.darker(160), 1));
    p.setBrush(colour);
    p.drawEllipse(chip);
    p.setPen(QPen(Qt::white, 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(chip.adjusted(4, 2, -4, -2));
  }
}

QImage casino() {
  return painted(264, 262, Qt::white, [](QPainter& p) {
    radialShine(p, QRectF(0, 0, 264, 262), QColor(150, 20, 40), QColor(50, 0, 20));
    // A neon sign with bulbs around it.
    const QRectF sign(20, 16, 224, 64);
    p.setPen(QPen(QColor(255, 210, 60), 3));
    p.setBrush(QColor(30, 10, 40));
    p.drawRoundedRect(sign, 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 150));
    // Fourteen bulbs, 15.6 apart, run from 10 to 212.8 along a sign 224 wide, so the margins at
    // both ends are nearly equal.
    for (int i = 0; i < 14; ++i) p.drawEllipse(QPointF(sign.left() + 10 + i * 15.6, sign.top() + 5), 2.5, 2.5);
    for (int i = 0; i < 14; ++i) p.drawEllipse(QPointF(sign.left() + 10 + i * 15.6, sign.bottom() - 5), 2.5, 2.5);
    drawText(p, sign.adjusted(8, 8, -8, -8), "CASINO", 40, QColor(255, 80, 200));
    // A green table with a roulette wheel, chips, cards and dice.
    p.setPen(QPen(QColor(90, 50, 20), 5));
    p.setBrush(QColor(20, 120, 50));
    p.drawRoundedRect(QRectF(8, 130, 248, 124), 30, 30);
    const QPointF wheel(84, 178);
    for (int i = 0; i < 18; ++i) {
      p.setPen(Qt::NoPen);
      p.setBrush(i % 2 ? QColor(200, 20, 20) : QColor(20, 20, 20));
      // Start and span are in sixteenths of a degree. Eighteen sectors of 20 degrees close the
      // circle, and because the number is even red and black also alternate where the last meets
      // the first.
      p.drawPie(QRectF(wheel.x() - 46, wheel.y() - 46, 92, 92), i * 20 * 16, 20 * 16);
    }
    p.setPen(QPen(QColor(200, 160, 40), 3));
    p.setBrush(QColor(140, 90, 30));
    p.drawEllipse(wheel, 22, 22);
    p.setBrush(Qt::white);
    // The ball lies 35 pixels from the wheel's centre, between the hub's radius of 22 and the rim
    // at 46, so it rests on the coloured ring.
    p.drawEllipse(wheel + QPointF(30, -18), 4, 4);
    drawChipStack(p, QPointF(170, 222), 5, QColor(220, 40, 40));
    drawChipStack(p, QPointF(206, 230), 3, QColor(40, 90, 220));
    drawEmoji(p, QRectF(150, 138, 44, 52), u("\U0001F0CF"));
    drawEmoji(p, QRectF(196, 146, 44, 44), u("\U0001F3B2"));
    drawEmoji(p, QRectF(190, 84, 60, 48), u("\U0001F4B0"));
  });
}

// The machine with its chips piled beside it, all in the upper part: the
// page's address row runs under the bottom of the picture.
QImage slotMachine() {
  return painted(160, 172, Qt::transparent, [](QPainter& p) {
    drawEmoji(p, QRectF(0, 2, 112, 122), u("\U0001F3B0"));
    drawChipStack(p, QPointF(136, 92), 5, QColor(240, 180, 20));
    drawChipStack(p, QPointF(124, 122), 4, QColor(40, 90, 220));
    // The front stack, drawn last. It reaches x = 159 in a picture 160 wide and y = 126 out of
    // 172, so it cannot move right without being cut off.
    drawChipStack(p, QPointF(143, 124), 6, QColor(220, 40, 40));
  });
}

QImage bookshop() {
  return painted(344, 262, Qt::white, [](QPainter& p) {
    const QRectF window = drawShopFront(p, QRectF(0, 0, 344, 262), "BOEKHANDEL", QColor(40, 80, 180), QColor(190, 170, 140));
    // Shelves full of coloured books.
    p.fillRect(window, QColor(250, 240, 215));
    const QColor spines[] = {QColor(200, 40, 40), QColor(40, 90, 200), QColor(40, 150, 70), QColor(240, 180, 30),
                             QColor(140, 60, 170), QColor(230, 110, 30)};
    // Counts on across both shelves, so the second does not repeat the first: with 16 books on a
    // shelf it starts with colour 4 and a height reduced by 2.
    int n = 0;
    for (int shelf = 0; shelf < 2; ++shelf) {
      const double bottom = window.top() + window.height() * (shelf + 1) / 2.0 - 3;
      p.fillRect(QRectF(window.left(), bottom, window.width(), 4), QColor(120, 80, 40));
      // Stops 10 short of the edge because a book is 9 wide: the last one always ends inside the
      // window.
      for (double x = window.left() + 4; x < window.right() - 10; x += 11) {
        // Since 7 and 10 share no factor, the reduction runs through ten different values, 0, 7,
        // 4, 1, 8 and so on, before it repeats. The heights look random but are the same on every
        // run.
        const double hgt = window.height() / 2 - 12 - (n * 7 % 10);
        p.fillRect(QRectF(x, bottom - hgt, 9, hgt), spines[n % 6]);
        p.fillRect(QRectF(x + 2, bottom - hgt + 5, 5, 2), QColor(255, 255, 255, 160));
        ++n;
      }
    }
  });
}

QImage bikeShop() {
  return painted(328, 262, Qt::white, [](QPainter& p) {
    const QRectF window = drawShopFront(p, QRectF(0, 0, 328, 262), "FIETSEN", QColor(230, 120, 20), QColor(170, 190, 200));
    p.fillRect(window, QColor(235, 245, 250));
    // The two bikes split the window: this box ends 2 pixels left of the centre and the next
    // starts 2 right of it, with 4 pixels free at the outer edges.
    drawEmoji(p, QRectF(window.left() + 4, window.top() + 8, window.width() / 2 - 6, window.height() - 16), u("\U0001F6B2"));
    drawEmoji(p, QRectF(window.center().x() + 2, window.top() + 8, window.width() / 2 - 6, window.height() - 16),
              u("\U0001F6B2"), true);
    // A price tag and a bike in front of the shop.
    p.setPen(QPen(QColor(150, 0, 0), 1.5));
    p.setBrush(QColor(255, 230, 60));
    // Drawn after the bikes, because it overlaps the left one.
    p.drawRect(QRectF(window.left() + 8, window.top() + 6, 56, 22));
    drawText(p, QRectF(window.left() + 8, window.top() + 6, 56, 22), "SOLDEN", 13, QColor(180, 0, 0));
    drawEmoji(p, QRectF(4, 214, 64, 46), u("\U0001F6B2"));
  });
}

// A child on a bicycle riding to the right, drawn like the kit's other people.
void drawCyclist(QPainter& p) {
  const Look rider{QColor(255, 221, 188), QColor(120, 70, 30), QColor(240, 80, 60), QColor(50, 80, 160), Hair::Short,
                   false, true};
  // Hides the ink() function above for the rest of this method, so the colouring pen cannot be
  // called here.
  const QColor ink = mediagen::people::kOutline;
  // The fixed points of the bicycle; frame, saddle, handlebar and hands are measured from them.
  // The hip, knees, feet and shoulder are separate numbers and do not follow when these move.
  const QPointF back(72, 140), front(180, 140), pedal(122, 142), seat(106, 92), bars(166, 84);
  const double wheel = 30;
  auto stroke = [&p](QPointF a, QPointF b, double width, QColor colour) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
  };
  // Outline first, 3 wider, then the colour over it, which leaves 1.5 pixels of dark edge on each
  // side. The order of the calls decides which limb lies in front.
  auto limb = [&](QPointF a, QPointF b, double width, QColor colour) {
    stroke(a, b, width + 3, mediagen::people::kOutline);
    stroke(a, b, width, colour);
  };
  // Wheels with spokes.
  for (QPointF hub : {back, front}) {
    p.setPen(QPen(ink, 5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(hub, wheel, wheel);
    p.setPen(QPen(QColor(170, 170, 180), 1));
    for (int i = 0; i < 8; ++i) {
      const double a = i * M_PI / 4;
      p.drawLine(hub, hub + QPointF(std::cos(a), std::sin(a)) * (wheel - 3));
    }
  }
  // The far leg, behind the frame.
  const QPointF hip(108, 96), farFoot(132, 150), nearFoot(112, 134);
  // Drawn before the frame and in a darker shade, so this leg reads as the one on the far side;
  // the near leg follows after the frame.
  limb(hip, QPointF(138, 122), 9, rider.trousers.darker(115));
  limb(QPointF(138, 122), farFoot, 8, rider.trousers.darker(115));
  // The frame.
  const QColor frame(30, 150, 90);
  // Only the first tube spells out std::pair: the list's element type is deduced from it and the
  // other braces follow. It has to stay if the tubes are reordered.
  for (auto [a, b] : {std::pair{back, pedal}, {pedal, seat + QPointF(0, 6)}, {back, seat + QPointF(0, 6)},
                      {pedal, bars + QPointF(-4, 14)}, {seat + QPointF(0, 6), bars + QPointF(-4, 14)},
                      {front, bars}})
    stroke(a, b, 5, frame);
  stroke(seat + QPointF(-10, 0), seat + QPointF(8, 0), 6, ink);      // saddle
  stroke(bars, bars + QPointF(-12, -6), 5, ink);                      // handlebar
  p.setPen(QPen(ink, 2));
  p.setBrush(QColor(200, 200, 205));
  p.drawEllipse(pedal, 6, 6);
  // The rider: body leaning forward, the near leg and the arms to the handlebar.
  const QPointF shoulder(132, 62);
  limb(hip, shoulder, 20, rider.shirt);
  limb(hip, QPointF(134, 112), 10, rider.trousers);
  limb(QPointF(134, 112), nearFoot, 9, rider.trousers);
  limb(shoulder, bars + QPointF(-10, -6), 8, rider.shirt);
  p.setPen(QPen(ink, 1.8));
  p.setBrush(rider.skin);
  // The hand sits on the point where the sleeve ends, near the end of the handlebar, and covers
  // both.
  p.drawEllipse(bars + QPointF(-10, -6), 5, 5);
  mediagen::people::head(p, rider, QPointF(144, 40), 20, Mood::Laughing, 10);
  // A helmet over the hair.
  p.setPen(QPen(ink, 2));
  p.setBrush(QColor(255, 200, 40));
  // Runs from 20 to 180 degrees instead of a full half, so the straight lower edge rises towards
  // the front and leaves the face free.
  p.drawChord(QRectF(122, 16, 46, 34), 20 * 16, 160 * 16);
}

QImage cyclist() {
  return painted(248, 188, Qt::white, [](QPainter& p) {
    // The sky stops at y = 120. Both hills rise above that line, and together they span the full
    // width, so no white canvas shows between the sky and the road.
    verticalGradient(p, QRectF(0, 0, 248, 120), QColor(130, 200, 255), QColor(220, 245, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 190, 80));
    p.drawEllipse(QRectF(-60, 80, 220, 120));
    p.setBrush(QColor(90, 170, 70));
    p.drawEllipse(QRectF(110, 70, 220, 130));
    p.fillRect(QRectF(0, 150, 248, 38), QColor(110, 110, 115));
    p.setPen(QPen(Qt::white, 3, Qt::DashLine));
    // The wheels, with hubs at y = 140 and radius 30, touch the road on this line.
    p.drawLine(QPointF(0, 170), QPointF(248, 170));
    drawCyclist(p);
  });
}

}  // namespace

// The functions are handed over uncalled; only the arrows need a lambda, to fix their size and
// direction. JPEG has no transparency, so a picture listed as .jpg must have an opaque background,
// as the four here do.
std::vector<RasterPicture> linkPictures() {
  return {
      {"computer.gif", computer},
      {"pijlU.gif", [] { return arrow(76, 82, true); }},
      {"pijlD.gif", [] { return arrow(68, 114, false); }},
      {"schoenmaker.jpg", shoemaker},
      {"schoenen.gif", shoes},
      {"cd.gif", musicCd},
      {"bloot2.gif", censoredFigure},
      {"bloot3.gif", censoredBeach},
      {"smiley.gif", smiley},
      {"sofieke.gif", girl},
      {"hondje.gif", dog},
      {"kleurplaat.gif", colouringHouse},
      {"kleurplaat2.gif", colouringButterfly},
      {"rekenweb.gif", sums},
      {"hotline.gif", expensiveLine},
      {"caf\u00e9.gif", cafe},
      {"casino.jpg", casino},
      {"casino2.gif", slotMachine},
      {"boekhandel.jpg", bookshop},
      {"fietswinkel.jpg", bikeShop},
      {"fietser2.gif", cyclist},
  };
}

}  // namespace picsa
