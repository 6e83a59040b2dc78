/*
 * Registers every screen in a short-lived runtime, on a platform and a fact source that know
 * nothing, and returns the definitions.
 */
#include "chapters/screen_definitions.h"

#include "chapters/all_screens.h"
#include "chapters/spyware/probe/no_facts.h"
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

}  // namespace

std::vector<ScreenDef> allScreenDefinitions() {
  // Locals are destroyed in reverse order, so the runtime goes first, while platform, facts and
  // numbers still exist.
  TablesOnly platform;
  probe::NoFacts facts;
  // The facts page's definition holds only its design captions, so these separators never show in
  // it.
  const probe::FixedNumberFormat numbers{",", "."};
  Runtime runtime(platform);
  registerAllScreens(runtime, SystemFacts{facts, numbers});
  return screenDefinitions(runtime);
}

}  // namespace kd
