#include "media/links.h"

#include <cctype>
#include <string_view>

namespace kd::media {

namespace {

// Percent-encodes every byte but letters, digits, "-._~" and `keep`.
std::string encodeExcept(const std::string& text, std::string_view keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    const bool plain = std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain || keep.find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace

std::string percentEncode(const std::string& text) { return encodeExcept(text, ""); }

// The address is encoded too: a "?" or "&" in a school's setting must not add
// headers (a copy to someone else, a different text) to the pupil's mail.
std::string mailtoUrl(const std::string& address, const std::string& subject) {
  return "mailto:" + encodeExcept(address, "@") + "?subject=" + percentEncode(subject);
}

}  // namespace kd::media
