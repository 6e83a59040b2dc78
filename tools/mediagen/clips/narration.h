#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace clips {

// Mono sound as floats in [-1, 1].
struct Sound {
  std::vector<float> samples;
  int sampleRate = 0;
  double seconds() const { return sampleRate ? double(samples.size()) / sampleRate : 0; }
};

// Reads a 16-bit PCM WAV file; several channels are mixed down to one.
std::optional<Sound> readWav(const QString& path, QString* error);

// Cuts the quiet before the first and after the last sound above `threshold`.
void trimSilence(Sound& sound, float threshold = 0.01f);

// How a line is spoken: espeak-ng's pitch (0-99, 50 its usual) and speed.
struct Delivery {
  int pitch = 50;
  int wordsPerMinute = 160;  // a little slower than espeak-ng's usual 175, for children
};

// Speaks Dutch text with espeak-ng into a WAV file in `scratchFolder` and
// reads it back. The text goes to espeak-ng as one argument, never through
// a shell.
std::optional<Sound> speakDutch(const QString& text, const QString& scratchFolder, QString* error,
                                const Delivery& delivery = {});

}  // namespace clips
