#pragma once
// The facts of the Linux computer the program runs on, each the nearest
// equivalent of what the probe asks. Everything is read from the kernel,
// files and libraries; nothing is written and no program is started. The
// default printer is asked of CUPS, off the caller's thread and only as long
// as kPrinterDeadline, and only when CUPS has a server to ask.
#include <QLocale>
#include <chrono>
#include <string>
#include <vector>

#include "chapters/spyware/probe/fact_source.h"
#include "chapters/spyware/probe/number_format.h"

namespace kd::probe {

class LinuxFactSource final : public FactSource {
 public:
  // The user's locale; the display is the primary screen of the running
  // QGuiApplication (none running: the display is unknown).
  LinuxFactSource();
  explicit LinuxFactSource(QLocale locale);

  SystemVersion systemVersion() override;
  int processorType() override;
  std::uint64_t totalMemoryBytes() override;
  BrowserVersion browserVersion() override;
  std::string languageName() override;
  std::string countryName() override;
  std::string computerName() override;
  std::vector<Drive> drives() override;
  std::optional<DisplayMode> displayMode() override;
  std::string defaultPrinter() override;
  std::vector<std::string> processNames() override;
  std::string startPage() override;

 private:
  QLocale locale_;
};

// The number separators of a Qt locale, by default the user's.
class QtNumberFormat final : public NumberFormat {
 public:
  QtNumberFormat();
  explicit QtNumberFormat(const QLocale& locale);
  std::string decimalSeparator() const override { return decimal_; }
  std::string groupSeparator() const override { return group_; }

 private:
  std::string decimal_;
  std::string group_;
};

// The pieces, exposed for tests.

// The local disks of a mount table (the format of /proc/self/mounts), in
// mount order, each device once, at most 22: file systems on block devices
// that are neither removable, optical nor image file systems. Network, RAM
// and pseudo file systems have no block device and never count.
std::vector<Drive> localDisks(const std::string& mountTable = "/proc/self/mounts");
// Whether a file system type can be a local disk at all (ext4 yes, tmpfs,
// nfs, iso9660, squashfs no).
bool isDiskFileSystem(const std::string& type);

// "NAME" of an os-release file; "" when missing.
std::string osReleaseName(const std::string& path);
// Major and minor of a kernel release text ("6.1.0-13-amd64" gives 6.1).
VersionNumber kernelVersion(const std::string& release);

// Executable names of the programs under a proc folder, by process id:
// kernel threads and processes that have ended are left out.
std::vector<std::string> runningProcessNames(const std::string& procRoot = "/proc");

// How long the page lets the print server take; later there is no printer.
inline constexpr std::chrono::milliseconds kPrinterDeadline{100};

// Where CUPS finds a server to ask.
struct PrintServerPlaces {
  std::string localSocket = "/run/cups/cups.sock";
  std::string serverVariable;            // CUPS_SERVER
  std::vector<std::string> clientConfs;  // ~/.cups/client.conf, /etc/cups/client.conf

  static PrintServerPlaces fromEnvironment();
};
// Whether CUPS has a server to ask: its local socket, CUPS_SERVER, or a
// ServerName in a client.conf.
bool printServerKnown(const PrintServerPlaces& places);

}  // namespace kd::probe
