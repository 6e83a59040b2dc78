#pragma once
// Painted text laid out once, for both editions: where each line of a
// label's text breaks and where it lies. The desktop paints these lines and
// the page draws them at the places given; neither measures nor wraps.
#include <string>
#include <vector>

#include "model/control.h"
#include "model/types.h"

namespace kd {

struct TextLine {
  std::string text;      // the line as painted (UTF-8), blank runs kept
  double x = 0, y = 0;   // its top-left in design pixels, from the text box's top-left
  double width = 0;      // its ink-bearing width, trailing blanks not counted
  double advance = 0;    // the width it takes with its trailing blanks
  friend bool operator==(const TextLine&, const TextLine&) = default;
};

struct TextLayout {
  int pitch = 0;         // design pixels from one line to the next
  double ascent = 0;     // from a line's top to its baseline
  std::vector<TextLine> lines;
  double width() const;  // the widest line
  int height() const { return static_cast<int>(lines.size()) * pitch; }
  friend bool operator==(const TextLayout&, const TextLayout&) = default;
};

// `text` in `font`, lines breaking between words at `width` design pixels
// when `wrap` (a word wider than that breaks inside), each line whole
// otherwise; a line break in the text ("\r\n", "\r" or "\n") starts a new
// line. Lines align within `width`.
TextLayout layOutText(const std::string& text, const Font& font, double width, Align align = Align::Left,
                      bool wrap = true);

// What a label that sizes itself to `text` takes, in twips: its widest line
// (blanks at its end included) rounded up and two pixels wider, so that a
// slanted last glyph shows whole, by its lines' height.
Size measuredTextSize(const std::string& text, const Font& font, int twipsPerPixelX, int twipsPerPixelY);

}  // namespace kd
