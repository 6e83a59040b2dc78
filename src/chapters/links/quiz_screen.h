#pragma once
// The link-check quiz: ten links, a square beside each to mark the links
// whose address fits their text, and "Juist ?" to check the marks.
#include <memory>
#include "model/runtime.h"

namespace kd {
class Runtime;
class Screen;
}  // namespace kd

namespace kd::links {

struct QuizLink {
  const char* text;
  const char* addressKey;
  bool fits;  // the address is the site the text promises
};
extern const QuizLink kQuizLinks[10];
inline constexpr int kFittingLinks = 7;

ScreenEntry quizScreen();

}  // namespace kd::links
