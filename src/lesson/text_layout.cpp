#include "lesson/text_layout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "lesson/glyph_metrics.h"

namespace kd {

namespace {

bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Marks that stay with what comes before them, even across blanks
// ("waard ?", "aan :", "Gratis ...").
bool holdsToThePrevious(char32_t c) {
  return std::u32string_view(U")]}!?,.:;/").find(c) != std::u32string_view::npos;
}
// Marks that stay with what follows them, even across blanks.
bool holdsToTheNext(char32_t c) { return std::u32string_view(U"([{\u00BF\u00A1").find(c) != std::u32string_view::npos; }
// A line may break after a hyphen or a dash, but not before a number
// ("-5"), nor where the next mark holds to it.
bool breaksAfter(char32_t c, char32_t next) {
  return (c == U'-' || c == U'\u2010' || c == U'\u2013' || c == U'\u2014') && !isDigit(next) && !isBlank(next) &&
         !holdsToThePrevious(next) && next != U'-';
}

// A paragraph's characters with their widths and byte offsets.
struct Run {
  std::u32string chars;
  std::vector<std::size_t> bytes;  // where each character starts, and the end
  std::vector<double> advances, overhangs;
};

Run runOf(std::string_view text, const GlyphWidths& glyphs) {
  Run run;
  run.chars = codePoints(text, &run.bytes);
  run.bytes.push_back(text.size());
  for (char32_t c : run.chars) {
    run.advances.push_back(glyphs.advance(c));
    run.overhangs.push_back(glyphs.overhang(c));
  }
  return run;
}

class ParagraphBreaker {
 public:
  ParagraphBreaker(const Run& run, double width) : run_(run), width_(width) {
    prefix_.push_back(0);
    for (double a : run.advances) prefix_.push_back(prefix_.back() + a);
  }

  // [from, to) of each line.
  std::vector<std::pair<std::size_t, std::size_t>> lines() const {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    const std::size_t end = run_.chars.size();
    std::size_t start = 0, pos = 0;
    while (pos < end) {
      const std::size_t next = segmentEnd(pos);
      if (fits(start, next)) {
        pos = next;
        continue;
      }
      if (start != pos) {  // the segment starts the next line
        const std::size_t cut = blanksKept(start, pos);
        out.emplace_back(start, cut);
        start = pos = cut;
        continue;
      }
      // A word wider than the line breaks where it must, keeping one
      // character at least.
      std::size_t cut = pos + 1;
      while (cut < next && fits(start, cut + 1)) ++cut;
      out.emplace_back(start, cut);
      start = pos = cut;
    }
    if (start < end || out.empty()) out.emplace_back(start, end);
    return out;
  }

  // Where a line [from, to) that ends in a run of blanks breaks: after the
  // blanks that fit in the line and the one the break takes. The others
  // begin the next line, so a run of blanks pushes what follows it along,
  // the way a text padded with blanks puts each sentence on its own line.
  std::size_t blanksKept(std::size_t from, std::size_t to) const {
    std::size_t blanks = to;
    while (blanks > from && isBlank(run_.chars[blanks - 1])) --blanks;
    if (blanks == from) return to;
    std::size_t kept = blanks;
    while (kept < to && prefix_[kept + 1] - prefix_[from] <= width_) ++kept;
    return std::min(kept + 1, to);
  }

  // The ink-bearing width of [from, to), trailing blanks not counted.
  double inkWidth(std::size_t from, std::size_t to) const {
    while (to > from && isBlank(run_.chars[to - 1])) --to;
    return to == from ? 0 : prefix_[to] - prefix_[from] + run_.overhangs[to - 1];
  }
  // [from, to) to its end, trailing blanks included.
  double fullWidth(std::size_t from, std::size_t to) const {
    return to == from ? 0 : prefix_[to] - prefix_[from] + run_.overhangs[to - 1];
  }

 private:
  // Trailing blanks hang past the line's end.
  bool fits(std::size_t from, std::size_t to) const { return inkWidth(from, to) <= width_; }

  // From `pos`, past the next place a line may break: a word with the
  // blanks after it, or a word to the hyphen that ends it.
  std::size_t segmentEnd(std::size_t pos) const {
    const std::u32string& c = run_.chars;
    const std::size_t end = c.size();
    std::size_t i = pos;
    while (true) {
      while (i < end && !isBlank(c[i])) {
        ++i;
        if (i < end && breaksAfter(c[i - 1], c[i])) return i;
      }
      const char32_t last = i > pos ? c[i - 1] : U' ';
      while (i < end && isBlank(c[i])) ++i;
      if (i == end || !(holdsToThePrevious(c[i]) || holdsToTheNext(last))) return i;
    }
  }

  const Run& run_;
  double width_;
  std::vector<double> prefix_;
};

std::vector<std::string_view> paragraphsOf(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    out.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  out.push_back(text.substr(start));
  return out;
}

}  // namespace

double TextLayout::width() const {
  double widest = 0;
  for (const TextLine& line : lines) widest = std::max(widest, line.width);
  return widest;
}

TextLayout layOutText(const std::string& text, const Font& font, double width, Align align, bool wrap) {
  const GlyphWidths glyphs(font);
  TextLayout layout;
  layout.pitch = glyphs.pitch();
  layout.ascent = glyphs.ascent();
  for (std::string_view paragraph : paragraphsOf(text)) {
    const Run run = runOf(paragraph, glyphs);
    const ParagraphBreaker breaker(run, width);
    const auto spans = wrap ? breaker.lines() : std::vector<std::pair<std::size_t, std::size_t>>{{0, run.chars.size()}};
    for (const auto& [from, to] : spans) {
      TextLine line;
      line.text = std::string(paragraph.substr(run.bytes[from], run.bytes[to] - run.bytes[from]));
      line.width = breaker.inkWidth(from, to);
      line.advance = breaker.fullWidth(from, to);
      line.x = align == Align::Right ? width - line.width : align == Align::Center ? (width - line.width) / 2 : 0;
      line.y = static_cast<double>(layout.lines.size()) * layout.pitch;
      layout.lines.push_back(std::move(line));
    }
  }
  return layout;
}

Size measuredTextSize(const std::string& text, const Font& font, int twipsPerPixelX, int twipsPerPixelY) {
  const TextLayout layout = layOutText(text, font, 0, Align::Left, false);
  double widest = 0;
  for (const TextLine& line : layout.lines) widest = std::max(widest, line.advance);
  return {(static_cast<int>(std::ceil(widest)) + 2) * twipsPerPixelX, layout.height() * twipsPerPixelY};
}

}  // namespace kd
