#include "chapters/downloaden/downloaden_screens.h"

#include "model/runtime.h"

namespace kd {

void registerDownloadenScreens(Runtime& runtime) {
  runtime.registerScreen("frmKlaverdak7", lesson(frmKlaverdak7));
  runtime.registerScreen("frmKlaverdak7B", makeExchangeScreen);
  runtime.registerScreen("frmKlaverdak7B2", makeDownloadExampleScreen);
  runtime.registerScreen("frmKlaverdak7C", lesson(frmKlaverdak7C));
  runtime.registerScreen("frmKlaverdak7C2", lesson(frmKlaverdak7C2));
  runtime.registerScreen("frmKlaverdak7C3", makeVirusAttackScreen);
  runtime.registerScreen("frmKlaverdak7C4", makeFilmScreen);
  runtime.registerScreen("frmKlaverdak7D", makeCopyrightScreen);
  runtime.registerScreen("frmKlaverdak7E", lesson(frmKlaverdak7E));
}

}  // namespace kd
