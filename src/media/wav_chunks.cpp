/*
 * Walks the chunks from the front with one offset, remembering the frame size from the format
 * chunk until the data chunk settles the answer. Nothing is decoded or changed.
 */
#include "media/wav_chunks.h"

#include <algorithm>
#include <cstring>

namespace kd::media {

namespace {

constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kPcmFormatBytes = 16;
// In the format chunk:
constexpr std::size_t kChannelsAt = 2;
constexpr std::size_t kBlockAlignAt = 12;
constexpr std::size_t kBitsAt = 14;

std::uint32_t le32(const std::uint8_t* p) {
  // The top byte is widened first, because 0x80 or more shifted by 24 would not fit an int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool tagIs(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

}  // namespace

bool wavChunksFit(std::span<const std::uint8_t> wav) {
  if (wav.size() < kRiffHeaderBytes || !tagIs(wav.data(), "RIFF") || !tagIs(wav.data() + 8, "WAVE"))
    return false;
  std::size_t blockAlign = 0;  // 0 until the format chunk is seen
  std::size_t at = kRiffHeaderBytes;
  while (wav.size() - at >= kChunkHeaderBytes) {
    const std::uint8_t* chunk = wav.data() + at;
    const std::size_t size = le32(chunk + 4);
    const std::size_t room = wav.size() - at - kChunkHeaderBytes;
    // Compares with the room left instead of adding to the offset, so a huge size cannot wrap
    // around.
    if (size > room) return false;
    if (tagIs(chunk, "fmt ")) {
      if (size < kPcmFormatBytes) return false;
      const std::uint8_t* format = chunk + kChunkHeaderBytes;
      // One frame holds every channel's sample, whatever the block align says.
      const std::size_t channels = format[kChannelsAt] | (format[kChannelsAt + 1] << 8);
      const std::size_t bits = format[kBitsAt] | (format[kBitsAt + 1] << 8);
      const std::size_t declared = format[kBlockAlignAt] | (format[kBlockAlignAt + 1] << 8);
      if (declared == 0) return false;
      // Bits round up to whole bytes: 2 channels of 12 bits with a declared 1 give max(1, 2 * 2) =
      // 4.
      blockAlign = std::max(declared, channels * ((bits + 7) / 8));
    } else if (tagIs(chunk, "data")) {
      return blockAlign != 0 && size >= blockAlign;
    }
    at += kChunkHeaderBytes + size + (size & 1);  // chunks are padded to an even length
    // A missing pad byte puts the offset one past the end, and the loop's unsigned subtraction
    // would then wrap.
    if (at > wav.size()) return false;
  }
  return false;  // no data chunk
}

}  // namespace kd::media
