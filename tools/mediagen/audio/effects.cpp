#include "effects.h"

#include <cmath>
#include <stdexcept>

#include "voice.h"

namespace audio {
namespace {

double noteHz(int midiKey) { return 440.0 * std::pow(2.0, (midiKey - 69) / 12.0); }

// Exponentially decaying noise through a band-pass: the basis of claps, clicks and drums.
Signal noiseHit(double seconds, double decaySeconds, Biquad filter, std::mt19937& rng) {
  Signal s = whiteNoise(seconds, rng);
  for (size_t i = 0; i < s.size(); ++i) s[i] *= float(std::exp(-double(i) / kRate / decaySeconds));
  filter.run(s);
  return s;
}

// A sine whose pitch falls from `fromHz` to `toHz`: kick drums, toms, thumps.
Signal sweptSine(double fromHz, double toHz, double sweepSeconds, double decaySeconds, double seconds) {
  Signal s(size_t(samplesFor(seconds)));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    const double hz = toHz + (fromHz - toHz) * std::exp(-t / sweepSeconds);
    phase += 2 * kPi * hz / kRate;
    s[i] = float(std::sin(phase) * std::exp(-t / decaySeconds));
  }
  return s;
}

// A band-limited sawtooth (harmonics 1/k up to `maxHz`) with a pluck or stab envelope.
Signal sawNote(double hz, double seconds, double attack, double decay, double sustain, double release, double maxHz,
               double detune = 0.0) {
  Signal s(size_t(samplesFor(seconds)));
  const int harmonics = std::max(1, int(std::min(maxHz, kRate / 2.0 - 200) / hz));
  for (double voiceDetune : {-detune, detune}) {
    const double f = hz * (1.0 + voiceDetune);
    for (int k = 1; k <= harmonics; ++k) {
      const double w = 2 * kPi * f * k / kRate;
      const double amp = 1.0 / k;
      for (size_t i = 0; i < s.size(); ++i) s[i] += float(amp * std::sin(w * double(i)));
    }
    if (detune == 0.0) break;
  }
  const double releaseStart = seconds - release;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    double env = t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
    if (t > releaseStart) env *= std::max(0.0, (seconds - t) / release);
    s[i] *= float(env);
  }
  return s;
}

// ---------------------------------------------------------------------------

Signal klik() {
  // A mouse button: the press is a bright tick with the plastic key ringing
  // for a moment, the release a softer tick after it. The ringing gives the
  // short sound enough body to be as loud as the other effects.
  std::mt19937 rng(101);
  Signal out = noiseHit(0.04, 0.003, Biquad::highPass(2500), rng);
  mixInto(out, sweptSine(2900, 2500, 0.008, 0.022, 0.12), 0.0, 0.9);   // the key
  mixInto(out, sweptSine(1300, 950, 0.01, 0.028, 0.12), 0.0, 0.55);    // the case under it
  mixInto(out, noiseHit(0.03, 0.0025, Biquad::highPass(3500), rng), 0.075, 0.45);
  mixInto(out, sweptSine(3300, 3000, 0.006, 0.014, 0.06), 0.075, 0.5);
  out.resize(size_t(samplesFor(0.16)), 0.0f);
  fadeOut(out, 0.02);
  return out;
}

Signal goed() {
  // A rising C major arpeggio on a glockenspiel-like bell, the last note held.
  const std::vector<Partial> bar = {{1.0, 1.0, 1.4}, {2.0, 0.12, 0.8}, {2.76, 0.35, 0.5}, {5.40, 0.15, 0.25}, {8.93, 0.05, 0.1}};
  Signal out;
  const int keys[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) mixInto(out, bell(noteHz(keys[i]), 1.3, bar), 0.085 * i, i == 3 ? 1.0 : 0.8);
  // A soft chord underneath makes it sound bright rather than thin.
  for (int key : {72, 76, 79}) mixInto(out, bell(noteHz(key), 1.0, {{1.0, 1.0, 1.2}, {2.0, 0.2, 0.6}}), 0.255, 0.25);
  out = withRoom(out, 0.8, 0.6, 0.18, 0.2);
  fadeOut(out, 0.15);
  return out;
}

Signal fout2() {
  // Two buzzes of the quiz-show kind: a detuned, low sawtooth pair, the second one longer and sagging.
  Signal out;
  mixInto(out, sawNote(138, 0.22, 0.008, 0.4, 0.8, 0.03, 3000, 0.012), 0.0);
  Signal second = sawNote(138, 0.5, 0.008, 0.5, 0.75, 0.08, 3000, 0.012);
  Signal sagging = resample(second, 0.94);  // a touch lower and slower: the "no" of the buzzer
  mixInto(out, sagging, 0.3);
  Biquad tone = Biquad::lowPass(2200, 0.9);
  tone.run(out);
  return out;
}

Signal applaus2() {
  // A class clapping: many people, each at their own pace and hand shape, in a room.
  std::mt19937 rng(202);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const double length = 2.9;
  Signal dry(size_t(samplesFor(length)), 0.0f);
  for (int person = 0; person < 26; ++person) {
    const double rate = 3.6 + 1.6 * u(rng);           // claps per second
    const double handCentre = 900 + 1700 * u(rng);    // cupped hands sound lower, flat hands higher
    const double loudness = 0.35 + 0.65 * u(rng);
    double t = 0.25 * u(rng);
    const double stop = length - 0.9 + 0.6 * u(rng);  // people stop one by one
    while (t < stop) {
      const double swell = std::min(1.0, (t + 0.1) / 0.45);  // the applause builds up quickly
      Signal clap = noiseHit(0.06, 0.006 + 0.008 * u(rng), Biquad::bandPass(handCentre * (0.9 + 0.2 * u(rng)), 1.6), rng);
      mixInto(dry, clap, t, loudness * swell * (0.75 + 0.5 * u(rng)));
      t += (1.0 / rate) * (0.88 + 0.24 * u(rng));
    }
  }
  Signal out = withRoom(dry, 1.4, 0.78, 0.32, 0.4);
  fadeOut(out, 0.35);
  return out;
}

Signal uhoh() {
  // "Uh-oh": the "uh" lifts a little and turns, the "oh" starts lower and slides down as the trouble sinks in.
  using namespace vowels;
  const std::vector<VoicePoint> course = {
      {0.00, 265, kUh, 0.0, 0.05}, {0.03, 275, kUh, 1.0, 0.05}, {0.09, 318, kUh, 1.0, 0.04}, {0.15, 326, kUh, 0.95, 0.04},
      {0.19, 305, kUh, 0.0, 0.0},  {0.27, 262, kO, 0.0, 0.0},   {0.29, 258, kO, 1.0, 0.04},  {0.40, 236, kO, 0.95, 0.04},
      {0.55, 200, kO, 0.85, 0.04}, {0.70, 172, kU, 0.45, 0.05}, {0.80, 160, kU, 0.0, 0.0}};
  VoiceStyle style;
  style.formantScale = 1.08;
  style.vibratoDepth = 0.01;
  style.seed = 303;
  Signal out = synthesizeVoice(course, style);
  return withRoom(out, 0.6, 0.5, 0.12, 0.15);
}

Signal intro() {
  // "Ba-da-ba ... BAM!": drums, a walking bass and brass stabs, C major at 150 beats per minute.
  std::mt19937 rng(404);
  const double e = 0.2;  // an eighth note
  Signal drums, bass, brass;
  auto kick = [&](double at) { mixInto(drums, sweptSine(150, 48, 0.03, 0.16, 0.4), at, 1.0); };
  auto snare = [&](double at, double gain) {
    mixInto(drums, noiseHit(0.25, 0.06, Biquad::highPass(1500), rng), at, 0.55 * gain);
    mixInto(drums, sweptSine(240, 185, 0.02, 0.05, 0.15), at, 0.4 * gain);
  };
  auto hat = [&](double at) { mixInto(drums, noiseHit(0.06, 0.012, Biquad::highPass(7000), rng), at, 0.25); };
  auto tom = [&](double at, double hz) { mixInto(drums, sweptSine(hz * 1.5, hz, 0.03, 0.14, 0.35), at, 0.7); };
  auto stab = [&](double at, std::initializer_list<int> keys, double seconds, double gain, double release = 0.06) {
    for (int key : keys)
      mixInto(brass, sawNote(noteHz(key), seconds, 0.018, 0.12 + release, 0.55 - release / 2, release, 4000, 0.004), at, gain);
  };
  auto bassNote = [&](double at, int key, double seconds) {
    mixInto(bass, sawNote(noteHz(key), seconds, 0.005, 0.15, 0.5, 0.04, 1200), at, 0.9);
  };

  kick(0);            stab(0, {60, 64, 67, 72}, 0.18, 0.22);     bassNote(0, 36, 0.35);
  hat(e);
  snare(2 * e, 1.0);  stab(2 * e, {60, 65, 69, 72}, 0.18, 0.22); bassNote(2 * e, 41, 0.35);
  kick(3 * e);        hat(3 * e);
  kick(4 * e);        stab(4 * e, {62, 67, 71, 74}, 0.18, 0.22); bassNote(4 * e, 43, 0.18);
  // The fill: snare and toms in sixteenths while the bass walks up.
  snare(5 * e, 0.7);  snare(5.5 * e, 0.8);
  tom(6 * e, 180);    tom(6.5 * e, 150);  bassNote(6 * e, 45, 0.18);
  snare(7 * e, 0.9);  tom(7.5 * e, 110);  bassNote(7 * e, 47, 0.18);
  // BAM: the full chord with a crash cymbal, left to ring.
  const double bam = 8 * e;
  kick(bam);
  mixInto(drums, noiseHit(1.6, 0.45, Biquad::highPass(4500), rng), bam, 0.45);
  stab(bam, {48, 60, 64, 67, 72, 76}, 1.4, 0.2, 0.6);
  bassNote(bam, 36, 1.4);

  Biquad brassTone = Biquad::lowPass(3200, 0.8);
  brassTone.run(brass);
  Biquad bassTone = Biquad::lowPass(700, 1.0);
  bassTone.run(bass);
  Signal out;
  mixInto(out, drums, 0, 0.9);
  mixInto(out, bass, 0, 0.5);
  mixInto(out, brass, 0, 0.6);
  out = withRoom(out, 1.0, 0.6, 0.15, 0.3);
  fadeOut(out, 0.4);
  return out;
}

Signal ohhh() {
  // A disappointed sigh of a voice, "ohhh", falling in pitch, joined by a second, younger one.
  using namespace vowels;
  auto course = [](double pitch) {
    return std::vector<VoicePoint>{{0.00, pitch, kO, 0.0, 0.25}, {0.10, pitch, kO, 0.9, 0.08},
                                   {0.45, pitch * 0.96, kO, 1.0, 0.06}, {1.05, pitch * 0.7, kO, 0.75, 0.08},
                                   {1.35, pitch * 0.62, kU, 0.35, 0.12}, {1.55, pitch * 0.6, kU, 0.0, 0.05}};
  };
  VoiceStyle first;
  first.vibratoDepth = 0.012;
  first.seed = 505;
  VoiceStyle second = first;
  second.formantScale = 1.15;
  second.seed = 506;
  Signal out = synthesizeVoice(course(215), first);
  mixInto(out, synthesizeVoice(course(290), second), 0.04, 0.55);
  return withRoom(out, 0.8, 0.55, 0.15, 0.25);
}

// One run of laughter: how many syllables, the pitch it starts at and how loud it is.
struct LaughRun {
  int syllables;
  double pitch;
  double loudness;
};

// Laughter as people laugh: runs of breathy syllables, each with its own
// length, pitch, loudness and gap, falling and slowing down through the run,
// and a breath drawn in between the runs.
Signal laughter(const std::vector<LaughRun>& runs, double syllableSeconds, double gapSeconds, Vowel vowel,
                const VoiceStyle& style) {
  std::mt19937 rng(style.seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<VoicePoint> course = {{0.0, runs.front().pitch, vowel, 0.0, 0.0}};
  double t = 0.01;
  for (size_t r = 0; r < runs.size(); ++r) {
    const LaughRun& run = runs[r];
    for (int i = 0; i < run.syllables; ++i) {
      const double progress = double(i) / std::max(1, run.syllables - 1);
      const double pitch = run.pitch * (1.0 - 0.2 * progress) * (0.92 + 0.16 * u(rng));
      const double loud = run.loudness * (1.0 - 0.35 * progress) * (0.7 + 0.3 * u(rng));
      double voicedPart = std::max(0.05, syllableSeconds * (0.7 + 0.6 * u(rng)) * (1.0 + 0.4 * progress));
      if (i + 1 == run.syllables) voicedPart *= 1.7;  // the last one of a run is drawn out
      course.push_back({t, pitch * 1.04, vowel, 0.0, 0.0});
      course.push_back({t + 0.012, pitch * 1.04, vowel, 0.0, 0.55 * loud});  // the "h"
      course.push_back({t + 0.04, pitch * 1.06, vowel, loud, 0.25 * loud});
      course.push_back({t + voicedPart, pitch * 0.88, vowel, 0.75 * loud, 0.2 * loud});
      course.push_back({t + voicedPart + 0.03, pitch * 0.86, vowel, 0.0, 0.0});
      t += voicedPart + 0.03 + gapSeconds * (0.55 + 0.9 * u(rng)) * (1.0 + 0.5 * progress);
    }
    if (r + 1 < runs.size()) {
      // Breathing in: a soft rasp, no voice.
      const double breath = 0.2 + 0.12 * u(rng);
      course.push_back({t, 300, vowels::kI, 0.0, 0.0});
      course.push_back({t + 0.07, 300, vowels::kI, 0.0, 0.22});
      course.push_back({t + breath - 0.05, 300, vowels::kE, 0.0, 0.28});
      course.push_back({t + breath, 300, vowels::kE, 0.0, 0.0});
      t += breath + 0.06 + 0.06 * u(rng);
    }
  }
  course.push_back({t + 0.02, runs.back().pitch * 0.8, vowel, 0.0, 0.0});
  return synthesizeVoice(course, style);
}

Signal lachen2() {
  VoiceStyle style;
  style.vibratoDepth = 0.01;
  style.formantScale = 1.05;
  style.seed = 606;
  Signal out = laughter({{4, 295, 1.0}, {3, 265, 0.8}}, 0.085, 0.06, vowels::kA, style);
  return withRoom(out, 0.7, 0.5, 0.14, 0.2);
}

Signal giddylaugh() {
  // A child's giggle: quick "hi"s, a breath, more of them, and a last little "hehe" that bubbles up again.
  VoiceStyle style;
  style.vibratoDepth = 0.015;
  style.formantScale = 1.22;
  style.seed = 707;
  Signal out = laughter({{3, 480, 0.9}, {3, 510, 1.0}}, 0.055, 0.04, vowels::kI, style);
  VoiceStyle after = style;
  after.seed = 708;
  mixInto(out, laughter({{2, 530, 0.7}}, 0.055, 0.05, vowels::kE, after), double(out.size()) / kRate + 0.1, 0.8);
  return withRoom(out, 0.6, 0.5, 0.12, 0.15);
}

Signal ohno() {
  // A high, lively Dutch voice with a wide pitch range: "O... nee!", the "o" drawn out.
  std::optional<Signal> speech = speak(
      "<speak><prosody pitch=\"x-high\" range=\"x-high\"><prosody rate=\"slow\">O,</prosody> nee!</prosody></speak>",
      "nl+f3", 50, 120, true);
  if (!speech) throw std::runtime_error("espeak-ng is needed to speak \"o nee\"");
  Signal out = *speech;
  trimSilence(out, 0.01f);
  fadeIn(out, 0.005);
  fadeOut(out, 0.05);
  return withRoom(out, 0.7, 0.5, 0.12, 0.2);
}

Signal telefoon() {
  // An old telephone bell: a hammer strikes two gongs in turn about twenty times a second.
  std::mt19937 rng(808);
  std::uniform_real_distribution<double> u(0.85, 1.0);
  const std::vector<Partial> gong = {{1.0, 1.0, 0.9}, {2.32, 0.55, 0.5}, {4.25, 0.3, 0.3}, {6.63, 0.15, 0.15}};
  const Signal left = bell(1180, 1.2, gong);
  const Signal right = bell(1390, 1.2, gong);
  Signal out;
  for (double burst : {0.0, 1.3}) {
    int strike = 0;
    for (double t = 0; t < 0.95; t += 1.0 / 22.0, ++strike)
      mixInto(out, strike % 2 == 0 ? left : right, burst + t, 0.3 * u(rng));
  }
  // The gongs are dampened by the frame, so the ringing stops soon after the hammer.
  return withRoom(out, 0.7, 0.4, 0.1, 0.1);
}

Signal kassa() {
  // "Ka": the lever and the mechanism; "ching": the bell; then the drawer rolls out and coins rattle.
  std::mt19937 rng(909);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  Signal out;
  mixInto(out, noiseHit(0.08, 0.012, Biquad::bandPass(1800, 1.2), rng), 0.0, 0.8);
  mixInto(out, sweptSine(180, 90, 0.02, 0.05, 0.12), 0.0, 0.6);
  mixInto(out, noiseHit(0.06, 0.008, Biquad::bandPass(3200, 2.0), rng), 0.07, 0.7);
  const std::vector<Partial> bellPartials = {{1.0, 1.0, 1.3}, {2.01, 0.6, 0.9}, {2.76, 0.4, 0.7}, {4.07, 0.25, 0.4}, {5.4, 0.12, 0.25}};
  mixInto(out, bell(2093, 1.4, bellPartials), 0.12, 0.9);
  mixInto(out, bell(2637, 1.2, bellPartials), 0.125, 0.5);
  // The drawer: a rumble that grows, stops with a thud, coins shiver.
  Signal roll = whiteNoise(0.28, rng);
  for (size_t i = 0; i < roll.size(); ++i) roll[i] *= float(0.2 + 0.8 * double(i) / double(roll.size()));
  Biquad rumble = Biquad::lowPass(500, 1.0);
  rumble.run(roll);
  mixInto(out, roll, 0.2, 0.9);
  mixInto(out, sweptSine(120, 70, 0.02, 0.08, 0.2), 0.48, 0.9);
  for (int coin = 0; coin < 14; ++coin) {
    const double at = 0.49 + 0.3 * u(rng);
    mixInto(out, bell(3000 + 2500 * u(rng), 0.12, {{1.0, 1.0, 0.08}, {2.7, 0.5, 0.05}}), at, 0.12 * (1.0 - (at - 0.49) * 2));
  }
  fadeOut(out, 0.3);
  return withRoom(out, 0.8, 0.5, 0.12, 0.15);
}

Signal geest() {
  // A friendly ghost: a breathy "oooOOOooo" that wavers up and down, with echo.
  using namespace vowels;
  const std::vector<VoicePoint> course = {
      {0.0, 250, kU, 0.0, 0.1},  {0.5, 270, kU, 0.55, 0.22}, {1.4, 400, kO, 1.0, 0.25}, {2.3, 320, kU, 0.7, 0.2},
      {3.1, 430, kO, 0.95, 0.25}, {4.0, 300, kU, 0.6, 0.2},  {4.8, 250, kU, 0.25, 0.15}, {5.2, 240, kU, 0.0, 0.05}};
  VoiceStyle style;
  style.vibratoHz = 5.5;
  style.vibratoDepth = 0.03;
  style.tilt = 1.3;  // soft, round, no edge
  style.formantScale = 1.1;
  style.seed = 1010;
  Signal out = synthesizeVoice(course, style);
  out = withEcho(out, 0.32, 0.35, 0.9);
  out = withRoom(out, 1.6, 0.8, 0.3, 0.4);
  fadeOut(out, 0.8);
  return out;
}

}  // namespace

const std::vector<Effect>& allEffects() {
  static const std::vector<Effect> effects = {
      {"klik.wav", klik},       {"goed.wav", goed},         {"fout2.wav", fout2},           {"applaus2.wav", applaus2},
      {"uhoh.wav", uhoh},       {"intro.wav", intro},       {"ohhh.wav", ohhh},             {"lachen2.wav", lachen2},
      {"ohno.wav", ohno},       {"telefoon.wav", telefoon}, {"kassa.wav", kassa},           {"giddylaugh.wav", giddylaugh},
      {"geest.wav", geest},
  };
  return effects;
}

}  // namespace audio
