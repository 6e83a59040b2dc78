#pragma once
// One audio output for the whole program: a single SDL2 device and our own
// mixer, which mixes the sound effects, the background music and the film's
// sound on the device's callback thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/platform.h"

namespace kd::media {

// 1024 frames are 23 ms: a sound server (PulseAudio keeps about one buffer
// queued) wakes 43 times a second, half as often as for 512, which matters
// with a classroom's copies on one server, while an effect is heard within
// two buffers (46 ms) of its click, still well under the 60 ms a click may
// take to sound like a click.
inline constexpr int kDeviceFrames = 1024;

// Something the mixer pulls sound from, on the mixer thread.
class AudioSource {
 public:
  static constexpr int kSampleRate = 44100;  // stereo, 32-bit float
  virtual ~AudioSource() = default;
  // Adds `frames` interleaved stereo frames into `out`. Returns false once the
  // source has ended and can be dropped.
  virtual bool mixInto(float* out, int frames) = 0;
  // Whether the source may sound now. When none has for a while the device
  // rests; a source that turns active again calls AudioEngine::wake().
  virtual bool active() const { return true; }
};

// The mixer: fills `out` (`frames` interleaved stereo frames) with the sum of
// all sources, clamped to [-1, 1], and drops the sources that have ended.
void mixSources(std::vector<std::shared_ptr<AudioSource>>& sources, float* out, int frames);

// A WAV image as a source that plays it once, converted to the mixer's
// format as it goes; null when the image is empty or malformed.
std::shared_ptr<AudioSource> decodeEffect(std::span<const std::uint8_t> wav);

class AudioEngine {
 public:
  // Opens the device; without a sound device it falls back to SDL's "dummy"
  // driver, which consumes sound in real time, so timing stays the same.
  // `restAfter`: how long nothing must sound before the device rests.
  explicit AudioEngine(std::chrono::milliseconds restAfter = std::chrono::seconds(kRestSeconds));
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Plays a WAV image from memory without waiting for it: `ended` runs from
  // the event loop of the calling thread once the sound has been heard (the
  // last buffer out of the speakers). An empty or malformed image plays
  // nothing and `ended` runs before playEffect returns. A new effect cuts
  // short one still playing, whose `ended` then runs from the event loop.
  // Nothing runs once the engine is gone. Always from the same thread.
  void playEffect(std::span<const std::uint8_t> wav, std::function<void()> ended);
  // The same, returning only when the sound has been heard: for tools and
  // tests that run no event loop.
  void playWavSync(std::span<const std::uint8_t> wav);

  // Safe from any thread but the mixer's own (never from mixInto). Once
  // removeSource() returns, the mixer no longer touches the source.
  void addSource(std::shared_ptr<AudioSource> source);
  void removeSource(const std::shared_ptr<AudioSource>& source);

  // After `restAfter` without any active source the device is closed, so
  // a silent program wakes up for nothing; adding a source or wake() opens
  // it again. Not from the mixer thread.
  static constexpr int kRestSeconds = 10;
  void wake();
  bool resting() const;

  std::string driverName() const;

  // When the mixer handed the first frames of the last effect that played to
  // the device (to measure how quickly an effect starts). Read it on the
  // thread that plays the effects.
  std::chrono::steady_clock::time_point lastEffectStart() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kd::media
