/*
 * Hands the runtime the chapter's screens in the order a pupil meets them; flow rows link them by
 * name.
 */
#include "chapters/popups/popups_screens.h"

#include "chapters/popups/popup_parts.h"
#include "model/runtime.h"

namespace kd {

void registerPopupScreens(Runtime& runtime) {
  runtime.add(appearingScene());
  runtime.add(lesson(frmKlaverdak3B));
  runtime.add(lesson(frmKlaverdak3C));
  registerDemonstrations(runtime);
  runtime.add(lesson(frmKlaverdak3G));
}

}  // namespace kd
