#include "platform/browser/browser_facts.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/browser/system_name.h"

// A fact from the page, as a text the program frees.
EM_JS(char*, host_fact, (const char* name), {
  const fact = kdHost.fact(UTF8ToString(name));
  const size = lengthBytesUTF8(fact) + 1;
  const text = _malloc(size);
  stringToUTF8(fact, text, size);
  return text;
});

namespace kd::web {

namespace {
std::string fact(const char* name) {
  std::unique_ptr<char, decltype(&std::free)> text(host_fact(name), &std::free);
  return text ? std::string(text.get()) : std::string();
}

int number(const std::string& text) { return std::atoi(text.c_str()); }
}  // namespace

probe::SystemVersion BrowserFactSource::systemVersion() {
  // The browser names the system but keeps its version to itself.
  const std::string system =
      systemNameOf({fact("platform"), fact("userAgent"), number(fact("touchPoints"))});
  return probe::SystemVersion{system, system, {}};
}

std::uint64_t BrowserFactSource::totalMemoryBytes() {
  // The browser rounds the memory to a power of two in GiB, or says nothing.
  const double gib = std::atof(fact("memoryGiB").c_str());
  return gib > 0 ? static_cast<std::uint64_t>(gib * 1024 * 1024 * 1024) : 0;
}

probe::BrowserVersion BrowserFactSource::browserVersion() {
  probe::BrowserVersion browser;
  browser.name = fact("browserName");
  const std::string major = fact("browserMajor");
  if (!major.empty()) browser.version = probe::VersionNumber{number(major), number(fact("browserMinor"))};
  return browser;
}

std::string BrowserFactSource::languageName() { return fact("languageName"); }
std::string BrowserFactSource::countryName() { return fact("countryName"); }
int BrowserFactSource::processorCount() { return number(fact("processorCount")); }
std::string BrowserFactSource::timeZone() { return fact("timeZone"); }

std::optional<probe::DisplayMode> BrowserFactSource::displayMode() {
  const int width = number(fact("screenWidth"));
  if (width <= 0) return std::nullopt;
  return probe::DisplayMode{width, number(fact("screenHeight")), number(fact("colorDepth"))};
}

}  // namespace kd::web
