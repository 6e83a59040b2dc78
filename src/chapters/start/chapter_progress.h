#pragma once
// One chapter as a school's learning platform follows it, when the program
// was opened on that chapter: the platform hears of the chapter's own
// screens (and which of them ends it) and of the link quiz's first check
// while the pupil is in the chapter; the menu and other chapters stay the
// pupil's own.
#include <set>
#include <string>
#include <string_view>

#include "chapters/all_screens.h"
#include "model/progress.h"

namespace kd {

class Runtime;
struct Chapter;

class ChapterProgress final : public ProgressListener {
 public:
  // What the platform is told.
  class Report {
   public:
    virtual ~Report() = default;
    virtual void screenReached(std::string_view screen, bool endsChapter) = 0;
    virtual void quizScored(int percent) = 0;
  };

  // `chapter`, whose screens `chapterOf` says; those whose rows lead back
  // to the main menu end it.
  ChapterProgress(const Runtime& runtime, const ChapterOfScreen& chapterOf, const Chapter& chapter, Report& report);

  bool holds(std::string_view screen) const { return screens_.contains(screen); }
  bool ends(std::string_view screen) const { return last_.contains(screen); }
  // Where a chapter opened again goes on after the name box: `left` (what
  // the platform kept) when it is one of the chapter's screens, else the
  // chapter's first screen.
  std::string resumeAt(std::string_view left) const;

  void screenShown(std::string_view screen) override;
  void quizScored(int percent) override;

 private:
  std::string first_;
  std::set<std::string, std::less<>> screens_;
  std::set<std::string, std::less<>> last_;  // lead back to the main menu
  Report& report_;
  bool inChapter_ = false;
};

}  // namespace kd
