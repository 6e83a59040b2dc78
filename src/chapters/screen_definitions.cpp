#include "chapters/screen_definitions.h"

#include "chapters/all_screens.h"
#include "chapters/spyware/probe/fact_source.h"
#include "chapters/spyware/probe/number_format.h"
#include "chapters/spyware/spyware_screens.h"
#include "lesson/screen_check.h"
#include "model/quiet_platform.h"
#include "model/runtime.h"

namespace kd {

namespace {

class TablesOnly final : public QuietPlatform {
 public:
  Picture loadPicture(const std::string&) override { return nullptr; }
  Picture decodePicture(std::span<const std::uint8_t>) override { return nullptr; }
  FileBytes readFile(const std::string&, std::size_t) override { return {}; }
  std::string programFolder() const override { return {}; }
  std::string currentDirectory() const override { return {}; }
};

// Definitions ask no facts: registering them reads none.
class NoFacts final : public probe::FactSource {
 public:
  probe::SystemVersion systemVersion() override { return {}; }
  int processorType() override { return 0; }
  std::uint64_t totalMemoryBytes() override { return 0; }
  probe::BrowserVersion browserVersion() override { return {}; }
  std::string languageName() override { return {}; }
  std::string countryName() override { return {}; }
  std::string computerName() override { return {}; }
  std::vector<probe::Drive> drives() override { return {}; }
  std::optional<probe::DisplayMode> displayMode() override { return std::nullopt; }
  std::string defaultPrinter() override { return {}; }
  std::vector<std::string> processNames() override { return {}; }
  std::string startPage() override { return {}; }
};

}  // namespace

std::vector<ScreenDef> allScreenDefinitions() {
  TablesOnly platform;
  NoFacts facts;
  const probe::FixedNumberFormat numbers{",", "."};
  Runtime runtime(platform);
  registerAllScreens(runtime, SystemFacts{facts, numbers});
  return screenDefinitions(runtime);
}

}  // namespace kd
