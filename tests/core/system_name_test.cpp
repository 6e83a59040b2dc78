// The spyware chapter's facts page in a browser names the system from what
// the page is told of it: an iPad's Safari, which presents itself as a Mac,
// is told apart by its touch screen.
#include <gtest/gtest.h>

#include "platform/browser/system_name.h"

namespace kd::web {
namespace {

// Shared by the iPad and the Mac cases below, so the agent text cannot tell them apart and the
// touch points have to.
constexpr const char* kMacSafari =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.4 "
    "Safari/605.1.15";
// This agent and the iPhone's both contain "Mac OS X", so a search for that text alone would take
// them for a Mac.
constexpr const char* kOldIPad =
    "Mozilla/5.0 (iPad; CPU OS 12_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/12.1 Mobile/15E148 "
    "Safari/604.1";
constexpr const char* kIPhone =
    "Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.4 "
    "Mobile/15E148 Safari/604.1";
// The agent says "CrOS" and nowhere "Linux", which matters for the case that pairs it with a Linux
// platform name: the agent has to win there.
constexpr const char* kChromebook =
    "Mozilla/5.0 (X11; CrOS x86_64 14541.0.0) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36";
// Both "Linux" and "Android" occur here, so Android has to be recognised ahead of plain Linux.
constexpr const char* kAndroidTablet =
    "Mozilla/5.0 (Linux; Android 13; SM-X200) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36";
constexpr const char* kLinuxFirefox = "Mozilla/5.0 (X11; Linux x86_64; rv:128.0) Gecko/20100101 Firefox/128.0";

TEST(SystemName, EachDeviceOfAClassByWhatThePageIsTold) {
  struct Case {
    const char* device;
    PageSystemFacts facts;
    const char* name;
  };
  // Each set of facts holds the platform name, the agent text and the number of touch points. For
  // "MacIntel" the line runs between one and two points: 1 is still macOS, 2 is iPadOS. Touch
  // alone decides nothing elsewhere, as Windows and Linux keep their names with 10. A platform no
  // rule knows is returned as it came, and empty facts give an empty name.
  const Case cases[] = {
      {"iPad's Safari, as a Mac with a touch screen", {"MacIntel", kMacSafari, 5}, "iPadOS"},
      {"iPad with two touch points", {"MacIntel", kMacSafari, 2}, "iPadOS"},
      {"Mac", {"MacIntel", kMacSafari, 0}, "macOS"},
      {"Mac with a pen tablet's one touch point", {"MacIntel", kMacSafari, 1}, "macOS"},
      {"Chrome on a Mac", {"macOS", kMacSafari, 0}, "macOS"},
      {"iPad before iPadOS", {"iPad", kOldIPad, 5}, "iPadOS"},
      {"iPhone", {"iPhone", kIPhone, 5}, "iOS"},
      {"Windows laptop with a touch screen", {"Win32", "Mozilla/5.0 (Windows NT 10.0; Win64; x64)", 10}, "Windows"},
      {"Chromebook with a touch screen", {"Chrome OS", kChromebook, 10}, "Chrome OS"},
      {"Chromebook telling only its agent", {"Linux x86_64", kChromebook, 0}, "Chrome OS"},
      {"Android tablet", {"Linux armv8l", kAndroidTablet, 5}, "Android"},
      {"Linux desktop", {"Linux x86_64", kLinuxFirefox, 0}, "Linux"},
      {"Linux with a touch screen", {"Linux x86_64", kLinuxFirefox, 10}, "Linux"},
      {"a system the rules do not know", {"FreeBSD amd64", "Mozilla/5.0 (X11; FreeBSD amd64)", 0}, "FreeBSD amd64"},
      {"a browser that tells nothing", {"", "", 0}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(systemNameOf(c.facts), c.name) << c.device;
}

}  // namespace
}  // namespace kd::web
