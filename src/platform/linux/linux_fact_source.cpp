#include "platform/linux/linux_fact_source.h"

#include <cups/cups.h>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <mntent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <strings.h>
#include <sys/sysmacros.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <thread>

#include "platform/linux/linux_browser.h"

namespace kd::probe {

namespace {

constexpr std::size_t kDriveLetters = 22;

// A small file's text without its one line end ("" when unreadable): a
// process's name may itself hold line ends.
std::string smallFileText(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char buffer[256];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  if (n <= 0) return {};
  std::string text(buffer, static_cast<std::size_t>(n));
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

// The first line of a small file; "" when unreadable.
std::string firstLine(const std::string& path) {
  std::string text = smallFileText(path);
  if (const auto end = text.find('\n'); end != std::string::npos) text.resize(end);
  return text;
}

// A device the kernel calls removable (USB sticks, card readers, optical
// drives); a partition asks its disk.
bool isRemovable(dev_t device) {
  char link[64];
  std::snprintf(link, sizeof link, "/sys/dev/block/%u:%u", major(device), minor(device));
  char resolved[PATH_MAX];
  if (!::realpath(link, resolved)) return false;
  std::string folder = resolved;
  if (::access((folder + "/partition").c_str(), F_OK) == 0) folder = folder.substr(0, folder.rfind('/'));
  return firstLine(folder + "/removable") == "1";
}


// Whether a process is a thread of the kernel (no program of its own), by
// the PF_KTHREAD flag of its stat line; nullopt when it has ended.
std::optional<bool> isKernelThread(const std::string& statPath) {
  const std::string stat = smallFileText(statPath);
  // The name in parentheses may hold anything; the fields follow its last ')'.
  const auto nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string state;
  long parent = 0, group = 0, session = 0, terminal = 0, terminalGroup = 0;
  unsigned long flags = 0;
  if (!(fields >> state >> parent >> group >> session >> terminal >> terminalGroup >> flags)) return std::nullopt;
  constexpr unsigned long kKernelThreadFlag = 0x00200000;
  return (flags & kKernelThreadFlag) != 0;
}

std::string unquoted(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    const char quote = value.front();
    std::string out;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
      if (quote == '"' && value[i] == '\\' && i + 2 < value.size()) ++i;
      out += value[i];
    }
    return out;
  }
  return value;
}

}  // namespace

bool isDiskFileSystem(const std::string& type) {
  // Image and optical file systems sit on block devices too, but are not
  // disks of their own: snaps (squashfs, erofs), CDs and DVDs (iso9660, udf).
  static const std::set<std::string> notDisks = {"squashfs", "erofs", "iso9660", "udf", "cramfs"};
  if (notDisks.contains(type)) return false;
  // Network, memory and pseudo file systems, which `isLocalDisk` would also
  // turn away for lack of a block device.
  static const std::set<std::string> noDevice = {
      "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "ramfs", "overlay", "cgroup", "cgroup2",
      "securityfs", "debugfs", "tracefs", "pstore", "bpf", "mqueue", "hugetlbfs", "configfs",
      "fusectl", "autofs", "binfmt_misc", "efivarfs", "nsfs", "rpc_pipefs", "nfs", "nfs4",
      "cifs", "smb3", "smbfs", "9p", "ceph", "afs", "virtiofs", "fuse"};
  if (noDevice.contains(type)) return false;
  // User-space file systems count only on a block device (ntfs-3g: fuseblk).
  return type.rfind("fuse.", 0) != 0;
}

std::vector<Drive> localDisks(const std::string& mountTable) {
  std::vector<Drive> disks;
  FILE* table = ::setmntent(mountTable.c_str(), "re");
  if (!table) return disks;
  std::set<dev_t> seen;
  mntent entry {};
  char buffer[4096];
  while (disks.size() < kDriveLetters && ::getmntent_r(table, &entry, buffer, sizeof buffer)) {
    if (!isDiskFileSystem(entry.mnt_type)) continue;
    struct stat device {};
    if (::stat(entry.mnt_fsname, &device) != 0 || !S_ISBLK(device.st_mode)) continue;
    // One letter per disk: bind mounts show the same device again.
    if (!seen.insert(device.st_rdev).second) continue;
    if (isRemovable(device.st_rdev)) continue;

    Drive disk;
    disk.type = DriveType::Fixed;
    disk.mountPoint = entry.mnt_dir;
    struct statvfs sizes {};
    if (::statvfs(entry.mnt_dir, &sizes) == 0) {
      disk.freeBytes = static_cast<double>(sizes.f_bavail) * static_cast<double>(sizes.f_frsize);
      disk.totalBytes = static_cast<double>(sizes.f_blocks) * static_cast<double>(sizes.f_frsize);
    }
    disks.push_back(std::move(disk));
  }
  ::endmntent(table);
  return disks;
}

std::string osReleaseName(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("NAME=", 0) == 0) return unquoted(line.substr(5));
  return {};
}

VersionNumber kernelVersion(const std::string& release) {
  return versionNumberOf(release).value_or(VersionNumber{});
}

std::vector<std::string> runningProcessNames(const std::string& procRoot) {
  std::vector<long> ids;
  if (DIR* folder = ::opendir(procRoot.c_str())) {
    while (const dirent* item = ::readdir(folder)) {
      char* end = nullptr;
      const long id = std::strtol(item->d_name, &end, 10);
      if (end != item->d_name && *end == '\0' && id > 0) ids.push_back(id);
    }
    ::closedir(folder);
  }
  std::sort(ids.begin(), ids.end());

  std::vector<std::string> names;
  names.reserve(ids.size());
  for (long id : ids) {
    const std::string base = procRoot + "/" + std::to_string(id);
    // Kernel threads are no programs; a process that ended meanwhile is no
    // longer running.
    const std::optional<bool> kernelThread = isKernelThread(base + "/stat");
    if (!kernelThread || *kernelThread) continue;
    // The executable's own name where we may see it, else the name the
    // kernel keeps for the process (other users' programs).
    char target[PATH_MAX];
    const ssize_t n = ::readlink((base + "/exe").c_str(), target, sizeof target - 1);
    std::string name;
    if (n > 0) {
      name.assign(target, static_cast<std::size_t>(n));
      if (name.ends_with(" (deleted)")) name.resize(name.size() - 10);
      name = name.substr(name.rfind('/') + 1);
    }
    if (name.empty()) name = smallFileText(base + "/comm");
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

LinuxFactSource::LinuxFactSource() : locale_(QLocale::system()) {}
LinuxFactSource::LinuxFactSource(QLocale locale) : locale_(std::move(locale)) {}

SystemVersion LinuxFactSource::systemVersion() {
  SystemVersion system;
  system.family = "Linux";
  system.name = osReleaseName("/etc/os-release");
  if (system.name.empty()) system.name = osReleaseName("/usr/lib/os-release");
  utsname uts {};
  if (::uname(&uts) == 0) system.version = kernelVersion(uts.release);
  return system;
}

int LinuxFactSource::processorType() {
#if defined(__i386__) || defined(__x86_64__)
  return 586;  // every Pentium-class and later x86 reports this
#else
  return 0;
#endif
}

std::uint64_t LinuxFactSource::totalMemoryBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

BrowserVersion LinuxFactSource::browserVersion() {
  const auto browser = findDefaultBrowser(BrowserPlaces::fromEnvironment());
  if (!browser) return {};
  return {browser->name, browser->version};
}

std::string LinuxFactSource::languageName() {
  if (locale_.language() == QLocale::C || locale_.language() == QLocale::AnyLanguage) return {};
  return QLocale::languageToString(locale_.language()).toStdString();
}

std::string LinuxFactSource::countryName() {
  if (locale_.territory() == QLocale::AnyTerritory) return {};
  return QLocale::territoryToString(locale_.territory()).toStdString();
}

std::string LinuxFactSource::computerName() {
  // Room for the longest name and its zero: a name that fills the buffer
  // fails with ENAMETOOLONG.
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name) != 0) return {};
  return std::string(name, ::strnlen(name, sizeof name));
}

std::vector<Drive> LinuxFactSource::drives() { return localDisks(); }

std::optional<DisplayMode> LinuxFactSource::displayMode() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
  return DisplayMode{pixels.width(), pixels.height(), screen->depth()};
}

namespace {

// The three calls of the CUPS library the printer line needs. The library
// (with the TLS and Kerberos libraries it brings) is opened only when the
// facts page asks, so that it is no part of the start or of every running
// copy; without it there is no printer.
struct CupsCalls {
  decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
  decltype(&::cupsGetOption) getOption = nullptr;
  decltype(&::cupsFreeDests) freeDests = nullptr;

  static const CupsCalls* open() {
    static const CupsCalls calls = [] {
      CupsCalls c;
      void* library = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
      if (library == nullptr) return c;
      c.getNamedDest = reinterpret_cast<decltype(c.getNamedDest)>(::dlsym(library, "cupsGetNamedDest"));
      c.getOption = reinterpret_cast<decltype(c.getOption)>(::dlsym(library, "cupsGetOption"));
      c.freeDests = reinterpret_cast<decltype(c.freeDests)>(::dlsym(library, "cupsFreeDests"));
      return c;
    }();
    return calls.getNamedDest && calls.getOption && calls.freeDests ? &calls : nullptr;
  }
};

// The default destination as "name,driver,port", asked of CUPS; this may
// take as long as the print server makes it.
std::string askCups() {
  const CupsCalls* cups = CupsCalls::open();
  if (cups == nullptr) return {};
  // Only the default destination is asked for: with no name, CUPS asks its
  // own server and does not go looking for printers on the network.
  cups_dest_t* dest = cups->getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (!dest) return {};
  const auto option = [&](const char* name) {
    const char* value = cups->getOption(name, dest->num_options, dest->options);
    return std::string(value ? value : "");
  };
  std::string value = std::string(dest->name ? dest->name : "") + "," +
                      option("printer-make-and-model") + "," + option("device-uri");
  cups->freeDests(1, dest);
  return value;
}

std::atomic<bool> printerQuestionOpen{false};

}  // namespace

PrintServerPlaces PrintServerPlaces::fromEnvironment() {
  PrintServerPlaces places;
  if (const char* server = std::getenv("CUPS_SERVER")) places.serverVariable = server;
  if (const char* home = std::getenv("HOME"); home && *home)
    places.clientConfs.push_back(std::string(home) + "/.cups/client.conf");
  places.clientConfs.push_back("/etc/cups/client.conf");
  return places;
}

bool printServerKnown(const PrintServerPlaces& places) {
  if (!places.serverVariable.empty() || ::access(places.localSocket.c_str(), F_OK) == 0) return true;
  for (const std::string& conf : places.clientConfs) {
    std::ifstream in(conf);
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string directive, value;
      if (words >> directive >> value && ::strcasecmp(directive.c_str(), "ServerName") == 0) return true;
    }
  }
  return false;
}

std::string LinuxFactSource::defaultPrinter() {
  // Without a server to ask CUPS would still try the network's localhost.
  if (!printServerKnown(PrintServerPlaces::fromEnvironment())) return {};
  // One question at a time: while an earlier one still hangs, there is none.
  if (printerQuestionOpen.exchange(true)) return {};
  std::packaged_task<std::string()> question([] {
    std::string value = askCups();
    printerQuestionOpen = false;
    return value;
  });
  std::future<std::string> answer = question.get_future();
  std::thread(std::move(question)).detach();
  // A late answer is no answer: the page does not wait on the print server.
  if (answer.wait_for(kPrinterDeadline) != std::future_status::ready) return {};
  return answer.get();
}

std::vector<std::string> LinuxFactSource::processNames() { return runningProcessNames(); }

std::string LinuxFactSource::startPage() {
  const BrowserPlaces places = BrowserPlaces::fromEnvironment();
  const auto browser = findDefaultBrowser(places);
  return browser ? browserStartPage(*browser, places) : std::string();
}

QtNumberFormat::QtNumberFormat() : QtNumberFormat(QLocale::system()) {}

QtNumberFormat::QtNumberFormat(const QLocale& locale)
    : decimal_(locale.decimalPoint().toStdString()), group_(locale.groupSeparator().toStdString()) {}

}  // namespace kd::probe
