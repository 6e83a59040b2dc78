/*
 * Registers the start, closing, main menu and agreement screens with the runtime in one call.
 */
#include "shell/shell_screens.h"

#include "shell/main_menu.h"
#include "shell/start_and_end.h"

namespace kd {

void registerShellScreens(Runtime& runtime) {
  registerStartAndEnd(runtime);
  registerMainMenu(runtime);
  registerAgreementScreen(runtime);
}

}  // namespace kd
