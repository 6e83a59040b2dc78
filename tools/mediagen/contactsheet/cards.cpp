/*
 * Each card is made in two steps: its size is worked out at once from picture sizes and font
 * metrics, and a paint closure is stored that draws it later at whatever corner the caller gives.
 * The closures hold copies or shared images, so the source Still, Animation or ClipFrames may be
 * gone by then. Measuring and painting repeat the same sums of padding, gaps and line heights, so
 * a change to one has to be made in the other. Animations and clips without a first picture turn
 * into the red card instead.
 */
#include "cards.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace contactsheet {
namespace {

constexpr int kPad = 12;
// Clips up to this size on both sides are doubled, in place of the 64 pixels for stills and
// animation frames.
constexpr int kTinyClip = 160;
// Widest animation card: two of them share a row of the page.
constexpr int kHalfWidth = (2400 - 2 * 40 - 24) / 2;

const QColor kCard(Qt::white);
const QColor kBorder(0xB8, 0xB0, 0xA0);
const QColor kError(0xC0, 0x10, 0x10);
const QColor kWarning(0xB0, 0x60, 0x00);
const QColor kQuiet(0x55, 0x55, 0x55);

struct Line {
  QString text;
  QColor color = Qt::black;
  bool bold = false;
};

QFont captionFont(bool bold, int pixels = 15) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Bold lines use this height too; linesHeight() and drawLines() share it, so measured and painted
// text agree.
int lineHeight() { return QFontMetrics(captionFont(false)).height() + 1; }

int linesWidth(const std::vector<Line>& lines) {
  int w = 0;
  for (const Line& line : lines)
    w = std::max(w, QFontMetrics(captionFont(line.bold)).horizontalAdvance(line.text));
  return w;
}

int linesHeight(const std::vector<Line>& lines) { return int(lines.size()) * lineHeight(); }

void drawLines(QPainter& p, const std::vector<Line>& lines, int x, int y) {
  const int h = lineHeight();
  for (const Line& line : lines) {
    p.setFont(captionFont(line.bold));
    p.setPen(line.color);
    // x and y are the top left corner. The wide box keeps the text from being cut; linesWidth()
    // has already made room for it in the card.
    p.drawText(QRect(x, y, 4000, h), Qt::AlignLeft | Qt::AlignVCenter, line.text);
    y += h;
  }
}

void drawCardFrame(QPainter& p, QRect r) {
  p.setPen(QPen(kBorder, 1));
  p.setBrush(kCard);
  // A one-pixel outline covers one pixel more than the rectangle's size, so it is drawn one
  // smaller to stay inside r.
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

// A picture at its shown size, over a checkerboard so transparent parts
// can be told from white ones, with a hairline round its edges.
void drawPicture(QPainter& p, const QImage& image, QRect r, double factor) {
  p.save();
  // The last row and column of cells may reach past r; the clip cuts them off.
  p.setClipRect(r);
  const int cell = 8;
  for (int y = r.top(); y <= r.bottom(); y += cell)
    for (int x = r.left(); x <= r.right(); x += cell)
      p.fillRect(x, y, cell, cell,
                 ((x - r.left()) / cell + (y - r.top()) / cell) % 2 ? QColor(0xDD, 0xDD, 0xDD)
                                                                    : QColor(0xF8, 0xF8, 0xF8));
  // Smooth only when shrinking; a doubled icon keeps its hard pixel edges.
  p.setRenderHint(QPainter::SmoothPixmapTransform, factor < 1.0);
  p.drawImage(r, image);
  // Lifts the clip first, since the hairline lies one pixel outside r and would be cut.
  p.restore();
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(-1, -1, 0, 0));
}

QString sizeText(QSize s) { return QStringLiteral("%1×%2").arg(s.width()).arg(s.height()); }

QString scaleText(double factor) {
  if (factor == 1.0) return {};
  if (factor > 1.0) return QStringLiteral("  (shown ×%1)").arg(factor);
  return QStringLiteral("  (shown at %1%)").arg(int(std::lround(factor * 100)));
}

}  // namespace

// An empty picture gives 0 by 0 with factor 1. A 64 by 32 icon in a 420 by 300 box doubles to 128
// by 64; an 840 by 300 picture is halved to 420 by 150, the tighter side deciding. Sizes in
// between stay as they are.
QSize thumbnailSize(QSize picture, QSize box, double& factor, int tiny) {
  factor = 1.0;
  if (picture.isEmpty()) return {0, 0};
  if (picture.width() <= tiny && picture.height() <= tiny &&
      2 * picture.width() <= box.width() && 2 * picture.height() <= box.height()) {
    factor = 2.0;
  } else if (picture.width() > box.width() || picture.height() > box.height()) {
    factor = std::min(double(box.width()) / picture.width(),
                      double(box.height()) / picture.height());
  }
  // At least one pixel each way: 2000 by 1 in a 420 wide box would otherwise round to a height of
  // 0.
  return {std::max(1, int(std::lround(picture.width() * factor))),
          std::max(1, int(std::lround(picture.height() * factor)))};
}

Card stillCard(const QString& name, const Still& still, const QStringList& warnings,
               const QString& error) {
  const QSize box(420, 300);
  double factor = 1.0;
  const QSize shown = thumbnailSize(still.image.size(), box, factor);
  std::vector<Line> lines;
  lines.push_back({name, Qt::black, true});
  lines.push_back({sizeText(still.image.size()) + QStringLiteral("  ") + still.format +
                       scaleText(factor),
                   kQuiet});
  if (!still.note.isEmpty()) lines.push_back({still.note, kQuiet});
  for (const QString& w : warnings) lines.push_back({w, kWarning, true});
  if (!error.isEmpty()) lines.push_back({error, kError, true});
  const int width = std::max({shown.width(), linesWidth(lines), 150}) + 2 * kPad;
  // Padding, picture, gap of 8, text, padding: a picture shown 300 high needs 332 plus its lines.
  const int height = kPad + shown.height() + 8 + linesHeight(lines) + kPad;
  auto image = std::make_shared<QImage>(still.image);
  Card card;
  card.size = QSize(width, height);
  card.paint = [=](QPainter& p, int x, int y) {
    drawCardFrame(p, QRect(x, y, width, height));
    // A null image has the shown size 0 by 0, leaving only the text.
    if (!image->isNull()) drawPicture(p, *image, QRect(QPoint(x + kPad, y + kPad), shown), factor);
    drawLines(p, lines, x + kPad, y + kPad + shown.height() + 8);
  };
  return card;
}

// Also the fallback of animationCard() and clipCard(), so it needs nothing but a name and a
// message.
Card failedCard(const QString& name, const QString& error) {
  std::vector<Line> lines{{name, Qt::black, true}, {QStringLiteral("DOES NOT DECODE"), kError, true},
                          {error, kError}};
  const int width = std::max(linesWidth(lines), 200) + 2 * kPad;
  const int boxHeight = 120;
  const int height = kPad + boxHeight + 8 + linesHeight(lines) + kPad;
  Card card;
  card.size = QSize(width, height);
  card.paint = [=](QPainter& p, int x, int y) {
    drawCardFrame(p, QRect(x, y, width, height));
    const QRect box(x + kPad, y + kPad, width - 2 * kPad, boxHeight);
    p.fillRect(box, QColor(0xFF, 0xDD, 0xDD));
    p.setPen(QPen(kError, 3));
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
    drawLines(p, lines, x + kPad, y + kPad + boxHeight + 8);
  };
  return card;
}

Card animationCard(const QString& name, const Animation& animation) {
  // Has to come first: front() below needs at least one frame. A partly decoded file goes on and
  // shows its error as a line.
  if (animation.frames.empty()) return failedCard(name, animation.error);

  // Left: the first frame, large, with the file's caption.
  const QImage& first = animation.frames.front().image;
  double firstFactor = 1.0;
  const QSize firstShown = thumbnailSize(first.size(), QSize(360, 280), firstFactor);
  int total = 0;
  for (const GifFrame& f : animation.frames) total += f.delayMs;
  std::vector<Line> lines;
  lines.push_back({name, Qt::black, true});
  lines.push_back({sizeText(first.size()) + QStringLiteral("  ") + animation.format +
                       scaleText(firstFactor),
                   kQuiet});
  lines.push_back({QStringLiteral("%1 frames, %2 ms per round").arg(animation.frames.size()).arg(total),
                   kQuiet});
  // A count of 0 is one play and n means n repeats after the first, so 2 reads as "plays 3 times".
  lines.push_back({animation.loopCount < 0   ? QStringLiteral("loops forever")
                   : animation.loopCount == 0 ? QStringLiteral("plays once")
                                              : QStringLiteral("plays %1 times").arg(animation.loopCount + 1),
                   kQuiet});
  if (animation.frames.size() == 1) lines.push_back({QStringLiteral("only one frame"), kWarning, true});
  if (!animation.error.isEmpty()) lines.push_back({animation.error, kError, true});
  const int leftWidth = std::max({firstShown.width(), linesWidth(lines), 240});
  const int leftHeight = firstShown.height() + 8 + linesHeight(lines);

  // Right: every frame, small, with its number and delay, wrapping.
  struct Cell {
    QPoint at;
    QSize shown;
    double factor;
    std::vector<Line> label;
  };
  const QSize cellBox(170, 130);
  // The gap of 28 holds the dividing line, painted 14 to the left of the strip.
  const int stripLeft = kPad + leftWidth + 28;
  const int stripRight = kHalfWidth - kPad;
  std::vector<Cell> cells;
  int cx = stripLeft, cy = kPad, rowHeight = 0, widest = stripLeft;
  for (std::size_t i = 0; i < animation.frames.size(); ++i) {
    const GifFrame& f = animation.frames[i];
    Cell cell;
    // Sets cell.factor, which has no initial value of its own.
    cell.shown = thumbnailSize(f.image.size(), cellBox, cell.factor);
    const bool oddDelay = f.delayMs < 20;
    cell.label.push_back({QStringLiteral("#%1  %2 ms").arg(i + 1).arg(f.delayMs),
                          oddDelay ? kWarning : kQuiet, oddDelay});
    if (isBlank(f.image)) cell.label.push_back({QStringLiteral("empty"), kWarning, true});
    const int w = std::max(cell.shown.width(), linesWidth(cell.label)) + 10;
    const int h = cell.shown.height() + 4 + linesHeight(cell.label) + 10;
    // With a left side of 360 the strip runs from 400 to 1136, so four cells of 180 end at 1120
    // and the fifth starts a new row. A cell too wide for the strip keeps the start of its row.
    if (cx > stripLeft && cx + w > stripRight) {
      cx = stripLeft;
      cy += rowHeight;
      rowHeight = 0;
    }
    cell.at = QPoint(cx, cy);
    cx += w;
    widest = std::max(widest, cx);
    rowHeight = std::max(rowHeight, h);
    cells.push_back(std::move(cell));
  }
  // cy started at kPad, so that is taken off here and the height below adds it once at each end.
  const int stripHeight = cy + rowHeight - kPad;
  const int height = 2 * kPad + std::max(leftHeight, stripHeight);
  const int width = widest + kPad;

  // cells[i] belongs to frames[i]: one cell is pushed per frame, in order, and the painter relies
  // on that.
  auto frames = std::make_shared<std::vector<GifFrame>>(animation.frames);
  Card card;
  card.size = QSize(width, height);
  card.paint = [=](QPainter& p, int x, int y) {
    drawCardFrame(p, QRect(x, y, width, height));
    drawPicture(p, frames->front().image, QRect(QPoint(x + kPad, y + kPad), firstShown), firstFactor);
    drawLines(p, lines, x + kPad, y + kPad + firstShown.height() + 8);
    p.setPen(QPen(kBorder, 1));
    p.drawLine(x + stripLeft - 14, y + kPad, x + stripLeft - 14, y + height - kPad);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const Cell& cell = cells[i];
      drawPicture(p, (*frames)[i].image, QRect(QPoint(x + cell.at.x(), y + cell.at.y()), cell.shown),
                  cell.factor);
      drawLines(p, cell.label, x + cell.at.x(), y + cell.at.y() + cell.shown.height() + 4);
    }
  };
  return card;
}

Card clipCard(const QString& name, const ClipFrames& clip) {
  if (clip.first.isNull()) return failedCard(name, clip.error);
  const QSize box(560, 420);
  double f1 = 1.0, f2 = 1.0;
  const QSize s1 = thumbnailSize(clip.first.size(), box, f1, kTinyClip);
  // A null middle frame has an empty size, so it takes no width or height while its label still
  // appears.
  const QSize s2 = thumbnailSize(clip.middle.size(), box, f2, kTinyClip);
  std::vector<Line> label1{{QStringLiteral("first frame") + scaleText(f1), kQuiet}};
  if (isBlank(clip.first)) label1.push_back({QStringLiteral("one colour only"), kWarning, true});
  std::vector<Line> label2{
      {clip.middle.isNull()
           ? QStringLiteral("no middle frame")
           : QStringLiteral("middle: at %1 s").arg(clip.middleSeconds, 0, 'f', 2) + scaleText(f2),
       clip.middle.isNull() ? kError : kQuiet, clip.middle.isNull()}};
  // isBlank() is true for a null image as well, so a missing frame is ruled out first to avoid a
  // second, wrong remark.
  if (!clip.middle.isNull() && isBlank(clip.middle))
    label2.push_back({QStringLiteral("one colour only"), kWarning, true});

  std::vector<Line> lines;
  lines.push_back({name, Qt::black, true});
  // arg() fills the lowest numbered place left, so the calls have to follow the numbers.
  lines.push_back({QStringLiteral("%1×%2  %3 in %4  %5 fps")
                       .arg(clip.width)
                       .arg(clip.height)
                       .arg(clip.videoCodec, clip.container)
                       .arg(clip.fps, 0, 'f', 2),
                   kQuiet});
  // A frame count of 0 means the container does not tell, so it is left out.
  lines.push_back({QStringLiteral("%1 s").arg(clip.durationSeconds, 0, 'f', 2) +
                       (clip.frameCount > 0 ? QStringLiteral(", %1 frames").arg(clip.frameCount)
                                            : QString()) +
                       (clip.audioCodec.isEmpty() ? QStringLiteral(", no sound")
                                                  : QStringLiteral(", sound: ") + clip.audioCodec),
                   kQuiet});
  if (!clip.error.isEmpty()) lines.push_back({clip.error, kError, true});

  const int gap = 16;
  const int framesWidth = s1.width() + gap + std::max(s2.width(), linesWidth(label2));
  // Both labels start below the taller picture, so they line up whatever the two heights are.
  const int framesHeight = std::max(s1.height(), s2.height()) + 4 +
                           std::max(linesHeight(label1), linesHeight(label2));
  const int width = std::max(framesWidth, linesWidth(lines)) + 2 * kPad;
  const int height = kPad + framesHeight + 8 + linesHeight(lines) + kPad;
  auto first = std::make_shared<QImage>(clip.first);
  auto middle = std::make_shared<QImage>(clip.middle);
  Card card;
  card.size = QSize(width, height);
  card.paint = [=](QPainter& p, int x, int y) {
    drawCardFrame(p, QRect(x, y, width, height));
    const int top = y + kPad;
    const int framesBottom = top + std::max(s1.height(), s2.height());
    drawPicture(p, *first, QRect(QPoint(x + kPad, top), s1), f1);
    drawLines(p, label1, x + kPad, framesBottom + 4);
    const int x2 = x + kPad + s1.width() + gap;
    if (!middle->isNull()) drawPicture(p, *middle, QRect(QPoint(x2, top), s2), f2);
    drawLines(p, label2, x2, framesBottom + 4);
    drawLines(p, lines, x + kPad, top + framesHeight + 8);
  };
  return card;
}

}  // namespace contactsheet
