/*
 * Adds the two cookie screens; the second needs the platform, because its strokes follow measured
 * text.
 */
#include "chapters/cookies/cookies_chapter.h"

#include "chapters/cookies/cookies_screens.h"
#include "lesson/lesson_screen.h"
#include "model/runtime.h"

namespace kd {

void registerCookiesChapter(Runtime& runtime) {
  runtime.add(lesson(frmKlaverdak5));
  Platform& platform = runtime.platform();
  // The platform is captured by reference, so it must outlive this entry.
  runtime.add(lesson([&platform] { return frmKlaverdak5B(platform); }));
}

}  // namespace kd
