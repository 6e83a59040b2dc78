#pragma once
// Small drawing kit for the cartoon animations: dark outlines, bright fills,
// eyes, mouths, limbs and lettering that stay readable at small sizes.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace anims {

inline const QColor kInk(40, 30, 35);
inline const QColor kSkin(255, 214, 170);
inline const QColor kWhite(255, 255, 255);

// Phase helpers: frame i of n as an angle around the circle.
double cycle(int frame, int frames);  // sin(2*pi*frame/frames)
double cycleCos(int frame, int frames);
QPointF polar(QPointF centre, double radius, double degrees);  // 0 degrees = right, counter-clockwise = up

void outlined(QPainter& p, QColor fill, double penWidth = 2.0);  // sets an ink pen and a solid brush
void disc(QPainter& p, QPointF centre, double rx, double ry, QColor fill, double penWidth = 2.0);
void shape(QPainter& p, const QPainterPath& path, QColor fill, double penWidth = 2.0);
// A thick rounded stroke with an ink edge: arms, legs, sticks, crayons.
void limb(QPainter& p, QPointF from, QPointF to, double width, QColor fill, double edge = 1.5);
void limbPath(QPainter& p, const QPainterPath& path, double width, QColor fill, double edge = 1.5);

// An eye: white with a pupil looking towards `look` (-1..1 each way);
// open 0 draws a shut lid (a curved line), 1 a fully open eye.
void eye(QPainter& p, QPointF centre, double rx, double ry, double open, QPointF look = {0, 0},
         double penWidth = 1.6);
// A shut eye as a happy upward arc (laughing) or a flat line.
void closedEye(QPainter& p, QPointF centre, double halfWidth, bool happy, double penWidth = 2.0);
// A smiling mouth inside `box`; open 0 is a curved line, 1 a wide open laugh with tongue.
void smile(QPainter& p, const QRectF& box, double open, double penWidth = 2.0);

QFont cartoonFont(double pixelSize, bool bold = true);
// Text with an ink outline, centred in box.
void outlinedText(QPainter& p, const QRectF& box, const QString& text, double pixelSize, QColor fill,
                  double outline = 2.0, int flags = Qt::AlignCenter);
// Text with an ink outline starting at a baseline point.
void outlinedTextAt(QPainter& p, QPointF baseline, const QString& text, double pixelSize, QColor fill,
                    double outline = 2.0);
void plainText(QPainter& p, const QRectF& box, const QString& text, double pixelSize, QColor colour,
               bool bold = true, int flags = Qt::AlignCenter);

// Decorations.
void musicNote(QPainter& p, QPointF at, double size, QColor fill, bool doubleNote = false);
void sparkle(QPainter& p, QPointF centre, double radius, QColor fill);
void motionLines(QPainter& p, QPointF centre, double innerRadius, double outerRadius, double fromDegrees,
                 double toDegrees, int count, double penWidth = 2.0);
QPainterPath starPath(QPointF centre, double outer, double inner, int points, double rotationDegrees = -90);

}  // namespace anims
