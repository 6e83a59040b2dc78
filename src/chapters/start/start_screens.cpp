/*
 * Registers the start chapter's screens by passing the runtime to three registration functions in
 * turn.
 */
#include "chapters/start/start_screens.h"

#include "chapters/start/main_menu.h"
#include "chapters/start/start_and_end.h"

namespace kd {

void registerStartScreens(Runtime& runtime) {
  registerStartAndEnd(runtime);
  registerMainMenu(runtime);
  registerAgreementScreen(runtime);
}

}  // namespace kd
