/*
 * Hands the same runtime to each chapter's register function in turn and keeps no state of its
 * own, so a new chapter needs its own call in this list.
 */
#include "chapters/all_screens.h"

#include "chapters/chatten/chatten_screens.h"
#include "chapters/cookies/cookies_screens.h"
#include "chapters/downloaden/downloaden_screens.h"
#include "chapters/internet/internet_screens.h"
#include "chapters/links/links_screens.h"
#include "chapters/popups/popups_screens.h"
#include "chapters/spyware/spyware_screens.h"
#include "chapters/start/start_screens.h"
#include "lesson/muziek.h"
#include "model/runtime.h"

namespace kd {

void registerAllScreens(Runtime& runtime, const SystemFacts& facts) {
  registerStartScreens(runtime);
  // The music host comes from the lesson code and belongs to no chapter, so it is added here
  // directly.
  runtime.add(musicHostScreen());
  registerInternetScreens(runtime);
  registerLinksScreens(runtime);
  registerPopupScreens(runtime);
  registerSpywareScreens(runtime, facts);
  registerCookieScreens(runtime);
  registerChattenScreens(runtime);
  registerDownloadenScreens(runtime);
}

}  // namespace kd
