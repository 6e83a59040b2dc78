/*
 * Makes voice sounds in two ways. synthesizeVoice walks a course of points in short blocks, asks
 * pointAt for pitch, vowel and loudness, and adds sine harmonics shaped by envelopeAt to noise
 * filtered for the breath. speak instead runs espeak-ng, reads the WAV it wrote through readWav
 * and brings the samples to kRate. An empty course yields an empty signal, while a failure in
 * speak yields nullopt.
 */
#include "voice.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace audio {
namespace {

// Magnitude of a second-order resonance at `hz`, 1 at 0 Hz (a vocal-tract formant).
double resonance(double hz, double centre, double bandwidth) {
  // At the centre the first term vanishes and the gain is centre / bandwidth: 800 Hz with a
  // bandwidth of 80 Hz peaks at 10. Far above the centre it falls with the square of the
  // frequency.
  const double c2 = centre * centre;
  return c2 / std::sqrt((c2 - hz * hz) * (c2 - hz * hz) + bandwidth * bandwidth * hz * hz);
}

double envelopeAt(double hz, const Vowel& v, double scale) {
  return resonance(hz, v.f1 * scale, 80) * resonance(hz, v.f2 * scale, 100) * resonance(hz, v.f3 * scale, 150) *
         resonance(hz, 3500 * scale, 250);
}

// Needs a non-empty course sorted by time. Before the first and after the last point the end
// values hold. Between points at 1 s and 3 s, t = 1.5 gives u = 0.25, so a pitch going from 200 to
// 240 Hz reads 210.
VoicePoint pointAt(const std::vector<VoicePoint>& course, double t) {
  if (t <= course.front().time) return course.front();
  if (t >= course.back().time) return course.back();
  // The returns above leave t strictly inside the course, so the result is neither begin() nor
  // end() and the step back to its predecessor is valid.
  const auto next = std::upper_bound(course.begin(), course.end(), t,
                                     [](double time, const VoicePoint& p) { return time < p.time; });
  const VoicePoint& b = *next;
  const VoicePoint& a = *(next - 1);
  const double u = (t - a.time) / std::max(1e-9, b.time - a.time);
  auto mix = [u](double x, double y) { return x + (y - x) * u; };
  return {t, mix(a.pitch, b.pitch), {mix(a.vowel.f1, b.vowel.f1), mix(a.vowel.f2, b.vowel.f2), mix(a.vowel.f3, b.vowel.f3)},
          mix(a.voiced, b.voiced), mix(a.breath, b.breath)};
}

}  // namespace

Signal synthesizeVoice(const std::vector<VoicePoint>& course, const VoiceStyle& style) {
  if (course.empty()) return {};
  const double seconds = course.back().time;
  Signal out(size_t(samplesFor(seconds)), 0.0f);
  // Pitch drift and breath share this generator, so one extra draw changes the random values of
  // everything after it.
  std::mt19937 rng(style.seed);
  std::normal_distribution<double> gauss(0.0, 1.0);

  // Voice: additive harmonics weighted by the vowel's formant envelope, which is
  // recomputed every block so glides stay smooth.
  constexpr size_t kBlock = 32;
  constexpr int kMaxHarmonics = 80;
  std::vector<double> phase(kMaxHarmonics + 1, 0.0);
  std::vector<double> weight(kMaxHarmonics + 1, 0.0);
  double wobble = 0;  // slow random drift of the pitch, as no voice holds a note dead still
  // Breath: noise through band-passes at the formants.
  Biquad breathFilters[3];
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);

  for (size_t start = 0; start < out.size(); start += kBlock) {
    const double t = double(start) / kRate;
    const VoicePoint p = pointAt(course, t);
    // Settles at a spread of about 0.02, which the factor 0.3 below turns into 0.6% of the pitch.
    // It advances once per block, so another kBlock changes the speed of the drift.
    wobble = 0.995 * wobble + 0.002 * gauss(rng);
    const double vibrato = 1.0 + style.vibratoDepth * std::sin(2 * kPi * style.vibratoHz * t) + wobble * 0.3;
    const double f0 = std::max(40.0, p.pitch * vibrato);
    // Keeps the highest harmonic at least 500 Hz below half the sample rate, where it would
    // otherwise alias.
    const int harmonics = std::min(kMaxHarmonics, int((kRate / 2.0 - 500) / f0));
    double norm = 0;
    for (int k = 1; k <= harmonics; ++k) {
      weight[size_t(k)] = envelopeAt(k * f0, p.vowel, style.formantScale) / std::pow(k, style.tilt);
      norm += weight[size_t(k)] * weight[size_t(k)];
    }
    // Scales the squared weights to a sum of 1, so a change of vowel or pitch does not change the
    // loudness by itself. With no harmonics the voice is silent.
    norm = norm > 0 ? 1.0 / std::sqrt(norm) : 0.0;
    const Vowel v{p.vowel.f1 * style.formantScale, p.vowel.f2 * style.formantScale, p.vowel.f3 * style.formantScale};
    breathFilters[0].retuneBandPass(v.f1, 4);
    breathFilters[1].retuneBandPass(v.f2, 5);
    breathFilters[2].retuneBandPass(v.f3, 6);
    const size_t end = std::min(out.size(), start + kBlock);
    // Loudness glides sample by sample; stepping it per block would buzz at every onset.
    const VoicePoint next = pointAt(course, double(end) / kRate);
    for (size_t i = start; i < end; ++i) {
      const double u = double(i - start) / double(kBlock);
      const double voiced = p.voiced + (next.voiced - p.voiced) * u;
      const double breathLevel = p.breath + (next.breath - p.breath) * u;
      double voice = 0;
      for (int k = 1; k <= harmonics; ++k) {
        // Phases carry over from block to block, so a new f0 bends the wave without a jump. Each
        // step is below pi, hence one subtraction is enough to wrap.
        phase[size_t(k)] += 2 * kPi * k * f0 / kRate;
        if (phase[size_t(k)] > 2 * kPi) phase[size_t(k)] -= 2 * kPi;
        voice += weight[size_t(k)] * std::sin(phase[size_t(k)]);
      }
      const float n = noise(rng);
      const double breath = breathFilters[0].process(n) + 0.6 * breathFilters[1].process(n) + 0.3 * breathFilters[2].process(n);
      out[i] = float(voiced * voice * norm * 0.5 + breathLevel * breath * 0.9);
    }
  }
  return out;
}

std::optional<Signal> speak(const std::string& text, const std::string& voice, int pitch, int wordsPerMinute, bool ssml) {
  QTemporaryDir dir;
  if (!dir.isValid()) return std::nullopt;
  const QString wavPath = dir.filePath("speech.wav");
  QProcess espeak;
  QStringList arguments = {"-v", QString::fromStdString(voice), "-p", QString::number(pitch), "-s",
                           QString::number(wordsPerMinute), "-w", wavPath};
  if (ssml) arguments << "-m";
  arguments << QString::fromStdString(text);
  espeak.start("espeak-ng", arguments);
  // False also when the program cannot be started or runs past 30 seconds. espeak is declared
  // after dir and so destroyed first, which ends a process still running before its directory is
  // removed.
  if (!espeak.waitForFinished(30000) || espeak.exitStatus() != QProcess::NormalExit || espeak.exitCode() != 0)
    return std::nullopt;
  const std::optional<PcmSound> pcm = readWav(wavPath.toStdString());
  if (!pcm || pcm->channels != 1 || pcm->samples.empty()) return std::nullopt;
  Signal signal;
  signal.reserve(pcm->samples.size());
  for (int16_t s : pcm->samples) signal.push_back(float(s) / 32768.0f);
  if (pcm->sampleRate != kRate) signal = resample(signal, double(pcm->sampleRate) / kRate);
  return signal;
}

}  // namespace audio
