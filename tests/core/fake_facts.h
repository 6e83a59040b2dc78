#pragma once
// A fact source that answers what the test put in it, and counts how often
// each kind of fact was asked for.
#include <map>
#include <set>
#include <string>

#include "chapters/spyware/probe/fact_source.h"
#include "chapters/spyware/probe/number_format.h"

namespace kd::test {

struct FakeFacts : probe::FactSource {
  probe::SystemVersion system;
  int processor = 0;
  std::uint64_t memoryBytes = 0;
  probe::BrowserVersion browser;
  std::string language;
  std::string country;
  std::string name;
  std::vector<probe::Drive> driveList;
  std::optional<probe::DisplayMode> display;
  std::string printer;
  std::vector<std::string> processes;
  std::string homepage;
  std::set<probe::Fact> unseen;  // what the source cannot see at all, as a web page
  int processors = 0;
  std::string zone;
  std::map<std::string, int> asked;

  probe::SystemVersion systemVersion() override { ++asked["system"]; return system; }
  int processorType() override { ++asked["processor"]; return processor; }
  std::uint64_t totalMemoryBytes() override { ++asked["memory"]; return memoryBytes; }
  probe::BrowserVersion browserVersion() override { ++asked["browser"]; return browser; }
  std::string languageName() override { ++asked["language"]; return language; }
  std::string countryName() override { ++asked["country"]; return country; }
  std::string computerName() override { ++asked["name"]; return name; }
  std::vector<probe::Drive> drives() override { ++asked["drives"]; return driveList; }
  std::optional<probe::DisplayMode> displayMode() override { ++asked["display"]; return display; }
  std::string defaultPrinter() override { ++asked["printer"]; return printer; }
  std::vector<std::string> processNames() override { ++asked["processes"]; return processes; }
  std::string startPage() override { ++asked["startPage"]; return homepage; }
  bool sees(probe::Fact fact) override { return !unseen.contains(fact); }
  int processorCount() override { ++asked["processorCount"]; return processors; }
  std::string timeZone() override { ++asked["timeZone"]; return zone; }
};

// Decimal comma and grouping point, as a Belgian Dutch setting writes them.
inline const probe::FixedNumberFormat& belgianNumbers() {
  static const probe::FixedNumberFormat format(",", ".");
  return format;
}

}  // namespace kd::test
