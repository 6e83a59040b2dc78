// Every screen of the program, checked against the media kit: each one
// builds from its table (unique names, every handler's control exists),
// loads, and finds every picture, animation, clip and tune it names.
#include <gtest/gtest.h>

#include <filesystem>

#include "fake_platform.h"
#include "gui_app.h"
#include "chapters/all_screens.h"
#include "platform/qt/qt_platform.h"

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
  // Sound effects and animations are read whole: each must be in the kit.
  FileBytes readFile(const std::string& path, std::size_t maxBytes) override {
    FileBytes file = FakePlatform::readFile(path, maxBytes);
    if (!file.ok() || file.bytes.empty()) failures.push_back("file " + path);
    return file;
  }
  QtPlatform qt;
  std::vector<std::string> failures;
};

TEST(ScreenTables, EveryScreenLoadsWithTheWholeKit) {
  ensureGuiApp();
  KitPlatform platform;
  FakeFacts facts;
  Runtime runtime(platform);
  registerAllScreens(runtime, SystemFacts{facts, belgianNumbers()});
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

// Every flow row of every built screen, followed as a pupil would: the row's
// control is clicked (a timer is waited for) and the target shows, alone.
TEST(ScreenTables, EveryFlowRowLeadsToItsTarget) {
  const Program registry;
  int followed = 0;
  for (const std::string& name : registry.runtime.screenNames()) {
    for (const FlowRow& row : registry.runtime.definitionOf(name).flow) {
      SCOPED_TRACE(name + " " + row.control + " -> " + row.target);
      Program p;
      ASSERT_TRUE(p.runtime.knows(row.target)) << "no screen " << row.target;
      Screen& from = p.runtime.newInstance(name);
      p.runtime.dispatch([&] { p.runtime.show(from); });
      Control& control = from.ctl(row.control);
      // A control the screen reveals later is followed by its chapter's test.
      if (control.kind() != Kind::Timer && (!control.visible() || !control.enabled())) continue;
      if (control.kind() == Kind::Timer)
        p.advance(control.interval());
      else
        from.click(control);
      ASSERT_NE(p.runtime.visibleScreen(), nullptr);
      EXPECT_EQ(p.runtime.visibleScreen()->name(), row.target);
      int shown = 0;
      for (Screen* s : p.runtime.screens()) shown += s->isVisible() ? 1 : 0;
      EXPECT_EQ(shown, 1);
      ++followed;
    }
  }
  EXPECT_GT(followed, 0);
}

}  // namespace
}  // namespace kd::test
