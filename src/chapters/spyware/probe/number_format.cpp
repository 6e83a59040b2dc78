/*
 * Formats numbers as text and pads or cuts text by characters rather than bytes. snprintf writes
 * the digits with a dot, which then gives way to the separators of the NumberFormat passed in.
 */
#include "chapters/spyware/probe/number_format.h"

#include <cmath>
#include <cstdio>

namespace kd::probe {

namespace {

// Characters of a UTF-8 text: every byte that does not continue a sequence.
int characterCount(const std::string& text) {
  int count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

std::string grouped(const std::string& digits, const std::string& separator) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A separator precedes a digit when the digits left, this one included, are a multiple of
    // three: in "1234567" before 2 and 5.
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string integerText(std::int64_t n) { return std::to_string(n); }

std::string decimalText(double x, const NumberFormat& format) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", x);
  std::string text = buffer;
  if (const auto dot = text.find('.'); dot != std::string::npos)
    text.replace(dot, 1, format.decimalSeparator());
  return text;
}

std::string twoDecimalText(double x, const NumberFormat& format) {
  // Room for the 309 whole digits of the largest double.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.2f", std::fabs(x));
  const std::string fixed = buffer;
  const std::size_t dot = fixed.find('.');
  std::string whole = fixed.substr(0, dot);
  const std::string decimals = fixed.substr(dot + 1);
  if (whole == "0") whole.clear();
  // The sign is decided after rounding: -0.001 loses its "-" because only zeros remain, while -0.5
  // keeps it despite the empty whole part.
  const bool negative = x < 0 && (whole.size() > 0 || decimals != "00");
  return (negative ? "-" : "") + grouped(whole, format.groupSeparator()) +
         format.decimalSeparator() + decimals;
}

std::string rightAligned(const std::string& text, int width) {
  const int missing = width - characterCount(text);
  return missing > 0 ? std::string(static_cast<std::size_t>(missing), ' ') + text : text;
}

std::string firstCharacters(const std::string& text, int count) {
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes are not counted, so the cut falls just before the next character's lead
    // byte.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count)
      return text.substr(0, i);
  }
  return text;
}

double roundHalfEven(double x, int decimals) {
  // With 2 decimals, 0.125 becomes 12.5, rounds to 12 and returns as 0.12.
  const double scale = std::pow(10.0, decimals);
  // rint rounds in the current mode, which is to nearest, ties to even.
  return std::rint(x * scale) / scale;
}

}  // namespace kd::probe
