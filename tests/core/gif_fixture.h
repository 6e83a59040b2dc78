#pragma once
// Small animated GIF89a files built in memory, so a test knows every byte the
// splitter sees: a four-colour global palette, the NETSCAPE loop extension,
// and per frame a Graphic Control Extension (delay, no transparency) and one
// image filled with a single palette colour. The image data is LZW without
// compression: a clear code before every two literal codes keeps the codes
// three bits wide, which every GIF decoder accepts. No Qt here: the screen
// tests that use it also run in the browser build (gif_qt_decoder.h decodes).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kd::test {

struct GifFrameSpec {
  int delayCs = 10;  // hundredths of a second
  int left = 0, top = 0;
  int width = 4, height = 4;
  int colour = 1;  // palette index 0..3
  std::vector<int> pixels;  // palette indices row by row, when not all `colour`
  int transparent = -1;     // the palette index drawn transparent, if any
};

// The palette as 0xAARRGGBB, as Qt's decoder returns it (QRgb).
inline constexpr std::uint32_t kGifPalette[4] = {0xFF102030, 0xFFE01010, 0xFF10C010, 0xFF1010E0};

struct GifFixture {
  std::string bytes;                // the whole file
  std::string head;                 // everything before the first frame's 0x21
  std::vector<std::string> frames;  // each frame from its 0x21 0xF9 through its data terminator
};

namespace gif_detail {

inline void put16(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// Packs three-bit codes, least significant bit first, into data sub-blocks.
inline std::string lzwImageData(const std::vector<int>& pixels) {
  constexpr unsigned kClear = 4, kEnd = 5;
  std::string packed;
  unsigned accumulator = 0;
  int bits = 0;
  auto code = [&](unsigned value) {
    accumulator |= value << bits;
    bits += 3;
    while (bits >= 8) {
      packed += static_cast<char>(accumulator & 0xFF);
      accumulator >>= 8;
      bits -= 8;
    }
  };
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (i % 2 == 0) code(kClear);
    code(static_cast<unsigned>(pixels[i]));
  }
  code(kEnd);
  if (bits > 0) packed += static_cast<char>(accumulator & 0xFF);

  std::string data(1, '\x02');  // minimum code size
  for (size_t at = 0; at < packed.size(); at += 255) {
    const std::string block = packed.substr(at, 255);
    data += static_cast<char>(block.size());
    data += block;
  }
  data += '\x00';
  return data;
}

inline size_t countSeparators(std::string_view bytes) {
  size_t count = 0;
  for (size_t at = bytes.find(std::string_view("\x00\x21\xF9", 3)); at != std::string_view::npos;
       at = bytes.find(std::string_view("\x00\x21\xF9", 3), at + 1))
    ++count;
  return count;
}

}  // namespace gif_detail

inline GifFixture makeGif(int screenWidth, int screenHeight, const std::vector<GifFrameSpec>& frames) {
  using gif_detail::put16;
  GifFixture gif;
  gif.head = "GIF89a";
  put16(gif.head, screenWidth);
  put16(gif.head, screenHeight);
  gif.head += std::string("\x81\x00\x00", 3);  // global palette of 4 colours, background 0, no aspect ratio
  for (std::uint32_t colour : kGifPalette) {
    gif.head += static_cast<char>((colour >> 16) & 0xFF);
    gif.head += static_cast<char>((colour >> 8) & 0xFF);
    gif.head += static_cast<char>(colour & 0xFF);
  }
  gif.head += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);  // loop forever

  for (const GifFrameSpec& f : frames) {
    std::string frame("\x21\xF9\x04", 3);  // GCE: disposal "do not dispose", maybe a transparent colour
    frame += static_cast<char>(f.transparent >= 0 ? 0x05 : 0x04);
    put16(frame, f.delayCs);
    frame += static_cast<char>(f.transparent >= 0 ? f.transparent : 0);
    frame += std::string("\x00\x2C", 2);  // terminator, image
    put16(frame, f.left);
    put16(frame, f.top);
    put16(frame, f.width);
    put16(frame, f.height);
    frame += '\x00';  // no local palette, not interlaced
    frame += gif_detail::lzwImageData(f.pixels.empty() ? std::vector<int>(f.width * f.height, f.colour) : f.pixels);
    gif.frames.push_back(frame);
  }

  gif.bytes = gif.head;
  for (const std::string& frame : gif.frames) gif.bytes += frame;
  gif.bytes += '\x3B';
  // The splitter cuts at every 00 21 F9: a fixture must hold one per frame.
  if (gif_detail::countSeparators(gif.bytes) != frames.size())
    throw std::logic_error("GIF fixture has a stray frame separator in its data");
  return gif;
}

}  // namespace kd::test
