/*
 * Adds the chapter's screens to the runtime one at a time; the demonstrations go in through their
 * own registrar.
 */
#include "chapters/popups/popups_chapter.h"

#include "chapters/popups/popup_parts.h"
#include "model/runtime.h"

namespace kd {

void registerPopupsChapter(Runtime& runtime) {
  runtime.add(appearingScene());
  runtime.add(lesson(frmKlaverdak3B));
  runtime.add(lesson(frmKlaverdak3C));
  registerDemonstrations(runtime);
  runtime.add(lesson(frmKlaverdak3G));
}

}  // namespace kd
