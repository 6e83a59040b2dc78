#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace audio {

void mixInto(Signal& dst, const Signal& src, double atSeconds, double gain) {
  const size_t start = size_t(std::max(0, samplesFor(atSeconds)));
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += float(src[i] * gain);
}

double peakDb(const Signal& signal) {
  float peak = 0;
  for (float s : signal) peak = std::max(peak, std::abs(s));
  return peak > 0 ? 20.0 * std::log10(peak) : -200.0;
}

void normalizePeak(Signal& signal, double dbfs) {
  float peak = 0;
  for (float s : signal) peak = std::max(peak, std::abs(s));
  if (peak <= 0) return;
  const float gain = float(std::pow(10.0, dbfs / 20.0) / peak);
  for (float& s : signal) s *= gain;
}

void fadeIn(Signal& signal, double seconds) {
  const size_t n = std::min(signal.size(), size_t(samplesFor(seconds)));
  for (size_t i = 0; i < n; ++i) signal[i] *= float(i) / float(n);
}

void fadeOut(Signal& signal, double seconds) {
  const size_t n = std::min(signal.size(), size_t(samplesFor(seconds)));
  for (size_t i = 0; i < n; ++i) signal[signal.size() - 1 - i] *= float(i) / float(n);
}

void trimSilence(Signal& signal, float threshold) {
  auto loud = [threshold](float s) { return std::abs(s) > threshold; };
  const auto first = std::find_if(signal.begin(), signal.end(), loud);
  if (first == signal.end()) {
    signal.clear();
    return;
  }
  const auto last = std::find_if(signal.rbegin(), signal.rend(), loud).base();
  signal = Signal(first, last);
}

Signal resample(const Signal& signal, double factor) {
  if (signal.empty()) return {};
  const size_t length = size_t(double(signal.size()) / factor);
  Signal out(length);
  for (size_t i = 0; i < length; ++i) {
    const double pos = double(i) * factor;
    const size_t k = size_t(pos);
    const double frac = pos - double(k);
    const float a = signal[std::min(k, signal.size() - 1)];
    const float b = signal[std::min(k + 1, signal.size() - 1)];
    out[i] = float(a + (b - a) * frac);
  }
  return out;
}

Biquad Biquad::lowPass(double hz, double q) {
  const double w = 2 * kPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  Biquad f;
  const double a0 = 1 + alpha;
  f.b0_ = (1 - c) / 2 / a0;
  f.b1_ = (1 - c) / a0;
  f.b2_ = (1 - c) / 2 / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::highPass(double hz, double q) {
  const double w = 2 * kPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  Biquad f;
  const double a0 = 1 + alpha;
  f.b0_ = (1 + c) / 2 / a0;
  f.b1_ = -(1 + c) / a0;
  f.b2_ = (1 + c) / 2 / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::bandPass(double hz, double q) {
  Biquad f;
  f.retuneBandPass(hz, q);
  return f;
}

void Biquad::retuneBandPass(double hz, double q) {
  const double w = 2 * kPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  const double a0 = 1 + alpha;
  b0_ = alpha / a0;  // 0 dB peak gain
  b1_ = 0;
  b2_ = -alpha / a0;
  a1_ = -2 * c / a0;
  a2_ = (1 - alpha) / a0;
}

float Biquad::process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return float(y);
}

void Biquad::run(Signal& signal) {
  for (float& s : signal) s = process(s);
}

Signal withRoom(const Signal& dry, double size, double decay, double wet, double tailSeconds) {
  const size_t length = dry.size() + size_t(samplesFor(tailSeconds));
  Signal in(dry);
  in.resize(length, 0.0f);
  // Mutually prime delays (in samples at 22.05 kHz) keep the echoes from lining up.
  const int combDelays[4] = {557, 593, 641, 677};
  const int allpassDelays[2] = {113, 37};
  Signal wetSignal(length, 0.0f);
  for (int d : combDelays) {
    const size_t delay = size_t(d * size);
    std::vector<float> line(delay, 0.0f);
    size_t idx = 0;
    float damp = 0;
    for (size_t i = 0; i < length; ++i) {
      const float out = line[idx];
      damp = 0.7f * out + 0.3f * damp;  // high frequencies die sooner, as in a real room
      line[idx] = in[i] + float(decay) * damp;
      idx = (idx + 1) % delay;
      wetSignal[i] += out * 0.25f;
    }
  }
  for (int d : allpassDelays) {
    const size_t delay = size_t(d * size) + 1;
    std::vector<float> line(delay, 0.0f);
    size_t idx = 0;
    for (size_t i = 0; i < length; ++i) {
      const float buffered = line[idx];
      const float x = wetSignal[i];
      line[idx] = x + 0.5f * buffered;
      wetSignal[i] = buffered - 0.5f * x;
      idx = (idx + 1) % delay;
    }
  }
  for (size_t i = 0; i < length; ++i) in[i] = float(in[i] * (1.0 - wet) + wetSignal[i] * wet);
  return in;
}

Signal withEcho(const Signal& dry, double delaySeconds, double feedback, double tailSeconds) {
  Signal out(dry);
  out.resize(dry.size() + size_t(samplesFor(tailSeconds)), 0.0f);
  const size_t delay = size_t(samplesFor(delaySeconds));
  for (size_t i = delay; i < out.size(); ++i) out[i] += float(feedback) * out[i - delay];
  return out;
}

Signal bell(double hz, double seconds, const std::vector<Partial>& partials) {
  Signal out(size_t(samplesFor(seconds)), 0.0f);
  for (const Partial& p : partials) {
    const double f = hz * p.ratio;
    if (f >= kRate / 2.0) continue;
    const double perSample = std::pow(10.0, -3.0 / (p.decay * kRate));  // -60 dB over `decay`
    double amp = p.amplitude;
    for (size_t i = 0; i < out.size(); ++i) {
      out[i] += float(amp * std::sin(2 * kPi * f * double(i) / kRate));
      amp *= perSample;
    }
  }
  // A two-millisecond strike, so the onset clicks only as much as a real hammer does.
  const size_t attack = size_t(samplesFor(0.002));
  for (size_t i = 0; i < std::min(attack, out.size()); ++i) out[i] *= float(i) / float(attack);
  fadeOut(out, 0.01);  // a note cut short must not click
  return out;
}

Signal whiteNoise(double seconds, std::mt19937& rng) {
  std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
  Signal out(size_t(samplesFor(seconds)));
  for (float& s : out) s = uniform(rng);
  return out;
}

PcmSound toPcm(const Signal& signal) {
  PcmSound pcm;
  pcm.sampleRate = kRate;
  pcm.channels = 1;
  pcm.samples.reserve(signal.size());
  for (float s : signal) pcm.samples.push_back(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
  return pcm;
}

}  // namespace audio
