/*
 * Sorts one chapter's screens into sets at construction; later questions are lookups in them. Each
 * screen shown updates `inChapter_`, which decides whether a quiz score is passed on.
 */
#include "chapters/start/chapter_progress.h"

#include "chapters/chapter_table.h"
#include "model/runtime.h"

namespace kd {

namespace {
constexpr std::string_view kMainMenu = "frmKlaverdakMenu";
}

ChapterProgress::ChapterProgress(const Runtime& runtime, const ChapterOfScreen& chapterOf, const Chapter& chapter,
                                 Report& report)
    : first_(chapter.firstScreen), report_(report) {
  for (const auto& [screen, owner] : chapterOf) {
    // Owners are compared by address, so `chapter` must be the very object the map points to, not
    // a copy.
    if (owner != &chapter) continue;
    screens_.insert(screen);
    for (const FlowRow& row : runtime.definitionOf(screen).flow)
      if (row.target == kMainMenu) last_.insert(screen);
  }
}

std::string ChapterProgress::resumeAt(std::string_view left) const {
  return holds(left) ? std::string(left) : first_;
}

void ChapterProgress::screenShown(std::string_view screen) {
  inChapter_ = holds(screen);
  if (inChapter_) report_.screenReached(screen, ends(screen));
}

void ChapterProgress::quizScored(int percent) {
  if (inChapter_) report_.quizScored(percent);
}

}  // namespace kd
