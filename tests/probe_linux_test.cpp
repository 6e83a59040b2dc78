// The Linux fact sources: their parsers on small fixtures, then the real
// sources of this machine against what the system itself says.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QScreen>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "chapters/spyware/probe/fill_steps.h"
#include "platform/linux/linux_browser.h"
#include "platform/linux/linux_fact_source.h"
#include "fake_facts.h"
#include "gui_app.h"

namespace kd::test {
namespace {

namespace fs = std::filesystem;

// A scratch folder for fixture files, gone after the test.
class ScratchFolder {
 public:
  // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string
  // rather than a literal. An empty root_ records that no folder was made.
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "probe_test_XXXXXX").string();
    root_ = ::mkdtemp(pattern.data()) ? pattern : "";
  }
  // Uses the error_code overload, because an exception leaving a destructor would end the whole
  // test program. The check on root_ keeps the removal away from an empty path.
  ~ScratchFolder() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }
  // Only joins the names and creates nothing, so tests also use it for files that must be missing.
  // An empty argument gives the root with a slash behind it.
  std::string path(const std::string& relative) const { return root_ + "/" + relative; }
  // Makes the parent folders first, since ofstream does not. The stream is a temporary that closes
  // at the end of its statement, so the text is on disk when the path is returned. Writing the
  // same name again replaces the old text, which the browser test uses to change profiles.ini
  // halfway.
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
  // Only the leading two numbers count: "6.18.44-fc-v1607" gives 6 and 18. A missing minor number
  // becomes 0, and a text that does not begin with a digit gives 0 and 0 rather than an error.
  const Case cases[] = {{"6.1.0-13-amd64", 6, 1}, {"6.18.44-fc-v1607", 6, 18}, {"5.4", 5, 4},
                        {"4", 4, 0},              {"", 0, 0},                 {"rc-1", 0, 0}};
  for (const Case& c : cases) {
    const probe::VersionNumber v = probe::kernelVersion(c.release);
    EXPECT_EQ(v.major, c.major) << c.release;
    EXPECT_EQ(v.minor, c.minor) << c.release;
  }

  ScratchFolder scratch;
  // PRETTY_NAME stands first and also ends in "NAME", so the key must match from the start of its
  // line. The quotes around the value are not part of the name.
  EXPECT_EQ(probe::osReleaseName(scratch.write("quoted", "PRETTY_NAME=\"Debian 12\"\nNAME=\"Debian GNU/Linux\"\n")),
            "Debian GNU/Linux");
  EXPECT_EQ(probe::osReleaseName(scratch.write("bare", "ID=arch\nNAME=Arch\n")), "Arch");
  EXPECT_EQ(probe::osReleaseName(scratch.write("none", "ID=x\n")), "");
  // A file that cannot be opened gives the same empty answer as one without a NAME line.
  EXPECT_EQ(probe::osReleaseName(scratch.path("missing")), "");
}

TEST(LinuxSources, WhichFileSystemsCanBeDisks) {
  struct Case {
    const char* type;
    bool disk;
  };
  // The refused types are kernel, memory, network, optical and image file systems. "fuseblk" sits
  // on a block device and counts, while "fuse.sshfs" is FUSE over a network and does not, so
  // matching on the prefix "fuse" would be wrong.
  const Case cases[] = {{"ext4", true},      {"xfs", true},       {"btrfs", true},   {"vfat", true},
                        {"fuseblk", true},   {"tmpfs", false},    {"proc", false},   {"sysfs", false},
                        {"overlay", false},  {"squashfs", false}, {"nfs4", false},   {"cifs", false},
                        {"iso9660", false},  {"udf", false},      {"ramfs", false},  {"fuse.sshfs", false},
                        {"cgroup2", false},  {"devtmpfs", false}};
  for (const Case& c : cases) EXPECT_EQ(probe::isDiskFileSystem(c.type), c.disk) << c.type;
}

TEST(LinuxSources, ProgramsByIdWithTheirExecutableNamesWithoutKernelThreads) {
  ScratchFolder proc;
  // A process as the kernel shows it: its stat line, whose ninth field holds
  // the flags, and its short name.
  const auto process = [&](int id, const std::string& comm, unsigned long flags) {
    const std::string folder = std::to_string(id);
    // Every fixture process gets parent 2, so the parent cannot tell programs from kernel threads
    // here; only the flags differ.
    proc.write(folder + "/stat", folder + " (" + comm + ") S 2 0 0 0 -1 " + std::to_string(flags) + " 0 0 0 0\n");
    proc.write(folder + "/comm", comm + "\n");
  };
  constexpr unsigned long program = 0x00400100, kernelThread = 0x00208040;
  process(12, "twaalf", program);
  process(3, "drie", program);
  // The stat line becomes "100 (nep) S 1 1 1 0 -1 2105408) S 2 0 0 0 -1 4194560 ...". A parser
  // that stops at the first bracket reads 2105408 as the flags, which shares bits with the kernel
  // thread value, and drops the program. The name ends at the last closing bracket.
  process(100, "nep) S 1 1 1 0 -1 2105408", program);  // a name made to look like the fields
  // A line break may be part of a name: the stat text then spans two lines, and only the final
  // newline of comm is to be cut off.
  process(60, "twee\nregels", program);
  process(2, "kthreadd", kernelThread);
  process(45, "kworker/R-rcu_gp", kernelThread);
  process(46, "kworker/0:1-events", kernelThread);
  // Folders whose name is not a number are no processes, even when they hold a comm file.
  proc.write("self/comm", "niet-meetellen\n");
  proc.write("sys/comm", "ook-niet\n");
  fs::create_directories(proc.path("7"));  // ended while we looked: nothing left
  proc.write("8/comm", "weg\n");             // ended between the two reads
  // The executable's own name wins over the kernel's short name.
  ASSERT_EQ(::symlink("/usr/lib/firefox-esr/firefox-esr", proc.path("12/exe").c_str()), 0);
  // Linux puts " (deleted)" behind the link target once the executable is removed. The suffix and
  // the folders must go, leaving "programma". Both link targets may be absent on this machine,
  // since only the link text matters.
  ASSERT_EQ(::symlink("/opt/oud/programma (deleted)", proc.path("3/exe").c_str()), 0);
  // Sorted by id as a number: 3, 12, 60, 100. Sorted as text, 100 would come first and 60 last.
  const std::vector<std::string> expected = {"programma", "firefox-esr", "twee\nregels",
                                             "nep) S 1 1 1 0 -1 2105408"};
  EXPECT_EQ(probe::runningProcessNames(proc.path("")), expected);
}

TEST(LinuxSources, DefaultBrowserFromTheMimeAssociations) {
  ScratchFolder s;
  // Each place points into the scratch folder, so the browsers and settings of this machine have
  // no influence on the outcome.
  probe::BrowserPlaces places;
  places.home = s.path("home");
  // The order is the priority: the user's list comes before the system's.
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
  // The system's list names another browser, so the checks below would notice if it were read
  // before the user's.
  s.write("etc/xdg/mimeapps.list", "[Default Applications]\nx-scheme-handler/http=chromium.desktop\n");
  // The translated Name[nl] line follows the plain one and must not replace it.
  s.write("usr/share/applications/firefox-esr.desktop",
          "[Desktop Entry]\nName=Firefox ESR\nName[nl]=Firefox ESR (nl)\nExec=/usr/lib/firefox-esr/firefox-esr %u\n");
  s.write("usr/share/applications/chromium.desktop", "[Desktop Entry]\nName=Chromium\nExec=chromium %U\n");
  // The first package name merely begins with the wanted one and has version 1.0, so names must
  // match whole. The last package was removed with its settings left behind; its version must not
  // be reported.
  s.write("var/lib/dpkg/status",
          "Package: firefox-esr-l10n-nl\nStatus: install ok installed\nVersion: 1.0\n\n"
          "Package: firefox-esr\nStatus: install ok installed\nVersion: 115.3.1esr-1~deb12u1\n\n"
          "Package: chromium\nStatus: deinstall ok config-files\nVersion: 90.0-1\n");
  // The answer has to come from the http key under [Default Applications]: its first entry has no
  // desktop file in either folder, so the second is taken. The same key under [Added Associations]
  // is no default.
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
  // The first setting's name begins with the whole name of the second, so the match must run to
  // the closing quote. The value holds escaped quotes, which are to come out as plain ones.
  s.write("home/.mozilla/firefox/xyz.default-esr/prefs.js",
          "user_pref(\"browser.startup.homepage_override.mstone\", \"115.3.1\");\n"
          "user_pref(\"browser.startup.homepage\", \"https://www.klaverdak.example/\\\"start\\\"\");\n");
  // This profile is listed first in profiles.ini but lacks Default=1, so its page would show that
  // the marker was ignored.
  s.write("home/.mozilla/firefox/abc.ander/prefs.js",
          "user_pref(\"browser.startup.homepage\", \"https://fout.example/\");\n");
  EXPECT_EQ(probe::browserStartPage(*browser, places), "https://www.klaverdak.example/\"start\"");
  // The profile the installation uses comes first.
  s.write("home/.mozilla/firefox/profiles.ini",
          "[Install4F96D1932A9F858E]\nDefault=abc.ander\nLocked=1\n\n"
          "[Profile0]\nName=default-esr\nIsRelative=1\nPath=xyz.default-esr\nDefault=1\n");
  // The same browser value gives another page after the file changed: the profile is looked up at
  // each call and not kept from findDefaultBrowser.
  EXPECT_EQ(probe::browserStartPage(*browser, places), "https://fout.example/");

  // Without the user's list the system's names Chromium: found on PATH, its
  // package not installed, so no version; no start page it keeps for us.
  fs::remove(s.path("home/.config/mimeapps.list"));
  // An empty file is enough, as the search only has to find the name and does not run it.
  s.write("usr/bin/chromium", "");
  browser = probe::findDefaultBrowser(places);
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->name, "Chromium");
  // The Exec line holds the bare name "chromium". The expected path is canonical because the
  // temporary folder may itself lie behind a symbolic link.
  EXPECT_EQ(browser->command, fs::canonical(s.path("usr/bin/chromium")).string());
  EXPECT_FALSE(browser->version);
  EXPECT_EQ(probe::browserStartPage(*browser, places), "");
}

// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard {
 public:
  // The old value is copied into a string before setenv, which may invalidate the pointer getenv
  // gave. An absent variable is saved as nullopt, to keep it apart from one that was set but
  // empty.
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(name, value, 1);
  }
  // Goes backwards because a name may be set more than once. With XDG_CONFIG_HOME set to "/cfg"
  // and then to "", the undoing first restores "/cfg" and then the value from before the test;
  // forwards, "/cfg" would remain.
  ~EnvironmentGuard() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        ::unsetenv(it->first.c_str());
    }
  }

 private:
  // One entry for each call of set, in call order, with the value the variable had just before
  // that call.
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
  // Five folders with three files each. Within a folder the desktops come in the order of
  // XDG_CURRENT_DESKTOP, in lower case, and then the plain list; a folder is finished before the
  // next begins.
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
  // The variables are made empty rather than removed, and empty has to count as not set. HOME and
  // XDG_CONFIG_DIRS keep their values from above.
  env.set("XDG_DATA_HOME", "");
  env.set("XDG_DATA_DIRS", "");
  env.set("XDG_CURRENT_DESKTOP", "");
  const probe::BrowserPlaces defaults = probe::BrowserPlaces::fromEnvironment();
  ASSERT_FALSE(defaults.mimeappsLists.empty());
  // Without a current desktop there are no desktop lists, so the plain list is the first.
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
  // The number before a colon is the package's epoch and no part of the version:
  // "1:120.0.6099.224-1" gives 120 and 0, not 1. A text without a leading number gives no version,
  // unlike kernelVersion, which gives zeros.
  const Case cases[] = {{"115.3.1esr-1~deb12u1", std::pair{115, 3}},
                        {"1:120.0.6099.224-1", std::pair{120, 0}},
                        {"120", std::pair{120, 0}},
                        {"esr", std::nullopt},
                        {"", std::nullopt}};
  for (const Case& c : cases) {
    const auto v = probe::versionNumberOf(c.text);
    // An ASSERT, because the checks below read c.version and may do so only when both sides hold a
    // value.
    ASSERT_EQ(v.has_value(), c.version.has_value()) << c.text;
    if (v) {
      EXPECT_EQ(v->major, c.version->first) << c.text;
      EXPECT_EQ(v->minor, c.version->second) << c.text;
    }
  }
}

TEST(LinuxSources, StartPageReadsOnlyWhatThePageCanShow) {
  ScratchFolder s;
  probe::BrowserPlaces places;
  places.home = s.path("home");
  s.write("home/.mozilla/firefox/profiles.ini", "[Profile0]\nName=default\nIsRelative=1\nPath=p.default\nDefault=1\n");
  // Built by hand, so the test needs no desktop files or package list; the home folder is the one
  // place filled in.
  const probe::DefaultBrowser firefox{"firefox.desktop", "Firefox", "/usr/lib/firefox/firefox", std::nullopt};
  // A profile that has grown: a long line of another setting first, then a
  // start page of megabytes.
  const std::string megabytes(8'000'000, 'x');
  s.write("home/.mozilla/firefox/p.default/prefs.js",
          "user_pref(\"app.other\", \"" + megabytes + "\");\n"
          "user_pref(\"browser.startup.homepage\", \"https://example.org/" + megabytes + "\");\n");
  const std::string page = probe::browserStartPage(firefox, places);
  // Finding this start shows that the long line before it was passed over whole and did not end
  // the search.
  EXPECT_TRUE(page.starts_with("https://example.org/xxx")) << page.substr(0, 40);
  EXPECT_LT(page.size(), 4096u) << "the start page is read as far as the page shows it";

  FakeFacts facts;
  facts.homepage = page;
  // The address part is 20 characters; with 179 more and the ellipsis the shown text is exactly
  // 200.
  EXPECT_EQ(probe::toonStartpagina(facts), "https://example.org/" + std::string(179, 'x') + "\u2026");
}

TEST(LinuxSources, ThePrintServerIsAskedOnlyWhenCupsHasOne) {
  ScratchFolder s;
  // A plain file does for the socket: the question here is whether it exists, and no connection is
  // made.
  const std::string socket = s.write("run/cups/cups.sock", "");
  const std::string missing = s.path("run/none/cups.sock");
  // Neither a commented ServerName nor another setting may count as naming a server.
  const std::string commented = s.write("home/.cups/client.conf", "# ServerName drukker.example\nEncryption Never\n");
  const std::string named = s.write("etc/cups/client.conf", "  servername print.example:631\n");
  const std::string empty = s.write("etc/leeg/client.conf", "ServerName\n");
  struct Case {
    const char* what;
    probe::PrintServerPlaces places;
    bool known;
  };
  // Each place holds the socket path, the CUPS_SERVER value and the client.conf files, in that
  // order. One that names a server is enough.
  const Case cases[] = {
      {"nothing to ask", {missing, "", {commented, s.path("gone.conf")}}, false},
      {"the local socket", {socket, "", {}}, true},
      {"CUPS_SERVER", {missing, "127.0.0.1:631", {}}, true},
      {"a ServerName, in any case", {missing, "", {commented, named}}, true},
      {"a ServerName without a server", {missing, "", {empty}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(probe::printServerKnown(c.places), c.known) << c.what;

  EnvironmentGuard env;
  // HOME points into the scratch folder, so the user's client.conf expected below is the file
  // already written as `commented`.
  env.set("HOME", s.path("home").c_str());
  env.set("CUPS_SERVER", "drukker.example");
  const probe::PrintServerPlaces places = probe::PrintServerPlaces::fromEnvironment();
  EXPECT_EQ(places.localSocket, "/run/cups/cups.sock");
  EXPECT_EQ(places.serverVariable, "drukker.example");
  const std::vector<std::string> confs = {commented, "/etc/cups/client.conf"};
  EXPECT_EQ(places.clientConfs, confs);
}

// ---- this machine ----------------------------------------------------------

TEST(LinuxSourcesHere, HostNameAndSystem) {
  probe::LinuxFactSource source;
  char host[256] = {};
  // gethostname need not end a name it had to cut, so the last byte is kept out of its reach and
  // stays zero.
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  EXPECT_EQ(source.computerName(), host);
  // The page shows at most 15 characters; substr leaves a shorter name whole.
  EXPECT_EQ(probe::naamComputer(source), std::string(host).substr(0, 15));

  const probe::SystemVersion system = source.systemVersion();
  EXPECT_EQ(system.family, "Linux");
  EXPECT_FALSE(system.name.empty());
  EXPECT_GT(system.version.major, 2);
  EXPECT_GT(source.totalMemoryBytes(), 64 * 1024 * 1024ull);
}

TEST(LinuxSourcesHere, ProgramCountAgreesWithProc) {
  // Told apart here by other means: a kernel thread has neither an
  // executable nor a command line.
  int programs = 0, kernelThreads = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code noExe;
    const fs::path exe = fs::read_symlink(entry.path() / "exe", noExe);
    std::ifstream commandLine(entry.path() / "cmdline");
    // The exact error matters: reading the link of another user's process may be refused, and that
    // process is still a program. Only a link that does not exist, together with an empty command
    // line, means a kernel thread.
    const bool kernelThread = exe.empty() && noExe == std::errc::no_such_file_or_directory &&
                              commandLine.peek() == std::ifstream::traits_type::eof();
    ++(kernelThread ? kernelThreads : programs);
  }
  probe::LinuxFactSource source;
  const probe::ProcessList list = probe::toonProcessen(source);
  // The two counts are taken one after the other while processes come and go, hence the margin of
  // 10.
  EXPECT_NEAR(static_cast<int>(list.items.size()), programs, 10) << kernelThreads << " kernel threads";
  EXPECT_EQ(list.lblProcessen, std::to_string(list.items.size()));
  for (const auto& item : list.items) EXPECT_FALSE(item.text.starts_with("kworker/")) << item.text;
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
    // Pseudo file systems have no device path under /dev/. stat follows links, so a device name
    // that links to a block device counts as well.
    if (device.rfind("/dev/", 0) == 0 && ::stat(device.c_str(), &st) == 0 && S_ISBLK(st.st_mode))
      blockMounts.insert(dir);
    // If the table lists "/" more than once, the last line wins.
    if (dir == "/") rootDevice = device, rootType = type;
  }

  probe::LinuxFactSource source;
  const std::vector<probe::Drive> disks = source.drives();
  EXPECT_LE(disks.size(), 22u);
  for (const auto& disk : disks) {
    EXPECT_EQ(disk.type, probe::DriveType::Fixed);
    EXPECT_TRUE(blockMounts.contains(disk.mountPoint)) << disk.mountPoint;
    // Both sizes are optional, and the comparisons below may read them only after this check.
    ASSERT_TRUE(disk.totalBytes && disk.freeBytes) << disk.mountPoint;
    EXPECT_GT(*disk.totalBytes, 0);
    EXPECT_LE(*disk.freeBytes, *disk.totalBytes);
  }
  // The root is expected only where it qualifies: on a block device, with a disk file system and
  // not on a loop device. In a container with an overlay root, for instance, an empty list is
  // allowed.
  if (blockMounts.contains("/") && probe::isDiskFileSystem(rootType) &&
      rootDevice.rfind("/dev/loop", 0) != 0) {
    ASSERT_FALSE(disks.empty());
    EXPECT_EQ(disks.front().mountPoint, "/") << "the root file system is mounted first";
  }
}

TEST(LinuxSourcesHere, LocaleNamesAndNumbersFromQt) {
  // A fixed locale makes the outcome independent of the machine's settings. The source gives
  // English names; the page step turns them into Dutch.
  probe::LinuxFactSource belgian(QLocale(QLocale::Dutch, QLocale::Belgium));
  EXPECT_EQ(belgian.languageName(), "Dutch");
  EXPECT_EQ(belgian.countryName(), "Belgium");
  const auto texts = probe::toonLandEnTaal(probe::SysteemInfo(belgian));
  EXPECT_EQ(texts.lblLand, "België");
  EXPECT_EQ(texts.lblTaal, "Nederlands");

  const probe::QtNumberFormat numbers(QLocale(QLocale::Dutch, QLocale::Belgium));
  EXPECT_EQ(numbers.decimalSeparator(), ",");
  EXPECT_EQ(numbers.groupSeparator(), ".");
  // 1048576 divided by 1,000,000 is 1.048576, shown as 1,05. Dividing by 1024 twice would show
  // 1,00.
  EXPECT_EQ(probe::memoryText(1048576, numbers), "1,05 Gb");
  EXPECT_EQ(probe::twoDecimalText(74656.39, numbers), "74.656,39");
  const probe::QtNumberFormat english(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(probe::memoryText(1048576, english), "1.05 Gb");

  // The default source follows the user's own setting.
  probe::LinuxFactSource user;
  const QLocale system = QLocale::system();
  // The C locale stands for no language, so the expected name is empty rather than Qt's own name
  // for it.
  const std::string expected = system.language() == QLocale::C
                                   ? ""
                                   : QLocale::languageToString(system.language()).toStdString();
  EXPECT_EQ(user.languageName(), expected);
  EXPECT_EQ(probe::QtNumberFormat().decimalSeparator(), system.decimalPoint().toStdString());
}

TEST(LinuxSourcesHere, DisplayPrinterAndBrowserAnswer) {
  // Must come first: Qt knows no screens before the application object exists.
  ensureGuiApp();
  probe::LinuxFactSource source;
  const auto mode = source.displayMode();
  ASSERT_TRUE(mode);
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Qt gives the geometry in device-independent pixels, while the source reports real ones: a
  // width of 1280 at ratio 1.5 must read 1920.
  EXPECT_EQ(mode->width, qRound(screen->geometry().width() * screen->devicePixelRatio()));
  EXPECT_EQ(mode->height, qRound(screen->geometry().height() * screen->devicePixelRatio()));
  EXPECT_EQ(mode->bitsPerPixel, screen->depth());

  // A printer is "name,driver,port" or nothing at all.
  const std::string printer = source.defaultPrinter();
  if (!printer.empty()) {
    // Two commas make three fields, so a comma inside a printer's name would have to be kept out
    // of this text.
    EXPECT_EQ(std::count(printer.begin(), printer.end(), ','), 2) << printer;
  }
  const probe::PrinterRow row = probe::printerRow(printer);
  EXPECT_EQ(row.lblPrinter, printer.empty() ? "geen" : "een");

  // Both answer without throwing, whatever this machine has installed.
  (void)source.browserVersion();
  (void)source.startPage();
}

TEST(LinuxSourcesHere, AHostNameOfSixtyFourCharactersIsReadWhole) {
  // The prefix is 13 characters and 51 more make 64, the longest host name Linux accepts.
  const std::string longest = "klaslokaal-3-" + std::string(51, 'x');
  // In a UTS namespace of its own, so the machine's name stays.
  const pid_t child = ::fork();
  // The child does the renaming because unshare changes only the process that calls it, and its
  // namespace ends with it.
  ASSERT_GE(child, 0);
  if (child == 0) {
    // _exit leaves at once, so the child does not run on into the remaining tests or the exit
    // handlers copied from the parent. Status 0 means the name was read whole, 1 that it was not,
    // and 2 that renaming was refused.
    if (::unshare(CLONE_NEWUTS) != 0 || ::sethostname(longest.data(), longest.size()) != 0) ::_exit(2);
    ::_exit(probe::LinuxFactSource().computerName() == longest ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit status, so this must hold before WEXITSTATUS is read.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "may not name a UTS namespace here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(LinuxSourcesHere, AHungPrintServerDoesNotHoldThePage) {
  // A print server on this machine that takes the connection and never answers.
  const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(server, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is still zero here, which lets the kernel pick a free one; getsockname then reads
  // back which it was.
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The kernel completes connections to a listening socket by itself. As accept is not called, a
  // client connects and then waits for an answer.
  ASSERT_EQ(::listen(server, 8), 0);
  ASSERT_EQ(::getsockname(server, reinterpret_cast<sockaddr*>(&address), &length), 0);

  ScratchFolder home;
  // Declared after the folder, so it is destroyed first: HOME is restored before the folder it
  // points to is removed.
  EnvironmentGuard env;
  env.set("HOME", home.path("").c_str());
  env.set("CUPS_SERVER", ("127.0.0.1:" + std::to_string(ntohs(address.sin_port))).c_str());
  probe::LinuxFactSource source;
  const auto start = std::chrono::steady_clock::now();
  const probe::FactsPage page = probe::readFactsPage(source, probe::QtNumberFormat());
  const auto took = std::chrono::steady_clock::now() - start;
  // Together with the next check this pins the time down: the page waited out the whole printer
  // deadline, yet came back within half a second.
  EXPECT_LT(took, std::chrono::milliseconds(500));
  EXPECT_GE(took, probe::kPrinterDeadline) << "the answer came, from no server?";
  // A server that does not answer in time shows as no printer, not as an error.
  EXPECT_EQ(page.printer.lblPrinter, "geen");
  EXPECT_EQ(page.printer.lblPrinter2, "printer");
  // The question did go to that server, where it hangs still.
  pollfd waiting{server, POLLIN, 0};
  // A listening socket becomes readable when a connection waits to be accepted. poll gives 1 for
  // that and 0 if none came within 5 seconds.
  EXPECT_EQ(::poll(&waiting, 1, 5000), 1) << "CUPS never came";
  ::close(server);
}

}  // namespace
}  // namespace kd::test
