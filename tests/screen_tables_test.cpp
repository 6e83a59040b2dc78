// Every screen of the program, checked against the media kit: each one
// builds from its table (unique names, every handler's control exists),
// loads, and finds every picture, animation, clip and tune it names.
#include <gtest/gtest.h>

#include <filesystem>

#include "fake_platform.h"
#include "gui_app.h"
#include "screens.h"
#include "shell/flow.h"
#include "shell/qt/qt_platform.h"

namespace kd::test {
namespace {

// The fake platform on the real kit, with real picture decoding.
struct KitPlatform : FakePlatform {
  KitPlatform() {
    programFolderValue = KLAVERDAK_ASSETS;
    currentDirectoryValue = KLAVERDAK_ASSETS;
  }
  Picture loadPicture(const std::string& path) override {
    Picture p = qt.loadPicture(path);
    if (!p) failures.push_back("picture " + path);
    return p;
  }
  Picture decodePicture(std::span<const std::uint8_t> bytes) override { return qt.decodePicture(bytes); }
  QtPlatform qt;
  std::vector<std::string> failures;
};

TEST(ScreenTables, EveryScreenLoadsWithTheWholeKit) {
  ensureGuiApp();
  KitPlatform platform;
  Runtime runtime(platform);
  registerAllScreens(runtime);
  const std::vector<std::string> names = runtime.screenNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    Screen& screen = runtime.newInstance(name);
    runtime.dispatch([&] { runtime.show(screen); });
    EXPECT_TRUE(screen.isLoaded()) << name;
  }
  for (const std::string& failure : platform.failures) ADD_FAILURE() << failure;
  for (const auto& message : platform.messages) ADD_FAILURE() << message.text;
  for (const std::string& entry : platform.log) {
    for (const char* kind : {"clip file ", "music file ", "film file "}) {
      if (entry.rfind(kind, 0) != 0) continue;
      const std::string path = entry.substr(std::string(kind).size());
      EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    }
  }
}

TEST(ScreenTables, EveryBuiltScreenOfTheFlowHasTheControlThatLeadsAway) {
  Program p;
  for (const FlowStep& step : screenFlow()) {
    if (!p.runtime.knows(step.from)) continue;
    Screen& s = p.runtime.newInstance(step.from);
    EXPECT_TRUE(s.has(step.control)) << step.from << " " << step.control;
  }
}

}  // namespace
}  // namespace kd::test
