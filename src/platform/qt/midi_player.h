#pragma once
// The background music player: a General MIDI synthesizer (FluidSynth) that
// plays a MIDI file into the audio engine's mixer.
#include <memory>
#include <span>
#include <string>

#include "model/platform.h"

namespace kd::media {

class AudioEngine;

// The General MIDI soundfonts we look for, first found first. The small
// TimGM6mb comes first: its samples cost each running copy a few megabytes
// where FluidR3's cost thirty, and its voices are lighter on the processor;
// many copies share one computer in a classroom. A computer's own default
// and FluidR3 serve when it is missing; the settings can pick any font.
inline constexpr const char* kSoundfonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

// The first of `candidates` that is a readable file, or "" when none is.
std::string findSoundfont(std::span<const char* const> candidates = kSoundfonts);

// Whether the player would play the tune at `path`: the file passes the
// player's own look at it, and FluidSynth reads every one of its tracks.
// Nothing is heard (no sound font is loaded); quick enough for the media check.
bool tuneReads(const std::string& path);

// Giving it a file starts the tune from its beginning; it plays the file
// `playCount` times in a row (1 unless set) and then stops by itself. play()
// after stop() goes on where the tune stopped; after the end it starts over.
// A missing or invalid file plays nothing and reads as stopped. The play
// state follows the calls at once, also while the soundfont still loads.
//
// The calls come from the UI thread, the rendering from the mixer thread.
class MidiPlayer;
// The player behind the music host, playing through `engine` (which must
// outlive it) with `soundfont`, or else the first General MIDI font installed.
std::unique_ptr<MidiPlayer> makeMusicPlayer(AudioEngine& engine, const std::string& soundfont = "");

class MidiPlayer final : public MediaPlayer {
 public:
  // Plays through `engine`, which must outlive the player. Without an engine
  // (tests) nothing renders unless render() is called.
  explicit MidiPlayer(AudioEngine* engine, const std::string& soundfont = findSoundfont());
  ~MidiPlayer() override;
  MidiPlayer(const MidiPlayer&) = delete;
  MidiPlayer& operator=(const MidiPlayer&) = delete;

  void setFileName(const std::string& path) override;
  void play() override;
  void stop() override;
  int playState() const override;
  void setPlayCount(int count) override;

  // Adds the next `frames` stereo frames of the music into `out` (44100 Hz,
  // interleaved float) and moves the tune on by as much. The mixer calls this.
  void render(float* out, int frames);

  // Waits until the soundfont has been loaded (that takes a moment, on a
  // thread of its own), then tells whether one was found and loaded.
  bool hasSoundfont() const;

 private:
  class Synth;
  std::shared_ptr<Synth> synth_;
  AudioEngine* engine_;
};

}  // namespace kd::media
