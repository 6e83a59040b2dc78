#pragma once
// The web and mail addresses the screens show and open. They have sensible
// defaults; a school can override each in a plain settings file.
#include <string>
#include <string_view>
#include <vector>

namespace kd {

struct Settings {
  std::string infoSite = "https://www.clicksafe.be";     // safe internet use
  std::string dictionarySite = "https://www.encyclo.nl";  // online internet dictionary
  std::string makerSite = "https://www.koldam.be";
  std::string makerMail = "info@koldam.be";
};

class Platform;

// Reads "key = value" lines ('#' starts a comment) over `defaults`; unknown
// keys, malformed lines and values that are not addresses of their kind (an
// http(s) web address for the sites, one mail address for the mail) are
// ignored.
Settings parseSettings(std::string_view text, Settings defaults);
// The settings file at `path` over `defaults`; a missing file changes nothing.
Settings readSettings(Platform& platform, const std::string& path, Settings defaults);

// The files read, in order (later ones win): /etc/klaverdak/klaverdak.conf,
// then $XDG_CONFIG_HOME/klaverdak/klaverdak.conf (~/.config/...).
std::vector<std::string> settingsFiles();

// Reads the settings files once, at start-up; until then the defaults hold.
void loadSettings(Platform& platform);
// The program's settings.
const Settings& settings();

// An address as a label shows it: without its "https://" or "http://".
std::string shownAddress(const std::string& url);

}  // namespace kd
