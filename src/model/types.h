#pragma once
// Plain value types shared by the screen model and its platforms.
#include <cstdint>
#include <memory>
#include <string>

namespace kd {

// Colours are written as the screens write them: &H00BBGGRR&.
using Color = std::uint32_t;
constexpr Color bgr(unsigned blue, unsigned green, unsigned red) {
  return (blue << 16) | (green << 8) | red;
}
constexpr unsigned redOf(Color c) { return c & 0xFF; }
constexpr unsigned greenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr unsigned blueOf(Color c) { return (c >> 16) & 0xFF; }

// The house colours.
inline constexpr Color kLightGrey = 0x00E0E0E0;
inline constexpr Color kDarkRed = 0x000000C0;
inline constexpr Color kDarkBlue = 0x00C00000;
inline constexpr Color kDarkOlive = 0x00404000;
inline constexpr Color kNavy = 0x00800000;
inline constexpr Color kMaroon = 0x00000080;
inline constexpr Color kRed = 0x000000FF;
inline constexpr Color kBlue = 0x00FF0000;
inline constexpr Color kGreen = 0x0000FF00;
inline constexpr Color kBlack = 0x00000000;
inline constexpr Color kWhite = 0x00FFFFFF;
inline constexpr Color kLightYellow = 0x00C0FFFF;
// System colour "highlighted text".
inline constexpr Color kHighlightText = 0x8000000E;
// System colour "button face", the default back colour of buttons.
inline constexpr Color kButtonFace = 0x8000000F;

// A rectangle in twips (1440 per inch, 15 per pixel at 96 dpi).
struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool contains(int x, int y) const {
    return x >= left && x < left + width && y >= top && y < top + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Font {
  std::string face = "MS Sans Serif";
  double size = 8.25;  // points
  bool bold = false, italic = false, underline = false;
  friend bool operator==(const Font&, const Font&) = default;
};

// A decoded picture. Each platform derives its own kind; the model only
// needs the size, the cursor hot spot and where it came from.
struct PictureData {
  virtual ~PictureData() = default;
  int width = 0, height = 0;  // pixels
  int hotX = 0, hotY = 0;     // cursor pictures only
  std::string source;         // the path or resource it was loaded from
};
using Picture = std::shared_ptr<const PictureData>;

}  // namespace kd
