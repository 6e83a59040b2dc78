#pragma once
// The web and mail addresses the screens show and open, the sound font of
// the music and how large the lessons show. They have sensible defaults; a
// school can override each in a plain settings file.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kd {

// How a lesson screen uses a window larger than its lesson area: the lesson
// at its natural size at the top-left, or scaled to fill the window.
enum class ScreenScale { Natural, Fit };

struct Settings {
  std::string infoSite = "https://www.clicksafe.be";     // safe internet use
  std::string dictionarySite = "https://www.encyclo.nl";  // online internet dictionary
  std::string makerSite = "https://www.koldam.be";
  std::string makerMail = "info@koldam.be";
  // Where pupils report child abuse images: the federal police and Child Focus.
  std::string policeReportSite = "https://www.police.be";
  std::string childFocusReportSite = "https://www.childfocus.be";
  // Where pupils read warnings about computer viruses.
  std::string virusWarningSite = "https://www.safeonweb.be";
  // Any other key of the files: a chapter keeps the defaults of its own
  // addresses in a table of its own and reads them through setting().
  std::map<std::string, std::string, std::less<>> more;
  // A General MIDI sound font file; empty: the first one installed. A small
  // font (TimGM6mb) keeps the music in a few megabytes, where many copies
  // of the program share one computer.
  std::string soundFont;
  // "natural" or "fit"; without either the view decides by the screen's
  // size (fit on today's classroom screens, natural on small ones).
  std::optional<ScreenScale> scale;
};

class Platform;

// Reads "key = value" lines ('#' starts a comment) over `defaults`. A value
// that is not an address of its kind (an http(s) web address for the sites,
// one mail address for the mail, "natural" or "fit" for the scale) is
// ignored; other keys go to `more`;
// malformed lines are ignored.
Settings parseSettings(std::string_view text, Settings defaults);
// The settings file at `path` over `defaults`; a missing file changes nothing.
// Nor does one that is there but larger than file_cap::kSettings or not
// readable: a line naming it then goes to `skipped`, when given.
Settings readSettings(Platform& platform, const std::string& path, Settings defaults,
                      std::vector<std::string>* skipped = nullptr);

// The files read, in order (later ones win): /etc/klaverdak/klaverdak.conf,
// then $XDG_CONFIG_HOME/klaverdak/klaverdak.conf (~/.config/...).
std::vector<std::string> settingsFiles();

// Reads the settings files once, at start-up; until then the defaults hold.
// Returns a line for each file that was there but not read, for the teacher
// who wonders why it changes nothing; the pupil sees nothing of it.
std::vector<std::string> loadSettings(Platform& platform);
// The program's settings.
const Settings& settings();
// The value the settings files give for `key`, else `fallback`.
std::string setting(std::string_view key, std::string_view fallback);

// An address as a label shows it: without its "https://" or "http://".
std::string shownAddress(const std::string& url);

}  // namespace kd
