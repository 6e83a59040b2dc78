/*
 * Makes outside text fit to display in one pass: each character is decoded from UTF-8, swapped for
 * U+FFFD if it is invalid or would act on the text, and encoded again. Since the output is built
 * from decoded characters, it is valid UTF-8 whatever the input bytes were. The pass stops at the
 * first character beyond the limit.
 */
#include "chapters/spyware/probe/shown_text.h"

#include <utility>

namespace kd::probe {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// C0 and C1 controls, DEL, the line and paragraph separators and the
// Unicode format characters: each would break, reorder or hide the text.
bool actsOnText(char32_t c) {
  static constexpr std::pair<char32_t, char32_t> ranges[] = {
      {0x00, 0x1F},       {0x7F, 0x9F},       {0xAD, 0xAD},       {0x600, 0x605},   {0x61C, 0x61C},
      {0x6DD, 0x6DD},     {0x70F, 0x70F},     {0x890, 0x891},     {0x8E2, 0x8E2},   {0x180E, 0x180E},
      {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F}, {0xFEFF, 0xFEFF},
      {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
      {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F}};
  for (const auto& [first, last] : ranges)
    if (c >= first && c <= last) return true;
  return false;
}

// The character at `at`, moving `at` past it; a byte that starts no valid
// UTF-8 sequence is U+FFFD on its own.
char32_t nextCharacter(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int length = 0;
  char32_t c = 0;
  // The smallest character that needs this length; a lower result is an overlong form and is
  // rejected below.
  char32_t lowest = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, lowest = 0x10000;
  } else {
    ++at;
    return kReplacement;
  }
  // Must come before the loop, which reads `length` - 1 bytes after the lead.
  if (at + length > text.size()) {
    ++at;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is read afresh: C3 41 gives
      // U+FFFD and then "A".
      ++at;
      return kReplacement;
    }
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++at;
    return kReplacement;
  }
  at += length;
  return c;
}

// Does no checking of its own: `c` must be a valid character, as nextCharacter's results and
// kReplacement are.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string shownFact(std::string_view text, int limit) {
  std::string shown;
  std::size_t cut = 0;  // where "…" goes when the text is too long
  int count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    const char32_t c = nextCharacter(text, at);
    // Reaching one more character proves the text too long: with limit 3, "abc" stays whole and
    // "abcd" becomes "ab…".
    if (count == limit) {
      shown.resize(cut);
      return shown + "\u2026";
    }
    // An offset into `shown`, not `text`, as the two can differ: a one-byte control becomes the
    // three bytes of U+FFFD.
    if (count == limit - 1) cut = shown.size();
    appendUtf8(shown, actsOnText(c) ? kReplacement : c);
  }
  return shown;
}

}  // namespace kd::probe
