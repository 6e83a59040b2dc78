// The tunes are written as readable note tables in a small subset of ABC
// notation, the plain-text notation folk musicians share tunes in:
//   letters C D E F G A B = the octave from middle C, c d e f g a b the one above,
//   ' raises and , lowers an octave, ^ sharp, _ flat, = natural (they last to the bar line),
//   a number after a note multiplies the unit length, /2 (or just /) halves it,
//   z is a rest, [CEG] a chord, > and < dot the first or the second of two notes,
//   (3 makes the next three notes a triplet, {g} puts a grace note before the next note, - ties a note into the next one of the same pitch,
//   | and : are bar lines (repeats are spelled out in code).
// Chord symbols for the accompaniment are written bar by bar: "Em | D | G D | Em".
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "midi.h"

namespace audio {

// Accidentals of the key per letter C D E F G A B: -1 flat, 0 natural, +1 sharp.
using KeySignature = std::array<int, 7>;
// "G", "Bb", "Em" / "Emin", "Edor", "Amix"; throws std::invalid_argument on anything else.
KeySignature keySignature(std::string_view key);

struct Phrase {
  std::vector<MidiNote> notes;  // ticks from the phrase start, velocity 0 (set when placed)
  int length = 0;               // in ticks
  std::vector<int> barLengths;  // ticks of each bar, in order
};

// Parses ABC note text; `unitTicks` is the length of an unadorned note.
// Throws std::invalid_argument naming the offending position.
Phrase parseNotes(std::string_view text, std::string_view key, int unitTicks);

// Throws std::invalid_argument unless every bar is `barTicks` long, except
// that the first and last bar may be partial (a pickup and its complement).
void requireWholeBars(const Phrase& phrase, int barTicks, std::string_view what);

struct Chord {
  int root = 0;                // pitch class, 0 = C
  std::vector<int> intervals;  // semitones above the root, starting with 0
  int bass = 0;                // pitch class of the bass note (the root unless "/X")
};
Chord parseChord(std::string_view symbol);  // "G", "Em", "D7", "Am7", "Bdim", "Gsus4", "C/E"

struct TimedChord {
  int tick = 0;
  int length = 0;
  Chord chord;
};
// "G | D7 | G C | D" — each bar shares its length equally among its chords.
std::vector<TimedChord> parseChordChart(std::string_view chart, int barTicks);

}  // namespace audio
