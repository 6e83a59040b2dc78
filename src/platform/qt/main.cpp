// Klaverdak: the program starts on its splash screen and ends through the
// closing screen; `klaverdak --chapter NAME` opens that chapter after the
// name box instead of the first lesson. `klaverdak --check` checks every
// screen's wiring and the media kit instead, shows nothing and plays
// nothing. `klaverdak --help` lists the options and the chapters.
#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "chapters/program_start.h"
#include "platform/linux/linux_fact_source.h"
#include "lesson/screen_check.h"
#include "platform/qt/malloc_arenas.h"
#include "platform/qt/player_probe.h"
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
  kd::DesktopPlayerProbe players;
  const kd::MediaCheck media = kd::checkMedia(runtime.platform(), screens, players);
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
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const kd::CommandLine line = kd::readCommandLine(arguments);
  if (line.action == kd::CommandLine::Action::Help) {
    std::fputs(line.said.c_str(), stdout);
    return EXIT_SUCCESS;
  }
  if (line.action == kd::CommandLine::Action::Refuse) {
    std::fputs(line.said.c_str(), stderr);
    return kd::kWrongUsage;
  }
  const bool check = line.action == kd::CommandLine::Action::Check;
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
  // The spyware chapter reads this computer's facts and writes numbers as
  // the user's regional settings do.
  kd::probe::LinuxFactSource facts;
  const kd::probe::QtNumberFormat numbers;
  kd::Runtime runtime(platform);
  const kd::Edition edition{
      .view = view,
      .placeLessons = [&view](std::optional<kd::ScreenScale> scale) { view.setScale(scale); },
      .facts = kd::SystemFacts{facts, numbers},
  };
  if (check) {
    kd::prepareProgram(runtime, edition);
    return checkScreens(runtime);
  }
  if (!kd::startProgram(runtime, edition, line.start)) return EXIT_FAILURE;
  QTimer::singleShot(0, &app, [&platform] { platform.prepareMusic(); });
  const int status = QApplication::exec();
  runtime.setObserver(nullptr);
  return status;
}
