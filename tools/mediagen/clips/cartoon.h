#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

#include <functional>

// Small cartoon objects shared by the clips and the film: soft gradients,
// rounded shapes and a dark outline, like the little animations of the file
// dialogs of the early 2000s. Every function draws into the given box in the
// painter's current coordinates; `line` is the outline width in those units.
namespace clips::cartoon {

inline constexpr QColor kOutline{45, 52, 70};

QColor shade(const QColor& c, int percent);  // >100 lighter, <100 darker
QPen outlinePen(qreal line, const QColor& color = kOutline);

// A vertical gradient from a lighter to a darker tone of one colour.
QBrush softFill(const QRectF& box, const QColor& base);

// A monitor on a foot with a small keyboard; `screen` tints the glass.
void computer(QPainter& p, const QRectF& box, qreal line, const QColor& screen = QColor(70, 140, 230));
// Where `computer` puts the glass of its screen, to draw on it.
QRectF computerScreen(const QRectF& box);
// A closed or opened manila folder; an open one shows its back half only,
// so something can be drawn inside before `folderFront`.
void folder(QPainter& p, const QRectF& box, qreal line, bool open);
void folderFront(QPainter& p, const QRectF& box, qreal line);
// A sheet of paper with a dog-ear and a few lines of "text".
void sheet(QPainter& p, const QRectF& box, qreal line, const QColor& paper = Qt::white);
// A certificate: a framed paper with a red seal and ribbons.
void certificate(QPainter& p, const QRectF& box, qreal line);
// A globe turned by `turn` (0..1 is one full turn), continents in green.
void globe(QPainter& p, const QRectF& box, qreal line, qreal turn);
// A magnifier whose glass is centred on `lens`; call `magnified` first to
// paint the enlarged view inside the glass.
void magnifier(QPainter& p, QPointF lens, qreal radius, qreal line);
// Paints `scene` enlarged `zoom` times around `lens`, only inside the glass.
void magnified(QPainter& p, QPointF lens, qreal radius, qreal zoom,
               const std::function<void(QPainter&)>& scene);
// An alarm clock with the hands at the given angles (degrees, 0 = twelve).
void clock(QPainter& p, const QRectF& box, qreal line, qreal hourDegrees, qreal minuteDegrees);
// A computer mouse seen from above; `pressed` 0..1 pushes the left button in.
void mouse(QPainter& p, const QRectF& box, qreal line, qreal pressed, qreal cableSwing);
// An envelope, optionally with a paper clip (an attachment).
void envelope(QPainter& p, const QRectF& box, qreal line, bool attachment);
// A round green virus with spikes and mean little eyes (`wobble` 0..1 animates).
void virus(QPainter& p, QPointF centre, qreal radius, qreal line, qreal wobble);
// A shield with a white tick.
void shield(QPainter& p, const QRectF& box, qreal line, const QColor& colour = QColor(40, 160, 80));

}  // namespace clips::cartoon
