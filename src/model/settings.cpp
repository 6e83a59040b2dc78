/*
 * Turns plain text settings files into one Settings value shared by the whole program.
 * loadSettings() passes the result of each file on as the defaults of the next, so a later file
 * overrides an earlier one key by key, and a rejected value leaves the earlier one standing. Known
 * keys are checked before they are stored; other keys are kept as text in `more`, where setting()
 * finds them. Before loadSettings() has run, settings() gives the built-in defaults.
 */
#include "model/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

#include "model/platform.h"

namespace kd {

namespace {
std::string trim(const std::string& s) {
  // The "\r" lets files with Windows line ends work, since getline() removes only the "\n". A
  // string of nothing but blanks has no first character to keep and returns empty.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Letters, digits and punctuation of plain ASCII: no blanks, no control
// characters, nothing a mail program or browser could read two ways.
bool plainAscii(const std::string& value) {
  // Bytes from 0x80 up fail whether char is signed or not: as negative numbers they are below the
  // blank, as positive ones above 0x7F.
  return std::all_of(value.begin(), value.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

bool startsWithAnyCase(const std::string& value, std::string_view prefix) {
  // Only the value is lowered, so the prefix must be given in lower case. The cast is needed
  // because tolower() is undefined for negative values.
  return value.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), value.begin(),
                    [](char p, char v) { return p == std::tolower(static_cast<unsigned char>(v)); });
}

// A link opens only a web page: never a file, a script or a program.
bool isWebAddress(const std::string& value) {
  if (value.size() > 2048 || !plainAscii(value)) return false;
  for (const std::string_view scheme : {"https://", "http://"})
    if (startsWithAnyCase(value, scheme)) return value.size() > scheme.size() && value[scheme.size()] != '/';
  return false;
}

// One address: a name, an "@" and a domain, nothing that adds headers.
bool isMailAddress(const std::string& value) {
  const auto at = value.find('@');
  // Exactly one "@" with text on both sides: "a@b" passes, "@b" and "a@" do not. Characters such
  // as "?" and "&" are refused because they begin and separate header fields in a mailto link.
  return value.size() <= 254 && plainAscii(value) && at != std::string::npos && at > 0 &&
         at + 1 < value.size() && value.find('@', at + 1) == std::string::npos &&
         value.find_first_of("?&#:/\\%<>\"") == std::string::npos;
}

// A sound font is a file the synthesiser reads: an absolute path to an .sf2
// or .sf3 file, nothing else.
bool isSoundFontPath(const std::string& value) {
  // More than 4 characters, so a bare ".sf2" is no path. The endings are compared in lower case
  // only. This test comes first, which also guarantees that front() has a character to read.
  const bool sf = value.size() > 4 && (value.ends_with(".sf2") || value.ends_with(".sf3"));
  return sf && value.front() == '/' && value.size() <= 4096 &&
         std::none_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

// "natural" or "fit", in any case; anything else is no scale.
std::optional<ScreenScale> scaleNamed(const std::string& value) {
  std::string lower = value;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "natural") return ScreenScale::Natural;
  if (lower == "fit") return ScreenScale::Fit;
  return std::nullopt;
}

}  // namespace

Settings parseSettings(std::string_view text, Settings s) {
  struct Key {
    std::string* value;
    bool (*valid)(const std::string&);
  };
  // The entries point at fields of this call's own `s`, so the table is built anew for each call
  // and `s` must stay in place until the last line is read.
  const std::map<std::string, Key> keys = {
      {"info_site", {&s.infoSite, isWebAddress}},
      {"dictionary_site", {&s.dictionarySite, isWebAddress}},
      {"maker_site", {&s.makerSite, isWebAddress}},
      {"maker_mail", {&s.makerMail, isMailAddress}},
      {"police_report_site", {&s.policeReportSite, isWebAddress}},
      {"child_focus_report_site", {&s.childFocusReportSite, isWebAddress}},
      {"virus_warning_site", {&s.virusWarningSite, isWebAddress}},
      {"sound_font", {&s.soundFont, isSoundFontPath}},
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
    // An empty value is skipped, so a file cannot blank out a setting that has a default.
    if (key.empty() || value.empty()) continue;
    // A value that is not an address of its kind keeps what was there.
    if (key == "scale") {
      // Handled apart from the table, whose entries can only fill strings.
      if (const auto scale = scaleNamed(value)) s.scale = *scale;
    } else if (const auto it = keys.find(key); it != keys.end()) {
      if (it->second.valid(value)) *it->second.value = value;
    } else {
      s.more[key] = value;
    }
  }
  return s;
}

std::vector<std::string> settingsFiles() {
  std::vector<std::string> files = {"/etc/klaverdak/klaverdak.conf"};
  // The home directory counts only when XDG_CONFIG_HOME is unset or empty, so there is one user
  // file at most.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    files.push_back(std::string(xdg) + "/klaverdak/klaverdak.conf");
  else if (const char* home = std::getenv("HOME"); home && *home)
    files.push_back(std::string(home) + "/.config/klaverdak/klaverdak.conf");
  return files;
}

Settings readSettings(Platform& platform, const std::string& path, Settings defaults,
                      std::vector<std::string>* skipped) {
  const FileBytes file = platform.readFile(path, file_cap::kSettings);
  // A missing file is normal and stays silent; only one that is there but cannot be used gets a
  // message. Both leave the defaults untouched.
  if (file.status == FileBytes::Status::Unreadable && skipped)
    skipped->push_back("klaverdak: settings file " + path + " not read: larger than " +
                       std::to_string(file_cap::kSettings / 1024) + " KB or not readable; none of its settings apply");
  if (!file.ok()) return defaults;
  return parseSettings({reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()},
                       std::move(defaults));
}

namespace {
Settings& programSettings() {
  // Created on first use, so settings() works however early it is called.
  static Settings s;
  return s;
}
}  // namespace

std::vector<std::string> loadSettings(Platform& platform) {
  Settings s;
  std::vector<std::string> skipped;
  for (const std::string& file : settingsFiles()) s = readSettings(platform, file, s, &skipped);
  // Stored only after the last file, so a half-merged result is never visible. A reference
  // obtained earlier from settings() shows the new values, as the same object is assigned.
  programSettings() = std::move(s);
  return skipped;
}

const Settings& settings() { return programSettings(); }

std::string setting(std::string_view key, std::string_view fallback) {
  // Looks only at the keys without a field of their own: asking for "info_site" gives the fallback
  // even when a file sets it.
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
