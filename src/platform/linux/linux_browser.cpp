/*
 * Works out which program opens http links and, when that program is Firefox, which start page is
 * set in its default profile. BrowserPlaces::fromEnvironment turns environment variables into
 * ordered lists of files and folders. findDefaultBrowser walks those lists and returns the first
 * handler whose desktop entry can be read and is not hidden, and browserStartPage takes that
 * result with the same places. The order of the lists is their precedence, so code that fills them
 * must keep it. A file that can't be read is passed over as if it were absent, and nothing is
 * cached between calls.
 */
#include "platform/linux/linux_browser.h"

#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "chapters/spyware/probe/shown_text.h"

namespace kd::probe {

namespace {

// Settings files are small; anything larger than this is not one of them.
constexpr std::streamsize kMaxFileBytes = 32 * 1024 * 1024;

std::optional<std::string> readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  char buffer[65536];
  // The last block is usually shorter than the buffer, which makes read() fail although bytes
  // arrived; gcount() keeps that tail from being lost.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Checked after each block, so at most one buffer beyond the limit is ever held. An oversized
    // file counts as unreadable rather than being cut short.
    if (static_cast<std::streamsize>(text.size()) > kMaxFileBytes) return std::nullopt;
  }
  return text;
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  // The second search can't fail, since a character to keep was already found. Dropping the
  // carriage return lets files with Windows line ends parse too.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Empty pieces are dropped, so "a::b" gives two pieces and callers may look at the first character
// of each.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string piece;
  std::istringstream in(text);
  while (std::getline(in, piece, separator))
    if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

std::string baseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  // A bare name gives "."; a file directly under the root gives "", which still makes a correct
  // path once "/" and a name are appended.
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// A key file (desktop entries, mimeapps.list, profiles.ini): groups of
// key=value lines under [group] headers.
struct KeyFileGroup {
  std::string name;
  std::vector<std::pair<std::string, std::string>> entries;

  // The first of several equal keys wins. A missing key and an empty value look the same to the
  // caller.
  std::string value(const std::string& key) const {
    for (const auto& [k, v] : entries)
      if (k == key) return v;
    return {};
  }
};

std::vector<KeyFileGroup> parseKeyFile(const std::string& text) {
  std::vector<KeyFileGroup> groups;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    line = trimmed(line);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      groups.push_back({line.substr(1, line.size() - 2), {}});
    } else if (const auto eq = line.find('='); eq != std::string::npos && !groups.empty()) {
      // Only the first '=' separates, so "Exec=env A=1 prog" keeps "env A=1 prog" as its value.
      // Entries ahead of the first header belong to no group and are dropped.
      groups.back().entries.emplace_back(trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1)));
    }
  }
  return groups;
}

// The result points into `groups`, so it is valid only while the caller's vector lives unchanged.
// With repeated headers the first group is found.
const KeyFileGroup* findGroup(const std::vector<KeyFileGroup>& groups, const std::string& name) {
  for (const auto& g : groups)
    if (g.name == name) return &g;
  return nullptr;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable becomes "", because a std::string must not be built from a null pointer.
  return value ? value : "";
}

// The first word of a desktop entry's Exec line, without quotes.
std::string programOf(const std::string& exec) {
  std::string word;
  std::size_t i = 0;
  if (!exec.empty() && exec[0] == '"') {
    // A quoted path may contain blanks: "/opt/my app/run" %u gives /opt/my app/run. Without a
    // closing quote the rest of the line is taken.
    const auto end = exec.find('"', 1);
    word = exec.substr(1, end == std::string::npos ? std::string::npos : end - 1);
  } else {
    while (i < exec.size() && exec[i] != ' ') word += exec[i++];
  }
  return word;
}

// The version of an installed package in the dpkg database.
std::optional<VersionNumber> packageVersion(const std::string& statusText, const std::string& package) {
  const std::string header = "Package: " + package + "\n";
  // The header ends in a newline so that "firefox" doesn't match "firefox-esr", and starts after
  // one so that it matches only at a line's start. The very first stanza has no newline before it
  // and is tested separately.
  std::size_t at = statusText.rfind(header, 0) == 0 ? 0 : statusText.find("\n" + header);
  while (at != std::string::npos) {
    const std::size_t start = at == 0 ? 0 : at + 1;
    std::size_t end = statusText.find("\n\n", start);
    if (end == std::string::npos) end = statusText.size();
    const std::string stanza = statusText.substr(start, end - start);
    // A removed package can leave its stanza behind with another status; the search then goes on
    // to a later stanza of the same name.
    if (stanza.find("\nStatus: install ok installed") != std::string::npos) {
      const auto v = stanza.find("\nVersion: ");
      if (v != std::string::npos) {
        const auto lineEnd = stanza.find('\n', v + 1);
        // 10 is the length of "\nVersion: ", counting the newline and the blank.
        return versionNumberOf(stanza.substr(v + 10, lineEnd == std::string::npos ? std::string::npos : lineEnd - v - 10));
      }
    }
    // `end` lies on the first newline of the blank line, so the newline the next header needs is
    // still ahead of the search.
    at = statusText.find("\n" + header, end);
  }
  return std::nullopt;
}

// The program's full path, looked up on PATH when the entry names it bare.
std::string resolveProgram(const std::string& program, const std::vector<std::string>& searchPath) {
  std::string path;
  if (program.find('/') != std::string::npos) {
    path = program;
  } else {
    for (const auto& folder : searchPath)
      if (isRegularFile(folder + "/" + program)) {
        path = folder + "/" + program;
        break;
      }
  }
  if (path.empty()) return {};
  char resolved[PATH_MAX];
  // Links are followed because a name in a PATH folder is often a link, while application.ini lies
  // beside the real binary. If resolving fails, the path found is kept.
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Mozilla programs keep their version in application.ini beside the binary.
std::optional<VersionNumber> applicationIniVersion(const std::string& programPath) {
  if (programPath.empty()) return std::nullopt;
  const auto text = readText(folderOf(programPath) + "/application.ini");
  if (!text) return std::nullopt;
  const auto groups = parseKeyFile(*text);
  const KeyFileGroup* app = findGroup(groups, "App");
  return app ? versionNumberOf(app->value("Version")) : std::nullopt;
}

bool isFirefox(const DefaultBrowser& browser) {
  return browser.desktopId.find("firefox") != std::string::npos ||
         baseName(browser.command).find("firefox") != std::string::npos;
}

// The folder of Firefox's default profile: the one the installation uses,
// else the one marked Default=1, else the only one.
std::string firefoxProfile(const std::string& firefoxDir) {
  const auto text = readText(firefoxDir + "/profiles.ini");
  if (!text) return {};
  const auto groups = parseKeyFile(*text);
  // Absolute paths stay as they are even when marked relative; an empty one stays empty, so it
  // can't turn into the Firefox folder itself.
  const auto inFirefoxDir = [&](const std::string& path, bool relative) {
    if (path.empty()) return std::string();
    return relative && path[0] != '/' ? firefoxDir + "/" + path : path;
  };
  // This pass must finish before profiles are considered, as an installation's choice outranks
  // Default=1 wherever it stands in the file.
  for (const auto& g : groups)
    if (g.name.rfind("Install", 0) == 0 && !g.value("Default").empty())
      return inFirefoxDir(g.value("Default"), true);
  const KeyFileGroup* marked = nullptr;
  const KeyFileGroup* last = nullptr;
  int profiles = 0;
  for (const auto& g : groups) {
    if (g.name.rfind("Profile", 0) != 0) continue;
    ++profiles;
    last = &g;
    if (!marked && g.value("Default") == "1") marked = &g;
  }
  // Two profiles with neither marked give no answer rather than a guess.
  const KeyFileGroup* chosen = marked ? marked : profiles == 1 ? last : nullptr;
  if (!chosen) return {};
  // A missing IsRelative reads as "" and so counts as relative.
  return inFirefoxDir(chosen->value("Path"), chosen->value("IsRelative") != "0");
}

// A JavaScript string literal's contents, from the quote at `at` to the
// closing quote or the end of the text.
std::string jsString(const std::string& text, std::size_t at) {
  std::string value;
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      // Taking the escaped character here keeps \" from ending the string early.
      value += text[++i];
    } else if (text[i] == '"') {
      break;
    } else {
      value += text[i];
    }
  }
  return value;
}

// The next line of `in` without its line end, of which only the first
// `keep` bytes are kept; false at the end of the stream.
bool boundedLine(std::istream& in, std::string& line, std::size_t keep) {
  line.clear();
  // Reading the buffer directly leaves the stream's state flags untouched, so the return value
  // alone tells the end. Bytes past `keep` are still consumed, so the next call starts on the next
  // line.
  std::streambuf& bytes = *in.rdbuf();
  bool any = false;
  for (int c; (c = bytes.sbumpc()) != std::char_traits<char>::eof();) {
    any = true;
    if (c == '\n') break;
    if (line.size() < keep) line += static_cast<char>(c);
  }
  return any;
}

// prefs.js can be any size (a start page of megabytes, a profile full of
// settings): it is read a line at a time, each cut to what an address the
// page can show needs, escaped, in the longest UTF-8.
std::string firefoxHomepage(const std::string& profile) {
  std::ifstream prefs(profile + "/prefs.js", std::ios::binary);
  const std::string key = "user_pref(\"browser.startup.homepage\",";
  // For a limit of 100, the value gets 2 * 4 * 101 = 808 bytes: each character may take four
  // bytes, each byte a backslash, with room for one character over the limit.
  const std::size_t keep = key.size() + 8 /* blanks before the quote */ + 2 * 4 * (kAddressLimit + 1);
  for (std::string line; prefs && boundedLine(prefs, line, keep);) {
    // The key includes its closing quote and comma, so settings whose names merely begin the same
    // don't match.
    if (line.rfind(key, 0) != 0) continue;
    const auto quote = line.find('"', key.size());
    return quote == std::string::npos ? std::string() : jsString(line, quote);
  }
  return {};
}

}  // namespace

BrowserPlaces BrowserPlaces::fromEnvironment() {
  BrowserPlaces places;
  places.home = environment("HOME");
  const auto userFolder = [&](const char* variable, const std::string& fallback) {
    const std::string value = environment(variable);
    if (!value.empty()) return value;
    // With neither the variable nor a home folder the result is "", which the code below takes as
    // no such folder.
    return places.home.empty() ? std::string() : places.home + "/" + fallback;
  };
  const auto folderList = [](const char* variable, const std::string& fallback) {
    const std::string value = environment(variable);
    return split(value.empty() ? fallback : value, ':');
  };

  std::vector<std::string> desktops;
  for (std::string d : split(environment("XDG_CURRENT_DESKTOP"), ':')) {
    // The cast matters: tolower is undefined for negative char values.
    for (char& c : d) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    desktops.push_back(d);
  }
  const auto addLists = [&](const std::string& folder) {
    if (folder.empty()) return;
    // Within a folder the desktop's own lists come before the general one: "ubuntu:GNOME" gives
    // ubuntu-mimeapps.list, gnome-mimeapps.list, then mimeapps.list.
    for (const auto& d : desktops) places.mimeappsLists.push_back(folder + "/" + d + "-mimeapps.list");
    places.mimeappsLists.push_back(folder + "/mimeapps.list");
  };

  addLists(userFolder("XDG_CONFIG_HOME", ".config"));
  for (const auto& folder : folderList("XDG_CONFIG_DIRS", "/etc/xdg")) addLists(folder);
  const std::string dataHome = userFolder("XDG_DATA_HOME", ".local/share");
  const auto dataDirs = folderList("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  if (!dataHome.empty()) addLists(dataHome + "/applications");
  for (const auto& folder : dataDirs) addLists(folder + "/applications");

  if (!dataHome.empty()) places.applicationDirs.push_back(dataHome + "/applications");
  for (const auto& folder : dataDirs) places.applicationDirs.push_back(folder + "/applications");

  places.dpkgStatus = "/var/lib/dpkg/status";
  places.searchPath = split(environment("PATH"), ':');
  return places;
}

std::optional<VersionNumber> versionNumberOf(const std::string& text) {
  std::string rest = text;
  // Drops a package epoch: "1:115.3.1esr" is read as "115.3.1esr", giving 115 and 3.
  if (const auto colon = rest.find(':'); colon != std::string::npos) rest = rest.substr(colon + 1);
  std::size_t i = 0;
  const auto number = [&](int& out) {
    const std::size_t start = i;
    long value = 0;
    // Stops after a value reaches 1000000, so it never exceeds 9999999 and fits an int.
    while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])) && value < 1000000)
      value = value * 10 + (rest[i++] - '0');
    out = static_cast<int>(value);
    return i > start;
  };
  VersionNumber v;
  if (!number(v.major)) return std::nullopt;
  if (i < rest.size() && rest[i] == '.') {
    ++i;
    // The result can be ignored, since `number` stores 0 when no digit follows, as in "115.".
    number(v.minor);
  }
  return v;
}

std::optional<DefaultBrowser> findDefaultBrowser(const BrowserPlaces& places) {
  for (const auto& list : places.mimeappsLists) {
    const auto text = readText(list);
    if (!text) continue;
    const auto groups = parseKeyFile(*text);
    const KeyFileGroup* defaults = findGroup(groups, "Default Applications");
    if (!defaults) continue;
    for (const auto& id : split(defaults->value("x-scheme-handler/http"), ';')) {
      // A desktop id is a file name, never a path.
      if (id.find('/') != std::string::npos || id[0] == '.') continue;
      for (const auto& folder : places.applicationDirs) {
        const auto entryText = readText(folder + "/" + id);
        if (!entryText) continue;
        const auto entry = parseKeyFile(*entryText);
        const KeyFileGroup* desktop = findGroup(entry, "Desktop Entry");
        // A hidden entry masks the same id in later folders, so the search moves to the next id;
        // an unreadable file only moves it to the next folder.
        if (!desktop || desktop->value("Hidden") == "true") break;

        DefaultBrowser browser;
        browser.desktopId = id;
        browser.name = desktop->value("Name");
        const std::string program = programOf(desktop->value("Exec"));
        browser.command = resolveProgram(program, places.searchPath);
        if (const auto status = readText(places.dpkgStatus)) {
          // The id without ".desktop" (8 characters) is tried as package name first, then the
          // program's name from Exec.
          const std::string idStem = id.size() > 8 && id.ends_with(".desktop") ? id.substr(0, id.size() - 8) : id;
          browser.version = packageVersion(*status, idStem);
          if (!browser.version && !program.empty())
            browser.version = packageVersion(*status, baseName(program));
        }
        // Outside the block above, so it also serves systems without a dpkg database.
        if (!browser.version) browser.version = applicationIniVersion(browser.command);
        return browser;
      }
    }
  }
  return std::nullopt;
}

std::string browserStartPage(const DefaultBrowser& browser, const BrowserPlaces& places) {
  // Without a home folder the path below would start at the root.
  if (places.home.empty() || !isFirefox(browser)) return {};
  const std::string profile = firefoxProfile(places.home + "/.mozilla/firefox");
  return profile.empty() ? std::string() : firefoxHomepage(profile);
}

}  // namespace kd::probe
