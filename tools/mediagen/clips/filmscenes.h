#pragma once

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

namespace clips {

// The part of the film's picture above the caption band.
inline constexpr QRectF kStage{0, 0, 400, 220};

// Where a scene is in its own time, handed to its drawing.
struct Moment {
  qreal seconds = 0;  // since the scene began
  qreal length = 1;   // the scene's whole length
  std::vector<qreal> lineStarts;  // when each narrated line begins

  qreal progress() const { return std::clamp(seconds / length, 0.0, 1.0); }
  // Seconds since line `i` began (negative before).
  qreal sinceLine(size_t i) const { return seconds - (i < lineStarts.size() ? lineStarts[i] : length); }
};

// One scene of the botnet film: the lines narrated (and shown as captions)
// and the drawing of its picture on kStage.
struct FilmScene {
  std::vector<QString> lines;
  std::function<void(QPainter&, const Moment&)> draw;
};

const std::vector<FilmScene>& filmScenes();

// The film's typeface (DejaVu Sans) at a pixel size.
QFont filmFont(int pixelSize, bool bold = true);

}  // namespace clips
