#pragma once
// Builds small AVI files byte by byte for the clip reader's tests: a stream
// of run-length encoded (or plain) pictures with a palette, and whatever
// damage a test wants in its headers or chunks.
#include <cstdint>
#include <string>
#include <vector>

namespace kd::test {

struct AviSpec {
  std::int32_t width = 4, height = 2;
  std::uint32_t compression = 1;  // BI_RLE8; 0 is BI_RGB
  std::uint16_t bits = 8;
  std::uint32_t scale = 1, rate = 10;
  std::uint32_t microsPerFrame = 100000;
  int paletteEntries = 4;        // red, green, blue, white
  std::uint32_t coloursUsed = 0;  // as the header says; 0 means all 256
  std::vector<std::vector<std::uint8_t>> frames;
  std::vector<bool> keys;  // per frame; without, only the first is a key frame
  bool index = true;
  std::uint32_t indexOffsetShift = 0;  // added to every index offset
  bool sound = false;                  // a second, audio stream before the video
};

namespace detail {
inline void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}
inline void putTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
inline std::size_t open(std::vector<std::uint8_t>& out, const char* tag, const char* form = nullptr) {
  putTag(out, tag);
  const std::size_t at = out.size();
  put32(out, 0);
  if (form) putTag(out, form);
  return at;
}
inline void close(std::vector<std::uint8_t>& out, std::size_t at) {
  const auto size = static_cast<std::uint32_t>(out.size() - at - 4);
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(size >> (8 * i));
  if (out.size() % 2) out.push_back(0);
}
inline void streamHeader(std::vector<std::uint8_t>& out, const char* type, std::uint32_t scale, std::uint32_t rate,
                         std::uint32_t length) {
  const std::size_t strh = open(out, "strh");
  putTag(out, type);
  put32(out, 0);  // handler
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  put32(out, scale);
  put32(out, rate);
  put32(out, 0);
  put32(out, length);
  for (int i = 0; i < 5; ++i) put32(out, 0);
  close(out, strh);
}
}  // namespace detail

// The colours of the palette's first entries; the rest are grey.
inline constexpr std::uint32_t kAviPalette[4] = {0xff0000, 0x00ff00, 0x0000ff, 0xffffff};

inline std::vector<std::uint8_t> buildAvi(const AviSpec& spec) {
  using namespace detail;
  std::vector<std::uint8_t> out;
  const auto count = static_cast<std::uint32_t>(spec.frames.size());
  const std::size_t riff = open(out, "RIFF", "AVI ");
  const std::size_t hdrl = open(out, "LIST", "hdrl");
  const std::size_t avih = open(out, "avih");
  put32(out, spec.microsPerFrame);
  for (int i = 0; i < 3; ++i) put32(out, 0);
  put32(out, count);
  put32(out, 0);
  put32(out, spec.sound ? 2 : 1);
  put32(out, 0);
  put32(out, static_cast<std::uint32_t>(spec.width));
  put32(out, static_cast<std::uint32_t>(spec.height));
  for (int i = 0; i < 4; ++i) put32(out, 0);
  close(out, avih);
  if (spec.sound) {
    const std::size_t strl = open(out, "LIST", "strl");
    streamHeader(out, "auds", 1, 22050, 0);
    const std::size_t strf = open(out, "strf");
    for (std::uint32_t v : {0x00010001u, 22050u, 44100u, 0x00100002u}) put32(out, v);  // PCM, mono, 16 bits
    close(out, strf);
    close(out, strl);
  }
  const std::size_t strl = open(out, "LIST", "strl");
  streamHeader(out, "vids", spec.scale, spec.rate, count);
  const std::size_t strf = open(out, "strf");
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(spec.width));
  put32(out, static_cast<std::uint32_t>(spec.height));
  put16(out, 1);
  put16(out, spec.bits);
  put32(out, spec.compression);
  for (int i = 0; i < 3; ++i) put32(out, 0);
  put32(out, spec.coloursUsed);
  put32(out, 0);
  for (int i = 0; i < spec.paletteEntries; ++i) {
    const std::uint32_t rgb = i < 4 ? kAviPalette[i] : 0x808080;
    put32(out, rgb);  // stored blue, green, red, zero
  }
  close(out, strf);
  close(out, strl);
  close(out, hdrl);
  const std::size_t movi = open(out, "LIST", "movi");
  const std::string picture = spec.sound ? "01dc" : "00dc";
  std::vector<std::uint32_t> offsets;
  for (const auto& frame : spec.frames) {
    offsets.push_back(static_cast<std::uint32_t>(out.size() - (movi + 4)));
    const std::size_t chunk = open(out, picture.c_str());
    out.insert(out.end(), frame.begin(), frame.end());
    close(out, chunk);
  }
  close(out, movi);
  if (spec.index) {
    const std::size_t idx1 = open(out, "idx1");
    for (std::size_t i = 0; i < spec.frames.size(); ++i) {
      putTag(out, picture.c_str());
      put32(out, (i < spec.keys.size() ? spec.keys[i] : i == 0) ? 0x10 : 0);
      put32(out, offsets[i] + spec.indexOffsetShift);
      put32(out, static_cast<std::uint32_t>(spec.frames[i].size()));
    }
    close(out, idx1);
  }
  close(out, riff);
  return out;
}

}  // namespace kd::test
