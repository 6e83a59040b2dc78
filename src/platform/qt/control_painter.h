#pragma once
// Paints a screen's scene on its canvas: the background and the painted
// items (labels, pictures, shapes, lines, frames) in z-order. The windowed
// elements are real widgets and paint themselves.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

#include "lesson/scene.h"
#include "model/screen.h"
#include "platform/qt/twips_mapping.h"

class QPainter;

namespace kd {

QColor toQColor(Color color);

// A scene's rectangle (design pixels) as Qt's.
QRect toQRect(const Rect& design);

// The design pixels a windowless control paints; empty for a control that
// paints nothing.
QRect paintedBounds(const Control& control);

// What a painted control covers on the canvas: a scaled picture's smooth
// edge may reach into the next pixel.
QRect windowBounds(const TwipsMapping& mapping, const QRect& design);

// Paints `area` (canvas pixels) of a scene; items outside it are skipped.
void paintScene(QPainter& p, const Scene& scene, const QRegion& area, const TwipsMapping& mapping);

// Paints a screen's client area into an image, as the window would show it
// with `mapping`; the image has `size` pixels times `devicePixelRatio`.
QImage renderScreen(Screen& screen, QSize size, const TwipsMapping& mapping = {},
                    double devicePixelRatio = 1.0);

}  // namespace kd
