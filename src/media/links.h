#pragma once
// Web and mail links. The address goes to the desktop as a URL, never
// through a shell; each click opens again and a failure is silent.
#include <string>

namespace kd::media {

// "mailto:" + address + "?subject=" + the subject, percent-encoded.
std::string mailtoUrl(const std::string& address, const std::string& subject);
std::string percentEncode(const std::string& text);

}  // namespace kd::media
