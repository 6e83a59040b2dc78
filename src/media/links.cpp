#include "media/links.h"

#include <cctype>

namespace kd::media {

std::string percentEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string mailtoUrl(const std::string& address, const std::string& subject) {
  return "mailto:" + address + "?subject=" + percentEncode(subject);
}

}  // namespace kd::media
