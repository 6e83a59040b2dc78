/*
 * Creates, filters, measures and levels sound held as float samples at one fixed rate. Generated
 * notes and noise are mixed into a longer signal, shaped by filters, room or echo, brought to a
 * loudness and at the end turned into 16-bit samples. Samples may pass 1.0 on the way, since only
 * the limiter and the final conversion hold them back. Loudness is measured on a weighted copy cut
 * into overlapping windows, and the levelling step repeats that measurement after each attempt.
 * Apart from the filter class, which remembers its last two inputs and outputs, nothing here keeps
 * state between calls.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace audio {

void mixInto(Signal& dst, const Signal& src, double atSeconds, double gain) {
  // A negative start is moved to 0, so the source is then heard in full from the beginning.
  const size_t start = size_t(std::max(0, samplesFor(atSeconds)));
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += float(src[i] * gain);
}

double peakDb(const Signal& signal) {
  float peak = 0;
  for (float s : signal) peak = std::max(peak, std::abs(s));
  // Silence has no logarithm, so -200 stands in for it. A peak of 0.5 gives about -6.
  return peak > 0 ? 20.0 * std::log10(peak) : -200.0;
}

void normalizePeak(Signal& signal, double dbfs) {
  float peak = 0;
  for (float s : signal) peak = std::max(peak, std::abs(s));
  // Silence is left alone, as there is no peak to divide by.
  if (peak <= 0) return;
  // A peak of 0.5 brought to -3 dBFS gets 0.708 / 0.5, a gain of about 1.42.
  const float gain = float(std::pow(10.0, dbfs / 20.0) / peak);
  for (float& s : signal) s *= gain;
}

namespace {

// The K filter of BS.1770 (a high shelf for the head, then a high-pass),
// its coefficients derived for our sample rate rather than taken from the
// 48 kHz table.
Signal kWeighted(const Signal& signal) {
  struct Stage {
    double b0, b1, b2, a1, a2;
  };
  Stage shelf{}, highPass{};
  {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent makes up for the frequency warping of the bilinear transform, so the corner
    // lands on f0 at this rate. vh is the shelf gain as a factor, about 1.58.
    const double k = std::tan(kPi * f0 / kRate), vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416), a0 = 1.0 + k / q + k * k;
    // Everything is divided by a0 so that the sample loop can leave it out.
    shelf = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  }
  {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / kRate), a0 = 1.0 + k / q + k * k;
    // The first three values are not divided by a0 as they are in the shelf; doing so would lower
    // every reading by about 0.09 dB.
    highPass = {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  }
  Signal out(signal.size());
  // x is the input, y the shelf output that feeds the high-pass, and z the final output, each with
  // its two previous values.
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0, z1 = 0, z2 = 0;
  for (size_t i = 0; i < signal.size(); ++i) {
    const double x = signal[i];
    const double y = shelf.b0 * x + shelf.b1 * x1 + shelf.b2 * x2 - shelf.a1 * y1 - shelf.a2 * y2;
    x2 = x1, x1 = x;
    const double z = highPass.b0 * y + highPass.b1 * y1 + highPass.b2 * y2 - highPass.a1 * z1 - highPass.a2 * z2;
    // The y history may move only now, because the high-pass line above still needed the two
    // earlier shelf outputs.
    y2 = y1, y1 = y;
    z2 = z1, z1 = z;
    out[i] = float(z);
  }
  return out;
}

// Mean square to LUFS with the offset of the standard: 0.01 gives -20.691.
double lufsOf(double meanSquare) { return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0; }

// Mean squares of the 400 ms windows starting every 100 ms, summed over the
// channels; `padded` adds silence so that a sound shorter than a window
// still gets one.
std::vector<double> blockMeanSquares(const std::vector<Signal>& channels, bool padded) {
  // 8820 and 2205 samples at this rate, so neighbouring windows overlap by three quarters.
  const size_t block = size_t(samplesFor(0.4)), hop = size_t(samplesFor(0.1));
  std::vector<double> squares;
  for (const Signal& channel : channels) {
    // The channel is filtered once as a whole; filtering each window separately would restart the
    // filter at every hop.
    Signal k = kWeighted(channel);
    // The extra block - hop lets windows start further into the sound. A sound of 2205 samples
    // grows to 15435 and gets four windows; without padding it would get none.
    if (padded) k.resize(std::max(k.size(), block) + block - hop, 0.0f);
    for (size_t start = 0, n = 0; start + block <= k.size(); start += hop, ++n) {
      double sum = 0;
      for (size_t i = start; i < start + block; ++i) sum += double(k[i]) * k[i];
      // Channels may differ in length; where one has ended it adds nothing to the later windows.
      if (squares.size() <= n) squares.resize(n + 1, 0.0);
      squares[n] += sum / double(block);
    }
  }
  return squares;
}

}  // namespace

double integratedLoudness(const Signal& signal) { return integratedLoudness(std::vector<Signal>{signal}); }

double integratedLoudness(const std::vector<Signal>& channels) {
  const std::vector<double> blocks = blockMeanSquares(channels, false);
  // Averages mean squares and not decibels, since energy is what adds up. Returns 0 when no block
  // is above the gate.
  auto gatedMean = [&](double gateLufs) {
    double sum = 0;
    int count = 0;
    for (double b : blocks)
      if (lufsOf(b) > gateLufs) sum += b, ++count;
    return count > 0 ? sum / count : 0.0;
  };
  const double ungated = gatedMean(-70.0);
  // Reached for silence and also for a sound shorter than one window, which has no blocks.
  if (ungated <= 0) return -70.0;
  // Quiet stretches must not pull the figure down. With equally many blocks of 0.01 and 0.0001 the
  // first mean is about -23.7, the gate falls at -33.7, the quiet blocks drop out and the result
  // is -20.7.
  return std::max(-70.0, lufsOf(gatedMean(lufsOf(ungated) - 10.0)));
}

double maxMomentaryLoudness(const Signal& signal) {
  double loudest = 0;
  for (double b : blockMeanSquares({signal}, true)) loudest = std::max(loudest, b);
  return lufsOf(loudest);
}

double effectLoudness(const Signal& signal) {
  // Below one window the integrated measure would have no block and read -70 whatever the sound.
  return signal.size() < size_t(samplesFor(0.4)) ? maxMomentaryLoudness(signal) : integratedLoudness(signal);
}

void normalizeLoudness(Signal& signal, double lufs, double ceilingDb) {
  const double ceiling = std::pow(10.0, ceilingDb / 20.0);
  // Each round starts from this copy, so the limiting of one round is not stacked on that of the
  // last.
  const Signal original = signal;
  double gainDb = lufs - effectLoudness(original);
  // Limiting takes a little loudness away, so the gain is raised until the result sits on the target.
  for (int round = 0; round < 12; ++round) {
    const double gain = std::pow(10.0, gainDb / 20.0);
    std::vector<double> allowed(original.size());
    for (size_t i = 0; i < original.size(); ++i) {
      const double level = std::abs(original[i]) * gain;
      // The largest factor this sample may have: a level of 2 under a ceiling of 0.5 allows 0.25.
      allowed[i] = level > ceiling ? ceiling / level : 1.0;
    }
    // Recover slowly after a peak (80 ms), and start turning down 4 ms ahead
    // of it, so that the limiter itself is not heard as distortion.
    const double release = 1.0 - std::exp(-1.0 / (0.08 * kRate));
    // As with release, this is the share of the remaining distance to 1 covered per sample, about
    // 63 percent over the stated time.
    const double attack = 1.0 - std::exp(-1.0 / (0.004 * kRate));
    for (size_t i = 1; i < allowed.size(); ++i)
      allowed[i] = std::min(allowed[i], allowed[i - 1] + (1.0 - allowed[i - 1]) * release);
    // Running backwards spreads each reduction to the samples before the peak, which is the
    // look-ahead. Both passes take the minimum, so neither can raise a factor above what the
    // ceiling allows.
    for (size_t i = allowed.size(); i-- > 1;)
      allowed[i - 1] = std::min(allowed[i - 1], allowed[i] + (1.0 - allowed[i]) * attack);
    for (size_t i = 0; i < original.size(); ++i) signal[i] = float(original[i] * gain * allowed[i]);
    const double miss = lufs - effectLoudness(signal);
    // Within 0.05 dB is close enough. The limit of 12 rounds ends the search when the ceiling
    // keeps the target out of reach.
    if (std::abs(miss) < 0.05) break;
    gainDb += miss;
  }
}

void fadeIn(Signal& signal, double seconds) {
  const size_t n = std::min(signal.size(), size_t(samplesFor(seconds)));
  // The first sample becomes 0 and the ramp stops just short of 1. A fade of zero length skips the
  // loop and so the division.
  for (size_t i = 0; i < n; ++i) signal[i] *= float(i) / float(n);
}

void fadeOut(Signal& signal, double seconds) {
  const size_t n = std::min(signal.size(), size_t(samplesFor(seconds)));
  // Counts from the end, so the very last sample becomes 0.
  for (size_t i = 0; i < n; ++i) signal[signal.size() - 1 - i] *= float(i) / float(n);
}

void trimSilence(Signal& signal, float threshold) {
  auto loud = [threshold](float s) { return std::abs(s) > threshold; };
  const auto first = std::find_if(signal.begin(), signal.end(), loud);
  if (first == signal.end()) {
    signal.clear();
    return;
  }
  // base() of a reverse iterator points one past the element found, so the last loud sample is
  // kept. Quiet passages between the two ends stay.
  const auto last = std::find_if(signal.rbegin(), signal.rend(), loud).base();
  signal = Signal(first, last);
}

Signal resample(const Signal& signal, double factor) {
  if (signal.empty()) return {};
  // 1000 samples at factor 2 become 500. The factor must be above zero.
  const size_t length = size_t(double(signal.size()) / factor);
  Signal out(length);
  for (size_t i = 0; i < length; ++i) {
    const double pos = double(i) * factor;
    const size_t k = size_t(pos);
    const double frac = pos - double(k);
    // Near the end the position may have no right neighbour, so the last sample is used again. At
    // factor 0.5, output 3 reads position 1.5, halfway between samples 1 and 2.
    const float a = signal[std::min(k, signal.size() - 1)];
    const float b = signal[std::min(k + 1, signal.size() - 1)];
    out[i] = float(a + (b - a) * frac);
  }
  return out;
}

// hz should lie between 0 and half of kRate. The scaling passes a constant signal at gain 1.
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

// The three b values add up to 0, so a constant offset is removed completely.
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

// Touches the coefficients alone. Clearing the history here would cause a jump in the sound at
// each step of a glide.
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
  // The older value must be overwritten first, or both places would hold the newest sample.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return float(y);
}

// Goes on from the history of earlier calls, so an unrelated signal needs a new filter object.
void Biquad::run(Signal& signal) {
  for (float& s : signal) s = process(s);
}

Signal withRoom(const Signal& dry, double size, double decay, double wet, double tailSeconds) {
  const size_t length = dry.size() + size_t(samplesFor(tailSeconds));
  Signal in(dry);
  // Silence after the dry sound gives the echoes time to ring out.
  in.resize(length, 0.0f);
  // Mutually prime delays (in samples at 22.05 kHz) keep the echoes from lining up.
  const int combDelays[4] = {557, 593, 641, 677};
  const int allpassDelays[2] = {113, 37};
  Signal wetSignal(length, 0.0f);
  for (int d : combDelays) {
    // At size 1 the first comb repeats after about 25 ms. size must be large enough to leave a
    // delay of at least one sample.
    const size_t delay = size_t(d * size);
    std::vector<float> line(delay, 0.0f);
    size_t idx = 0;
    float damp = 0;
    for (size_t i = 0; i < length; ++i) {
      // Read before it is overwritten below, this slot holds what went in exactly `delay` samples
      // ago.
      const float out = line[idx];
      damp = 0.7f * out + 0.3f * damp;  // high frequencies die sooner, as in a real room
      // decay must stay below 1, or the echoes would not die away.
      line[idx] = in[i] + float(decay) * damp;
      idx = (idx + 1) % delay;
      // A quarter each, so the four combs together are an average.
      wetSignal[i] += out * 0.25f;
    }
  }
  // These run one after the other on the same buffer, the second taking the output of the first.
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
  // `in` still holds the untouched dry sound here and becomes the result: wet 0.3 gives 70 percent
  // dry and 30 percent room.
  for (size_t i = 0; i < length; ++i) in[i] = float(in[i] * (1.0 - wet) + wetSignal[i] * wet);
  return in;
}

Signal withEcho(const Signal& dry, double delaySeconds, double feedback, double tailSeconds) {
  Signal out(dry);
  out.resize(dry.size() + size_t(samplesFor(tailSeconds)), 0.0f);
  const size_t delay = size_t(samplesFor(delaySeconds));
  // Works in place from front to back, so it also picks up echoes already added: feedback 0.5
  // turns a click of 1 into repeats of 0.5, 0.25 and so on. Starting at `delay` keeps the index
  // from going below zero.
  for (size_t i = delay; i < out.size(); ++i) out[i] += float(feedback) * out[i - delay];
  return out;
}

Signal bell(double hz, double seconds, const std::vector<Partial>& partials) {
  Signal out(size_t(samplesFor(seconds)), 0.0f);
  for (const Partial& p : partials) {
    const double f = hz * p.ratio;
    // A partial at or above 11025 Hz cannot be represented at this rate and would fold back as a
    // wrong lower tone: 3000 Hz with ratio 4 is skipped.
    if (f >= kRate / 2.0) continue;
    // Multiplying by this factor once per sample gives 10^-3 after decay * kRate samples.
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

// The generator belongs to the caller and moves on with each sample, so repeated calls give
// different noise, repeatable from the same seed.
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
  // Clamping comes before the scaling, so 1.5 becomes 32767 instead of wrapping to a negative
  // value. The lowest result is -32767.
  for (float s : signal) pcm.samples.push_back(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
  return pcm;
}

}  // namespace audio
