// The Linux fact sources: their parsers on small fixtures, then the real
// sources of this machine against what the system itself says.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QScreen>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "chapters/spyware/probe/fill_steps.h"
#include "chapters/spyware/probe/linux_browser.h"
#include "chapters/spyware/probe/linux_fact_source.h"
#include "gui_app.h"

namespace kd::test {
namespace {

namespace fs = std::filesystem;

// A scratch folder for fixture files, gone after the test.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "probe_test_XXXXXX").string();
    root_ = ::mkdtemp(pattern.data()) ? pattern : "";
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }
  std::string path(const std::string& relative) const { return root_ + "/" + relative; }
  std::string write(const std::string& relative, const std::string& text) const {
    const std::string full = path(relative);
    fs::create_directories(fs::path(full).parent_path());
    std::ofstream(full) << text;
    return full;
  }

 private:
  std::string root_;
};

TEST(LinuxSources, KernelReleaseAndOsReleaseName) {
  struct Case {
    const char* release;
    int major;
    int minor;
  };
  const Case cases[] = {{"6.1.0-13-amd64", 6, 1}, {"6.18.44-fc-v1607", 6, 18}, {"5.4", 5, 4},
                        {"4", 4, 0},              {"", 0, 0},                 {"rc-1", 0, 0}};
  for (const Case& c : cases) {
    const probe::VersionNumber v = probe::kernelVersion(c.release);
    EXPECT_EQ(v.major, c.major) << c.release;
    EXPECT_EQ(v.minor, c.minor) << c.release;
  }

  ScratchFolder scratch;
  EXPECT_EQ(probe::osReleaseName(scratch.write("quoted", "PRETTY_NAME=\"Debian 12\"\nNAME=\"Debian GNU/Linux\"\n")),
            "Debian GNU/Linux");
  EXPECT_EQ(probe::osReleaseName(scratch.write("bare", "ID=arch\nNAME=Arch\n")), "Arch");
  EXPECT_EQ(probe::osReleaseName(scratch.write("none", "ID=x\n")), "");
  EXPECT_EQ(probe::osReleaseName(scratch.path("missing")), "");
}

TEST(LinuxSources, WhichFileSystemsCanBeDisks) {
  struct Case {
    const char* type;
    bool disk;
  };
  const Case cases[] = {{"ext4", true},      {"xfs", true},       {"btrfs", true},   {"vfat", true},
                        {"fuseblk", true},   {"tmpfs", false},    {"proc", false},   {"sysfs", false},
                        {"overlay", false},  {"squashfs", false}, {"nfs4", false},   {"cifs", false},
                        {"iso9660", false},  {"udf", false},      {"ramfs", false},  {"fuse.sshfs", false},
                        {"cgroup2", false},  {"devtmpfs", false}};
  for (const Case& c : cases) EXPECT_EQ(probe::isDiskFileSystem(c.type), c.disk) << c.type;
}

TEST(LinuxSources, ProcessesByIdWithTheirExecutableNames) {
  ScratchFolder proc;
  proc.write("12/comm", "twaalf\n");
  proc.write("3/comm", "drie\n");
  proc.write("100/comm", "kernel-draad\n");
  proc.write("self/comm", "niet-meetellen\n");
  proc.write("sys/comm", "ook-niet\n");
  fs::create_directories(proc.path("7"));  // ended while we looked: no comm
  // The executable's own name wins over the kernel's short name.
  ASSERT_EQ(::symlink("/usr/lib/firefox-esr/firefox-esr", proc.path("12/exe").c_str()), 0);
  ASSERT_EQ(::symlink("/opt/oud/programma (deleted)", proc.path("3/exe").c_str()), 0);
  const std::vector<std::string> expected = {"programma", "firefox-esr", "kernel-draad"};
  EXPECT_EQ(probe::runningProcessNames(proc.path("")), expected);
}

TEST(LinuxSources, DefaultBrowserFromTheMimeAssociations) {
  ScratchFolder s;
  probe::BrowserPlaces places;
  places.home = s.path("home");
  places.mimeappsLists = {s.path("home/.config/mimeapps.list"), s.path("etc/xdg/mimeapps.list")};
  places.applicationDirs = {s.path("home/.local/share/applications"), s.path("usr/share/applications")};
  places.dpkgStatus = s.path("var/lib/dpkg/status");
  places.searchPath = {s.path("usr/bin")};

  EXPECT_FALSE(probe::findDefaultBrowser(places)) << "no association at all";

  // The user's list names a browser that is not installed, then Firefox.
  s.write("home/.config/mimeapps.list",
          "[Added Associations]\nx-scheme-handler/http=other.desktop;\n"
          "[Default Applications]\nx-scheme-handler/https=x.desktop\n"
          "x-scheme-handler/http=weg.desktop;firefox-esr.desktop;\n");
  s.write("etc/xdg/mimeapps.list", "[Default Applications]\nx-scheme-handler/http=chromium.desktop\n");
  s.write("usr/share/applications/firefox-esr.desktop",
          "[Desktop Entry]\nName=Firefox ESR\nName[nl]=Firefox ESR (nl)\nExec=/usr/lib/firefox-esr/firefox-esr %u\n");
  s.write("usr/share/applications/chromium.desktop", "[Desktop Entry]\nName=Chromium\nExec=chromium %U\n");
  s.write("var/lib/dpkg/status",
          "Package: firefox-esr-l10n-nl\nStatus: install ok installed\nVersion: 1.0\n\n"
          "Package: firefox-esr\nStatus: install ok installed\nVersion: 115.3.1esr-1~deb12u1\n\n"
          "Package: chromium\nStatus: deinstall ok config-files\nVersion: 90.0-1\n");
  auto browser = probe::findDefaultBrowser(places);
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->desktopId, "firefox-esr.desktop");
  EXPECT_EQ(browser->name, "Firefox ESR");
  ASSERT_TRUE(browser->version);
  EXPECT_EQ(browser->version->major, 115);
  EXPECT_EQ(browser->version->minor, 3);

  // Its start page comes from the default profile's prefs.js.
  s.write("home/.mozilla/firefox/profiles.ini",
          "[Profile1]\nName=ander\nIsRelative=1\nPath=abc.ander\n\n"
          "[Profile0]\nName=default-esr\nIsRelative=1\nPath=xyz.default-esr\nDefault=1\n");
  s.write("home/.mozilla/firefox/xyz.default-esr/prefs.js",
          "user_pref(\"browser.startup.homepage_override.mstone\", \"115.3.1\");\n"
          "user_pref(\"browser.startup.homepage\", \"https://www.klaverdak.example/\\\"start\\\"\");\n");
  s.write("home/.mozilla/firefox/abc.ander/prefs.js",
          "user_pref(\"browser.startup.homepage\", \"https://fout.example/\");\n");
  EXPECT_EQ(probe::browserStartPage(*browser, places), "https://www.klaverdak.example/\"start\"");
  // The profile the installation uses comes first.
  s.write("home/.mozilla/firefox/profiles.ini",
          "[Install4F96D1932A9F858E]\nDefault=abc.ander\nLocked=1\n\n"
          "[Profile0]\nName=default-esr\nIsRelative=1\nPath=xyz.default-esr\nDefault=1\n");
  EXPECT_EQ(probe::browserStartPage(*browser, places), "https://fout.example/");

  // Without the user's list the system's names Chromium: found on PATH, its
  // package not installed, so no version; no start page it keeps for us.
  fs::remove(s.path("home/.config/mimeapps.list"));
  s.write("usr/bin/chromium", "");
  browser = probe::findDefaultBrowser(places);
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->name, "Chromium");
  EXPECT_EQ(browser->command, fs::canonical(s.path("usr/bin/chromium")).string());
  EXPECT_FALSE(browser->version);
  EXPECT_EQ(probe::browserStartPage(*browser, places), "");
}

// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(name, value, 1);
  }
  ~EnvironmentGuard() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        ::unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(LinuxSources, AssociationsAreLookedUpInTheXdgOrder) {
  EnvironmentGuard env;
  env.set("HOME", "/home/pupil");
  env.set("XDG_CONFIG_HOME", "/cfg");
  env.set("XDG_CONFIG_DIRS", "/etc/xdg:/etc/extra");
  env.set("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
  env.set("XDG_DATA_HOME", "/data");
  env.set("XDG_DATA_DIRS", "/usr/share");
  const probe::BrowserPlaces places = probe::BrowserPlaces::fromEnvironment();
  const std::vector<std::string> lists = {
      "/cfg/ubuntu-mimeapps.list",           "/cfg/gnome-mimeapps.list",
      "/cfg/mimeapps.list",                  "/etc/xdg/ubuntu-mimeapps.list",
      "/etc/xdg/gnome-mimeapps.list",        "/etc/xdg/mimeapps.list",
      "/etc/extra/ubuntu-mimeapps.list",     "/etc/extra/gnome-mimeapps.list",
      "/etc/extra/mimeapps.list",            "/data/applications/ubuntu-mimeapps.list",
      "/data/applications/gnome-mimeapps.list", "/data/applications/mimeapps.list",
      "/usr/share/applications/ubuntu-mimeapps.list",
      "/usr/share/applications/gnome-mimeapps.list", "/usr/share/applications/mimeapps.list"};
  EXPECT_EQ(places.mimeappsLists, lists);
  const std::vector<std::string> dirs = {"/data/applications", "/usr/share/applications"};
  EXPECT_EQ(places.applicationDirs, dirs);
  EXPECT_EQ(places.home, "/home/pupil");

  // Unset XDG variables fall back to the defaults under the home folder.
  env.set("XDG_CONFIG_HOME", "");
  env.set("XDG_DATA_HOME", "");
  env.set("XDG_DATA_DIRS", "");
  env.set("XDG_CURRENT_DESKTOP", "");
  const probe::BrowserPlaces defaults = probe::BrowserPlaces::fromEnvironment();
  ASSERT_FALSE(defaults.mimeappsLists.empty());
  EXPECT_EQ(defaults.mimeappsLists.front(), "/home/pupil/.config/mimeapps.list");
  const std::vector<std::string> defaultDirs = {"/home/pupil/.local/share/applications",
                                                "/usr/local/share/applications",
                                                "/usr/share/applications"};
  EXPECT_EQ(defaults.applicationDirs, defaultDirs);
}

TEST(LinuxSources, VersionTexts) {
  struct Case {
    const char* text;
    std::optional<std::pair<int, int>> version;
  };
  const Case cases[] = {{"115.3.1esr-1~deb12u1", std::pair{115, 3}},
                        {"1:120.0.6099.224-1", std::pair{120, 0}},
                        {"120", std::pair{120, 0}},
                        {"esr", std::nullopt},
                        {"", std::nullopt}};
  for (const Case& c : cases) {
    const auto v = probe::versionNumberOf(c.text);
    ASSERT_EQ(v.has_value(), c.version.has_value()) << c.text;
    if (v) {
      EXPECT_EQ(v->major, c.version->first) << c.text;
      EXPECT_EQ(v->minor, c.version->second) << c.text;
    }
  }
}

// ---- this machine ----------------------------------------------------------

TEST(LinuxSourcesHere, HostNameAndSystem) {
  probe::LinuxFactSource source;
  char host[256] = {};
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  EXPECT_EQ(source.computerName(), host);
  EXPECT_EQ(probe::naamComputer(source), std::string(host).substr(0, 15));

  const probe::SystemVersion system = source.systemVersion();
  EXPECT_EQ(system.family, "Linux");
  EXPECT_FALSE(system.name.empty());
  EXPECT_GT(system.version.major, 2);
  EXPECT_GT(source.totalMemoryBytes(), 64 * 1024 * 1024ull);
}

TEST(LinuxSourcesHere, ProcessCountAgreesWithProc) {
  int inProc = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) ++inProc;
  }
  probe::LinuxFactSource source;
  const probe::ProcessList list = probe::toonProcessen(source);
  EXPECT_NEAR(static_cast<int>(list.items.size()), inProc, 10);
  EXPECT_EQ(list.lblProcessen, std::to_string(list.items.size()));
  // This test program is among them, under its own name.
  bool found = false;
  for (const auto& item : list.items) found = found || item.text == "klaverdak_tests";
  EXPECT_TRUE(found);
}

TEST(LinuxSourcesHere, LocalDisksAreTheBlockDeviceMounts) {
  // What the mount table says, read here independently.
  std::ifstream mounts("/proc/self/mounts");
  std::set<std::string> blockMounts;
  std::string rootDevice, rootType;
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string device, dir, type;
    fields >> device >> dir >> type;
    struct stat st {};
    if (device.rfind("/dev/", 0) == 0 && ::stat(device.c_str(), &st) == 0 && S_ISBLK(st.st_mode))
      blockMounts.insert(dir);
    if (dir == "/") rootDevice = device, rootType = type;
  }

  probe::LinuxFactSource source;
  const std::vector<probe::Drive> disks = source.drives();
  EXPECT_LE(disks.size(), 22u);
  for (const auto& disk : disks) {
    EXPECT_EQ(disk.type, probe::DriveType::Fixed);
    EXPECT_TRUE(blockMounts.contains(disk.mountPoint)) << disk.mountPoint;
    ASSERT_TRUE(disk.totalBytes && disk.freeBytes) << disk.mountPoint;
    EXPECT_GT(*disk.totalBytes, 0);
    EXPECT_LE(*disk.freeBytes, *disk.totalBytes);
  }
  if (blockMounts.contains("/") && probe::isDiskFileSystem(rootType) &&
      rootDevice.rfind("/dev/loop", 0) != 0) {
    ASSERT_FALSE(disks.empty());
    EXPECT_EQ(disks.front().mountPoint, "/") << "the root file system is mounted first";
  }
}

TEST(LinuxSourcesHere, LocaleNamesAndNumbersFromQt) {
  probe::LinuxFactSource belgian(QLocale(QLocale::Dutch, QLocale::Belgium));
  EXPECT_EQ(belgian.languageName(), "Dutch");
  EXPECT_EQ(belgian.countryName(), "Belgium");
  const auto texts = probe::toonLandEnTaal(probe::SysteemInfo(belgian));
  EXPECT_EQ(texts.lblLand, "België");
  EXPECT_EQ(texts.lblTaal, "Nederlands");

  const probe::QtNumberFormat numbers(QLocale(QLocale::Dutch, QLocale::Belgium));
  EXPECT_EQ(numbers.decimalSeparator(), ",");
  EXPECT_EQ(numbers.groupSeparator(), ".");
  EXPECT_EQ(probe::memoryText(1048576, numbers), "1,05 Gb");
  EXPECT_EQ(probe::twoDecimalText(74656.39, numbers), "74.656,39");
  const probe::QtNumberFormat english(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(probe::memoryText(1048576, english), "1.05 Gb");

  // The default source follows the user's own setting.
  probe::LinuxFactSource user;
  const QLocale system = QLocale::system();
  const std::string expected = system.language() == QLocale::C
                                   ? ""
                                   : QLocale::languageToString(system.language()).toStdString();
  EXPECT_EQ(user.languageName(), expected);
  EXPECT_EQ(probe::QtNumberFormat().decimalSeparator(), system.decimalPoint().toStdString());
}

TEST(LinuxSourcesHere, DisplayPrinterAndBrowserAnswer) {
  ensureGuiApp();
  probe::LinuxFactSource source;
  const auto mode = source.displayMode();
  ASSERT_TRUE(mode);
  const QScreen* screen = QGuiApplication::primaryScreen();
  EXPECT_EQ(mode->width, qRound(screen->geometry().width() * screen->devicePixelRatio()));
  EXPECT_EQ(mode->height, qRound(screen->geometry().height() * screen->devicePixelRatio()));
  EXPECT_EQ(mode->bitsPerPixel, screen->depth());

  // A printer is "name,driver,port" or nothing at all.
  const std::string printer = source.defaultPrinter();
  if (!printer.empty()) {
    EXPECT_EQ(std::count(printer.begin(), printer.end(), ','), 2) << printer;
  }
  const probe::PrinterRow row = probe::printerRow(printer);
  EXPECT_EQ(row.lblPrinter, printer.empty() ? "geen" : "een");

  // Both answer without throwing, whatever this machine has installed.
  (void)source.browserVersion();
  (void)source.startPage();
}

}  // namespace
}  // namespace kd::test
