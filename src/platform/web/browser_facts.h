#pragma once
// The spyware chapter's facts as a web page can read them: the browser, its
// language, the screen, the memory and processors where the browser tells.
// What no page can see (the computer's name, its disks, printer and
// programs) is "nothing known".
#include "chapters/spyware/probe/fact_source.h"

namespace kd::web {

class BrowserFactSource final : public probe::FactSource {
 public:
  probe::SystemVersion systemVersion() override;
  int processorType() override { return 0; }
  std::uint64_t totalMemoryBytes() override;
  probe::BrowserVersion browserVersion() override;
  std::string languageName() override;
  std::string countryName() override;
  std::string computerName() override { return {}; }
  std::vector<probe::Drive> drives() override { return {}; }
  std::optional<probe::DisplayMode> displayMode() override;
  std::string defaultPrinter() override { return {}; }
  std::vector<std::string> processNames() override { return {}; }
  std::string startPage() override { return {}; }
};

}  // namespace kd::web
