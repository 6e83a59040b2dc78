#pragma once
#include <memory>
#include "model/runtime.h"

namespace kd {
class Runtime;
class Screen;

struct WordExplanation {
  const char* label;
  int top, height;
  const char* text;
};
// The seven words and what shows under the mouse, in label order.
extern const WordExplanation kWordExplanations[7];

ScreenEntry woordenScreen();
}  // namespace kd
