// Building blocks for the synthesised sound effects: mono float signals at one
// sample rate, mixed, filtered, given room and finally turned into 16-bit PCM.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "wav.h"

namespace audio {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<float>;

inline int samplesFor(double seconds) { return int(seconds * kRate + 0.5); }

// Adds `src` into `dst` starting at `atSeconds`, growing `dst` when needed.
void mixInto(Signal& dst, const Signal& src, double atSeconds, double gain = 1.0);
// Scales so the loudest sample sits at `dbfs` (e.g. -3).
void normalizePeak(Signal& signal, double dbfs);
double peakDb(const Signal& signal);

// Loudness after ITU-R BS.1770 / EBU R128 (the meter of ffmpeg's ebur128
// filter), for a mono signal at kRate, in LUFS: the K-weighted mean square.
// Integrated: 400 ms blocks every 100 ms, gated at -70 LUFS and 10 LU below
// the mean of the blocks above that; -70 when nothing passes the gate.
double integratedLoudness(const Signal& signal);
// The same for a sound in several channels (a stereo tune as the synthesiser plays it).
double integratedLoudness(const std::vector<Signal>& channels);
// The loudest 400 ms window, the sound padded with silence: a click's loudness.
double maxMomentaryLoudness(const Signal& signal);
// The figure the effects are matched by: integrated loudness, or for a sound
// shorter than one 400 ms block (a click) its momentary loudness.
double effectLoudness(const Signal& signal);
// Brings the effect loudness to `lufs`. Peaks that the gain would push past
// `ceilingDb` are held there by a smooth look-ahead limiter, so a very peaky
// sound still reaches the target without clipping.
void normalizeLoudness(Signal& signal, double lufs, double ceilingDb);
void fadeIn(Signal& signal, double seconds);
void fadeOut(Signal& signal, double seconds);
// Drops leading and trailing samples quieter than `threshold` (linear).
void trimSilence(Signal& signal, float threshold);
// Playback-speed change by interpolation: factor 2 is an octave up and twice as fast.
Signal resample(const Signal& signal, double factor);

// Second-order filters after the RBJ audio-EQ cookbook.
class Biquad {
 public:
  static Biquad lowPass(double hz, double q = 0.707);
  static Biquad highPass(double hz, double q = 0.707);
  static Biquad bandPass(double hz, double q);
  // New centre for a band-pass, keeping its state, for filters that glide.
  void retuneBandPass(double hz, double q);
  float process(float x);
  void run(Signal& signal);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A small Schroeder room: parallel combs into series all-passes, mixed with the dry sound.
// `size` scales the delay lengths (1 = a classroom), `decay` the comb feedback.
Signal withRoom(const Signal& dry, double size, double decay, double wet, double tailSeconds);
// Repeating echo (delay with feedback).
Signal withEcho(const Signal& dry, double delaySeconds, double feedback, double tailSeconds);

// A struck bell or chime: inharmonic partials, each with its own decay.
struct Partial {
  double ratio;      // to the fundamental
  double amplitude;
  double decay;      // seconds to fall by 60 dB
};
Signal bell(double hz, double seconds, const std::vector<Partial>& partials);

Signal whiteNoise(double seconds, std::mt19937& rng);

// Quantises to 16-bit mono PCM (with clipping protection).
PcmSound toPcm(const Signal& signal);

}  // namespace audio
