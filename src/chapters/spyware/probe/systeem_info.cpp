/*
 * Collects facts about the computer and turns the raw answers into short texts for the page. The
 * constructor asks the source for the system, processor, memory and browser and keeps the results;
 * language and country are asked for again at each call, through the stored reference. Names that
 * come as free text pass through shownFact with kNameLimit, while version numbers and the
 * processor code are turned into text by integerText and the tables here.
 */
#include "chapters/spyware/probe/systeem_info.h"

#include <cmath>

#include "chapters/spyware/probe/number_format.h"
#include "chapters/spyware/probe/shown_text.h"

namespace kd::probe {

namespace {

std::string versionText(VersionNumber v) {
  return integerText(v.major) + "." + integerText(v.minor);
}

// The locale questions hand back a name, up to a zero character if the
// answer has one.
std::string localeAnswer(std::string text) {
  // A std::string does not end at a zero character, so the tail has to be cut off by hand: "nl", a
  // zero and "x" becomes "nl".
  if (const auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
  return shownFact(text, kNameLimit);
}

}  // namespace

std::string windowsName(VersionNumber v) {
  switch (v.major) {
    case 3: return v.minor == 5 ? "Windows NT " : "Windows ";
    case 4:
      if (v.minor == 0) return "Windows NT ";
      if (v.minor == 1) return "Windows 98 ";
      return "Windows ME ";
    case 5: return v.minor == 1 ? "Windows XP " : "Windows 2000 ";
    // This answer has no trailing blank, unlike the other names.
    default: return "Windows - onbekende versie";
  }
}

std::string processorName(int processorType) {
  switch (processorType) {
    case 386: return "Intel 386";
    case 486: return "Intel 486";
    case 586: return "Intel Pentium";
    case 4000: return "MIPS R4000";
    case 21064: return "DEC Alpha 21064";
    default: return kUnknownFact;
  }
}

std::string systemName(const SystemVersion& system) {
  if (system.family == "Windows") return windowsName(system.version);
  return (system.name.empty() ? std::string("Linux") : shownFact(system.name, kNameLimit)) + " ";
}

SysteemInfo::SysteemInfo(FactSource& source) : source_(source) {
  const SystemVersion system = source.systemVersion();
  winName_ = systemName(system);
  winVersion_ = versionText(system.version);
  systemFamily_ = shownFact(system.family, kNameLimit);

  cpuVersion_ = processorName(source.processorType());

  // Bytes to kilobytes, to the nearest whole number, a half to the even one.
  memoryTotal_ = static_cast<std::int64_t>(
      std::rint(static_cast<double>(source.totalMemoryBytes()) / 1024.0));

  const BrowserVersion browser = source.browserVersion();
  ieVersion_ = shownFact(browser.name, kNameLimit);
  // The version is added only behind a name, so a browser without one never shows as a bare
  // number.
  if (browser.version && !browser.name.empty()) ieVersion_ += " " + versionText(*browser.version);
}

std::string SysteemInfo::getLanguage() const { return localeAnswer(source_.languageName()); }
std::string SysteemInfo::getCountry() const { return localeAnswer(source_.countryName()); }

}  // namespace kd::probe
