// A small Standard MIDI File writer: type 1, one tempo track plus one track
// per instrument, delta times as variable-length quantities.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

struct MidiNote {
  int tick = 0;      // start, in ticks from the beginning of the song
  int length = 0;    // in ticks
  int key = 60;      // MIDI key number, 60 = middle C
  int velocity = 80;
};

struct MidiControl {
  int tick = 0;
  int controller = 64;  // 64 = sustain pedal
  int value = 0;
};

struct MidiTrack {
  std::string name;
  int channel = 0;   // 0..15; channel 9 is the General MIDI drum kit
  int program = 0;   // General MIDI program, 0-based (0 = Acoustic Grand Piano)
  int volume = 100;  // controller 7
  int pan = 64;      // controller 10
  int reverb = 40;   // controller 91
  std::vector<MidiNote> notes;
  std::vector<MidiControl> controls;  // e.g. the sustain pedal, down (127) and up (0)
};

struct TempoChange {
  int tick = 0;
  double beatsPerMinute = 120.0;
};

struct MidiSong {
  int ticksPerQuarter = 480;
  double beatsPerMinute = 120.0;  // quarter notes per minute, from the start
  std::vector<TempoChange> tempoChanges;  // later changes (a ritardando, a tempo), in tick order
  int meterNumerator = 4;
  int meterDenominator = 4;       // a power of two
  std::string title;
  std::vector<MidiTrack> tracks;

  int endTick() const;            // the last note-off
  double seconds() const;         // playing time, following the tempo changes
  // Slows down gradually over [fromTick, toTick) to `endFactor` times the tempo, in `steps` steps.
  void ritardando(int fromTick, int toTick, double endFactor, int steps = 6);
  // Makes the whole song louder (or softer) by `db` as a General MIDI synthesiser
  // hears it: a channel volume or a velocity v sounds 40*log10(v/127) dB from
  // full. Channel volumes move first; what they cannot give above 127 goes
  // into the velocities.
  void changeLevel(double db);
};

// Appends `value` as a MIDI variable-length quantity (7 bits per byte, high bit = more).
void appendVarLen(std::vector<uint8_t>& out, uint32_t value);

// The complete file image.
std::vector<uint8_t> encodeMidi(const MidiSong& song);
bool writeMidi(const std::string& path, const MidiSong& song);

}  // namespace audio
