#include "model/settings.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include "model/platform.h"

namespace kd {

namespace {
std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}
}  // namespace

Settings parseSettings(std::string_view text, Settings s) {
  const std::map<std::string, std::string*> keys = {
      {"info_site", &s.infoSite},
      {"dictionary_site", &s.dictionarySite},
      {"maker_site", &s.makerSite},
      {"maker_mail", &s.makerMail},
      {"police_report_site", &s.policeReportSite},
      {"child_focus_report_site", &s.childFocusReportSite},
      {"virus_warning_site", &s.virusWarningSite},
      {"sound_font", &s.soundFont},
  };
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line.front() == '#') continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = trim(line.substr(0, eq));
    const std::string value = trim(line.substr(eq + 1));
    if (key.empty() || value.empty()) continue;
    if (const auto it = keys.find(key); it != keys.end())
      *it->second = value;
    else
      s.more[key] = value;
  }
  return s;
}

std::vector<std::string> settingsFiles() {
  std::vector<std::string> files = {"/etc/klaverdak/klaverdak.conf"};
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    files.push_back(std::string(xdg) + "/klaverdak/klaverdak.conf");
  else if (const char* home = std::getenv("HOME"); home && *home)
    files.push_back(std::string(home) + "/.config/klaverdak/klaverdak.conf");
  return files;
}

Settings readSettings(Platform& platform, const std::string& path, Settings defaults) {
  const FileBytes file = platform.readFile(path);
  if (!file.ok()) return defaults;
  return parseSettings({reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()},
                       std::move(defaults));
}

namespace {
Settings& programSettings() {
  static Settings s;
  return s;
}
}  // namespace

void loadSettings(Platform& platform) {
  Settings s;
  for (const std::string& file : settingsFiles()) s = readSettings(platform, file, s);
  programSettings() = std::move(s);
}

const Settings& settings() { return programSettings(); }

std::string setting(std::string_view key, std::string_view fallback) {
  const auto& more = settings().more;
  const auto it = more.find(key);
  return std::string(it == more.end() ? fallback : std::string_view(it->second));
}

std::string shownAddress(const std::string& url) {
  for (const char* scheme : {"https://", "http://"})
    if (url.rfind(scheme, 0) == 0) return url.substr(std::string(scheme).size());
  return url;
}

}  // namespace kd
