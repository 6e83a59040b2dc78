#pragma once
// The page's link to a school's learning platform (page/host-lms.js), as
// the program sees it: what the platform knows before the splash (the
// pupil's name, where a chapter was left) and what it hears of the chapter.
// Without a platform the page answers nothing and hears nothing.
#include <string>
#include <string_view>

#include "chapters/start/chapter_progress.h"

namespace kd::web {

// The name the platform knows, "" for none.
std::string platformPupilName();
// The screen the chapter was left on in an earlier visit, "" for none.
std::string platformResumeScreen();

class PlatformReport final : public ChapterProgress::Report {
 public:
  void screenReached(std::string_view screen, bool endsChapter) override;
  void quizScored(int percent) override;
};

}  // namespace kd::web
