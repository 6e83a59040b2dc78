#pragma once
// Glyph widths measured with Qt as the desktop paints them, for the table
// the shared text layout reads (lesson/glyph_metrics.h): the tool that
// writes the table and the test that checks it against the installed fonts
// both measure here.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "lesson/glyph_metrics.h"

namespace kd {

struct FaceMeasurement {
  FaceSize size;
  int ascent = 0, descent = 0;                         // 64ths of a pixel
  std::vector<std::uint16_t> advances;                 // one per character
  std::vector<std::uint8_t> overhangs;
  friend bool operator==(const FaceMeasurement&, const FaceMeasurement&) = default;
};

// Needs a QGuiApplication, with the face substitutions installed.
FaceMeasurement measureFace(const FaceSize& size, std::span<const char32_t> characters);

// The table as C++ source, for lesson/glyph_metrics_table.cpp.
std::string glyphTableSource(std::span<const char32_t> characters, std::span<const FaceMeasurement> faces);

}  // namespace kd
