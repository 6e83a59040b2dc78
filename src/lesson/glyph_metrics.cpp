/*
 * Lays out text from a table of measured glyphs, and works out which sizes and characters that
 * table must hold. GlyphWidths picks one measured face in its constructor and keeps a scale for
 * it; every later width is a table entry times that scale. A character's position in
 * glyphCharacters() is also its position in a face's advances and overhangs, so these must share
 * one order.
 */
#include "lesson/glyph_metrics.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kd {

namespace {

constexpr double kUnit = 1.0 / 64;  // the table's lengths are 64ths of a pixel
constexpr int kStep = 75;           // a font size step: 0.75 point, one pixel at 96 dpi
constexpr int kStepsDown = 8;
constexpr int kSmallest = 600;

int centipointsOf(double points) { return static_cast<int>(std::lround(points * 100)); }

bool sameStyle(const MeasuredFace& m, const Font& font) {
  return m.face == font.face && m.bold == font.bold && m.italic == font.italic;
}

// The measured face for `font`: its own size, else the nearest size of the
// same face and style, else Arial in the same way.
const MeasuredFace* nearestFace(const Font& font) {
  // Sizes are compared as whole hundredths of a point, so 15.75 becomes 1575 and floating-point
  // noise cannot spoil an exact match.
  const int wanted = centipointsOf(font.size);
  for (const Font& f : {font, Font{"Arial", font.size, font.bold, font.italic, false}}) {
    const MeasuredFace* best = nullptr;
    for (const MeasuredFace& m : measuredFaces())
      if (sameStyle(m, f) && (!best || std::abs(m.centipoints - wanted) < std::abs(best->centipoints - wanted)))
        best = &m;
    // On a tie the face listed first wins: for 1200, 1125 beats a later 1275, both 75 away.
    if (best) return best;
  }
  // Arial of any style rather than nothing.
  for (const MeasuredFace& m : measuredFaces())
    if (std::string_view(m.face) == "Arial") return &m;
  return measuredFaces().empty() ? nullptr : &measuredFaces().front();
}

// The binary search relies on the characters being in ascending order; -1 means the table lacks
// `c`.
std::ptrdiff_t indexOf(char32_t c) {
  const auto chars = glyphCharacters();
  const auto it = std::lower_bound(chars.begin(), chars.end(), c);
  return it != chars.end() && *it == c ? it - chars.begin() : -1;
}

}  // namespace

std::u32string codePoints(std::string_view text, std::vector<std::size_t>* starts) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    if (starts) starts->push_back(i);
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
    bool whole = length > 0 && i + length <= text.size();
    for (int k = 1; whole && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      whole = (next & 0xC0) == 0x80;
      // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9,
      // "é".
      c = (c << 6) | (next & 0x3F);
    }
    if (!whole) {
      // Only the one byte is consumed, so decoding resumes at the very next byte and a good
      // character after a broken one survives.
      out += static_cast<char32_t>(b);
      ++i;
    } else {
      out += c;
      i += length;
    }
  }
  return out;
}

GlyphWidths::GlyphWidths(const Font& font) : face_(nearestFace(font)) {
  if (!face_) return;
  const int wanted = centipointsOf(font.size);
  // With 1575 wanted and 1500 measured, an advance of 640 units becomes 640 / 64 * 1.05 = 10.5
  // pixels.
  scale_ = kUnit * (face_->centipoints == wanted ? 1.0 : static_cast<double>(wanted) / face_->centipoints);
  ascent_ = face_->ascent * scale_;
  descent_ = face_->descent * scale_;
  // Needs face_ and scale_ set first. If the table lacks "M" too, this reads the member's initial
  // 0.
  fallbackAdvance_ = advance(U'M');
}

double GlyphWidths::advance(char32_t c) const {
  if (!face_) return 0;
  const std::ptrdiff_t i = indexOf(c);
  return i < 0 ? fallbackAdvance_ : face_->advances[i] * scale_;
}

double GlyphWidths::overhang(char32_t c) const {
  if (!face_) return 0;
  const std::ptrdiff_t i = indexOf(c);
  return i < 0 ? 0 : face_->overhangs[i] * scale_;
}

// A hair under a whole pixel does not add a row: the sum of two measured
// 64ths is exact, a scaled one may not be.
int GlyphWidths::pitch() const { return static_cast<int>(std::ceil(ascent_ + descent_ - 1e-9)); }

std::vector<FaceSize> faceSizesToMeasure(std::span<const ScreenDef> screens) {
  std::set<FaceSize> sizes;
  for (const ScreenDef& screen : screens)
    for (const ControlDef& c : screen.controls) {
      if (c.kind != Kind::Label) continue;
      const int size = centipointsOf(c.font.size);
      // A size of 825 yields 825, 750, 675 and 600; one already below 600 yields nothing.
      for (int step = 0; step <= kStepsDown && size - step * kStep >= kSmallest; ++step)
        sizes.insert({c.font.face, size - step * kStep, c.font.bold, c.font.italic});
    }
  return {sizes.begin(), sizes.end()};
}

std::vector<char32_t> charactersToMeasure(std::span<const ScreenDef> screens) {
  std::set<char32_t> chars;
  for (char32_t c = 0x20; c < 0x7F; ++c) chars.insert(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) chars.insert(c);
  auto add = [&](const std::string& text) {
    for (char32_t c : codePoints(text))
      if (c >= 0x20) chars.insert(c);
  };
  for (const ScreenDef& screen : screens)
    for (const ControlDef& c : screen.controls) {
      add(c.caption);
      add(c.explanation);
    }
  // The set drops duplicates and hands the characters over in ascending order, as indexOf() needs
  // them.
  return {chars.begin(), chars.end()};
}

}  // namespace kd
