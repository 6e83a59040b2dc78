#include "platform/qt/audio_engine.h"

#include <QTimer>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "media/wav_chunks.h"

namespace kd::media {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kChannels = 2;
// Headers outside these bounds are garbage: no effect is a minute long, and
// no WAV file is recorded below 1000 or above 384000 Hz.
constexpr double kLongestEffectSeconds = 60.0;
constexpr int kLowestSampleRate = 1000;
constexpr int kHighestSampleRate = 384000;

SteadyClock::duration framesToDuration(std::size_t frames) {
  return std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double>(static_cast<double>(frames) / AudioSource::kSampleRate));
}

// A sound at its own sample rate, as interleaved stereo float.
struct DecodedSound {
  std::vector<float> samples;
  int sampleRate = 0;
  std::size_t frames() const { return samples.size() / kChannels; }
};

// Decodes a WAV image (any format SDL reads) into stereo float at the file's
// own rate; the voice resamples as it plays, so a long effect starts as
// quickly as a short one. Empty when the image is not a whole, valid WAV file.
DecodedSound decodeWav(std::span<const std::uint8_t> wav) {
  if (wav.size() > static_cast<std::size_t>(INT32_MAX) || !wavChunksFit(wav)) return {};
  SDL_RWops* memory = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  if (memory == nullptr) return {};
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(memory, 1, &spec, &data, &length) == nullptr) return {};

  DecodedSound sound;
  const int frameBytes = (SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
  const bool plausible = frameBytes > 0 && spec.freq >= kLowestSampleRate &&
                         spec.freq <= kHighestSampleRate &&
                         static_cast<double>(length) / frameBytes / spec.freq <= kLongestEffectSeconds;
  SDL_AudioCVT converter;
  if (plausible && SDL_BuildAudioCVT(&converter, spec.format, spec.channels, spec.freq,
                                     AUDIO_F32SYS, kChannels, spec.freq) >= 0) {
    // The converter works in place in a buffer big enough for its largest step.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * converter.len_mult);
    std::copy(data, data + length, buffer.begin());
    converter.buf = buffer.data();
    converter.len = static_cast<int>(length);
    // Not even one whole frame out: nothing to play.
    constexpr int kFrameBytes = sizeof(float) * kChannels;
    if (SDL_ConvertAudio(&converter) == 0 && converter.len_cvt >= kFrameBytes) {
      const std::size_t frames = static_cast<std::size_t>(converter.len_cvt) / kFrameBytes;
      sound.samples.resize(frames * kChannels);
      std::memcpy(sound.samples.data(), buffer.data(), sound.samples.size() * sizeof(float));
      sound.sampleRate = spec.freq;
    }
  }
  SDL_FreeWAV(data);
  return sound;
}

// Catmull-Rom interpolation between p1 (t = 0) and p2 (t = 1).
float interpolate(float p0, float p1, float p2, float p3, float t) {
  return p1 + 0.5f * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
}

// A sound effect on its way to the device, resampled to the mixer's rate as
// it goes. The mixer thread reads it; the thread that plays it learns when
// the last frame has been handed out.
class EffectVoice final : public AudioSource {
 public:
  explicit EffectVoice(DecodedSound sound)
      : sound_(std::move(sound)),
        step_(static_cast<double>(sound_.sampleRate) / kSampleRate),
        frames_(static_cast<std::size_t>(std::ceil(static_cast<double>(sound_.frames()) / step_))) {}

  // The length at the mixer's rate.
  std::size_t frames() const { return frames_; }

  bool mixInto(float* out, int frames) override {
    if (position_ == 0) startedAt_ = SteadyClock::now();
    const auto end = static_cast<double>(sound_.frames());
    for (int i = 0; i < frames && position_ < end; ++i, position_ += step_) {
      const auto index = static_cast<std::ptrdiff_t>(position_);
      const auto t = static_cast<float>(position_ - static_cast<double>(index));
      for (int channel = 0; channel < kChannels; ++channel) {
        out[i * kChannels + channel] +=
            interpolate(sample(index - 1, channel), sample(index, channel),
                        sample(index + 1, channel), sample(index + 2, channel), t);
      }
    }
    if (position_ < end) return true;
    {
      std::lock_guard lock(mutex_);
      handedOutAt_ = SteadyClock::now();
    }
    handedOutSignal_.notify_all();
    return false;
  }

  // Waits until the mixer has taken the last frame, or until `deadline`.
  void waitUntilHandedOut(SteadyClock::time_point deadline) {
    std::unique_lock lock(mutex_);
    handedOutSignal_.wait_until(lock, deadline, [this] { return handedOutAt_.has_value(); });
  }

  // When the mixer took the last frame; empty while it is still playing.
  std::optional<SteadyClock::time_point> handedOutAt() {
    std::lock_guard lock(mutex_);
    return handedOutAt_;
  }

  // Only valid once the voice is out of the mixer.
  SteadyClock::time_point startedAt() const { return startedAt_; }

 private:
  // Silence before the start and after the end.
  float sample(std::ptrdiff_t frame, int channel) const {
    if (frame < 0 || frame >= static_cast<std::ptrdiff_t>(sound_.frames())) return 0.0f;
    return sound_.samples[static_cast<std::size_t>(frame) * kChannels + channel];
  }

  const DecodedSound sound_;
  const double step_;  // source frames per mixer frame
  const std::size_t frames_;
  double position_ = 0;  // in source frames; mixer thread only
  SteadyClock::time_point startedAt_{};
  std::mutex mutex_;
  std::condition_variable handedOutSignal_;
  std::optional<SteadyClock::time_point> handedOutAt_;
};

std::shared_ptr<EffectVoice> makeVoice(std::span<const std::uint8_t> wav) {
  auto sound = decodeWav(wav);
  if (sound.samples.empty()) return nullptr;
  return std::make_shared<EffectVoice>(std::move(sound));
}

}  // namespace

std::shared_ptr<AudioSource> decodeEffect(std::span<const std::uint8_t> wav) {
  return makeVoice(wav);
}

void mixSources(std::vector<std::shared_ptr<AudioSource>>& sources, float* out, int frames) {
  const std::size_t count = static_cast<std::size_t>(frames) * kChannels;
  std::fill(out, out + count, 0.0f);
  std::erase_if(sources, [&](const std::shared_ptr<AudioSource>& source) {
    return !source->mixInto(out, frames);
  });
  for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

struct AudioEngine::Impl {
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec spec{};
  bool audioInitialised = false;

  // The list the UI thread changes; its lock is held only to copy or change it.
  std::mutex sourcesMutex;
  std::vector<std::shared_ptr<AudioSource>> sources;
  // Held by the mixer for a whole buffer, so removeSource() can wait for a
  // mix in progress: after it returns, the source is never touched again.
  std::mutex mixingMutex;
  std::vector<std::shared_ptr<AudioSource>> mixing;  // the mixer's copy
  std::vector<AudioSource*> mixingBefore;            // that copy before mixing

  // The effect playing now, watched on the thread that started it.
  struct Effect {
    std::shared_ptr<EffectVoice> voice;  // null when there is no device
    SteadyClock::time_point deadline;    // handed out by now, however the device fares
    std::optional<SteadyClock::time_point> heardAt;  // once handed out: when the speakers are done
    std::function<void()> ended;
  };
  std::optional<Effect> effect;
  std::unique_ptr<QTimer> effectWatch;  // made on the thread that plays effects
  SteadyClock::time_point lastEffectStart{};

  // Resting: the mixer counts the frames in which no source was active and
  // asks the keeper thread to close the device; wake() opens it again.
  std::mutex deviceMutex;  // held while the device is opened or closed
  bool isResting = false;
  std::int64_t restAfterFrames = 0;
  std::int64_t quietFrames = 0;  // mixer thread
  std::mutex restMutex;
  std::condition_variable restSignal;
  bool restWanted = false;
  bool quitting = false;
  std::thread keeper;

  static void SDLCALL fillDeviceBuffer(void* userdata, Uint8* stream, int length) {
    auto& impl = *static_cast<Impl*>(userdata);
    impl.mix(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float) * kChannels));
  }

  void mix(float* out, int frames) {
    std::lock_guard mixingLock(mixingMutex);
    {
      std::lock_guard lock(sourcesMutex);
      mixing.assign(sources.begin(), sources.end());
    }
    mixingBefore.clear();
    for (const auto& source : mixing) mixingBefore.push_back(source.get());
    mixSources(mixing, out, frames);
    countQuiet(frames);
    if (mixing.size() != mixingBefore.size()) {
      // Drop the sources that ended; ones added meanwhile were not mixed yet.
      std::lock_guard lock(sourcesMutex);
      std::erase_if(sources, [this](const std::shared_ptr<AudioSource>& source) {
        return std::ranges::find(mixingBefore, source.get()) != mixingBefore.end() &&
               std::ranges::find(mixing, source) == mixing.end();
      });
    }
    mixing.clear();  // a removed source must not outlive its owner's hold in our copy
  }

  void countQuiet(int frames) {
    if (std::ranges::any_of(mixing, [](const auto& source) { return source->active(); })) {
      quietFrames = 0;
      return;
    }
    if (quietFrames < restAfterFrames && (quietFrames += frames) >= restAfterFrames) {
      {
        std::lock_guard lock(restMutex);
        restWanted = true;
      }
      restSignal.notify_one();
    }
  }

  // The keeper closes the device when the mixer asks (never the mixer
  // itself: closing waits for the mixer thread to end).
  void keep() {
    std::unique_lock lock(restMutex);
    for (;;) {
      restSignal.wait(lock, [this] { return quitting || restWanted; });
      if (quitting) return;
      restWanted = false;
      lock.unlock();
      rest();
      lock.lock();
    }
  }

  void rest() {
    std::lock_guard deviceLock(deviceMutex);
    if (isResting || device == 0) return;
    {
      std::lock_guard lock(sourcesMutex);  // something may have started meanwhile
      if (std::ranges::any_of(sources, [](const auto& source) { return source->active(); })) return;
    }
    SDL_CloseAudioDevice(device);
    device = 0;
    isResting = true;
  }

  void wake() {
    std::lock_guard deviceLock(deviceMutex);
    if (!isResting) return;
    isResting = false;
    quietFrames = 0;  // the mixer thread is not running now
    if (openDevice()) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInitialised = false;
    startWithFallback();
  }

  bool openDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = AudioSource::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kDeviceFrames;
    wanted.callback = &Impl::fillDeviceBuffer;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware wants.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec, 0);
    if (device != 0) SDL_PauseAudioDevice(device, 0);
    return device != 0;
  }

  bool start() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (openDevice()) {
      audioInitialised = true;
      return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }

  void startWithFallback() {
    if (start()) return;
    // No sound card or sound server: the dummy driver swallows the sound at
    // the real rate, so effects still take as long as they sound. Override,
    // because an SDL_AUDIODRIVER in the environment beats a normal hint.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    start();
  }

  // A device that went away (unplugged, sound server restarted) no longer
  // calls back: effects would wait in vain and the music would fall silent.
  void reopenIfLost() {
    std::lock_guard deviceLock(deviceMutex);
    if (device == 0 || SDL_GetAudioDeviceStatus(device) != SDL_AUDIO_STOPPED) return;
    SDL_CloseAudioDevice(device);
    if (openDevice()) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInitialised = false;
    startWithFallback();
  }

  // How long the device takes to play one buffer: a voice handed out is
  // heard this much later.
  SteadyClock::duration bufferDuration() const {
    return framesToDuration(device != 0 ? spec.samples : 0);
  }

  // Puts `voice` on the device. Gives the moment by which it has surely been
  // handed out: a generous deadline, so a stalled device cannot hold the
  // screens. Empty when not even the dummy driver opened.
  std::optional<SteadyClock::time_point> startVoice(AudioEngine& engine, const std::shared_ptr<EffectVoice>& voice) {
    wake();
    reopenIfLost();
    if (device == 0) return std::nullopt;
    const auto called = SteadyClock::now();
    engine.addSource(voice);
    return called + framesToDuration(voice->frames()) + bufferDuration() + std::chrono::seconds(2);
  }

  // The voice was handed out (or its deadline passed): the mixer lets go of it.
  void retireVoice(AudioEngine& engine, const std::shared_ptr<EffectVoice>& voice) {
    engine.removeSource(voice);  // normally gone already; after this the mixer is done with it
    lastEffectStart = voice->startedAt();
  }

  // Called by the watch: reports the effect's end once its last buffer has
  // left the speakers.
  void watchEffect(AudioEngine& engine) {
    if (!effect) return;
    const auto now = SteadyClock::now();
    if (!effect->heardAt) {
      const auto handedOut = effect->voice->handedOutAt();
      if (!handedOut && now < effect->deadline) return;
      retireVoice(engine, effect->voice);
      effect->heardAt = handedOut.value_or(now) + bufferDuration();
    }
    if (now < *effect->heardAt) return;
    endEffect();
  }

  // Forgets the effect and tells whoever waits for it (who may start the
  // next one straight away).
  void endEffect() {
    auto ended = std::move(effect->ended);
    effect.reset();
    effectWatch->stop();
    if (ended) ended();
  }
};

AudioEngine::AudioEngine(std::chrono::milliseconds restAfter) : impl_(std::make_unique<Impl>()) {
  impl_->restAfterFrames = std::max<std::int64_t>(1, restAfter.count() * AudioSource::kSampleRate / 1000);
  SDL_SetMainReady();
  // SDL would turn SIGTERM and SIGINT into a quit event nobody reads: the
  // program ends on them through its own handlers.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A data chunk cut short is a broken file: play nothing rather than a part.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
  impl_->startWithFallback();
  // SDL keeps per-thread data (its error text) until the thread tells it to
  // let go; only its own threads do that by themselves. The engine may be
  // made on a helper thread, and the keeper is one of ours.
  SDL_TLSCleanup();
  impl_->keeper = std::thread([impl = impl_.get()] {
    impl->keep();
    SDL_TLSCleanup();
  });
}

AudioEngine::~AudioEngine() {
  {
    std::lock_guard lock(impl_->restMutex);
    impl_->quitting = true;
  }
  impl_->restSignal.notify_one();
  impl_->keeper.join();
  if (impl_->device != 0) SDL_CloseAudioDevice(impl_->device);
  if (impl_->audioInitialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // SDL keeps its hints and this thread's data until SDL_Quit: the last
  // engine to go, with no subsystem left in use, ends SDL itself.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

void AudioEngine::playEffect(std::span<const std::uint8_t> wav, std::function<void()> ended) {
  Impl& impl = *impl_;
  if (impl.effect) {
    // Cut short: the mixer lets go of it, and its end is told after this call.
    if (impl.effect->voice && !impl.effect->heardAt) impl.retireVoice(*this, impl.effect->voice);
    if (impl.effect->ended) QTimer::singleShot(0, impl.effectWatch.get(), std::move(impl.effect->ended));
    impl.effect.reset();
  }
  auto voice = makeVoice(wav);
  if (!voice) {
    if (ended) ended();
    return;
  }
  if (!impl.effectWatch) {
    impl.effectWatch = std::make_unique<QTimer>();
    impl.effectWatch->setTimerType(Qt::PreciseTimer);
    QObject::connect(impl.effectWatch.get(), &QTimer::timeout, [this] { impl_->watchEffect(*this); });
  }
  Impl::Effect effect{.ended = std::move(ended)};
  if (const auto deadline = impl.startVoice(*this, voice)) {
    effect.voice = std::move(voice);
    effect.deadline = *deadline;
  } else {
    // Not even the dummy driver opened: the sound still takes its time.
    effect.heardAt = SteadyClock::now() + framesToDuration(voice->frames());
  }
  impl.effect = std::move(effect);
  // A quarter of a device buffer: the end is told close to when it is heard.
  constexpr int kWatchMs = 3;
  impl.effectWatch->start(kWatchMs);
}

void AudioEngine::playWavSync(std::span<const std::uint8_t> wav) {
  auto voice = makeVoice(wav);
  if (!voice) return;
  const auto deadline = impl_->startVoice(*this, voice);
  if (!deadline) {
    std::this_thread::sleep_for(framesToDuration(voice->frames()));
    return;
  }
  voice->waitUntilHandedOut(*deadline);
  impl_->retireVoice(*this, voice);
  // The last buffer still has to come out of the speakers.
  std::this_thread::sleep_for(impl_->bufferDuration());
}

void AudioEngine::addSource(std::shared_ptr<AudioSource> source) {
  if (!source) return;
  {
    std::lock_guard lock(impl_->sourcesMutex);
    impl_->sources.push_back(std::move(source));
  }
  impl_->wake();
}

void AudioEngine::wake() { impl_->wake(); }

bool AudioEngine::resting() const {
  std::lock_guard deviceLock(impl_->deviceMutex);
  return impl_->isResting;
}

void AudioEngine::removeSource(const std::shared_ptr<AudioSource>& source) {
  std::shared_ptr<AudioSource> removed;  // if it is the last owner, the source goes outside the locks
  {
    std::lock_guard lock(impl_->sourcesMutex);
    const auto found = std::ranges::find(impl_->sources, source);
    if (found != impl_->sources.end()) {
      removed = std::move(*found);
      impl_->sources.erase(found);
    }
  }
  // A mix that began before the removal may still use it: wait for its end.
  std::lock_guard waitForMix(impl_->mixingMutex);
}

std::string AudioEngine::driverName() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name != nullptr ? name : "";
}

std::chrono::steady_clock::time_point AudioEngine::lastEffectStart() const {
  return impl_->lastEffectStart;
}

}  // namespace kd::media
