#pragma once
// What the probe asks of the computer it runs on. Each question is answered
// by a fact source; the program uses the one for its own system, tests feed
// any values through a fake. A source only reads: it writes nothing, sends
// nothing and starts no other program. A question it cannot answer gets the
// "nothing known" value of its type, never an exception.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::probe {

struct VersionNumber {
  int major = 0;
  int minor = 0;
};

// The operating system. `family` is "Windows" when major and minor are
// Windows version numbers (they are then named by the Windows table);
// otherwise it is the family word of the system ("Linux") and `name` is the
// system's own name ("Debian GNU/Linux").
struct SystemVersion {
  std::string family = "Windows";
  std::string name;
  VersionNumber version;  // 0.0 when the query failed
};

// The default browser: its name and, when it could be read, its version.
struct BrowserVersion {
  std::string name;
  std::optional<VersionNumber> version;
};

enum class DriveType { Unknown, Removable, Fixed, Network, CdRom, RamDisk };

// One drive, in drive-letter order. Sizes the source could not read are empty.
struct Drive {
  DriveType type = DriveType::Unknown;
  std::optional<double> freeBytes;
  std::optional<double> totalBytes;
  std::string mountPoint;  // where the system has it; for people, not for the texts
};

struct DisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
};

// Facts a source may not see at all. A program on the computer sees them all;
// a web page sees only what the browser tells it, and the page then says that
// a web page cannot see the fact instead of calling it unknown.
enum class Fact {
  ComputerName,
  ProcessorType,
  ExactMemory,  // to the byte, not the browser's rounded figure
  Drives,
  Printer,
  SystemVersion,  // the version number; the system's name is seen
  StartPage,
  Processes,
};

class FactSource {
 public:
  virtual ~FactSource() = default;

  virtual SystemVersion systemVersion() = 0;
  // The processor type code: 386, 486, 586, 4000, 21064, or 0 when unknown.
  virtual int processorType() = 0;
  // Total physical memory in bytes; 0 when unknown.
  virtual std::uint64_t totalMemoryBytes() = 0;
  virtual BrowserVersion browserVersion() = 0;
  // The names of the user's language and country, in English as the system
  // gives them ("Dutch", "Belgium") or in Dutch as a browser can give them
  // ("Nederlands", "België"); "" when unknown.
  virtual std::string languageName() = 0;
  virtual std::string countryName() = 0;
  virtual std::string computerName() = 0;
  // The drives standing for the letters A, B, C ... in that order.
  virtual std::vector<Drive> drives() = 0;
  virtual std::optional<DisplayMode> displayMode() = 0;
  // The default printer as "name,driver,port"; "" when there is none.
  virtual std::string defaultPrinter() = 0;
  // Executable names of the running processes, in process order.
  virtual std::vector<std::string> processNames() = 0;
  // The default browser's start page; "" when it cannot be read.
  virtual std::string startPage() = 0;

  // Whether the source can see a fact at all; what it cannot see it answers
  // with the "nothing known" value.
  virtual bool sees(Fact) { return true; }
  // Two facts a web page reads that the computer's own page does without:
  // the number of processors, shown where the processor's type is unseen
  // (0 when unknown), and the time zone's name, which the country row adds
  // where a source gives one ("Europe/Brussels"; "" when unknown).
  virtual int processorCount() { return 0; }
  virtual std::string timeZone() { return {}; }
};

}  // namespace kd::probe
