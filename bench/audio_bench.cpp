// How quickly a sound effect starts, and what the mixer thread costs per
// device buffer. The mixer must take up an effect within 20 ms of the call
// (the median), and the effect be heard within 60 ms at the latest (the
// slowest take-up and the one buffer the sound server keeps queued): a click
// should sound like a click.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "../tests/midi_fixture.h"
#include "../tests/core/wav_fixture.h"
#include "platform/qt/audio_engine.h"
#include "platform/qt/midi_player.h"

namespace {

using kd::media::AudioEngine;
using kd::media::AudioSource;

using kd::media::kDeviceFrames;

constexpr double kLatencyGoalMs = 20.0;
constexpr double kHeardGoalMs = 60.0;
constexpr int kBufferMs = 1000 * kDeviceFrames / AudioSource::kSampleRate + 1;

AudioEngine& engine() {
  static AudioEngine instance;  // falls back to the dummy driver without a sound card
  return instance;
}

// From the playWavSync call to the moment the mixer hands the effect's first
// frames to the device; decoding the WAV is part of it.
void measureStartLatency(benchmark::State& state, const std::vector<std::uint8_t>& wav) {
  AudioEngine& audio = engine();  // the device is open before the clock runs
  std::vector<double> latencies;
  for (auto _ : state) {
    // Clicks come at any moment of the device's cycle, not just after the
    // last effect's end: spread the calls over a buffer's length.
    std::this_thread::sleep_for(std::chrono::microseconds(1000 * (latencies.size() * 7 % kBufferMs)));
    const auto called = std::chrono::steady_clock::now();
    audio.playWavSync(wav);
    const double ms =
        std::chrono::duration<double, std::milli>(audio.lastEffectStart() - called).count();
    latencies.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
  std::sort(latencies.begin(), latencies.end());
  const double median = latencies[latencies.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["max_ms"] = latencies.back();
  const double heard = latencies.back() + 1000.0 * kDeviceFrames / AudioSource::kSampleRate;
  state.counters["heard_max_ms"] = heard;
  state.SetLabel("driver " + audio.driverName());
  if (median >= kLatencyGoalMs) state.SkipWithError("an effect starts 20 ms or more after its call");
  else if (heard >= kHeardGoalMs) state.SkipWithError("an effect may be heard 60 ms or more after its call");
}

// A made tone. Arguments: its sample rate and its length in milliseconds.
void BM_EffectStartLatency(benchmark::State& state) {
  measureStartLatency(state, kd::test::toneWav(static_cast<double>(state.range(1)) / 1000.0,
                                               static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EffectStartLatency)
    ->Args({44100, 20})    // a short click at the mixer's own rate
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EffectStartLatency)
    ->Args({22050, 1500})  // resampled on the way, like the kit's effects
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Effects of the media kit: the menu's click, and the longest one.
void BM_KitEffectStartLatency(benchmark::State& state, const char* name) {
  std::ifstream file(std::string(KLAVERDAK_ASSETS) + "/Geluid/" + name, std::ios::binary);
  const std::vector<std::uint8_t> wav{std::istreambuf_iterator<char>(file), {}};
  if (wav.empty()) {
    state.SkipWithError("the media kit's sound is missing");
    return;
  }
  measureStartLatency(state, wav);
}
BENCHMARK_CAPTURE(BM_KitEffectStartLatency, klik, "klik.wav")
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KitEffectStartLatency, geest, "geest.wav")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Music under an effect, mixed into one device buffer.
void BM_MixBuffer(benchmark::State& state) {
  class Tone : public AudioSource {
   public:
    bool mixInto(float* out, int frames) override {
      for (int i = 0; i < frames * 2; ++i) out[i] += 0.3f * static_cast<float>((i % 100) - 50) / 50;
      return true;
    }
  };
  std::vector<std::shared_ptr<AudioSource>> sources{std::make_shared<Tone>(), std::make_shared<Tone>()};
  std::vector<float> buffer(kDeviceFrames * 2);
  for (auto _ : state) {
    kd::media::mixSources(sources, buffer.data(), kDeviceFrames);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_MixBuffer);

// The synthesizer's share of a device buffer (23 ms of sound) while a
// dense tune plays: eight-note chords on four instruments.
void BM_MidiRenderBuffer(benchmark::State& state) {
  kd::test::MidiTrack track;
  for (std::uint8_t channel = 0; channel < 4; ++channel)
    track.event(0, {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(channel * 8)});
  for (int chord = 0; chord < 400; ++chord) {
    const auto root = static_cast<std::uint8_t>(48 + chord % 12);
    for (std::uint8_t note = 0; note < 8; ++note)
      track.event(0, {static_cast<std::uint8_t>(0x90 | (note % 4)), static_cast<std::uint8_t>(root + 3 * note), 90});
    for (std::uint8_t note = 0; note < 8; ++note)
      track.event(note == 0 ? 240 : 0,
                  {static_cast<std::uint8_t>(0x80 | (note % 4)), static_cast<std::uint8_t>(root + 3 * note), 64});
  }
  kd::media::MidiPlayer player(nullptr);
  if (!player.hasSoundfont()) {
    state.SkipWithError("no General MIDI soundfont");
    return;
  }
  char folder[] = "/tmp/klaverdak-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no temp folder");
    return;
  }
  const auto path = std::filesystem::path(folder) / "dicht.mid";
  const auto tune = track.file();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(tune.data()), static_cast<std::streamsize>(tune.size()));

  player.setFileName(path.string());
  player.setPlayCount(1000);
  std::vector<float> buffer(kDeviceFrames * 2);
  for (auto _ : state) {
    player.render(buffer.data(), kDeviceFrames);
    benchmark::DoNotOptimize(buffer.data());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MidiRenderBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
