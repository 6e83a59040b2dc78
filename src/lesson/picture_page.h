#pragma once
// A lesson screen that only shows: pictures, texts and the forward button.
// The downloaden and chatten chapters each have a family of them; a member
// is its rows and a few options.
#include <optional>
#include <string>
#include <vector>

#include "lesson/lesson_screen.h"

namespace kd {

struct PicturePage {
  std::string name;
  std::vector<ControlDef> pictures;  // below the texts, so no picture hides a word
  std::vector<ControlDef> texts;     // in reading order, with any other controls of the screen
  ControlDef forward;                // cmdVolgende
  std::vector<FlowRow> flow;
  std::string background = kBackgroundGif;
  std::optional<Animation> animation{};
  bool framedAnimation = false;      // the animation's picture box has a thin frame
};

// The screen's rows are the pictures, the texts, then the forward button.
LessonDef picturePage(PicturePage page);

}  // namespace kd
