// Klaverdak: the program starts on its splash screen and ends through the
// closing screen.
#include <QApplication>
#include <QIcon>

#include "screens.h"
#include "shell/qt/qt_platform.h"
#include "shell/qt/qt_view.h"
#include "shell/runtime.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Klaverdak");
  QApplication::setQuitOnLastWindowClosed(false);
  app.setWindowIcon(QIcon(":/splash.ico"));

  kd::QtPlatform platform;
  platform.prepareMusic();
  kd::QtView view;
  kd::Runtime runtime(platform);
  runtime.setObserver(&view);
  kd::registerAllScreens(runtime);
  runtime.start("frmIntro");
  const int status = QApplication::exec();
  runtime.setObserver(nullptr);
  return status;
}
