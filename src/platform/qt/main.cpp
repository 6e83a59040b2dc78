// Klaverdak: the program starts on its splash screen and ends through the
// closing screen.
#include <QApplication>
#include <QIcon>

#include "chapters/all_screens.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/quit_signals.h"
#include "model/runtime.h"
#include "model/settings.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Klaverdak");
  QApplication::setQuitOnLastWindowClosed(false);
  app.setWindowIcon(QIcon(":/splash.ico"));
  kd::quitOnSignals();

  kd::QtPlatform platform;
  platform.prepareMusic();
  kd::QtView view;
  kd::loadSettings(platform);
  kd::Runtime runtime(platform);
  runtime.setObserver(&view);
  kd::registerAllScreens(runtime);
  runtime.start("frmIntro");
  const int status = QApplication::exec();
  runtime.setObserver(nullptr);
  return status;
}
