// Drawing helpers of the pictures of the internet and links chapters and of
// the pictures stored with the screens.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace picsa {

// The screens give sizes in twips; 15 twips make one pixel.
constexpr int px(int twips) { return (twips + 7) / 15; }

// A fresh picture filled with one colour.
QImage canvas(int width, int height, QColor fill);
// A painter with antialiasing and smooth scaling switched on.
void smooth(QPainter& p);

// Liberation Sans: the metrics of Arial, which the screens use.
QFont sans(double pixelSize, bool bold = true);
QFont serif(double pixelSize, bool bold = true);

// One colour emoji (Noto Color Emoji, OFL) cropped to its drawn pixels.
QImage emoji(const QString& glyphs);
// The emoji scaled into box with its own aspect ratio, centred.
void drawEmoji(QPainter& p, const QRectF& box, const QString& glyphs, bool mirrored = false);

void drawText(QPainter& p, const QRectF& box, const QString& text, double pixelSize, QColor color,
              int flags = Qt::AlignCenter, bool bold = true);
void verticalGradient(QPainter& p, const QRectF& r, QColor top, QColor bottom);
void radialShine(QPainter& p, const QRectF& r, QColor centre, QColor edge);

// A beige computer of the old kind: monitor on a box, keyboard in front;
// returns the screen area.
QRectF drawComputer(QPainter& p, const QRectF& outer, QColor screen, bool keyboard = true);
// A flat screen on a foot; returns the screen area.
QRectF drawMonitor(QPainter& p, const QRectF& outer, QColor screen);
// The earth with blue seas, green lands and a light.
void drawGlobe(QPainter& p, QPointF centre, double radius);
// A small web page inside r: a coloured banner, a picture and text lines.
void drawWebPage(QPainter& p, const QRectF& r, QColor banner, const QString& title);

}  // namespace picsa

namespace picsa {

// Shoulders and chest under an emoji head: top is the neck's centre.
void drawTorso(QPainter& p, QPointF neck, double width, double height, QColor shirt);
// A sea wave rolling to the left across r, its crest curling at the top left.
void drawWave(QPainter& p, const QRectF& r);
// A wooden desk top seen from the front, from y to the bottom of the picture.
void drawDesk(QPainter& p, const QRectF& r);

}  // namespace picsa
