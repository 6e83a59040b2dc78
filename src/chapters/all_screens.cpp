/*
 * Registers the screens in stages and, after each chapter's turn, credits the names that are new
 * in the runtime to that chapter.
 */
#include "chapters/all_screens.h"

#include "chapters/chapter_table.h"
#include "chapters/start/start_screens.h"
#include "lesson/muziek.h"
#include "model/runtime.h"

namespace kd {

ChapterOfScreen registerAllScreens(Runtime& runtime, const SystemFacts& facts) {
  registerStartScreens(runtime);
  runtime.add(musicHostScreen());
  ChapterOfScreen chapterOf;
  for (const std::string& name : runtime.screenNames()) chapterOf.emplace(name, nullptr);
  for (const Chapter& chapter : chapters()) {
    chapter.registerScreens(runtime, facts);
    // The runtime lists earlier screens again here; try_emplace leaves their entries alone, so the
    // first registration of a name decides its owner.
    for (const std::string& name : runtime.screenNames()) chapterOf.try_emplace(name, &chapter);
  }
  return chapterOf;
}

}  // namespace kd
