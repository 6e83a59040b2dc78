#include "chapters/downloaden/downloaden_chapter.h"

#include "chapters/downloaden/downloaden_screens.h"

#include "model/runtime.h"

namespace kd {

void registerDownloadenChapter(Runtime& runtime) {
  runtime.add(lesson(frmKlaverdak7));
  runtime.add(exchangeScreen());
  runtime.add(downloadExampleScreen());
  runtime.add(lesson(frmKlaverdak7C));
  runtime.add(lesson(frmKlaverdak7C2));
  runtime.add(virusAttackScreen());
  runtime.add(filmScreen());
  runtime.add(copyrightScreen());
  runtime.add(lesson(frmKlaverdak7E));
}

}  // namespace kd
