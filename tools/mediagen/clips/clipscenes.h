#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace clips {

// One looping clip. `draw` paints the picture at loop position t (0 <= t < 1)
// in the coordinates of the player on screen; t = 1 would be the first frame
// again, so a clip whose frames are t = i / frames loops without a jump.
struct ClipScene {
  QString fileName;
  QSize player;  // the player's size on screen, in pixels
  int scale = 1;  // drawn this many times larger than the player
  int fps = 12;
  int frames = 48;
  std::function<void(QPainter&, qreal t)> draw;

  QSize videoSize() const;  // player × scale, rounded up to even numbers
  QImage frame(int index) const;
};

const std::vector<ClipScene>& clipScenes();

}  // namespace clips
