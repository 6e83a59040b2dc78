#include "chapters/internet/internet_chapter.h"

#include "chapters/internet/internet_screens.h"
#include "chapters/internet/woorden_screen.h"
#include "lesson/lesson_screen.h"
#include "model/runtime.h"

namespace kd {

void registerInternetChapter(Runtime& runtime) {
  runtime.add(lesson(frmKlaverdak1));
  runtime.add(lesson(frmKlaverdak1B));
  runtime.add(woordenScreen());
}

}  // namespace kd
