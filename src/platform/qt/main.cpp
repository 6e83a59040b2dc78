// Klaverdak: the program starts on its splash screen and ends through the
// closing screen.
#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "chapters/all_screens.h"
#include "chapters/spyware/probe/linux_fact_source.h"
#include "chapters/spyware/spyware_screens.h"
#include "platform/qt/malloc_arenas.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/quit_signals.h"
#include "model/runtime.h"
#include "model/settings.h"

int main(int argc, char* argv[]) {
  kd::useOneMallocArena();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Klaverdak");
  QApplication::setQuitOnLastWindowClosed(false);
  app.setWindowIcon(QIcon(":/splash.ico"));
  kd::quitOnSignals();

  // Only the splash is built before it shows; the sound device and the
  // synthesiser start once the event loop runs, on a thread of their own.
  kd::QtPlatform platform;
  kd::QtView view;
  kd::loadSettings(platform);
  view.setScale(kd::settings().scale);
  // The spyware chapter reads this computer's facts and writes numbers as
  // the user's regional settings do.
  kd::probe::LinuxFactSource facts;
  const kd::probe::QtNumberFormat numbers;
  kd::Runtime runtime(platform);
  runtime.setObserver(&view);
  kd::registerAllScreens(runtime, kd::SystemFacts{facts, numbers});
  runtime.start("frmIntro");
  QTimer::singleShot(0, &app, [&platform] { platform.prepareMusic(); });
  const int status = QApplication::exec();
  runtime.setObserver(nullptr);
  return status;
}
