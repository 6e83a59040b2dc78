#pragma once
// A decoded picture as both editions take it: 32-bit pixels 0xAARRGGBB (not
// premultiplied), row after row from the top. The layout is the desktop
// toolkit's ARGB32, so the desktop wraps a picture without reordering it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kd::media {

constexpr std::uint32_t argb(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 0xff) {
  return std::uint32_t{alpha} << 24 | std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
}

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;

  RgbaImage() = default;
  RgbaImage(int w, int h, std::uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  bool empty() const { return pixels.empty(); }
  std::uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
  const std::uint32_t* row(int y) const {
    return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
  }
  std::uint32_t pixel(int x, int y) const { return row(y)[x]; }
};

}  // namespace kd::media
