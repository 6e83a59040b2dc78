#include "chapters/popups/popups_screens.h"

#include "chapters/popups/popup_parts.h"
#include "model/runtime.h"

namespace kd {

void registerPopupScreens(Runtime& runtime) {
  runtime.registerScreen("frmKlaverdak3", appearingScene());
  runtime.registerScreen("frmKlaverdak3B", lesson(frmKlaverdak3B));
  runtime.registerScreen(kHub, lesson(frmKlaverdak3C));
  registerDemonstrations(runtime);
  runtime.registerScreen("frmKlaverdak3G", lesson(frmKlaverdak3G));
}

}  // namespace kd
