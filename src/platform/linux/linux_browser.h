#pragma once
// The default web browser of a Linux desktop and its start page, read from
// the files that record them; no program is run to ask.
#include <optional>
#include <string>
#include <vector>

#include "chapters/spyware/probe/fact_source.h"

namespace kd::probe {

// Where the lookup reads, most important first.
struct BrowserPlaces {
  std::vector<std::string> mimeappsLists;    // the user's, then the system's
  std::vector<std::string> applicationDirs;  // where desktop entries live
  std::string dpkgStatus;                    // the package database
  std::string home;                          // the user's home folder ("" when unknown)
  std::vector<std::string> searchPath;       // folders of PATH

  // The XDG places of the current user and desktop, from the environment.
  static BrowserPlaces fromEnvironment();
};

struct DefaultBrowser {
  std::string desktopId;  // "firefox-esr.desktop"
  std::string name;       // the entry's Name: "Firefox ESR"
  std::string command;    // the program the entry starts: "/usr/lib/firefox-esr/firefox-esr"
  std::optional<VersionNumber> version;
};

// The handler of http links and what can be read about it; empty when no
// handler is set or its desktop entry is missing.
std::optional<DefaultBrowser> findDefaultBrowser(const BrowserPlaces& places);

// The start page of the browser, read from its own settings where it keeps
// them in a file we can read (Firefox: the default profile's prefs.js);
// "" otherwise.
std::string browserStartPage(const DefaultBrowser& browser, const BrowserPlaces& places);

// Major and minor of a version text: "1:115.3.1esr-1~deb12u1" gives 115.3,
// "120" gives 120.0; empty when the text does not start with a number.
std::optional<VersionNumber> versionNumberOf(const std::string& text);

}  // namespace kd::probe
