/*
 * Appends notes to the tracks of a song from written phrases and chord charts, with all positions
 * in ticks. A caller adds a track first and then hands it to the methods that fill it. These walk
 * the chords or notes, choose the keys, shift them to the start tick and pass each note through
 * one shared adding step. Velocities draw on one random generator, so the same seed and order of
 * calls give the same song, while an extra call changes the velocities drawn after it.
 */
#include "arrange.h"

#include <algorithm>

namespace audio {

Arranger::Arranger(MidiSong& song, int barTicks, int beatTicks, unsigned seed)
    : song_(song), bar_(barTicks), beat_(beatTicks), rng_(seed) {
  // The room is for 16 tracks in total, counting those already in the song, and the references
  // hold up to that number.
  song_.tracks.reserve(16);  // addTrack hands out references; they must stay valid
}

MidiTrack& Arranger::addTrack(std::string_view name, int channel, int program, int volume, int pan, int reverb) {
  MidiTrack track;
  track.name = std::string(name);
  track.channel = channel;
  track.program = program;
  track.volume = volume;
  track.pan = pan;
  track.reverb = reverb;
  song_.tracks.push_back(std::move(track));
  return song_.tracks.back();
}

// The tick is counted from the start of the song, not of the phrase or chord. With velocity 80 and
// accent 10, the first beat of a bar gets 90, other beats 83 and notes between beats 80, before
// the jitter. The result stays at 1 or above because MIDI reads a note-on with velocity 0 as a
// note-off.
int Arranger::velocityAt(int tick, const Feel& feel) {
  int v = feel.velocity;
  if (tick % bar_ == 0) v += feel.accent;
  else if (tick % beat_ == 0) v += feel.accent / 3;
  if (feel.jitter > 0) v += std::uniform_int_distribution<int>(-feel.jitter, feel.jitter)(rng_);
  return std::clamp(v, 1, 127);
}

// Drops notes without length. Callers truncate after applying legato, so a 1 tick note at legato
// 0.9 becomes 0 and vanishes here.
void Arranger::addNote(MidiTrack& track, int tick, int length, int key, int velocity) {
  if (length > 0) track.notes.push_back({tick, std::max(1, length), key, velocity});
}

int Arranger::place(MidiTrack& track, const Phrase& phrase, int at, const Feel& feel) {
  for (const MidiNote& n : phrase.notes) {
    const int tick = at + n.tick;
    addNote(track, tick, int(n.length * feel.legato), n.key + feel.transpose, velocityAt(tick, feel));
  }
  // Uses the written length, not the legato one, so the result can serve as `at` for the next
  // phrase without shifting the beat.
  return at + phrase.length;
}

std::vector<int> Arranger::voice(const Chord& chord, int lowKey, int count) {
  // Lowest chord tone at or above lowKey, then stack the chord tones upward.
  std::vector<int> keys;
  int key = lowKey;
  while (keys.size() < size_t(count)) {
    // Distance above the root, 0 to 11; the + 12 keeps it positive when the key's pitch class lies
    // below the root. For root 0, intervals 0, 4, 7 and lowKey 55 the first three hits are 55, 60
    // and 64. At least one interval must lie in 0 to 11, or the loop would not end.
    const int pc = ((key % 12) - chord.root + 12) % 12;
    if (std::find(chord.intervals.begin(), chord.intervals.end(), pc) != chord.intervals.end()) keys.push_back(key);
    ++key;
  }
  return keys;
}

namespace {
// Needs a pitch class of 0 to 11 and then finds it within 11 steps: class 7 from key 40 gives 43.
int keyAtOrAbove(int pitchClass, int lowKey) {
  int key = lowKey;
  while ((key % 12 + 12) % 12 != pitchClass) ++key;
  return key;
}
}  // namespace

void Arranger::bassAlternating(MidiTrack& track, const std::vector<TimedChord>& chords, int at, int lowKey,
                               int stepTicks, const Feel& feel) {
  for (const TimedChord& tc : chords) {
    // The chord's bass note may differ from its root, while the fifth below is counted from the
    // root.
    const int root = keyAtOrAbove(tc.chord.bass, lowKey);
    // The third entry of the intervals serves as the fifth, so altered chords keep their own;
    // shorter chords get 7 semitones.
    const int fifthInterval = tc.chord.intervals.size() > 2 ? tc.chord.intervals[2] : 7;
    int fifth = keyAtOrAbove((tc.chord.root + fifthInterval) % 12, lowKey);
    // With lowKey 28 and pitch class 2 the search gives 38, which is above 37 and drops to 26. The
    // fifth thus stays between lowKey - 2 and lowKey + 9.
    if (fifth > lowKey + 9) fifth -= 12;  // keep the bass in its register
    const int step = stepTicks;
    // Counting restarts per chord, so each chord opens on its bass note. stepTicks must be
    // positive.
    for (int i = 0; i * step < tc.length; ++i) {
      const int tick = at + tc.tick + i * step;
      addNote(track, tick, int(step * feel.legato), (i % 2 == 0 ? root : fifth) + feel.transpose, velocityAt(tick, feel));
    }
  }
}

void Arranger::bassSustained(MidiTrack& track, const std::vector<TimedChord>& chords, int at, int lowKey, const Feel& feel) {
  for (const TimedChord& tc : chords) {
    const int tick = at + tc.tick;
    addNote(track, tick, int(tc.length * feel.legato), keyAtOrAbove(tc.chord.bass, lowKey) + feel.transpose,
            velocityAt(tick, feel));
  }
}

void Arranger::chordsOnBeats(MidiTrack& track, const std::vector<TimedChord>& chords, int at, int lowKey,
                             const std::vector<int>& beats, int noteTicks, const Feel& feel) {
  for (const TimedChord& tc : chords) {
    const std::vector<int> keys = voice(tc.chord, lowKey, 3);
    for (int beat : beats) {
      // Lets one beat list serve chords of different lengths: with 480 ticks per beat, a chord of
      // 960 plays beat 1 and skips beat 3.
      if (beat * beat_ >= tc.length) continue;
      const int tick = at + tc.tick + beat * beat_;
      // Drawn once per stroke, so the keys of a chord sound equally loud.
      const int v = velocityAt(tick, feel);
      for (int k : keys) addNote(track, tick, int(noteTicks * feel.legato), k + feel.transpose, v);
    }
  }
}

void Arranger::chordsSustained(MidiTrack& track, const std::vector<TimedChord>& chords, int at, int lowKey, const Feel& feel) {
  for (const TimedChord& tc : chords) {
    const int tick = at + tc.tick;
    const int v = velocityAt(tick, feel);
    for (int k : voice(tc.chord, lowKey, 3)) addNote(track, tick, int(tc.length * feel.legato), k + feel.transpose, v);
  }
}

void Arranger::arpeggio(MidiTrack& track, const std::vector<TimedChord>& chords, int at, int lowKey, int stepTicks,
                        const std::vector<int>& pattern, const Feel& feel) {
  // Decides how many chord tones to voice: pattern 0, 1, 2, 1 needs three. The pattern must not be
  // empty; one with only rests gives -1, so no tones are voiced.
  const int highest = *std::max_element(pattern.begin(), pattern.end());
  for (const TimedChord& tc : chords) {
    const std::vector<int> keys = voice(tc.chord, lowKey, highest + 1);
    for (int step = 0; step * stepTicks < tc.length; ++step) {
      // The pattern starts over with each chord and repeats when the chord outlasts it.
      const int index = pattern[size_t(step) % pattern.size()];
      if (index < 0) continue;
      const int tick = at + tc.tick + step * stepTicks;
      addNote(track, tick, int(stepTicks * feel.legato), keys[size_t(index)] + feel.transpose, velocityAt(tick, feel));
    }
  }
}

void Arranger::drums(MidiTrack& track, int at, int bars, const std::vector<DrumLine>& lines, int velocity) {
  std::uniform_int_distribution<int> jitter(-4, 4);
  for (int b = 0; b < bars; ++b) {
    for (const DrumLine& line : lines) {
      // Each line divides the bar by its own number of characters, so lines may differ in
      // resolution: 16 characters in a bar of 1920 ticks give steps of 120. A line needs at least
      // one character.
      const int step = bar_ / int(line.steps.size());
      for (size_t i = 0; i < line.steps.size(); ++i) {
        const char c = line.steps[i];
        if (c == '.') continue;
        // Any character other than '.', 'X' and 'x' counts as soft.
        const int v = c == 'X' ? velocity + 20 : c == 'x' ? velocity : velocity - 25;
        addNote(track, at + b * bar_ + int(i) * step, step / 2, line.key, std::clamp(v + jitter(rng_), 1, 127));
      }
    }
  }
}

}  // namespace audio
