#include "platform/qt/midi_player.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "media/media_files.h"
#include "media/midi_tracks.h"
#include "platform/qt/audio_engine.h"

namespace kd::media {

namespace {

std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

bool hasTag(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* tag) {
  return at + 4 <= bytes.size() && std::equal(tag, tag + 4, bytes.begin() + at);
}

// A Standard MIDI File starts with its header chunk and at least one whole
// track chunk. Checked here so that a broken file never reaches the synth.
bool looksLikeMidiFile(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 14 || !hasTag(bytes, 0, "MThd")) return false;
  const std::uint32_t headerLength = bigEndian(bytes, 4, 4);
  const std::uint32_t format = bigEndian(bytes, 8, 2);
  const std::uint32_t tracks = bigEndian(bytes, 10, 2);
  const std::uint32_t division = bigEndian(bytes, 12, 2);
  if (headerLength < 6 || format > 2 || tracks == 0 || division == 0) return false;
  const std::size_t track = 8 + static_cast<std::size_t>(headerLength);
  if (track + 8 > bytes.size() || !hasTag(bytes, track, "MTrk")) return false;
  return track + 8 + bigEndian(bytes, track + 4, 4) <= bytes.size();
}

}  // namespace

bool tuneReads(const std::string& path) {
  std::vector<std::uint8_t> tune = readFileFromDisk(path, file_cap::kTune).bytes;
  if (!looksLikeMidiFile(tune) || !midiTracksWhole(tune)) return false;
  // FluidSynth reads the tracks when the tune starts; a track it cannot
  // read ends the tune at once. Its complaints are the check's business.
  struct QuietLog {
    const int kLevels[3] = {FLUID_PANIC, FLUID_ERR, FLUID_WARN};
    fluid_log_function_t kept[3];
    QuietLog() {
      for (int i = 0; i < 3; ++i) kept[i] = fluid_set_log_function(kLevels[i], nullptr, nullptr);
    }
    ~QuietLog() {
      for (int i = 0; i < 3; ++i) fluid_set_log_function(kLevels[i], kept[i], nullptr);
    }
  } quiet;
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", AudioSource::kSampleRate);
  fluid_synth_t* synth = new_fluid_synth(settings);
  fluid_player_t* player = new_fluid_player(synth);
  bool plays = fluid_player_add_mem(player, tune.data(), tune.size()) == FLUID_OK &&
               fluid_player_play(player) == FLUID_OK;
  std::vector<float> block(2 * 64);
  for (int i = 0; plays && i < 4; ++i)
    fluid_synth_write_float(synth, 64, block.data(), 0, 2, block.data(), 1, 2);
  plays = plays && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
  delete_fluid_player(player);
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return plays;
}

std::string findSoundfont(std::span<const char* const> candidates) {
  for (const char* candidate : candidates) {
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error) && std::ifstream(candidate).good())
      return candidate;
  }
  return "";
}

// The synthesizer and its MIDI file player. Every FluidSynth call happens
// under `mutex_`, so the UI thread never changes the player while the mixer
// renders it; the state is mirrored in an atomic so playState() never waits.
//
// Loading a General MIDI soundfont takes seconds on a slow disk, so it
// happens on a thread of its own; until it is done the tune waits at its
// beginning, and the play state already reads as the calls made it.
class MidiPlayer::Synth final : public AudioSource {
 public:
  explicit Synth(const std::string& soundfont) : loader_([this, soundfont] { loadSynth(soundfont); }) {}

  ~Synth() override {
    loader_.join();
    if (player_ != nullptr) delete_fluid_player(player_);
    if (synth_ != nullptr) delete_fluid_synth(synth_);
    if (settings_ != nullptr) delete_fluid_settings(settings_);
  }

  bool hasSoundfont() {
    std::unique_lock lock(mutex_);
    readySignal_.wait(lock, [this] { return synth_ != nullptr; });
    return hasSoundfont_;
  }

  bool mixInto(float* out, int frames) override {
    render(out, frames);
    return true;  // the music host keeps its player for the whole run
  }

  // Playing, or the last notes still ringing out.
  bool active() const override { return state_ == State::kPlaying || ringing_; }

  void render(float* out, int frames) {
    std::lock_guard lock(mutex_);
    if (synth_ == nullptr) return;
    const State state = state_;
    const bool ringing = fluid_synth_get_active_voice_count(synth_) > 0;
    ringing_ = ringing;
    if (state == State::kPlaying || (state == State::kFinished && ringing)) {
      scratch_.resize(static_cast<std::size_t>(frames) * 2);
      fluid_synth_write_float(synth_, frames, scratch_.data(), 0, 2, scratch_.data(), 1, 2);
      for (std::size_t i = 0; i < scratch_.size(); ++i) out[i] += scratch_[i];
    }
    if (state == State::kPlaying && tuneAtItsEnd()) {
      if (++playsDone_ < playCount_) {
        startTune();  // straight on: the repeat follows without a gap
      } else {
        state_ = State::kFinished;  // the last notes ring out
      }
    }
  }

  void load(std::vector<std::uint8_t> tune) {
    std::lock_guard lock(mutex_);
    tune_ = std::move(tune);
    playsDone_ = 0;
    state_ = tune_.empty() ? State::kNoTune : State::kPlaying;
    if (synth_ == nullptr) return;  // the loader starts it
    fluid_synth_system_reset(synth_);  // no notes, programs or controllers of the old tune
    if (tune_.empty()) {
      dropPlayer();
    } else {
      startTune();
    }
  }

  void play() {
    std::lock_guard lock(mutex_);
    if (state_ == State::kStopped) {
      state_ = State::kPlaying;  // rendering goes on where it stopped
    } else if (state_ == State::kFinished) {
      playsDone_ = 0;
      startTune();
      state_ = State::kPlaying;
    }
  }

  void stop() {
    std::lock_guard lock(mutex_);
    if (synth_ != nullptr) fluid_synth_all_sounds_off(synth_, -1);  // silent at once, nothing left hanging
    if (state_ == State::kPlaying) state_ = State::kStopped;
  }

  void setPlayCount(int count) {
    std::lock_guard lock(mutex_);
    playCount_ = std::max(1, count);
  }

  bool playing() const { return state_ == State::kPlaying; }

 private:
  enum class State {
    kNoTune,
    kPlaying,
    kStopped,   // by stop(); play() goes on from here
    kFinished,  // every repeat played; play() starts over
  };

  void loadSynth(const std::string& soundfont) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    // We reset the synth ourselves when a new tune starts; a repeat of the
    // same tune lets the last notes ring on.
    fluid_settings_setint(settings, "player.reset-synth", 0);
    // Only the samples of the instruments a tune picks are read into memory,
    // not the whole General MIDI font (148 MB for FluidR3).
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    const bool loaded =
        !soundfont.empty() && fluid_synth_sfload(synth, soundfont.c_str(), 1) != FLUID_FAILED;

    std::lock_guard lock(mutex_);
    settings_ = settings;
    synth_ = synth;
    hasSoundfont_ = loaded;
    if (!tune_.empty()) startTune();  // a tune given while we loaded
    readySignal_.notify_all();
  }

  // A fresh player at the tune's beginning. With the synth's sample timer the
  // player moves on only as we render, so a stopped tune simply waits.
  void startTune() {
    dropPlayer();
    tuneTicks_ = 0;
    player_ = new_fluid_player(synth_);
    fluid_player_add_mem(player_, tune_.data(), tune_.size());
    fluid_player_play(player_);
  }

  void dropPlayer() {
    if (player_ == nullptr) return;
    delete_fluid_player(player_);
    player_ = nullptr;
  }

  // Every event has been sent. FluidSynth's own end comes only after the
  // notes and the reverb have died away, seconds later; a repeat must not
  // wait for that.
  bool tuneAtItsEnd() {
    if (fluid_player_get_status(player_) == FLUID_PLAYER_DONE) return true;  // e.g. unreadable tracks
    // The length walks every event of every track: asked once per tune.
    if (tuneTicks_ == 0) tuneTicks_ = fluid_player_get_total_ticks(player_);  // 0 until the file is read
    return tuneTicks_ > 0 && fluid_player_get_current_tick(player_) >= tuneTicks_;
  }

  std::mutex mutex_;
  std::condition_variable readySignal_;
  std::atomic<State> state_{State::kNoTune};
  std::atomic<bool> ringing_{false};
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;  // set once the loader is done
  fluid_player_t* player_ = nullptr;
  int tuneTicks_ = 0;  // the length of the tune playing, once known
  bool hasSoundfont_ = false;
  std::vector<std::uint8_t> tune_;
  int playCount_ = 1;
  int playsDone_ = 0;
  std::vector<float> scratch_;
  std::thread loader_;  // last: it starts once everything above is set up
};

MidiPlayer::MidiPlayer(AudioEngine* engine, const std::string& soundfont)
    : synth_(std::make_shared<Synth>(soundfont)), engine_(engine) {
  if (engine_ != nullptr) engine_->addSource(synth_);
}

MidiPlayer::~MidiPlayer() {
  // After this the mixer no longer renders the synth, so it can go.
  if (engine_ != nullptr) engine_->removeSource(synth_);
}

void MidiPlayer::setFileName(const std::string& path) {
  std::vector<std::uint8_t> tune = readFileFromDisk(path, file_cap::kTune).bytes;  // read here, not on the mixer thread
  if (!looksLikeMidiFile(tune)) tune.clear();
  synth_->load(std::move(tune));
  if (engine_ != nullptr && synth_->playing()) engine_->wake();
}

void MidiPlayer::play() {
  synth_->play();
  if (engine_ != nullptr && synth_->playing()) engine_->wake();
}

void MidiPlayer::stop() { synth_->stop(); }

int MidiPlayer::playState() const { return synth_->playing() ? kPlaying : kStopped; }

void MidiPlayer::setPlayCount(int count) { synth_->setPlayCount(count); }

void MidiPlayer::render(float* out, int frames) { synth_->render(out, frames); }

bool MidiPlayer::hasSoundfont() const { return synth_->hasSoundfont(); }

std::unique_ptr<MidiPlayer> makeMusicPlayer(AudioEngine& engine, const std::string& soundfont) {
  const char* const chosen[] = {soundfont.c_str()};
  std::string found = soundfont.empty() ? "" : findSoundfont(chosen);
  return std::make_unique<MidiPlayer>(&engine, found.empty() ? findSoundfont() : found);
}

}  // namespace kd::media
