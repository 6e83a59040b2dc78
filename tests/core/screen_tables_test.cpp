// Every screen of the program, checked against the media kit: each one
// builds from its table (unique names, every handler's control exists),
// loads, and finds every picture, animation, clip and tune it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "chapters/all_screens.h"
#include "fake_platform.h"
#include "media/picture_decoder.h"

namespace kd::test {
namespace {

// A metafile's first bytes: the placeable header, or a plain metafile's.
bool isMetafile(std::span<const std::uint8_t> bytes) {
  const auto startsWith = [&](std::initializer_list<std::uint8_t> signature) {
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
  };
  return startsWith({0xD7, 0xCD, 0xC6, 0x9A}) || startsWith({0x01, 0x00, 0x09, 0x00});
}

// The fake platform on the real kit, with real picture decoding: the pixel
// pictures through the decoder both editions share (which decodes as the
// desktop's Qt readers do, see picture_decoder_kit_test.cpp); a metafile,
// which the desktop draws with its own reader (tested on the kit by
// wmf_reader_test.cpp) and the browser gets converted, by its header.
struct KitPlatform : FakePlatform {
  KitPlatform() {
    programFolderValue = KLAVERDAK_ASSETS;
    currentDirectoryValue = KLAVERDAK_ASSETS;
    picturesFromDisk = true;
  }
  Picture loadPicture(const std::string& path) override {
    // A picture stored with the screens (":/name") is the kit's embedded/name.
    const std::string file =
        path.starts_with(":/") ? std::string(KLAVERDAK_ASSETS) + "/embedded/" + path.substr(2) : path;
    Picture p = FakePlatform::loadPicture(file);
    if (!p) failures.push_back("picture " + path);
    return p;
  }
  Picture decodePicture(std::span<const std::uint8_t> bytes) override {
    if (const std::optional<media::DecodedPicture> decoded = media::decodeRasterPicture(bytes)) {
      auto p = std::make_shared<PictureData>();
      p->width = decoded->image.width;
      p->height = decoded->image.height;
      p->hotX = decoded->hotX;
      p->hotY = decoded->hotY;
      p->source = "memory";
      return p;
    }
    return isMetafile(bytes) ? FakePlatform::decodePicture(bytes) : nullptr;
  }
  // Sound effects and animations are read whole: each must be in the kit.
  FileBytes readFile(const std::string& path, std::size_t maxBytes) override {
    FileBytes file = FakePlatform::readFile(path, maxBytes);
    if (!file.ok() || file.bytes.empty()) failures.push_back("file " + path);
    return file;
  }
  std::vector<std::string> failures;
};

TEST(ScreenTables, EveryScreenLoadsWithTheWholeKit) {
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
