#pragma once
// Number texts as the pupil's regional settings write them.
#include <cstdint>
#include <string>

namespace kd::probe {

// The two separators of the user's regional settings ("," and "." for
// Belgian Dutch). Digits are grouped by three.
class NumberFormat {
 public:
  virtual ~NumberFormat() = default;
  virtual std::string decimalSeparator() const = 0;
  virtual std::string groupSeparator() const = 0;
};

// Separators given outright: tests, and a computer with no settings to read.
class FixedNumberFormat final : public NumberFormat {
 public:
  FixedNumberFormat(std::string decimal, std::string group)
      : decimal_(std::move(decimal)), group_(std::move(group)) {}
  std::string decimalSeparator() const override { return decimal_; }
  std::string groupSeparator() const override { return group_; }

 private:
  std::string decimal_;
  std::string group_;
};

// The digits, "-" in front of a negative number, no grouping: "524", "-1".
std::string integerText(std::int64_t n);

// At most 15 significant digits, no trailing zeros, no grouping, the
// user's decimal separator: 1.05 gives "1,05", 2.0 gives "2".
std::string decimalText(double x, const NumberFormat& format);

// The pattern "#,##.00": grouped digits, exactly two decimals, and no digit
// before the separator when the whole part is 0 (0 gives ",00").
std::string twoDecimalText(double x, const NumberFormat& format);

// `text` padded with blanks on the left to `width` characters; a longer text
// stays whole.
std::string rightAligned(const std::string& text, int width);

// The first `count` characters (not bytes) of a UTF-8 text.
std::string firstCharacters(const std::string& text, int count);

// Rounds to `decimals` places, a half to the even neighbour.
double roundHalfEven(double x, int decimals);

}  // namespace kd::probe
