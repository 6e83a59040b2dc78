/*
 * Builds JSON in one growing string, where fresh_ tells whether the next item goes without a
 * comma. The calls chain; pairing keys with values and brackets with each other is left to the
 * caller, as nothing checks it.
 */
#pragma once
// A small JSON writer for what the program tells the page: members and
// array values are written in order, commas where they belong.
#include <cstdio>
#include <string>

namespace kd::web {

class Json {
 public:
  Json& raw(const std::string& s) {
    comma();
    out_ += s;
    return *this;
  }
  Json& key(const char* k) {
    comma();
    string(k);
    out_ += ':';
    // The value after a key takes no comma, but the next member does: "x":3,"y":4.
    fresh_ = true;
    return *this;
  }
  Json& value(const std::string& s) {
    comma();
    string(s);
    return *this;
  }
  // Without this overload a literal would convert to bool rather than std::string and come out as
  // true.
  Json& value(const char* s) { return value(std::string(s)); }
  Json& value(int v) { return raw(std::to_string(v)); }
  Json& value(double v) {
    // Six significant digits: 0.123456789 becomes 0.123457.
    char b[32];
    std::snprintf(b, sizeof b, "%.6g", v);
    return raw(b);
  }
  Json& value(bool v) { return raw(v ? "true" : "false"); }
  template <class T>
  Json& field(const char* k, const T& v) {
    key(k);
    return value(v);
  }
  Json& open(char bracket) {
    comma();
    out_ += bracket;
    fresh_ = true;
    return *this;
  }
  Json& close(char bracket) {
    out_ += bracket;
    fresh_ = false;
    return *this;
  }
  const std::string& text() const { return out_; }

 private:
  void comma() {
    if (!fresh_ && !out_.empty()) out_ += ',';
    fresh_ = false;
  }
  void string(const std::string& s) {
    out_ += '"';
    // Unsigned, so that UTF-8 bytes from 0x80 up do not count as control characters and are copied
    // unchanged.
    for (unsigned char c : s) {
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          if (c < 0x20) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            out_ += b;
          } else {
            out_ += static_cast<char>(c);
          }
      }
    }
    out_ += '"';
  }
  std::string out_;
  bool fresh_ = true;
};

}  // namespace kd::web
