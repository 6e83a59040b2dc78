/*
 * Adds the chapter's screens in lesson order: a plain lesson, two ready-made entries, then the
 * rules, which register themselves.
 */
#include "chapters/chatten/chatten_chapter.h"

#include "chapters/chatten/chat_screens.h"
#include "lesson/lesson_screen.h"
#include "model/runtime.h"

namespace kd {

void registerChattenChapter(Runtime& runtime) {
  runtime.add(lesson(frmKlaverdak6));
  runtime.add(meldpuntenScreen());
  runtime.add(chatPageScreen());
  registerChatRules(runtime);
}

}  // namespace kd
