#pragma once
// Small WAV images for the sound tests and the audio benchmark, built in
// memory so every test knows exactly what it plays.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace kd::test {

inline void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A canonical 44-byte-header PCM WAV holding `data` (already encoded samples).
inline std::vector<std::uint8_t> pcmWav(int sampleRate, int channels, int bits,
                                        const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> wav;
  wav.reserve(44 + data.size());
  const int blockAlign = channels * bits / 8;
  putTag(wav, "RIFF");
  putLittleEndian(wav, static_cast<std::uint32_t>(36 + data.size()), 4);
  putTag(wav, "WAVE");
  putTag(wav, "fmt ");
  putLittleEndian(wav, 16, 4);
  putLittleEndian(wav, 1, 2);  // PCM
  putLittleEndian(wav, static_cast<std::uint32_t>(channels), 2);
  putLittleEndian(wav, static_cast<std::uint32_t>(sampleRate), 4);
  putLittleEndian(wav, static_cast<std::uint32_t>(sampleRate * blockAlign), 4);
  putLittleEndian(wav, static_cast<std::uint32_t>(blockAlign), 2);
  putLittleEndian(wav, static_cast<std::uint32_t>(bits), 2);
  putTag(wav, "data");
  putLittleEndian(wav, static_cast<std::uint32_t>(data.size()), 4);
  wav.insert(wav.end(), data.begin(), data.end());
  return wav;
}

// An 8-bit mono 440 Hz tone of `seconds` at `sampleRate`.
inline std::vector<std::uint8_t> toneWav(double seconds, int sampleRate = 8000) {
  std::vector<std::uint8_t> data(static_cast<std::size_t>(std::lround(seconds * sampleRate)));
  for (std::size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<std::uint8_t>(128 + 60 * std::sin(2 * M_PI * 440 * i / sampleRate));
  return pcmWav(sampleRate, 1, 8, data);
}

// A tone whose file is exactly `fileBytes` long (header included) and lasts
// `seconds`: the sample rate is chosen to fit.
inline std::vector<std::uint8_t> toneWavOfSize(std::size_t fileBytes, double seconds) {
  const std::size_t samples = fileBytes - 44;
  return toneWav(static_cast<double>(samples) / std::lround(samples / seconds),
                 static_cast<int>(std::lround(samples / seconds)));
}

}  // namespace kd::test
