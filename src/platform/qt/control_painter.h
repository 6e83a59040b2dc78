#pragma once
// Paints a screen's client area: its background and the windowless controls
// (labels, pictures, shapes, lines, frames) in z-order. The windowed controls
// are real widgets and paint themselves.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

#include "model/screen.h"
#include "platform/qt/twips_mapping.h"

class QPainter;

namespace kd {

QColor toQColor(Color color);

// The design pixels a windowless control paints; empty for a control that
// paints nothing.
QRect paintedBounds(const Control& control);

// What a painted control covers on the canvas: a scaled picture's smooth
// edge may reach into the next pixel.
QRect windowBounds(const TwipsMapping& mapping, const QRect& design);

// Paints `area` (canvas pixels) of the client area; controls outside it are
// skipped.
void paintClientArea(QPainter& p, Screen& screen, const QRegion& area, const TwipsMapping& mapping);

// Paints a screen's client area into an image, as the window would show it
// with `mapping`; the image has `size` pixels times `devicePixelRatio`.
QImage renderScreen(Screen& screen, QSize size, const TwipsMapping& mapping = {},
                    double devicePixelRatio = 1.0);

}  // namespace kd
