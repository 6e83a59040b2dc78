#include "chapters/all_screens.h"

#include "chapters/chatten/chatten_screens.h"
#include "chapters/cookies/cookies_screens.h"
#include "chapters/downloaden/downloaden_screens.h"
#include "chapters/internet/internet_screens.h"
#include "chapters/popups/popups_screens.h"
#include "lesson/muziek.h"
#include "model/runtime.h"
#include "chapters/start/start_screens.h"

namespace kd {

void registerAllScreens(Runtime& runtime) {
  registerStartScreens(runtime);
  runtime.registerScreen("frmMuziek", media::makeMusicHost);
  registerInternetScreens(runtime);
  registerPopupScreens(runtime);
  registerCookieScreens(runtime);
  registerChattenScreens(runtime);
  registerDownloadenScreens(runtime);
}

}  // namespace kd
