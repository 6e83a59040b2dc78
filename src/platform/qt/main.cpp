// Klaverdak: the program starts on its splash screen and ends through the
// closing screen. `klaverdak --check` checks every screen's wiring and the
// media kit instead, shows nothing and plays nothing.
#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "chapters/all_screens.h"
#include "chapters/spyware/probe/linux_fact_source.h"
#include "chapters/spyware/spyware_screens.h"
#include "lesson/screen_check.h"
#include "platform/qt/malloc_arenas.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/quit_signals.h"
#include "model/runtime.h"
#include "model/settings.h"

namespace {

// One line per fault, then a summary; the status is 1 when anything is wrong.
int checkScreens(kd::Runtime& runtime) {
  const std::vector<kd::ScreenDef> screens = kd::screenDefinitions(runtime);
  std::vector<std::string> faults = kd::checkWiring(screens);
  const kd::MediaCheck media = kd::checkMedia(runtime.platform(), screens);
  faults.insert(faults.end(), media.faults.begin(), media.faults.end());
  for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
  std::printf("%zu screens, %d media files: ", screens.size(), media.files);
  if (faults.empty())
    std::printf("all present\n");
  else
    std::printf("%zu %s\n", faults.size(), faults.size() == 1 ? "fault" : "faults");
  return faults.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool check = argc == 2 && std::string_view(argv[1]) == "--check";
  // The check opens no window, so it runs without a display too.
  if (check) setenv("QT_QPA_PLATFORM", "offscreen", 0);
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
  for (const std::string& skipped : kd::loadSettings(platform)) std::fprintf(stderr, "%s\n", skipped.c_str());
  view.setScale(kd::settings().scale);
  // The spyware chapter reads this computer's facts and writes numbers as
  // the user's regional settings do.
  kd::probe::LinuxFactSource facts;
  const kd::probe::QtNumberFormat numbers;
  kd::Runtime runtime(platform);
  kd::registerAllScreens(runtime, kd::SystemFacts{facts, numbers});
  if (check) return checkScreens(runtime);
  // A miswired build says so and does not start.
  if (const std::vector<std::string> faults = kd::checkWiring(kd::screenDefinitions(runtime)); !faults.empty()) {
    for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
    return EXIT_FAILURE;
  }
  runtime.setObserver(&view);
  runtime.start("frmIntro");
  QTimer::singleShot(0, &app, [&platform] { platform.prepareMusic(); });
  const int status = QApplication::exec();
  runtime.setObserver(nullptr);
  return status;
}
