#pragma once
// The widths the painted texts are laid out with, the same in both editions.
//
// They come from one table, glyph_metrics_table.cpp, that the native tool
// klaverdak_glyph_metrics measures with Qt exactly as the desktop paints:
// the faces' stand-ins, FreeType's v35 interpreter and full hinting, so each
// glyph advances by its hinted width at the painted size (Arial's widths
// through Liberation Sans). The WebAssembly build compiles the same table, so
// the browser breaks lines where the desktop does. Regenerate it with
// `./klaverdak.sh glyph-table` after a font package or a screen's font
// changed; a native test fails while the table and the installed fonts
// disagree.
//
// Glyphs advance one by one, without kerning, as the original's renderer
// did. A character the table lacks advances as wide as "M", the widest
// letter of most faces, so a text of it is never laid out narrower than it
// paints; a size the table lacks is scaled from the face's nearest measured
// size; a face it lacks is measured as Arial.
#include <cstdint>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "model/screen.h"
#include "model/types.h"

namespace kd {

// One face at one size and style, as the table holds it. Lengths are in
// 64ths of a design pixel, so the sums are exact.
struct MeasuredFace {
  const char* face;       // as the screens name it ("Arial", "Gigi")
  int centipoints;        // the size in hundredths of a point
  bool bold, italic;      // as asked; the stand-in may lack a style
  int ascent, descent;
  const std::uint16_t* advances;  // one per glyphCharacters() entry
  const std::uint8_t* overhangs;  // how far each glyph's ink passes its advance
};

// The characters the table measures, ascending.
std::span<const char32_t> glyphCharacters();
std::span<const MeasuredFace> measuredFaces();

// The faces, sizes and styles the table must hold: those of every label the
// screens define, and each of them up to eight steps of 0.75 point smaller,
// the steps a screen takes to fit a text. In the order the table lists them.
struct FaceSize {
  std::string face;
  int centipoints = 0;
  bool bold = false, italic = false;
  friend bool operator==(const FaceSize&, const FaceSize&) = default;
  friend bool operator<(const FaceSize& a, const FaceSize& b) {
    return std::tie(a.face, a.centipoints, a.bold, a.italic) < std::tie(b.face, b.centipoints, b.bold, b.italic);
  }
};
std::vector<FaceSize> faceSizesToMeasure(std::span<const ScreenDef> screens);
// Printable ASCII, Latin-1 and every other character the screens' texts use.
std::vector<char32_t> charactersToMeasure(std::span<const ScreenDef> screens);

// A font's glyph widths, looked up once.
class GlyphWidths {
 public:
  explicit GlyphWidths(const Font& font);
  double advance(char32_t c) const;
  // How far the ink of `c` reaches past its advance (0 for most glyphs).
  double overhang(char32_t c) const;
  double ascent() const { return ascent_; }
  double descent() const { return descent_; }
  // Design pixels from one line to the next: the font's height, rounded up.
  int pitch() const;

 private:
  const MeasuredFace* face_ = nullptr;
  double scale_ = 1;  // 1/64 px, times the size's ratio when the size is not measured
  double ascent_ = 0, descent_ = 0;
  double fallbackAdvance_ = 0;
};

// UTF-8 into code points; a malformed byte stands for itself. With
// `starts`, where each code point starts in `text`.
std::u32string codePoints(std::string_view text, std::vector<std::size_t>* starts = nullptr);

}  // namespace kd
