#pragma once
// The spyware chapter's facts as a web page can read them: the browser, its
// language, the screen, the processors, the memory (rounded by the browser)
// and the time zone. What no page can see (the computer's name, its disks,
// printer and programs, the processor's type, the system's version, the
// start page) it does not see, and the page says so.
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
  // Every fact a source may not see is one a web page does not see.
  bool sees(probe::Fact) override { return false; }
  int processorCount() override;
  std::string timeZone() override;
};

}  // namespace kd::web
