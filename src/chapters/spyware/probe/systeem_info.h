#pragma once
// The probe of the spyware chapter: facts any program can read about the
// computer without asking. It only reads.
#include <cstdint>
#include <string>

#include "chapters/spyware/probe/fact_source.h"

namespace kd::probe {

// The Windows name of a version, trailing blank included: 5.1 is
// "Windows XP ", 4.10 "Windows ME ", 6.0 "Windows - onbekende versie".
std::string windowsName(VersionNumber version);

// What the page says for a fact the computer does not give.
inline constexpr const char* kUnknownFact = "(onbekend)";

// "Intel Pentium" for 586 ...; "(onbekend)" for a code not in the table.
std::string processorName(int processorType);

// The system name shown on the version row: the Windows table for Windows
// version numbers, otherwise the system's own name followed by a blank
// (the way the Windows names end), at most a name's length. A system without
// a name is "Linux ".
std::string systemName(const SystemVersion& system);

// Reads the version, processor, memory and browser once, when it is made;
// the language and country afresh at every call. The source must outlive
// the instance.
class SysteemInfo {
 public:
  explicit SysteemInfo(FactSource& source);

  // Physical memory in kilobytes, whole: a computer with more than 2 GiB
  // does not wrap around.
  std::int64_t memoryTotal() const { return memoryTotal_; }
  const std::string& winVersion() const { return winVersion_; }
  const std::string& winName() const { return winName_; }
  const std::string& cpuVersion() const { return cpuVersion_; }
  // The default browser with its version, "Internet Explorer 6.0" on Windows;
  // "" when there is none.
  const std::string& ieVersion() const { return ieVersion_; }
  // The family word of the system, for the lead-in of the version row.
  const std::string& systemFamily() const { return systemFamily_; }

  std::string getLanguage() const;
  std::string getCountry() const;

 private:
  FactSource& source_;
  std::int64_t memoryTotal_ = 0;
  std::string winVersion_;
  std::string winName_;
  std::string cpuVersion_;
  std::string ieVersion_;
  std::string systemFamily_;
};

}  // namespace kd::probe
