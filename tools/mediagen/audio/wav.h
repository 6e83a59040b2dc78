// A small WAV writer and reader: 16-bit PCM, RIFF chunks with honest sizes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace audio {

struct PcmSound {
  int sampleRate = 22050;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved when stereo
};

// The complete file image: RIFF/WAVE, one "fmt " chunk, one "data" chunk holding exactly the samples.
std::vector<uint8_t> encodeWav(const PcmSound& sound);
bool writeWav(const std::string& path, const PcmSound& sound);

// Reads a 16-bit PCM WAV, skipping chunks it does not need; nullopt when the file is not one.
std::optional<PcmSound> decodeWav(const std::vector<uint8_t>& bytes);
std::optional<PcmSound> readWav(const std::string& path);

}  // namespace audio
