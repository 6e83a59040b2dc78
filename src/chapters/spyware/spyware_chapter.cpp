/*
 * Registers the chapter's two screens; only the facts page takes `facts`, the lesson page being
 * fixed text.
 */
#include "chapters/spyware/spyware_chapter.h"

#include "chapters/spyware/facts_page.h"
#include "chapters/spyware/spyware_screens.h"
#include "lesson/lesson_screen.h"
#include "model/runtime.h"

namespace kd {

void registerSpywareChapter(Runtime& runtime, const SystemFacts& facts) {
  runtime.add(factsPageScreen(facts));
  runtime.add(lesson(frmKlaverdak4B));
}

}  // namespace kd
