// Drawing helpers shared by the pictures of the pop-up, chat and download
// chapters: emoji artwork, text, window furniture and a few recurring props.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace picsb {

// The screens state sizes in twips; 15 twips make one pixel.
constexpr int px(int twips) { return (twips + 7) / 15; }

// A fresh picture filled with one colour, ready for an antialiased painter.
QImage canvas(int width, int height, QColor fill);

// A text face metric-compatible with Arial (the face the screens use).
QFont arial(double pixelSize, bool bold = true);

// One colour emoji (Noto Color Emoji, OFL), cropped to its drawn pixels and
// scaled to fit `box` with its own aspect ratio, centred.
void drawEmoji(QPainter& p, const QRectF& box, const QString& emoji, bool mirrored = false);

// Text in a box; the size shrinks until the text fits.
void drawText(QPainter& p, const QRectF& box, const QString& text, double pixelSize, QColor color,
              int flags = Qt::AlignCenter, bool bold = true);
// Text with a dark outline, for titles over busy backgrounds.
void drawOutlinedText(QPainter& p, const QRectF& box, const QString& text, double pixelSize,
                      QColor fill, QColor outline, double outlineWidth);

void verticalGradient(QPainter& p, const QRectF& r, QColor top, QColor bottom);

// A classic desktop window: grey frame, blue title bar with white title and a
// close box in the top right corner; returns the client area.
struct WindowStyle {
  int titleHeight = 24;
  double titleTextPx = 13;
  bool closeBox = true;
  bool helpBox = false;
};
QRectF drawWindow(QPainter& p, const QRectF& outer, const QString& title, const WindowStyle& style = {});

// A raised grey push button with a centred caption.
void drawButton(QPainter& p, const QRectF& r, const QString& caption, double pixelSize,
                bool isDefault = false, bool enabled = true);
// A sunken white field (text box), optionally with a drop-down arrow.
void drawField(QPainter& p, const QRectF& r, bool dropDown = false, const QString& text = {},
               double pixelSize = 11);
void drawCheckBox(QPainter& p, const QRectF& r, bool checked);
void drawRadio(QPainter& p, QPointF centre, double radius, bool selected);

// A speech bubble whose tail points at `tail`.
void drawSpeechBubble(QPainter& p, const QRectF& r, QPointF tail, const QString& text,
                      double pixelSize, QColor fill = Qt::white, QColor textColor = Qt::black);

// A flat-panel computer screen on a foot; returns the screen area.
QRectF drawMonitor(QPainter& p, const QRectF& outer, QColor screen);

// A cartoon virus: a spiky blob with an angry face.
void drawVirus(QPainter& p, QPointF centre, double radius, QColor body, bool grinning = true);

// A yellow warning triangle with an exclamation mark.
void drawWarningTriangle(QPainter& p, const QRectF& box);

// A five-pointed star burst ("POW" balloons, prize badges).
void drawStarBurst(QPainter& p, QPointF centre, double outer, double inner, int points, QColor fill,
                   QColor outline);

// A compact disc seen from the front.
void drawDisc(QPainter& p, QPointF centre, double radius, QColor tint = QColor(200, 220, 255));

// A document icon with folded corner and a few text lines.
void drawDocument(QPainter& p, const QRectF& r, QColor accent = QColor(60, 110, 200));

// A yellow folder icon.
void drawFolder(QPainter& p, const QRectF& r);

// The red ring with a slash: "not allowed".
void drawProhibition(QPainter& p, QPointF centre, double radius, double width);

}  // namespace picsb
