#pragma once
// The name of the system a browser runs on, from what a web page is told of
// it: the platform (navigator.userAgentData.platform or navigator.platform),
// the user agent and the number of touch points the screen takes. Plain text
// rules, so that both editions' tests run them.
//
// Safari on an iPad presents itself as a Mac ("MacIntel", "Macintosh" in its
// user agent); only its touch screen tells it apart: a Mac has no touch
// points (at most one for a pen tablet's driver), an iPad five.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace kd::web {

struct PageSystemFacts {
  std::string platform;
  std::string userAgent;
  int touchPoints = 0;
};

namespace system_name_detail {
inline bool containsAnyCase(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}
}  // namespace system_name_detail

// "Windows", "Chrome OS", "Android", "iPadOS", "iOS", "macOS", "Linux", or
// the platform as the browser names it; "" when it names none.
inline std::string systemNameOf(const PageSystemFacts& facts) {
  using system_name_detail::containsAnyCase;
  const std::string_view platform = facts.platform, agent = facts.userAgent;
  if (containsAnyCase(platform, "win")) return "Windows";
  if (containsAnyCase(platform, "cros") || containsAnyCase(platform, "chrome os") || agent.find("CrOS") != agent.npos)
    return "Chrome OS";
  if (containsAnyCase(platform, "android") || agent.find("Android") != agent.npos) return "Android";
  if (containsAnyCase(platform, "ipad") || agent.find("iPad") != agent.npos) return "iPadOS";
  if (containsAnyCase(platform, "iphone") || containsAnyCase(platform, "ipod") || containsAnyCase(platform, "ios") ||
      agent.find("iPhone") != agent.npos || agent.find("iPod") != agent.npos)
    return "iOS";
  if (containsAnyCase(platform, "mac")) return facts.touchPoints > 1 ? "iPadOS" : "macOS";
  if (containsAnyCase(platform, "linux")) return "Linux";
  return facts.platform;
}

}  // namespace kd::web
