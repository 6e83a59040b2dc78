// Voices for the spoken effects: a small formant synthesiser for vowels, sighs
// and laughter, and espeak-ng (when installed) for words with consonants.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dsp.h"

namespace audio {

struct Vowel {
  double f1, f2, f3;  // formant frequencies in Hz
};
namespace vowels {
constexpr Vowel kA{800, 1200, 2600};   // "ha"
constexpr Vowel kUh{640, 1190, 2390};  // "uh"
constexpr Vowel kO{460, 820, 2500};    // "oh"
constexpr Vowel kU{330, 760, 2300};    // "oo"
constexpr Vowel kI{300, 2300, 3000};   // "hi"
constexpr Vowel kE{480, 1900, 2600};   // "he"
}  // namespace vowels

// One point of a voice's course; the synthesiser glides linearly between points.
struct VoicePoint {
  double time;     // seconds
  double pitch;    // fundamental in Hz
  Vowel vowel;
  double voiced;   // loudness of the voice, 0..1
  double breath;   // loudness of breath noise shaped by the same vowel, 0..1
};

struct VoiceStyle {
  double vibratoHz = 5.0;
  double vibratoDepth = 0.01;  // fraction of the pitch
  double tilt = 0.7;           // harmonic k gets 1/k^tilt: higher = softer, darker voice
  double formantScale = 1.0;   // >1 for a child's shorter vocal tract
  unsigned seed = 1;
};

Signal synthesizeVoice(const std::vector<VoicePoint>& course, const VoiceStyle& style);

// Speaks `text` with espeak-ng into a temporary file and returns the sound
// resampled to kRate; nullopt when espeak-ng is missing or fails. With `ssml`
// the text may carry SSML markup such as <prosody>.
std::optional<Signal> speak(const std::string& text, const std::string& voice, int pitch, int wordsPerMinute,
                            bool ssml = false);

}  // namespace audio
