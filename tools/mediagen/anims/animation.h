#pragma once
// One animated GIF of the kit: its size, the delay of every frame and a
// function that draws a frame (every frame is a whole picture on its own).

#include <QPainter>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace anims {

struct Animation {
  QString file;
  QSize size;
  std::vector<int> delaysCs;  // one per frame, hundredths of a second
  std::function<void(QPainter&, int frame)> draw;
};

std::vector<Animation> faceAnimations();    // grappig, fiezie, leejoo, plopogen, schedel2, beer
std::vector<Animation> peopleAnimations();  // band, educator, man, webmaster
std::vector<Animation> thingAnimations();   // book, globe, telefoon, kleuren, rekenen, copyrights, cyberhate, PornAlert

}  // namespace anims
