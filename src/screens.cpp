/*
 * Registers the program's screens with the runtime: the shell's, the music host under its own
 * name, then the internet chapter's.
 */
#include "screens.h"

#include "chapters/internet/internet_screens.h"
#include "media/muziek.h"
#include "shell/runtime.h"
#include "shell/shell_screens.h"

namespace kd {

void registerAllScreens(Runtime& runtime) {
  registerShellScreens(runtime);
  runtime.registerScreen("frmMuziek", media::makeMusicHost);
  registerInternetScreens(runtime);
}

}  // namespace kd
