#pragma once
// What of a fact the page may show. Facts come from outside (process and
// host names, the browser's settings, the print server): a character that
// would act on the text instead of showing, or a text of any length, must
// not reach a label.
#include <string>
#include <string_view>

namespace kd::probe {

// Lengths in characters: names (programs, the computer, the system, the
// browser, the printer, country and language) and addresses (the start page,
// a printer's port).
inline constexpr int kNameLimit = 64;
inline constexpr int kAddressLimit = 200;

// The text with every control character (newline, tab ...), line separator,
// format character (bidi marks and overrides, zero-width characters) and
// invalid UTF-8 byte shown as U+FFFD, and at most `limit` characters: a
// longer text keeps `limit` - 1 of them and ends in "…". Reads no further
// into `text` than it needs.
std::string shownFact(std::string_view text, int limit);

}  // namespace kd::probe
