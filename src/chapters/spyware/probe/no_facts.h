#pragma once
// A computer the program knows nothing of: for the tools that register the
// screens without showing the facts page (their definitions ask no facts).
#include <optional>
#include <string>
#include <vector>

#include "chapters/spyware/probe/fact_source.h"

namespace kd::probe {

class NoFacts final : public FactSource {
 public:
  SystemVersion systemVersion() override { return {}; }
  int processorType() override { return 0; }
  std::uint64_t totalMemoryBytes() override { return 0; }
  BrowserVersion browserVersion() override { return {}; }
  std::string languageName() override { return {}; }
  std::string countryName() override { return {}; }
  std::string computerName() override { return {}; }
  std::vector<Drive> drives() override { return {}; }
  std::optional<DisplayMode> displayMode() override { return std::nullopt; }
  std::string defaultPrinter() override { return {}; }
  std::vector<std::string> processNames() override { return {}; }
  std::string startPage() override { return {}; }
};

}  // namespace kd::probe
