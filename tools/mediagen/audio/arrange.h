// Helpers that turn note tables and chord charts into the tracks of a song:
// a melody with its phrasing, bass lines, chord accompaniment and drum grooves.
#pragma once

#include <random>
#include <string_view>
#include <vector>

#include "midi.h"
#include "notation.h"

namespace audio {

namespace gm {  // General MIDI programs (0-based) and drum keys used by our tunes
constexpr int kPiano = 0, kCelesta = 8, kGlockenspiel = 9, kMusicBox = 10, kVibraphone = 11, kMarimba = 12;
constexpr int kAccordion = 21, kNylonGuitar = 24, kSteelGuitar = 25, kAcousticBass = 32, kFingerBass = 33;
constexpr int kViolin = 40, kCello = 42, kContrabass = 43, kPizzicato = 45, kHarp = 46, kStrings = 48, kSlowStrings = 49;
constexpr int kTrumpet = 56, kTrombone = 57, kTuba = 58, kHorn = 60, kBrass = 61;
constexpr int kClarinet = 71, kBassoon = 70, kOboe = 68, kPiccolo = 72, kFlute = 73, kWhistle = 78;
constexpr int kFiddle = 110, kBagpipe = 109;
constexpr int kKick = 36, kSideStick = 37, kSnare = 38, kClap = 39, kLowTom = 45, kClosedHat = 42, kPedalHat = 44,
              kOpenHat = 46, kCrash = 49, kRide = 51, kTambourine = 54, kShaker = 70, kTriangle = 81, kWoodBlock = 76;
}  // namespace gm

struct Feel {
  int velocity = 80;
  int accent = 10;        // extra velocity on the first beat of a bar
  double legato = 0.9;    // sounding part of each note
  int transpose = 0;      // semitones
  int jitter = 4;         // +- velocity spread, so repeats do not sound mechanical
};

class Arranger {
 public:
  Arranger(MidiSong& song, int barTicks, int beatTicks, unsigned seed = 1);

  int barTicks() const { return bar_; }
  int beatTicks() const { return beat_; }
  MidiTrack& addTrack(std::string_view name, int channel, int program, int volume, int pan, int reverb = 40);

  // Places a phrase starting at `at`; returns the tick after it.
  int place(MidiTrack& track, const Phrase& phrase, int at, const Feel& feel);

  // Bass: root and fifth taking turns every `stepTicks`, or one long root per chord.
  void bassAlternating(MidiTrack& track, const std::vector<TimedChord>& chords, int at, int lowKey, int stepTicks,
                       const Feel& feel);
  void bassSustained(MidiTrack& track, const std::vector<TimedChord>& chords, int at, int lowKey, const Feel& feel);
  // Chords struck on the given beats of every chord span (0-based beat numbers within the span).
  void chordsOnBeats(MidiTrack& track, const std::vector<TimedChord>& chords, int at, int lowKey,
                     const std::vector<int>& beats, int noteTicks, const Feel& feel);
  void chordsSustained(MidiTrack& track, const std::vector<TimedChord>& chords, int at, int lowKey, const Feel& feel);
  // Broken chords: `pattern` indexes the voiced chord tones (0 = lowest); -1 is a rest.
  void arpeggio(MidiTrack& track, const std::vector<TimedChord>& chords, int at, int lowKey, int stepTicks,
                const std::vector<int>& pattern, const Feel& feel);
  // Drum grooves: one string per drum key, one character per step across a bar
  // ('X' accent, 'x' normal, 'o' soft, '.' silent); repeated for `bars` bars.
  struct DrumLine {
    int key;
    std::string_view steps;
  };
  void drums(MidiTrack& track, int at, int bars, const std::vector<DrumLine>& lines, int velocity);

  // The first `count` chord tones at or above lowKey, climbing through the octaves.
  static std::vector<int> voice(const Chord& chord, int lowKey, int count);

 private:
  int velocityAt(int tick, const Feel& feel);
  void addNote(MidiTrack& track, int tick, int length, int key, int velocity);

  MidiSong& song_;
  int bar_;
  int beat_;
  std::mt19937 rng_;
};

}  // namespace audio
