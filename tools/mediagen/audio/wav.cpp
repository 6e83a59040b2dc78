/*
 * Converts between 16-bit PCM samples and the bytes of a RIFF/WAVE file. encodeWav and decodeWav
 * work purely in memory, and writeWav and readWav add the file access around them. The small put
 * and get helpers fix the byte order to little-endian whatever the host uses.
 */
#include "wav.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace audio {
namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
// Low half first: 0x12345678 becomes 78 56 34 12.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
// Neither getter checks bounds; the caller must have made sure the bytes exist.
uint32_t get16(const std::vector<uint8_t>& b, size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8; }
uint32_t get32(const std::vector<uint8_t>& b, size_t at) { return get16(b, at) | get16(b, at + 2) << 16; }
bool tagAt(const std::vector<uint8_t>& b, size_t at, const char* tag) {
  return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

std::vector<uint8_t> encodeWav(const PcmSound& sound) {
  const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
  const uint32_t blockAlign = uint32_t(sound.channels * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
  // data header make 36. With 1000 mono samples it is 2036, in a file of 2044 bytes.
  put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, uint32_t(sound.channels));
  put32(out, uint32_t(sound.sampleRate));
  put32(out, uint32_t(sound.sampleRate) * blockAlign);
  put16(out, blockAlign);
  put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put32(out, dataBytes);
  for (int16_t s : sound.samples) put16(out, uint16_t(s));
  return out;
}

bool writeWav(const std::string& path, const PcmSound& sound) {
  const std::vector<uint8_t> bytes = encodeWav(sound);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // If the file could not be opened the stream has already failed, this write does nothing and the
  // result is false.
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

std::optional<PcmSound> decodeWav(const std::vector<uint8_t>& bytes) {
  if (!tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) return std::nullopt;
  PcmSound sound;
  bool haveFormat = false;
  size_t at = 12;
  // A whole chunk header must remain, which also keeps body within the buffer, so the subtraction
  // for the data size cannot wrap.
  while (at + 8 <= bytes.size()) {
    const uint32_t size = get32(bytes, at + 4);
    const size_t body = at + 8;
    if (tagAt(bytes, at, "fmt ") && size >= 16 && body + 16 <= bytes.size()) {
      if (get16(bytes, body) != 1 || get16(bytes, body + 14) != 16) return std::nullopt;  // 16-bit PCM only
      sound.channels = int(get16(bytes, body + 2));
      sound.sampleRate = int(get32(bytes, body + 4));
      haveFormat = sound.channels > 0;
    } else if (tagAt(bytes, at, "data") && haveFormat) {
      // Streaming writers may leave the size unset; take what is there.
      const size_t available = std::min<size_t>(size, bytes.size() - body) / 2;
      sound.samples.resize(available);
      for (size_t i = 0; i < available; ++i) sound.samples[i] = int16_t(get16(bytes, body + 2 * i));
      return sound;
    }
    // Chunks are padded to even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14. A data chunk
    // met before the format is skipped here too.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

std::optional<PcmSound> readWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return decodeWav(bytes);
}

}  // namespace audio
