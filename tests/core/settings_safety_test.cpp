// A school's settings file can change the addresses the links open, but a
// link only ever opens a web page or writes a mail: anything else in the file
// leaves the default.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "model/platform.h"
#include "model/settings.h"

namespace kd {
namespace {

// Each case is a settings file of one line. Both fields are checked every time, so a line for one
// address must also leave the other at its default.
TEST(SettingsSafety, OnlyAddressesOfTheirKindAreTaken) {
  struct Case {
    const char* line;
    std::string infoSite;
    std::string makerMail;
  };
  const Settings defaults;
  // The first three rows are taken as written, capitals in the scheme included. The others keep
  // the default: a scheme other than http or https, no host name, characters such as a backtick or
  // a space, bytes outside ASCII, and for mail a query, a scheme in front, no @ or more than one.
  const Case cases[] = {
      {"info_site = https://school.example/veilig", "https://school.example/veilig", defaults.makerMail},
      {"info_site = HTTP://School.example", "HTTP://School.example", defaults.makerMail},
      {"maker_mail = juf@school.example", defaults.infoSite, "juf@school.example"},
      {"info_site = javascript:alert(1)", defaults.infoSite, defaults.makerMail},
      {"info_site = file:///etc/passwd", defaults.infoSite, defaults.makerMail},
      {"info_site = /usr/bin/xterm", defaults.infoSite, defaults.makerMail},
      {"info_site = https:///etc/passwd", defaults.infoSite, defaults.makerMail},
      {"info_site = https://", defaults.infoSite, defaults.makerMail},
      {"info_site = $(rm -rf ~)", defaults.infoSite, defaults.makerMail},
      {"info_site = https://a.example/`id`; ls", defaults.infoSite, defaults.makerMail},
      {"info_site = https://caf\xc3\xa9.example", defaults.infoSite, defaults.makerMail},
      {"info_site = https://x\xff\xfe.example", defaults.infoSite, defaults.makerMail},
      {"maker_mail = a@b.example?cc=boef@c.example", defaults.infoSite, defaults.makerMail},
      {"maker_mail = a@b.example&bcc=x@y.example", defaults.infoSite, defaults.makerMail},
      {"maker_mail = mailto:a@b.example", defaults.infoSite, defaults.makerMail},
      {"maker_mail = geen adres", defaults.infoSite, defaults.makerMail},
      {"maker_mail = a@b@c", defaults.infoSite, defaults.makerMail},
  };
  for (const Case& c : cases) {
    const Settings s = parseSettings(c.line, defaults);
    EXPECT_EQ(s.infoSite, c.infoSite) << c.line;
    EXPECT_EQ(s.makerMail, c.makerMail) << c.line;
  }
}

TEST(SettingsSafety, GarbageAndHugeLinesChangeNothing) {
  std::string garbage;
  // 7919 is odd, so every run of 256 steps gives each byte value once, line ends and NUL among
  // them; the product stays below 519 million and fits an int.
  for (int i = 0; i < 64 * 1024; ++i) garbage += static_cast<char>((i * 7919) % 256);
  // The address has the right form and only its length, over a million characters, is out of the
  // ordinary.
  std::string oneLongLine = "info_site = https://school.example/" + std::string(1 << 20, 'a');
  // The length is given because the constructor would otherwise stop at the NUL and leave a
  // well-formed address. The 32 counts 29 characters before the NUL, the NUL itself and the two
  // after it.
  std::string nulInside = std::string("info_site = https://a.example\0/x", 32);
  for (const std::string& text : {garbage, oneLongLine, nulInside, std::string("\xEF\xBB\xBF\xC0\x80=\xFF")}) {
    const Settings s = parseSettings(text, Settings{});
    EXPECT_EQ(s.infoSite, Settings{}.infoSite);
    EXPECT_EQ(s.dictionarySite, Settings{}.dictionarySite);
    EXPECT_EQ(s.makerSite, Settings{}.makerSite);
    EXPECT_EQ(s.makerMail, Settings{}.makerMail);
  }
}

// A file too large to be a settings file is not read at all, and says so;
// a file of the same size limit or less is read, and the other file still
// counts.
TEST(SettingsSafety, AFileOverTheCapIsSkippedWithANote) {
  const std::string system = "/etc/klaverdak/klaverdak.conf";
  const std::string user = "/tmp/klaverdak-settings-test/klaverdak/klaverdak.conf";
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // Copied into a string before setenv, which may make the pointer from getenv invalid.
  const std::optional<std::string> xdgBefore = xdg ? std::optional<std::string>(xdg) : std::nullopt;
  // Makes the user's settings file the one at the path in user above.
  setenv("XDG_CONFIG_HOME", "/tmp/klaverdak-settings-test", 1);
  const std::string makerLine = "maker_site = https://school.example\n";
  // Fills up with one line of # signs that sets nothing, to exactly size bytes. A size below the
  // 36 of makerLine would wrap around in the subtraction.
  auto padded = [&](std::size_t size) { return makerLine + std::string(size - makerLine.size(), '#'); };
  struct Case {
    std::string systemFile;
    std::string makerSite;
    bool noted;
  };
  // The second and third cases stand on either side of the cap: exactly kSettings bytes are still
  // read, one byte more is not.
  const Case cases[] = {
      {makerLine, "https://school.example", false},
      {padded(file_cap::kSettings), "https://school.example", false},
      {padded(file_cap::kSettings + 1), Settings{}.makerSite, true},
      {padded(4 * file_cap::kSettings), Settings{}.makerSite, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.systemFile.size());
    test::FakePlatform platform;
    platform.addFile(system, c.systemFile);
    platform.addFile(user, "info_site = https://juf.example\n");
    const std::vector<std::string> notes = loadSettings(platform);
    // settings() gives what the latest loadSettings left for the whole process. Each load starts
    // from the defaults again, otherwise the third case would still see the school's address from
    // the second.
    EXPECT_EQ(settings().makerSite, c.makerSite);
    EXPECT_EQ(settings().infoSite, "https://juf.example");
    ASSERT_EQ(notes.size(), c.noted ? 1u : 0u);
    if (c.noted) {
      EXPECT_NE(notes[0].find(system), std::string::npos) << notes[0];
      EXPECT_NE(notes[0].find("64 KB"), std::string::npos) << notes[0];
    }
  }
  // A variable that was not set before is removed, not left empty, so later tests find the
  // environment as it was.
  if (xdgBefore)
    setenv("XDG_CONFIG_HOME", xdgBefore->c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  // Loading from a platform without files puts the defaults back, so the addresses of the last
  // case do not reach other tests in this process.
  test::FakePlatform none;
  loadSettings(none);
}

}  // namespace
}  // namespace kd
