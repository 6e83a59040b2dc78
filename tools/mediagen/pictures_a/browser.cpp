// The mock browser the links and pop-up chapters draw their pages in. The
// screens lay their own controls over these pictures, so the parts sit at
// fixed pixels (15 twips = 1 pixel):
//   title text at (16, 8); back button around x 0..41, forward around
//   x 72..113, both y 48..89; address text at (64, 88), 449 x 17;
//   status text from x 24, safety icon at x 592..625.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "draw.h"
#include "pictures.h"

namespace picsa {
namespace {

const QColor kFace(236, 233, 216);  // window furniture
const QColor kShadow(172, 168, 153);
const QColor kDark(113, 111, 100);

// Each band starts where the one above ends: title 0..36, menu 36..51, buttons 51..85, address
// 85..110. Icons, labels and the address field also use literal y values such as 64, 75 and 87, so
// changing a constant here does not move them.
constexpr int kWidth = 800;
constexpr int kTitleBottom = 36;
constexpr int kMenuBottom = 51;
constexpr int kButtonBottom = 85;
constexpr int kTopHeight = 110;

// Looks pressed in because the top and left edges are dark and the bottom and right edges light.
// The white lines come last and so own the two corners they share with the dark ones.
void sunken(QPainter& p, const QRectF& r, QColor fill) {
  p.save();
  p.setPen(Qt::NoPen);
  p.fillRect(r, fill);
  p.setPen(kShadow);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(Qt::white);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
  p.restore();
}

// The round green arrow of the back and forward buttons.
void drawNavArrow(QPainter& p, QPointF c, double r, bool forward) {
  p.save();
  QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.3);
  g.setColorAt(0, QColor(150, 230, 120));
  g.setColorAt(1, QColor(20, 130, 30));
  // The outline is a tenth of the radius but at least one pixel: r = 15 gives 1.5, while the small
  // arrow of 7.5 would give 0.75 and is raised to 1.
  p.setPen(QPen(QColor(15, 90, 25), std::max(1.0, r / 10)));
  p.setBrush(g);
  p.drawEllipse(c, r, r);
  // The seven points are written for a right-pointing arrow, and s flips only their x offsets.
  // With r = 15 the tip lies 9.3 pixels right of c, or 9.3 left when forward is false. The y
  // offsets are symmetric already.
  const double s = forward ? 1 : -1;
  QPolygonF arrow({c + QPointF(s * r * 0.62, 0), c + QPointF(s * r * 0.02, -r * 0.55), c + QPointF(s * r * 0.02, -r * 0.22),
                   c + QPointF(-s * r * 0.55, -r * 0.22), c + QPointF(-s * r * 0.55, r * 0.22), c + QPointF(s * r * 0.02, r * 0.22),
                   c + QPointF(s * r * 0.02, r * 0.55)});
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPolygon(arrow);
  p.restore();
}

void drawRefreshIcon(QPainter& p, QPointF c, double r) {
  p.save();
  p.setPen(QPen(QColor(30, 120, 40), r * 0.32, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  const QRectF ring(c.x() - r * 0.75, c.y() - r * 0.75, r * 1.5, r * 1.5);
  // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock. These two
  // cover 30..180 and 210..360 degrees, which leaves a gap of 30 degrees after each arrowhead.
  p.drawArc(ring, 30 * 16, 150 * 16);
  p.drawArc(ring, 210 * 16, 150 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 120, 40));
  const double k = r * 0.42;
  // The arcs end at 180 and 360 degrees, the leftmost and rightmost points of the ring, so the
  // heads sit there. Following the counterclockwise turn, the left one points down and the right
  // one up.
  const QPointF a = c + QPointF(-r * 0.75, 0), b = c + QPointF(r * 0.75, 0);
  p.drawPolygon(QPolygonF({a + QPointF(-k, -k * 0.2), a + QPointF(k, -k * 0.2), a + QPointF(0, k)}));
  p.drawPolygon(QPolygonF({b + QPointF(-k, k * 0.2), b + QPointF(k, k * 0.2), b + QPointF(0, -k)}));
  p.restore();
}

void drawHomeIcon(QPainter& p, QPointF c, double r) {
  p.save();
  p.setPen(QPen(QColor(90, 50, 20), r * 0.09));
  p.setBrush(QColor(250, 240, 215));
  p.drawRect(QRectF(c.x() - r * 0.6, c.y() - r * 0.1, r * 1.2, r * 0.9));
  p.setBrush(QColor(210, 50, 40));
  // The roof's base lies at c.y, a little below the top of the wall, so drawing it after the wall
  // hides the wall's upper edge.
  p.drawPolygon(QPolygonF({c + QPointF(-r * 0.95, 0), c + QPointF(0, -r * 0.9), c + QPointF(r * 0.95, 0)}));
  p.setBrush(QColor(130, 80, 40));
  p.drawRect(QRectF(c.x() - r * 0.16, c.y() + r * 0.3, r * 0.32, r * 0.5));
  p.restore();
}

void drawSearchIcon(QPainter& p, QPointF c, double r) {
  p.save();
  p.setPen(QPen(QColor(110, 70, 30), r * 0.3, Qt::SolidLine, Qt::RoundCap));
  // The handle goes first so that the lens, drawn over it, covers its rounded inner end.
  p.drawLine(c + QPointF(r * 0.25, r * 0.25), c + QPointF(r * 0.85, r * 0.85));
  p.setPen(QPen(QColor(60, 60, 70), r * 0.14));
  p.setBrush(QColor(200, 230, 255));
  p.drawEllipse(c - QPointF(r * 0.2, r * 0.2), r * 0.55, r * 0.55);
  p.restore();
}

void drawStarIcon(QPainter& p, QPointF c, double r) {
  p.save();
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart alternate between the outer radius (even i) and the inner one
    // (odd i). Starting at -90 degrees puts the first tip at the top, since y grows downwards.
    const double a = -M_PI / 2 + i * M_PI / 5, rad = i % 2 ? r * 0.42 : r * 0.95;
    star << c + QPointF(std::cos(a) * rad, std::sin(a) * rad);
  }
  p.setPen(QPen(QColor(170, 110, 0), r * 0.08));
  p.setBrush(QColor(255, 205, 40));
  p.drawPolygon(star);
  p.restore();
}

// A tiny page with a globe, as browsers show before addresses.
void drawPageIcon(QPainter& p, const QRectF& r) {
  p.save();
  p.setPen(QPen(QColor(90, 90, 110), 1));
  p.setBrush(Qt::white);
  p.drawRect(r);
  drawGlobe(p, r.center(), r.width() * 0.36);
  p.restore();
}

// The icon fills y 53..75 and the label starts right below it. Label boxes are 60 pixels wide, yet
// some buttons stand closer than that (278 and 332), so a longer label can run into its neighbour.
void drawToolButton(QPainter& p, double centreX, const QString& label,
                    const std::function<void(QPainter&, QPointF, double)>& icon) {
  // The icon is called before the save, so it has to put back any painter state it changes; the
  // icon functions in use here do so themselves.
  icon(p, QPointF(centreX, 64), 11);
  p.save();
  p.setFont(sans(9.5, false));
  p.setPen(Qt::black);
  p.drawText(QRectF(centreX - 30, 75, 60, 11), Qt::AlignHCenter | Qt::AlignTop, label);
  p.restore();
}

void drawDropArrow(QPainter& p, QPointF c) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPolygon(QPolygonF({c + QPointF(-3, -1.5), c + QPointF(3, -1.5), c + QPointF(0, 1.5)}));
  p.restore();
}

// The kind is also the position from left to right: 0 draws a low line, 1 a box, and 2 a cross on
// a red ground.
void drawWindowButton(QPainter& p, const QRectF& r, int kind) {
  p.save();
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(kind == 2 ? QColor(215, 70, 40) : QColor(60, 110, 220));
  p.drawRoundedRect(r, 3, 3);
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap));
  p.setBrush(Qt::NoBrush);
  // For the 21 x 20 button this leaves a 9 x 10 area for the mark.
  const QRectF in = r.adjusted(6, 5, -6, -5);
  if (kind == 0) p.drawLine(QPointF(in.left(), in.bottom()), in.bottomRight());
  if (kind == 1) p.drawRect(in);
  if (kind == 2) {
    p.drawLine(in.topLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomLeft());
  }
  p.restore();
}

// Title bar, menu bar, button bar and address bar across `width` pixels.
void drawBrowserTop(QPainter& p, int width, bool knoppenbalk) {
  // Title bar: dark, empty; the screens write the page's name at (16, 8).
  QLinearGradient title(0, 0, width, 0);
  title.setColorAt(0, QColor(8, 36, 107));
  title.setColorAt(1, QColor(80, 125, 205));
  p.fillRect(QRectF(0, 0, width, kTitleBottom), title);
  p.fillRect(QRectF(0, 0, width, 1), QColor(120, 150, 220));
  // At width 800 the buttons start at x 728, 751 and 774. Each is 21 wide, which leaves 2 pixels
  // between them and 5 at the right edge.
  for (int i = 0; i < 3; ++i) drawWindowButton(p, QRectF(width - 72 + i * 23, 8, 21, 20), i);

  // Menu bar.
  p.fillRect(QRectF(0, kTitleBottom, width, kMenuBottom - kTitleBottom), kFace);
  p.setFont(sans(11, false));
  p.setPen(Qt::black);
  double x = 8;
  for (const char* item : {"Bestand", "Bewerken", "Beeld", "Favorieten", "Extra", "Help"}) {
    const QString text = QString::fromUtf8(item);
    p.drawText(QPointF(x, kMenuBottom - 3), text);
    // Each step adds the measured width of the word plus 14 pixels, so the gaps stay even whatever
    // the word lengths. The font must therefore be set on the painter before the loop.
    x += QFontMetricsF(p.font()).horizontalAdvance(text) + 14;
  }
  p.setPen(kShadow);
  p.drawLine(QPointF(0, kMenuBottom), QPointF(width, kMenuBottom));

  // Button bar: back and forward first, under the screens' controls.
  QLinearGradient bar(0, kMenuBottom, 0, kButtonBottom);
  bar.setColorAt(0, QColor(248, 247, 240));
  bar.setColorAt(1, kFace);
  // Starts one pixel lower to spare the dividing line just drawn at kMenuBottom.
  p.fillRect(QRectF(0, kMenuBottom + 1, width, kButtonBottom - kMenuBottom - 1), bar);
  // The lambdas fix the direction, because drawNavArrow takes one argument more than the icon
  // signature allows.
  drawToolButton(p, 20.5, "Vorige", [](QPainter& q, QPointF c, double r) { drawNavArrow(q, c, r, false); });
  drawDropArrow(p, QPointF(45, 64));
  drawToolButton(p, 94, "Volgende", [](QPainter& q, QPointF c, double r) { drawNavArrow(q, c, r, true); });
  drawDropArrow(p, QPointF(119, 64));
  // A dark line with a white one beside it reads as a groove. It leaves the pen white, so whatever
  // follows must set its own.
  const auto separator = [&p](double sx) {
    p.setPen(kShadow);
    p.drawLine(QPointF(sx, kMenuBottom + 5), QPointF(sx, kButtonBottom - 4));
    p.setPen(Qt::white);
    p.drawLine(QPointF(sx + 1, kMenuBottom + 5), QPointF(sx + 1, kButtonBottom - 4));
  };
  separator(128);
  drawToolButton(p, 160, "Vernieuwen", drawRefreshIcon);
  drawToolButton(p, 218, "Startpagina", drawHomeIcon);
  separator(250);
  drawToolButton(p, 278, "Zoeken", drawSearchIcon);
  drawToolButton(p, 332, "Favorieten", drawStarIcon);
  // The caption ends 10 pixels from the right edge. Only the whole-window picture asks for it.
  if (knoppenbalk) {
    p.setFont(sans(13, true));
    p.setPen(QColor(120, 130, 160));
    p.drawText(QRectF(width - 190, kMenuBottom + 4, 180, kButtonBottom - kMenuBottom - 8),
               Qt::AlignRight | Qt::AlignVCenter, "KNOPPENBALK");
  }
  p.setPen(kShadow);
  p.drawLine(QPointF(0, kButtonBottom), QPointF(width, kButtonBottom));

  // Address bar: "Adres", an empty field (the screens write the address at
  // (64, 88)), the drop-down and a "Ga" button.
  p.fillRect(QRectF(0, kButtonBottom + 1, width, kTopHeight - kButtonBottom - 1), kFace);
  p.setFont(sans(11, false));
  p.setPen(QColor(60, 60, 60));
  p.drawText(QRectF(5, 88, 40, 19), Qt::AlignVCenter | Qt::AlignLeft, "Adres");
  // At width 800 the field runs from x 44 to 740, just short of the green arrow, which begins at
  // 744.5. The page icon takes 47..61 and so stays clear of the address text at 64.
  const QRectF field(44, 87, width - 104, 21);
  p.setPen(QColor(127, 157, 185));
  p.setBrush(Qt::white);
  p.drawRect(field);
  drawPageIcon(p, QRectF(47, 90, 14, 15));
  // Two pixels inside the field at the right, top and bottom, so the field's border stays visible
  // around it.
  const QRectF drop(field.right() - 16, field.top() + 2, 14, field.height() - 4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(190, 205, 240));
  p.drawRect(drop);
  drawDropArrow(p, drop.center());
  // "Ga" with a green arrow.
  drawNavArrow(p, QPointF(width - 48, 97.5), 7.5, true);
  // The font set for "Adres" still applies, because the drawing helpers called in between restore
  // the painter.
  p.setPen(Qt::black);
  p.drawText(QRectF(width - 38, 88, 30, 19), Qt::AlignVCenter | Qt::AlignLeft, "Ga");
}

QImage browserTop() {
  QImage image = canvas(kWidth, kTopHeight, kFace);
  QPainter p(&image);
  smooth(p);
  drawBrowserTop(p, kWidth, false);
  return image;
}

// All x offsets count from r.left(), so the same code serves the separate strip and the foot of
// the whole window. A height of 24 gives panels of 19 pixels, 3 below the top and 2 above the
// bottom.
void drawStatusBar(QPainter& p, const QRectF& r) {
  p.fillRect(r, kFace);
  p.setPen(Qt::white);
  p.drawLine(r.topLeft(), r.topRight());
  const double top = r.top() + 3, h = r.height() - 5;
  // The message area; addresses are written from x 24.
  drawPageIcon(p, QRectF(r.left() + 4, top + 2, 13, h - 3));
  sunken(p, QRectF(r.left() + 21, top, 560, h), kFace);
  // The safety icon: a small green padlock in its own panel.
  sunken(p, QRectF(r.left() + 588, top, 40, h), kFace);
  const QPointF lock(r.left() + 608.5, top + h / 2 + 1.5);
  p.setPen(QPen(QColor(90, 90, 90), 1.6));
  p.setBrush(Qt::NoBrush);
  // The shackle is a half circle with two short legs. The lock body is drawn afterwards and covers
  // the lower ends of the legs.
  p.drawArc(QRectF(lock.x() - 4, lock.y() - 10, 8, 10), 0, 180 * 16);
  p.drawLine(QPointF(lock.x() - 4, lock.y() - 5), QPointF(lock.x() - 4, lock.y() - 3));
  p.drawLine(QPointF(lock.x() + 4, lock.y() - 5), QPointF(lock.x() + 4, lock.y() - 3));
  p.setPen(QPen(QColor(10, 90, 20), 1));
  p.setBrush(QColor(40, 170, 50));
  p.drawRoundedRect(QRectF(lock.x() - 6.5, lock.y() - 3.5, 13, 9), 1.5, 1.5);
  // The zone panel.
  sunken(p, QRectF(r.left() + 632, top, r.width() - 652, h), kFace);
  drawGlobe(p, QPointF(r.left() + 644, top + h / 2), 6.5);
  p.setFont(sans(11, false));
  p.setPen(Qt::black);
  p.drawText(QRectF(r.left() + 656, top, 120, h), Qt::AlignVCenter | Qt::AlignLeft, "Internet");
  // The size grip.
  p.setPen(kShadow);
  // Three diagonals cut the bottom right corner at distances of 4, 8 and 12 pixels.
  for (int i = 0; i < 3; ++i) {
    const double k = 4 + i * 4;
    p.drawLine(QPointF(r.right() - k, r.bottom() - 1), QPointF(r.right() - 1, r.bottom() - k));
  }
}

QImage statusBar() {
  QImage image = canvas(kWidth, 24, kFace);
  QPainter p(&image);
  smooth(p);
  drawStatusBar(p, QRectF(0, 0, kWidth, 24));
  return image;
}

// Leaves its pen and brush on the painter, so callers set their own before drawing more.
void drawScrollArrowBox(QPainter& p, const QRectF& r, bool up) {
  p.setPen(QColor(160, 175, 220));
  QLinearGradient g(r.topLeft(), r.topRight());
  g.setColorAt(0, QColor(200, 215, 252));
  g.setColorAt(1, QColor(170, 190, 245));
  p.setBrush(g);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 90, 150));
  const QPointF c = r.center();
  // The sign turns the triangle over: with up the tip lies 2.5 pixels above the centre and the
  // base 2.2 below.
  const double s = up ? -1 : 1;
  p.drawPolygon(QPolygonF({c + QPointF(-4.5, -s * 2.2), c + QPointF(4.5, -s * 2.2), c + QPointF(0, s * 2.5)}));
}

void drawScrollBar(QPainter& p, const QRectF& r) {
  p.fillRect(r, QColor(244, 243, 238));
  const double w = r.width();
  drawScrollArrowBox(p, QRectF(r.left(), r.top(), w, w), true);
  drawScrollArrowBox(p, QRectF(r.left(), r.bottom() - w, w, w), false);
  // The thumb near the top of the track, with grip lines.
  const QRectF thumb(r.left(), r.top() + w + 1, w, r.height() * 0.32);
  // Borrows the arrow box for its frame and gradient; the fill on the next line then hides the
  // arrow, leaving a plain thumb with a border.
  drawScrollArrowBox(p, thumb, true);
  p.fillRect(thumb.adjusted(2, 2, -2, -2), QColor(185, 202, 248));
  p.setPen(QColor(120, 140, 200));
  // Three lines, at 2 pixels above the centre, on it, and 2 below.
  for (int i = -2; i <= 2; i += 2) {
    const double y = thumb.center().y() + i;
    p.drawLine(QPointF(thumb.left() + 6, y), QPointF(thumb.right() - 6, y));
  }
}

QImage scrollBar() {
  QImage image = canvas(23, 401, kFace);
  QPainter p(&image);
  smooth(p);
  drawScrollBar(p, QRectF(0, 0, 23, 401));
  return image;
}

// The whole window for the pop-up chapter: the page area stays empty and light.
QImage wholeBrowser() {
  constexpr int w = 801, h = 537;
  QImage image = canvas(w, h, QColor(252, 252, 250));
  QPainter p(&image);
  smooth(p);
  drawBrowserTop(p, w, true);
  // Fills the space between the address bar and the status bar exactly: y 110 to 513 in a window
  // 537 high, at x 778..801.
  drawScrollBar(p, QRectF(w - 23, kTopHeight, 23, h - kTopHeight - 24));
  drawStatusBar(p, QRectF(0, h - 24, w, 24));
  p.setPen(QColor(8, 36, 107));
  p.setBrush(Qt::NoBrush);
  // Drawn last so that the bars cannot cover it. The half-pixel offset centres the one-pixel line
  // on the outermost pixels instead of spreading it over two.
  p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
  return image;
}

QImage navIcon(bool forward) {
  QImage image = canvas(32, 32, Qt::transparent);
  QPainter p(&image);
  smooth(p);
  // Radius 15 around the middle of 32 pixels leaves one pixel on each side, enough for the outer
  // half of the 1.5-pixel outline.
  drawNavArrow(p, QPointF(16, 16), 15, forward);
  return image;
}

QImage closeCross() {
  QImage image = canvas(33, 33, Qt::transparent);
  QPainter p(&image);
  smooth(p);
  QLinearGradient g(0, 0, 0, 33);
  g.setColorAt(0, QColor(240, 110, 80));
  g.setColorAt(1, QColor(190, 30, 10));
  p.setPen(QPen(Qt::white, 1.5));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(1, 1, 31, 31), 5, 5);
  p.setPen(QPen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap));
  // Both strokes span 9.5..23.5, which centres the cross at 16.5, the middle of the 33-pixel
  // image.
  p.drawLine(QPointF(9.5, 9.5), QPointF(23.5, 23.5));
  p.drawLine(QPointF(23.5, 9.5), QPointF(9.5, 23.5));
  return image;
}

}  // namespace

// Pairs file names with functions that take no arguments; navIcon needs a direction, hence the two
// lambdas.
std::vector<RasterPicture> browserPictures() {
  return {
      // The destination pages and the chat page use the same empty top.
      {"websiteA.gif", browserTop},
      {"websiteA2.gif", browserTop},
      {"websiteB.gif", statusBar},
      {"websiteC.gif", scrollBar},
      {"website.gif", wholeBrowser},
      {"volgende.gif", [] { return navIcon(true); }},
      {"vorige.gif", [] { return navIcon(false); }},
      {"sluiten.gif", closeCross},
  };
}

}  // namespace picsa
