#pragma once
// The parts of a browser window, explained on a mock browser, and what a
// link shows when the pointer is on it.
#include <memory>

#include "model/control.h"
#include "model/types.h"
#include "model/runtime.h"

namespace kd {
class Runtime;
class Screen;
}  // namespace kd

namespace kd::links {

// A part of the browser that explains itself under the pointer: the control
// that receives the pointer (an image of its own, or a label of the page),
// its red circle, and where the explanation goes.
struct BrowserPart {
  const char* target;
  Kind kind;
  Rect rect;
  const char* circle;
  Rect circleRect;
  const char* text;
  int left, width, height;
};
extern const BrowserPart kBrowserParts[9];

ScreenEntry browserPartsScreen();
ScreenEntry linkDemoScreen();

}  // namespace kd::links
