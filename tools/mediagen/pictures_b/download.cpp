// Download chapter: safe surfing, the two computers with their arrows, the
// three download dialogs, the virus pictures around them, the film curtain,
// the lesson background and the copyright pictures.
#include <QPainterPath>
#include <QRegion>

#include "paint.h"
#include "people.h"
#include "pictures.h"

namespace picsb {
namespace {

// The literal has to reach the compiler as UTF-8. A string is returned rather than one character
// because an emoji such as ⚙️ is a symbol followed by a variation selector, and others need two
// UTF-16 units.
QString emoji(const char* utf8) { return QString::fromUtf8(utf8); }

// frmKlaverdak7's last text wraps its lines up to 40 pixels into this
// picture's place (its label reaches 480 pixels, the picture starts at 440):
// the picture leaves that strip at its left empty, so no word lies on what
// it draws, and shows the rest a little smaller beside it.
constexpr int kSafeSurfingTextStrip = 44;

QImage safeSurfing() {
  QImage image = canvas(px(5355), px(4215), Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = image.width();
  const int h = image.height();
  const int left = kSafeSurfingTextStrip;
  p.setClipRect(QRect(left, 0, w - left, h));
  p.fillRect(QRect(left, 0, w - left, h), Qt::white);
  verticalGradient(p, QRectF(0, 0, w, h * 0.6), QColor(120, 190, 250), QColor(210, 240, 255));
  // The sea, with a curling wave.
  QPainterPath sea;
  sea.moveTo(0, h * 0.62);
  for (int x = 0; x <= w; x += 40) sea.quadTo(x + 20, h * 0.58, x + 40, h * 0.62);
  sea.lineTo(w, h);
  sea.lineTo(0, h);
  sea.closeSubpath();
  QLinearGradient water(0, h * 0.6, 0, h);
  water.setColorAt(0, QColor(40, 140, 210));
  water.setColorAt(1, QColor(10, 60, 140));
  p.setPen(Qt::NoPen);
  p.setBrush(water);
  p.drawPath(sea);
  // The sun, the surfer and the shield, scaled into the part beside the strip.
  const double scale = double(w - left) / w;
  p.translate(left, h * (1 - scale) / 2);
  p.scale(scale, scale);
  drawEmoji(p, QRectF(w - 58, 2, 52, 52), emoji("☀️"));
  // The surfer rides inside a round badge, so the emoji's own wave has a clean edge.
  const QPointF badge(118, 132);
  p.setPen(QPen(QColor(10, 60, 130), 3));
  p.setBrush(Qt::white);
  p.drawEllipse(badge, 112, 112);
  QPainterPath round;
  round.addEllipse(badge, 104, 104);
  p.save();
  p.setClipPath(round);
  verticalGradient(p, QRectF(badge.x() - 104, badge.y() - 104, 208, 208), QColor(170, 220, 255),
                   QColor(30, 110, 190));
  // A surfer riding a wave, drawn like the kit's other people.
  QPainterPath wave;
  wave.moveTo(badge.x() - 110, badge.y() + 60);
  wave.cubicTo(badge.x() - 40, badge.y() + 30, badge.x() + 30, badge.y() + 10, badge.x() + 60, badge.y() - 40);
  wave.cubicTo(badge.x() + 90, badge.y() - 70, badge.x() + 120, badge.y() - 30, badge.x() + 110, badge.y());
  wave.lineTo(badge.x() + 110, badge.y() + 110);
  wave.lineTo(badge.x() - 110, badge.y() + 110);
  wave.closeSubpath();
  p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(20, 100, 190));
  p.drawPath(wave);
  p.save();
  p.translate(badge + QPointF(-6, 58));
  p.rotate(-12);
  p.setPen(QPen(mediagen::people::kOutline, 2.5));
  p.setBrush(QColor(255, 200, 40));
  p.drawEllipse(QRectF(-62, -8, 124, 16));
  p.setPen(QPen(QColor(220, 50, 40), 3));
  p.drawLine(QPointF(-50, 0), QPointF(52, 0));
  p.restore();
  mediagen::people::Pose balancing;
  balancing.leftArm = 75;
  balancing.rightArm = 95;
  balancing.mood = mediagen::people::Mood::Laughing;
  balancing.headTilt = -8;
  const mediagen::people::Look surfer{QColor(225, 175, 130), QColor(40, 30, 25), QColor(250, 150, 30),
                                      QColor(40, 90, 200), mediagen::people::Hair::Curly, false, true};
  mediagen::people::person(p, surfer, badge + QPointF(-6, 54), 150, balancing);
  p.restore();
  // The shield that keeps the surfer safe.
  const QRectF shield(216, 58, 120, 146);
  QPainterPath outline;
  outline.moveTo(shield.center().x(), shield.top());
  outline.quadTo(shield.right() - 10, shield.top() + 18, shield.right(), shield.top() + 14);
  outline.quadTo(shield.right() + 2, shield.bottom() - 40, shield.center().x(), shield.bottom());
  outline.quadTo(shield.left() - 2, shield.bottom() - 40, shield.left(), shield.top() + 14);
  outline.quadTo(shield.left() + 10, shield.top() + 18, shield.center().x(), shield.top());
  QLinearGradient metal(shield.topLeft(), shield.bottomRight());
  metal.setColorAt(0, QColor(90, 200, 100));
  metal.setColorAt(1, QColor(20, 120, 40));
  p.setPen(QPen(QColor(10, 70, 20), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(metal);
  p.drawPath(outline);
  p.setPen(QPen(Qt::white, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF() << QPointF(246, 128) << QPointF(270, 154) << QPointF(308, 100));
  drawOutlinedText(p, QRectF(0, h - 50, w, 44), "Veilig surfen !", 30, Qt::white, QColor(10, 50, 120), 5);
  return image;
}

// The two computers of the exchange: a small desktop on a screen, standing
// on the lesson background (transparent around it).
constexpr int kMonitorW = px(2715);
constexpr int kMonitorH = px(2415);

struct Desktop {
  QImage image;
  // The glass area in image pixels, as returned by drawMonitor. Callers that add to the desktop
  // place things relative to it and so don't depend on the thickness of the monitor's frame.
  QRectF screen;
};

// The wallpaper and the task bar; with `icons`, a folder and a document on it.
Desktop desktop(bool icons) {
  // The painter works directly on the image inside the struct. The screen rectangle starts empty
  // and is filled in by the drawMonitor call, so nothing may be placed on the glass before that.
  Desktop d{canvas(kMonitorW, kMonitorH, Qt::transparent), {}};
  QPainter p(&d.image);
  p.setRenderHint(QPainter::Antialiasing);
  d.screen = drawMonitor(p, QRectF(4, 4, kMonitorW - 8, kMonitorH - 8), QColor(40, 120, 190));
  verticalGradient(p, d.screen, QColor(60, 140, 210), QColor(30, 90, 170));
  p.fillRect(QRectF(d.screen.left(), d.screen.bottom() - 10, d.screen.width(), 10), QColor(20, 40, 100));
  // The start button leaves 1 px of the 10 px task bar visible above and below: it runs from 9 px
  // to 1 px above the screen's bottom.
  p.fillRect(QRectF(d.screen.left() + 1, d.screen.bottom() - 9, 22, 8), QColor(60, 170, 70));
  if (icons) {
    drawFolder(p, QRectF(d.screen.left() + 8, d.screen.top() + 8, 22, 18));
    drawDocument(p, QRectF(d.screen.left() + 11, d.screen.top() + 34, 16, 20));
  }
  return d;
}

// The computer in use: its ordinary desktop.
QImage monitorDesktop() { return desktop(true).image; }

// The computer before anything happened: an empty desktop.
QImage monitorEmpty() { return desktop(false).image; }

// The desktop with the file that came over: a music file's icon beside the
// others (the sending computer shows it too, so it says nothing of arriving).
QImage monitorWithFile() {
  Desktop d = desktop(true);
  QPainter p(&d.image);
  p.setRenderHint(QPainter::Antialiasing);
  // The icon starts 16 px left of the screen's centre and is 40 px wide, which puts its middle 4
  // px to the right of centre, away from the folder and document along the left edge.
  const QRectF file(d.screen.center().x() - 16, d.screen.top() + 14, 40, 50);
  drawDocument(p, file, QColor(232, 232, 238));  // faint lines, so the note stands out
  drawEmoji(p, file.adjusted(6, 14, -6, -4), emoji("🎵"));
  // The caption box is 20 px wider than the icon on both sides, 80 px in all, so the name has room
  // and still centres under the icon.
  drawText(p, QRectF(file.left() - 20, file.bottom() + 3, file.width() + 40, 14), "liedje.mp3", 11, Qt::white);
  return d.image;
}

// A thick block arrow filling `box`, pointing up or down, shaded from left
// to right: the shape of the small link arrows of the links chapter.
struct ArrowColours {
  QColor light;
  QColor dark;
  QColor outline;
};

// The proportions come from the box, so one routine serves both the small and the large arrow. The
// head takes 45% of the height and the shaft 42% of the width. The pen is 3 px wide and reaches
// 1.5 px outside the box, which callers must leave free around it.
void blockArrow(QPainter& p, const QRectF& box, bool up, const ArrowColours& colours) {
  const double head = box.height() * 0.45;
  const double shaftHalf = box.width() * 0.21;
  const double cx = box.center().x();
  QPolygonF arrow;
  // Drawn pointing up, then flipped for down.
  arrow << QPointF(cx, box.top()) << QPointF(box.right(), box.top() + head)
        << QPointF(cx + shaftHalf, box.top() + head) << QPointF(cx + shaftHalf, box.bottom())
        << QPointF(cx - shaftHalf, box.bottom()) << QPointF(cx - shaftHalf, box.top() + head)
        << QPointF(box.left(), box.top() + head);
  // Mirroring in the box's middle line keeps the arrow within the same box. For a box from y 2 to
  // 112 the tip goes from 2 to 112 and the head's shoulder from 51.5 to 62.5. The shading runs
  // from left to right, so it needs no flip.
  if (!up)
    for (QPointF& point : arrow) point.setY(box.top() + box.bottom() - point.y());
  QLinearGradient shade(box.topLeft(), box.topRight());
  shade.setColorAt(0, colours.light);
  shade.setColorAt(1, colours.dark);
  p.save();
  p.setPen(QPen(colours.outline, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(shade);
  p.drawPolygon(arrow);
  p.restore();
}

// The small arrow between the computers (930 x 1575 twips), the same red
// arrow as the download arrow pijlD.gif, on a transparent ground; up while
// sending.
constexpr int kSmallArrowW = 68;
constexpr int kSmallArrowH = 114;
const ArrowColours kRedArrow{QColor(255, 80, 60), QColor(190, 10, 10), QColor(120, 0, 0)};

QImage smallArrowUp() {
  QImage image = canvas(kSmallArrowW, kSmallArrowH, Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The 2 px margin holds the 1.5 px of outline that falls outside the box; with less, the arrow's
  // edges would be cut off by the image border.
  blockArrow(p, QRectF(2, 2, kSmallArrowW - 4, kSmallArrowH - 4), true, kRedArrow);
  return image;
}

// The blink state of the small arrow: its outline lit up in yellow, with a
// glow around it and nothing inside. It stands in for the down arrow while
// downloading and for the up arrow while sending, so it points both ways.
QImage smallArrowBlink() {
  QImage image = canvas(kSmallArrowW, kSmallArrowH, Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The side margin of 7 px is larger than in the plain arrow because the widest ring is 11 px and
  // reaches 5.5 px outside the shape.
  const QRectF box(7, 5, kSmallArrowW - 14, kSmallArrowH - 10);
  // With a head at both ends, each gets 30% of the height instead of 45%. In this 104 px high box
  // that is 31.2 px per head, leaving 41.6 px of shaft between them.
  const double head = box.height() * 0.3;
  const double shaftHalf = box.width() * 0.21;
  const double cx = box.center().x();
  QPolygonF arrow;
  arrow << QPointF(cx, box.top()) << QPointF(box.right(), box.top() + head)
        << QPointF(cx + shaftHalf, box.top() + head) << QPointF(cx + shaftHalf, box.bottom() - head)
        << QPointF(box.right(), box.bottom() - head) << QPointF(cx, box.bottom())
        << QPointF(box.left(), box.bottom() - head) << QPointF(cx - shaftHalf, box.bottom() - head)
        << QPointF(cx - shaftHalf, box.top() + head) << QPointF(box.left(), box.top() + head);
  p.setBrush(Qt::NoBrush);
  // Solid rings from the outside in: the picture has no half-transparent pixels.
  const std::pair<double, QColor> rings[] = {
      {11, QColor(255, 170, 40)}, {7, QColor(255, 220, 60)}, {3.5, QColor(255, 250, 170)}};
  for (const auto& [width, colour] : rings) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(arrow);
  }
  return image;
}

// The large arrows in the middle: green down for a download, blue up for
// sending, over a tray.
QImage largeArrow(bool up) {
  QImage image = canvas(px(1815), px(1935), Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = image.width();
  const double h = image.height();
  p.setPen(QPen(QColor(40, 40, 60), 3));
  p.setBrush(QColor(180, 185, 200));
  // The tray starts 22 px above the bottom and the arrow's box ends 28 px above it. After both 3
  // px outlines take their half, 3 px of clear space is left between them.
  p.drawRoundedRect(QRectF(10, h - 22, w - 20, 16), 4, 4);
  const ArrowColours green{QColor(110, 230, 110), QColor(20, 140, 40), QColor(10, 70, 20)};
  const ArrowColours blue{QColor(110, 170, 255), QColor(20, 80, 200), QColor(10, 40, 110)};
  // The same flag picks direction and colour, so the two can't get out of step.
  blockArrow(p, QRectF(14, 4, w - 28, h - 32), up, up ? blue : green);
  return image;
}

QImage largeArrowDown() { return largeArrow(false); }
QImage largeArrowUp() { return largeArrow(true); }

// A generic program icon: a window with a gear.
void programIcon(QPainter& p, const QRectF& r) {
  p.save();
  p.setPen(QPen(QColor(30, 50, 90), 1.5));
  p.setBrush(Qt::white);
  p.drawRect(r);
  p.fillRect(QRectF(r.left() + 1, r.top() + 1, r.width() - 1, r.height() * 0.22), QColor(40, 90, 190));
  p.restore();
  drawEmoji(p, r.adjusted(r.width() * 0.2, r.height() * 0.3, -r.width() * 0.2, -r.height() * 0.06), emoji("⚙️"));
}

// Used in the question, save and progress dialogs, so that they show one and the same download.
// Like kSource it is built during static initialisation, so another file's static initialiser must
// not draw these pictures.
const QString kFileName = "kosmoliet_setup.exe";
// The site of the lesson's link that this download comes from.
const QString kSource = "www.koldam.be";

QImage downloadQuestion() {
  QImage image = canvas(px(6075), px(4095), Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  WindowStyle style;
  style.titleHeight = 22;
  // drawWindow paints the frame and returns the area inside it. The contents are placed relative
  // to that area, so a different title height shifts them as a whole.
  const QRectF c = drawWindow(p, image.rect(), "Bestand downloaden - beveiligingswaarschuwing", style);
  drawText(p, QRectF(c.left() + 12, c.top() + 8, c.width() - 24, 22), "Wil je dit bestand uitvoeren of opslaan ?",
           14, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
  programIcon(p, QRectF(c.left() + 16, c.top() + 42, 40, 40));
  const double labelX = c.left() + 70;
  const double valueX = c.left() + 130;
  const QStringList labels{"Naam :", "Type :", "Van :"};
  const QStringList values{kFileName, "Toepassing, 2,41 MB", kSource};
  // The labels and values are matched by index, so both lists need three entries in the same
  // order. The rows start 38, 58 and 78 px below the top, beside the program icon, and the file
  // name alone is set in blue with the last argument true.
  for (int i = 0; i < 3; ++i) {
    const double y = c.top() + 38 + i * 20;
    drawText(p, QRectF(labelX, y, 60, 18), labels[i], 12, Qt::black, Qt::AlignLeft | Qt::AlignVCenter, false);
    drawText(p, QRectF(valueX, y, c.right() - valueX - 8, 18), values[i], 12,
             i == 0 ? QColor(0, 0, 160) : Qt::black, Qt::AlignLeft | Qt::AlignVCenter, i == 0);
  }
  const double buttonsY = c.top() + 112;
  const double bw = 88;
  const QStringList captions{"Uitvoeren", "Opslaan", "Annuleren"};
  for (int i = 0; i < 3; ++i)
    drawButton(p, QRectF(c.right() - 3 * (bw + 8) + i * (bw + 8), buttonsY, bw, 26), captions[i], 12, i == 1);
  p.setPen(QPen(QColor(150, 150, 150), 1));
  p.drawLine(QPointF(c.left() + 8, buttonsY + 40), QPointF(c.right() - 8, buttonsY + 40));
  drawWarningTriangle(p, QRectF(c.left() + 12, buttonsY + 52, 34, 30));
  // The text box takes whatever height is left and stops 4 px above the window's inner bottom
  // edge. A longer warning or a lower button row has to fit in that remainder.
  drawText(p, QRectF(c.left() + 56, buttonsY + 46, c.width() - 66, c.bottom() - buttonsY - 50),
           "Bestanden van het internet kunnen nuttig zijn, maar dit soort bestand kan je computer "
           "beschadigen. Voer geen software uit van een maker die je niet vertrouwt.",
           11, Qt::black, Qt::AlignLeft | Qt::AlignVCenter, false);
  return image;
}

QImage saveInFolder() {
  QImage image = canvas(px(8235), px(6015), Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  WindowStyle style;
  style.titleHeight = 24;
  style.helpBox = true;
  const QRectF c = drawWindow(p, image.rect(), "Opslaan als", style);
  // "Save in" row.
  drawText(p, QRectF(c.left() + 10, c.top() + 10, 90, 22), "Opslaan in :", 13, Qt::black,
           Qt::AlignLeft | Qt::AlignVCenter, false);
  const QRectF where(c.left() + 100, c.top() + 9, 250, 24);
  drawField(p, where, true);
  drawFolder(p, QRectF(where.left() + 6, where.top() + 5, 18, 14));
  drawText(p, QRectF(where.left() + 30, where.top() + 2, 180, where.height() - 4), "Downloads", 13, Qt::black,
           Qt::AlignLeft | Qt::AlignVCenter, false);
  // These buttons get an empty caption because the pictures drawn after them serve as their faces.
  // The buttons are 30 px apart, starting 10 px past the field, and the icons start at 14, 44 and
  // 74 px, 4 px inside each; the two sets must be moved together.
  for (int i = 0; i < 3; ++i) drawButton(p, QRectF(where.right() + 10 + i * 30, where.top(), 26, 24), QString(), 8);
  drawEmoji(p, QRectF(where.right() + 14, where.top() + 4, 18, 16), emoji("⬆️"));
  drawFolder(p, QRectF(where.right() + 44, where.top() + 5, 18, 14));
  drawEmoji(p, QRectF(where.right() + 74, where.top() + 4, 18, 16), emoji("📋"));
  // Places bar.
  const QRectF places(c.left() + 8, c.top() + 42, 96, c.height() - 112);
  p.fillRect(places, QColor(128, 128, 128));
  p.fillRect(places.adjusted(1, 1, -1, -1), QColor(112, 112, 128));
  // Runs parallel to placeNames, and both the slot height and the loop below use a fixed 5. Adding
  // a place means changing both lists and both numbers.
  const char* placeIcons[] = {"🕘", "🖥️", "📁", "💻", "🌐"};
  const QStringList placeNames{"Recent", "Bureaublad", "Mijn documenten", "Deze computer", "Netwerk"};
  const double slot = places.height() / 5;
  for (int i = 0; i < 5; ++i) {
    const QRectF cell(places.left(), places.top() + i * slot, places.width(), slot);
    // The icon takes 6 to 36 px of the slot and the name starts at 38 px, with the remaining
    // height for names that need a second line.
    drawEmoji(p, QRectF(cell.center().x() - 16, cell.top() + 6, 32, 30), emoji(placeIcons[i]));
    drawText(p, QRectF(cell.left() + 2, cell.top() + 38, cell.width() - 4, cell.height() - 40), placeNames[i], 11,
             Qt::white, Qt::AlignHCenter | Qt::AlignTop, false);
  }
  // The folder's contents.
  const QRectF list(places.right() + 8, places.top(), c.right() - places.right() - 16, places.height());
  drawField(p, list);
  const QStringList folders{"Muziek", "Afbeeldingen", "Schoolwerk", "Spelletjes", "Video's"};
  for (int i = 0; i < folders.size(); ++i) {
    const double y = list.top() + 10 + i * 26;
    drawFolder(p, QRectF(list.left() + 10, y + 2, 22, 17));
    drawText(p, QRectF(list.left() + 40, y, 200, 22), folders[i], 13, Qt::black, Qt::AlignLeft | Qt::AlignVCenter,
             false);
  }
  // Name and type.
  const double rowY = places.bottom() + 12;
  drawText(p, QRectF(places.right() + 8, rowY, 110, 24), "Bestandsnaam :", 13, Qt::black,
           Qt::AlignLeft | Qt::AlignVCenter, false);
  drawField(p, QRectF(places.right() + 120, rowY, 210, 24), true, kFileName, 13);
  drawText(p, QRectF(places.right() + 8, rowY + 32, 110, 24), "Opslaan als :", 13, Qt::black,
           Qt::AlignLeft | Qt::AlignVCenter, false);
  drawField(p, QRectF(places.right() + 120, rowY + 32, 210, 24), true, "Toepassing (*.exe)", 13);
  drawButton(p, QRectF(c.right() - 100, rowY, 90, 26), "Opslaan", 13, true);
  drawButton(p, QRectF(c.right() - 100, rowY + 32, 90, 26), "Annuleren", 13);
  return image;
}

QImage downloadProgress() {
  QImage image = canvas(px(6570), px(4815), Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  WindowStyle style;
  style.titleHeight = 22;
  // The 45% is written out separately here, in the bar's fill and in the amounts below. To show
  // another stage of the download, change them together.
  const QRectF c = drawWindow(p, image.rect(), "45% van " + kFileName + " gedownload", style);
  // The page flies from the internet into a folder.
  drawEmoji(p, QRectF(c.left() + 14, c.top() + 8, 44, 44), emoji("🌐"));
  drawFolder(p, QRectF(c.left() + 150, c.top() + 14, 44, 36));
  p.setPen(QPen(QColor(120, 120, 120), 1.5, Qt::DotLine));
  p.drawLine(QPointF(c.left() + 60, c.top() + 30), QPointF(c.left() + 146, c.top() + 30));
  // Drawn after the dotted line so that the page covers it and seems to travel along it: the line
  // runs from 60 to 146 px, the page from 92 to 112 px.
  drawDocument(p, QRectF(c.left() + 92, c.top() + 14, 20, 26));
  drawText(p, QRectF(c.left() + 12, c.top() + 58, c.width() - 24, 18), kFileName + " van " + kSource, 12,
           Qt::black, Qt::AlignLeft | Qt::AlignVCenter, false);
  // Progress bar, 45% full.
  const QRectF bar(c.left() + 12, c.top() + 82, c.width() - 24, 20);
  drawField(p, bar);
  const double blocks = (bar.width() - 6) / 10;
  // Blocks are 8 px wide and repeat every 10 px, with 3 px kept free at both ends of the bar. The
  // share is rounded to whole blocks: a bar 406 px wide has room for 40 of them and shows 18.
  for (int i = 0; i < qRound(blocks * 0.45); ++i)
    p.fillRect(QRectF(bar.left() + 3 + i * 10, bar.top() + 4, 8, bar.height() - 8), QColor(10, 36, 150));
  const QStringList labels{"Resterende tijd :", "Downloaden naar :", "Snelheid :"};
  // The figures agree with each other: 1,08 of 2,41 MB is about 45%, and the other 1,33 MB at 165
  // kB per second takes about 8 seconds.
  const QStringList values{"8 sec. (1,08 MB van 2,41 MB gekopieerd)", "C:\\Downloads\\" + kFileName,
                           "165 kB/sec."};
  for (int i = 0; i < 3; ++i) {
    const double y = bar.bottom() + 12 + i * 22;
    drawText(p, QRectF(c.left() + 12, y, 126, 20), labels[i], 12, Qt::black, Qt::AlignLeft | Qt::AlignVCenter,
             false);
    drawText(p, QRectF(c.left() + 140, y, c.right() - c.left() - 150, 20), values[i], 12, Qt::black,
             Qt::AlignLeft | Qt::AlignVCenter, false);
  }
  // The three text rows start 12, 34 and 56 px below the bar and are 20 px high, so they end at 76
  // px, 10 px above this line.
  const double checkY = bar.bottom() + 86;
  drawCheckBox(p, QRectF(c.left() + 12, checkY + 3, 13, 13), false);
  drawText(p, QRectF(c.left() + 32, checkY, c.width() - 40, 20), "Dit venster sluiten als het downloaden klaar is",
           12, Qt::black, Qt::AlignLeft | Qt::AlignVCenter, false);
  const double bw = 110;
  const double buttonsY = c.bottom() - 36;
  // The buttons are written out one by one, unlike the loop in the question dialog, because their
  // trailing flags differ. They stand 118 px apart, counted from the right edge.
  drawButton(p, QRectF(c.right() - 3 * (bw + 8), buttonsY, bw, 26), "Openen", 12, false, false);
  drawButton(p, QRectF(c.right() - 2 * (bw + 8), buttonsY, bw, 26), "Map openen", 12, false, false);
  drawButton(p, QRectF(c.right() - (bw + 8), buttonsY, bw, 26), "Annuleren", 12, true);
  return image;
}

QImage virusAttack() {
  QImage image = canvas(px(7215), px(5175), Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = image.width();
  const int h = image.height();
  QRadialGradient glow(w / 2.0, h / 2.0, w * 0.7);
  glow.setColorAt(0, QColor(255, 240, 200));
  glow.setColorAt(1, QColor(240, 150, 120));
  p.fillRect(image.rect(), glow);
  const QRectF screen = drawMonitor(p, QRectF(w / 2.0 - 130, 60, 260, 240), QColor(170, 0, 0));
  // Painted over the area that drawMonitor has just filled with one flat colour, so the screen
  // gets a gradient without touching the frame.
  verticalGradient(p, screen, QColor(200, 20, 20), QColor(110, 0, 0));
  drawWarningTriangle(p, QRectF(screen.center().x() - 34, screen.top() + 12, 68, 60));
  drawOutlinedText(p, QRectF(screen.left(), screen.top() + 80, screen.width(), 44), "VIRUS !", 36, Qt::white,
                   Qt::black, 3);
  // Cracks over the glass.
  p.setPen(QPen(QColor(255, 255, 255, 170), 1.5));
  // The points hang from the screen's top right corner, so the crack stays on the glass if the
  // monitor moves. A polyline is not filled, whatever brush is set.
  p.drawPolyline(QPolygonF() << screen.topRight() + QPointF(-4, 8) << screen.topRight() + QPointF(-30, 30)
                             << screen.topRight() + QPointF(-24, 52) << screen.topRight() + QPointF(-52, 70));
  // The viruses come after the monitor, which lets the small one at the top sit over the frame's
  // upper edge. Those on the right are placed from the image width, those on the left at fixed
  // positions.
  drawVirus(p, QPointF(70, 90), 40, QColor(90, 200, 60));
  drawVirus(p, QPointF(w - 70, 110), 44, QColor(170, 80, 220));
  drawVirus(p, QPointF(90, 270), 34, QColor(240, 140, 30));
  drawVirus(p, QPointF(w - 80, 280), 30, QColor(60, 170, 220));
  drawVirus(p, QPointF(w / 2.0 + 110, 44), 24, QColor(230, 60, 90));
  drawOutlinedText(p, QRectF(0, h - 40, w, 36), "Niet altijd zonder gevaar !", 24, QColor(255, 230, 60),
                   QColor(120, 0, 0), 4);
  return image;
}

QImage fakeFile() {
  QImage image = canvas(px(5595), px(4455), Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  verticalGradient(p, image.rect(), QColor(235, 245, 255), QColor(255, 240, 230));
  // A virus hides behind what looks like a song.
  drawVirus(p, QPointF(112, 78), 40, QColor(90, 200, 60));
  const QRectF file(52, 70, 120, 150);
  drawDocument(p, file, QColor(180, 180, 200));
  drawEmoji(p, file.adjusted(28, 40, -28, -30), emoji("🎵"));
  drawText(p, QRectF(18, file.bottom() + 6, 190, 24), "liedje.mp3", 18, QColor(0, 40, 140));
  drawText(p, QRectF(18, file.bottom() + 30, 190, 24), "(virus.exe)", 14, QColor(200, 0, 0));
  // On its way to the computer.
  p.setPen(QPen(QColor(200, 40, 40), 4, Qt::DashLine, Qt::RoundCap));
  p.drawLine(QPointF(184, 150), QPointF(222, 150));
  // The head is a separate filled triangle, as the dashed pen would break up its outline. Its base
  // at x 220 overlaps the end of the line at 222, which hides the join, and its tip stops 4 px
  // before the monitor at 240.
  QPolygonF head;
  head << QPointF(236, 150) << QPointF(220, 140) << QPointF(220, 160);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 40, 40));
  p.drawPolygon(head);
  const QRectF screen = drawMonitor(p, QRectF(240, 80, 124, 120), QColor(40, 120, 190));
  // The size comes from the shorter side of the screen, so the face doesn't outgrow the glass if
  // the monitor's proportions change.
  mediagen::people::face(p, screen.center(), std::min(screen.width(), screen.height()) * 0.42,
                         mediagen::people::Mood::Screaming, 3);
  return image;
}

QImage healthyComputer() {
  QImage image = canvas(px(6000), px(5820), Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient glow(200, 180, 260);
  glow.setColorAt(0, QColor(255, 255, 230));
  glow.setColorAt(1, QColor(200, 240, 200));
  p.fillRect(image.rect(), glow);
  const QRectF screen = drawMonitor(p, QRectF(60, 40, 280, 270), QColor(150, 220, 150));
  verticalGradient(p, screen, QColor(190, 245, 190), QColor(110, 200, 120));
  // A smiling screen face.
  const QPointF c = screen.center();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 60, 20));
  p.drawEllipse(c + QPointF(-40, -28), 12, 16);
  p.drawEllipse(c + QPointF(40, -28), 12, 16);
  p.setPen(QPen(QColor(20, 60, 20), 9, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From 200
  // degrees over 140 the arc ends at 340 and passes 270, the lowest point, which makes it a smile.
  p.drawArc(QRectF(c.x() - 56, c.y() - 40, 112, 90), 200 * 16, 140 * 16);
  drawEmoji(p, QRectF(20, 20, 60, 60), emoji("✨"));
  drawEmoji(p, QRectF(320, 40, 60, 60), emoji("✨"));
  // A green tick badge.
  const QPointF badge(330, 260);
  p.setPen(QPen(QColor(0, 90, 0), 3));
  p.setBrush(QColor(40, 180, 60));
  p.drawEllipse(badge, 34, 34);
  p.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF() << badge + QPointF(-16, 0) << badge + QPointF(-4, 13) << badge + QPointF(17, -12));
  drawOutlinedText(p, QRectF(0, image.height() - 46, image.width(), 40), "Alles weer in orde !", 28,
                   QColor(20, 120, 30), Qt::white, 5);
  return image;
}

// The stage curtain around the film, 12015 x 8175 twips. The film plays in
// the middle (3120..8895 x 2760..7215) and the screen writes red and cyan
// lines over the dark stage: above the film (4320,1080) and under it (y 6840).
QImage stageCurtain() {
  QImage image = canvas(px(12015), px(8175), QColor(8, 6, 10));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = image.width();
  const int h = image.height();
  const double openLeft = px(3120) - 16;
  const double openRight = px(8895) + 16;
  // Stage floor.
  QLinearGradient floor(0, h - 46, 0, h);
  floor.setColorAt(0, QColor(110, 70, 35));
  floor.setColorAt(1, QColor(60, 35, 15));
  p.fillRect(QRectF(0, h - 46, w, 46), floor);
  // A drape of vertical folds, gathered towards its outer edge.
  auto drape = [&](double left, double right, bool gatheredLeft) {
    const int folds = 7;
    const double width = right - left;
    for (int i = 0; i < folds; ++i) {
      const double x0 = left + width * i / folds;
      const double x1 = left + width * (i + 1) / folds;
      QLinearGradient fold(x0, 0, x1, 0);
      fold.setColorAt(0.0, QColor(110, 0, 10));
      fold.setColorAt(0.45, QColor(215, 25, 35));
      fold.setColorAt(1.0, QColor(95, 0, 8));
      QPainterPath path;
      const double sway = gatheredLeft ? -12 : 12;
      path.moveTo(x0, 0);
      path.lineTo(x1, 0);
      path.cubicTo(x1, h * 0.4, x1 + sway, h * 0.6, x1 + sway * 0.5, h - 40);
      path.lineTo(x0 + sway * 0.5, h - 40);
      path.cubicTo(x0 + sway, h * 0.6, x0, h * 0.4, x0, 0);
      p.setPen(Qt::NoPen);
      p.setBrush(fold);
      p.drawPath(path);
    }
  };
  drape(0, openLeft, true);
  drape(openRight, w, false);
  // The valance along the top, with a scalloped hem and gold fringe.
  QPainterPath valance;
  valance.moveTo(0, 0);
  valance.lineTo(w, 0);
  valance.lineTo(w, 50);
  const int scallops = 9;
  for (int i = scallops; i > 0; --i) {
    const double x1 = w * (i - 1) / double(scallops);
    valance.quadTo((w * i / double(scallops) + x1) / 2, 76, x1, 50);
  }
  valance.closeSubpath();
  QLinearGradient velvet(0, 0, 0, 70);
  velvet.setColorAt(0, QColor(150, 0, 15));
  velvet.setColorAt(1, QColor(200, 20, 30));
  p.setPen(QPen(QColor(230, 180, 40), 3));
  p.setBrush(velvet);
  p.drawPath(valance);
  // The film opening: a dark screen with a faint frame.
  p.setPen(QPen(QColor(50, 40, 40), 2));
  p.setBrush(QColor(0, 0, 0));
  p.drawRect(QRectF(px(3120) - 3, px(2760) - 3, px(8895) - px(3120) + 6, px(7215) - px(2760) + 6));
  // A dark name board at the front of the stage, under the credit line at
  // 2640..9180, 6840 (its red and cyan words read on it, not on the drape).
  // Its gold rim shows on the drape only: the player's place stays dark.
  const QRectF board(px(2640) - 12, px(6840) - 9, px(9180) - px(2640) + 20, px(360) + 18);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(12, 10, 16));
  p.drawRoundedRect(board, 5, 5);
  p.setClipRegion(QRegion(image.rect()) - QRegion(px(3120), px(2760), px(5775), px(4455)));
  p.setPen(QPen(QColor(230, 180, 40), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(board, 5, 5);
  return image;
}

// The background of the lesson screens: 850 x 580, sky blue at the top to
// almost white at the bottom.
QImage lessonBackground() {
  QImage image = canvas(850, 580, Qt::white);
  for (int y = 0; y < image.height(); ++y) {
    // Dividing by the height minus one makes the last row reach the end colour exactly: t runs
    // from 0 at y 0 to 1 at y 579. At y 193 it is one third, which gives (167, 205, 245).
    const double t = y / double(image.height() - 1);
    const QColor color(qRound(138 + (224 - 138) * t), qRound(185 + (244 - 185) * t), qRound(242 + (252 - 242) * t));
    // Writing rows directly as QRgb needs a canvas with 32 bits per pixel; another format from
    // canvas() would garble the picture or run past the row. The colour written is fully opaque.
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(line, line + image.width(), color.rgb());
  }
  return image;
}

// One steel cuff: a thick ring with its lock box.
void cuff(QPainter& p, QPointF centre, double radius, double angleDeg) {
  p.save();
  p.translate(centre);
  p.rotate(angleDeg);
  QPainterPath ring;
  // Both ellipses go into one path, whose default odd-even rule leaves the inner one unfilled.
  // Drawn as two separate shapes, the cuff would have no see-through hole.
  ring.addEllipse(QPointF(0, 0), radius, radius * 0.9);
  ring.addEllipse(QPointF(0, 0), radius * 0.72, radius * 0.62);
  QLinearGradient steel(-radius, -radius, radius, radius);
  steel.setColorAt(0, QColor(235, 238, 245));
  steel.setColorAt(0.5, QColor(150, 155, 168));
  steel.setColorAt(1, QColor(90, 95, 108));
  p.setPen(QPen(QColor(40, 42, 50), 2.5));
  p.setBrush(steel);
  p.drawPath(ring);
  // The box reaches from 1.12 radius above the centre to 0.62, which is just the upper edge of the
  // hole, so it crosses the ring without narrowing the opening. It lies at the top at angle 0 and
  // turns with the cuff.
  const QRectF lock(-radius * 0.42, -radius * 1.12, radius * 0.84, radius * 0.5);
  p.drawRoundedRect(lock, 4, 4);
  p.setBrush(QColor(30, 30, 35));
  p.drawEllipse(lock.center(), radius * 0.07, radius * 0.07);
  p.restore();
}

QImage handcuffs() {
  QImage image = canvas(px(3315), px(4335), Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The cuffs face each other with their lock boxes; the chain joins the boxes.
  constexpr double radius = 52;
  const QPointF top(80, 64);
  const QPointF bottom(142, 226);
  // The chain ends lie within the lock boxes, which reach out to 1.12 radius. The 8 px sideways
  // matches the cuffs' tilt of 8 degrees: 54.6 px turned by that angle shifts about 7.6 px. A
  // change of tilt needs a change here too.
  const QPointF from = top + QPointF(8, radius * 1.05);
  const QPointF to = bottom - QPointF(8, radius * 1.05);
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 3; ++i) {
    // The links sit at one sixth, one half and five sixths of the line from (88, 118.6) to (134,
    // 171.4), so half a step is left at both ends.
    const QPointF link = from + (to - from) * ((i + 0.5) / 3);
    p.save();
    p.translate(link);
    p.rotate(-20 + (i % 2 ? 90 : 0));
    p.setPen(QPen(QColor(60, 62, 70), 5));
    // Every link is drawn twice along the same ellipse, first dark and 5 px wide, then light and 2
    // px wide, which leaves a dark rim. Their angles alternate between -20 and 70 degrees, so that
    // neighbours look hooked together.
    p.drawEllipse(QPointF(0, 0), 7, 12);
    p.setPen(QPen(QColor(210, 212, 220), 2));
    p.drawEllipse(QPointF(0, 0), 7, 12);
    p.restore();
  }
  // The cuffs come after the chain so that their boxes cover its ends. An angle of 172 degrees
  // turns the upper box downwards and -8 leaves the lower one on top, facing it.
  cuff(p, top, radius, 180 - 8);
  cuff(p, bottom, radius, -8);
  return image;
}

QImage warningSign() {
  QImage image = canvas(px(3315), px(3855), Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  drawWarningTriangle(p, QRectF(10, 12, image.width() - 20, 180));
  drawOutlinedText(p, QRectF(0, 198, image.width(), 50), "LET OP !", 40, QColor(210, 20, 20), Qt::black, 3);
  return image;
}

QImage piratedDisc() {
  QImage image = canvas(px(3315), px(3015), Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(image.width() / 2.0, 92);
  drawDisc(p, c, 70, QColor(235, 235, 240));
  // Hand-written label on the copied disc.
  p.save();
  // Moves the origin to the middle of the label, 38 px above the disc's centre, so the slant turns
  // the word about itself and it stays clear of the hole.
  p.translate(c + QPointF(0, -38));
  p.rotate(-6);
  QFont marker("DejaVu Sans");
  // The size is in pixels, so the word keeps its height whatever resolution the image reports.
  marker.setPixelSize(19);
  marker.setBold(true);
  marker.setItalic(true);
  p.setFont(marker);
  p.setPen(QColor(20, 20, 120));
  p.drawText(QRectF(-70, -16, 140, 32), Qt::AlignCenter, "KOPIE");
  p.restore();
  // Comes after the label so that the sign crosses out the disc and its text together.
  drawProhibition(p, c, 80, 12);
  drawOutlinedText(p, QRectF(0, image.height() - 30, image.width(), 28), "ILLEGAAL", 26, QColor(210, 20, 20),
                   Qt::white, 4);
  return image;
}

}  // namespace

// Pairs each file name with the function that draws it; the functions are not called here, so
// making the list draws nothing. The two .jpg entries start from a white canvas, which they need
// since JPEG holds no transparency; a picture with a transparent ground has to keep a format that
// does.
std::vector<RasterPicture> downloadPictures() {
  return {
      {"surfsafe.gif", safeSurfing},        {"monitorA.gif", monitorDesktop},
      {"monitorB.gif", monitorEmpty},       {"monitorC.gif", monitorWithFile},
      {"pijlD2.gif", smallArrowUp},         {"pijlD3.gif", smallArrowBlink},
      {"pijlD4.gif", largeArrowDown},       {"pijlD5.gif", largeArrowUp},
      {"download1.gif", downloadQuestion},  {"download2.gif", saveInFolder},
      {"download3.gif", downloadProgress},  {"virus5.jpg", virusAttack},
      {"computervirus.gif", fakeFile},      {"computer2.gif", healthyComputer},
      {"gordijn.gif", stageCurtain},        {"zabo8.gif", lessonBackground},
      {"boeien.gif", handcuffs},            {"warning.gif", warningSign},
      {"illegaal.jpg", piratedDisc},
  };
}

}  // namespace picsb
