// klaverdak_screen_media: the files each screen reads, as JSON, for packing
// the browser edition's kit so that each chapter's files arrive together:
//   { "frmIntro": [":/logo.gif", ...], "frmKlaverdak1": ["Beeld/surfen.gif", ...], ... }
// Kit files are named relative to the kit's folder, stored resources as
// ":/name". Only the screens' definitions are read: no file is opened.
#include <cstdio>
#include <string>
#include <vector>

#include "chapters/all_screens.h"
#include "chapters/spyware/probe/fact_source.h"
#include "chapters/spyware/probe/number_format.h"
#include "chapters/spyware/spyware_screens.h"
#include "lesson/screen_check.h"
#include "model/quiet_platform.h"
#include "model/runtime.h"

namespace {

constexpr const char* kKit = "/kit";

class TablePlatform : public kd::QuietPlatform {
 public:
  kd::Picture loadPicture(const std::string&) override { return nullptr; }
  kd::Picture decodePicture(std::span<const std::uint8_t>) override { return nullptr; }
  kd::FileBytes readFile(const std::string&, std::size_t) override { return {}; }
  std::string programFolder() const override { return kKit; }
  std::string currentDirectory() const override { return kKit; }
};

// Definitions ask no facts; a source that knows none will do.
class NoFacts final : public kd::probe::FactSource {
 public:
  kd::probe::SystemVersion systemVersion() override { return {}; }
  int processorType() override { return 0; }
  std::uint64_t totalMemoryBytes() override { return 0; }
  kd::probe::BrowserVersion browserVersion() override { return {}; }
  std::string languageName() override { return {}; }
  std::string countryName() override { return {}; }
  std::string computerName() override { return {}; }
  std::vector<kd::probe::Drive> drives() override { return {}; }
  std::optional<kd::probe::DisplayMode> displayMode() override { return std::nullopt; }
  std::string defaultPrinter() override { return {}; }
  std::vector<std::string> processNames() override { return {}; }
  std::string startPage() override { return {}; }
};

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string kitRelative(const std::string& path) {
  const std::string folder = std::string(kKit) + "/";
  return path.rfind(folder, 0) == 0 ? path.substr(folder.size()) : path;
}

}  // namespace

int main() {
  TablePlatform platform;
  NoFacts facts;
  const kd::probe::FixedNumberFormat numbers{",", "."};
  kd::Runtime runtime(platform);
  kd::registerAllScreens(runtime, kd::SystemFacts{facts, numbers});
  std::printf("{");
  bool firstScreen = true;
  for (const kd::ScreenDef& screen : kd::screenDefinitions(runtime)) {
    std::printf("%s\n  %s: [", firstScreen ? "" : ",", quoted(screen.name).c_str());
    firstScreen = false;
    bool firstFile = true;
    for (const std::string& path : kd::mediaPathsOf(platform, screen)) {
      std::printf("%s%s", firstFile ? "" : ", ", quoted(kitRelative(path)).c_str());
      firstFile = false;
    }
    std::printf("]");
  }
  std::printf("\n}\n");
  return 0;
}
