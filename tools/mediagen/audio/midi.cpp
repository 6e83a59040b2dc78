/*
 * Turns a song held in absolute ticks into the bytes of a MIDI file. The encoder gathers each
 * track as events with a tick and a rank, and the chunk writer sorts them and converts ticks to
 * deltas, so events can be collected in whatever order is convenient. Tempo and level adjustments
 * modify the song itself and therefore have to come before encoding.
 */
#include "midi.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace audio {
namespace {

// Ranks within one tick: 0 for setup and meta events, 1 for note-offs and pedal lifts, 2 for
// note-ons, 3 for pedal presses.
struct Event {
  int tick;
  int order;  // note-offs before note-ons at the same tick, so repeated keys re-strike
  std::vector<uint8_t> bytes;
};

// Only the low `bytes` bytes are kept: 480 in two bytes gives 0x01 0xE0.
void appendBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void appendMeta(std::vector<Event>& events, int tick, uint8_t type, const std::vector<uint8_t>& data) {
  Event e{tick, 0, {0xFF, type}};
  appendVarLen(e.bytes, uint32_t(data.size()));
  e.bytes.insert(e.bytes.end(), data.begin(), data.end());
  events.push_back(std::move(e));
}

std::vector<uint8_t> textBytes(const std::string& s) { return {s.begin(), s.end()}; }

// Serialises events (in any order) into an MTrk chunk ending with end-of-track.
void appendTrackChunk(std::vector<uint8_t>& file, std::vector<Event> events, int endTick) {
  // Stability matters: a tempo change at tick 0 is added after the song's starting tempo, ties
  // with it, and must stay behind it to take effect.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> body;
  int now = 0;
  for (const Event& e : events) {
    // Sorting keeps this difference from going negative as long as no event lies before tick 0; a
    // negative one would wrap to a huge delta.
    appendVarLen(body, uint32_t(e.tick - now));
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    now = e.tick;
  }
  // A pedal or tempo event may lie beyond endTick, in which case the track ends right at that
  // event.
  appendVarLen(body, uint32_t(std::max(0, endTick - now)));
  body.insert(body.end(), {0xFF, 0x2F, 0x00});
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  appendBigEndian(file, uint32_t(body.size()), 4);
  file.insert(file.end(), body.begin(), body.end());
}

// Data bytes must keep the high bit clear, since a set bit marks a status byte.
uint8_t clamp7(int v) { return uint8_t(std::clamp(v, 0, 127)); }

}  // namespace

int MidiSong::endTick() const {
  int end = 0;
  for (const MidiTrack& t : tracks)
    for (const MidiNote& n : t.notes) end = std::max(end, n.tick + n.length);
  return end;
}

// Adds up the stretches between tempo changes, each at the tempo before it. With 480 ticks per
// quarter, 960 ticks starting at 120 and dropping to 60 at tick 480 last 0.5 + 1.0 = 1.5 seconds.
double MidiSong::seconds() const {
  const int end = endTick();
  std::vector<TempoChange> changes = tempoChanges;
  std::stable_sort(changes.begin(), changes.end(), [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  double total = 0;
  int tick = 0;
  double bpm = beatsPerMinute;
  for (const TempoChange& change : changes) {
    if (change.tick >= end) break;
    total += (change.tick - tick) / double(ticksPerQuarter) * 60.0 / bpm;
    tick = change.tick;
    bpm = change.beatsPerMinute;
  }
  return total + (end - tick) / double(ticksPerQuarter) * 60.0 / bpm;
}

// The first step is already slower than the base. From 0 to 960 with factor 0.6 and 4 steps, ticks
// 0, 240, 480 and 720 get 0.9, 0.8, 0.7 and 0.6. The last tempo holds until a later change.
void MidiSong::ritardando(int fromTick, int toTick, double endFactor, int steps) {
  double base = beatsPerMinute;
  for (const TempoChange& change : tempoChanges)
    if (change.tick <= fromTick) base = change.beatsPerMinute;
  for (int i = 0; i < steps; ++i) {
    const double factor = 1.0 + (endFactor - 1.0) * (i + 1) / steps;
    tempoChanges.push_back({fromTick + (toTick - fromTick) * i / steps, base * factor});
  }
}

void MidiSong::changeLevel(double db) {
  const double factor = std::pow(10.0, db / 40.0);
  double loudestVolume = 0;
  for (const MidiTrack& track : tracks) loudestVolume = std::max(loudestVolume, track.volume * factor);
  // At +6 dB a loudest volume of 100 would need about 141, so it becomes 127 and velocities grow
  // by about 1.11 (80 becomes 89). Dividing all volumes by the same factor keeps the balance
  // between tracks.
  const double velocityFactor = std::max(1.0, loudestVolume / 127.0);
  for (MidiTrack& track : tracks) {
    track.volume = std::clamp(int(std::lround(track.volume * factor / velocityFactor)), 1, 127);
    for (MidiNote& note : track.notes)
      note.velocity = std::clamp(int(std::lround(note.velocity * velocityFactor)), 1, 127);
  }
}

void appendVarLen(std::vector<uint8_t>& out, uint32_t value) {
  // Five groups of 7 bits cover 32 bits. They are collected lowest first and written in reverse:
  // 480 becomes 0x83 0x60, and zero still yields one byte.
  uint8_t groups[5];
  int count = 0;
  do {
    groups[count++] = value & 0x7F;
    value >>= 7;
  } while (value != 0);
  while (count > 1) out.push_back(uint8_t(groups[--count] | 0x80));
  out.push_back(groups[0]);
}

std::vector<uint8_t> encodeMidi(const MidiSong& song) {
  if (song.tracks.size() > 15) throw std::invalid_argument("too many tracks");
  const int end = song.endTick() + song.ticksPerQuarter / 2;  // let the last notes ring a little

  std::vector<uint8_t> file{'M', 'T', 'h', 'd'};
  appendBigEndian(file, 6, 4);
  appendBigEndian(file, 1, 2);  // type 1
  appendBigEndian(file, uint32_t(song.tracks.size() + 1), 2);
  appendBigEndian(file, uint32_t(song.ticksPerQuarter), 2);

  std::vector<Event> conductor;
  appendMeta(conductor, 0, 0x03, textBytes(song.title));
  auto appendTempo = [&](int tick, double bpm) {
    // Rounded to the nearest microsecond; 120 gives 500000. The value has to fit the three bytes
    // written below.
    const uint32_t microsPerQuarter = uint32_t(60'000'000.0 / bpm + 0.5);
    appendMeta(conductor, tick, 0x51, {uint8_t(microsPerQuarter >> 16), uint8_t(microsPerQuarter >> 8), uint8_t(microsPerQuarter)});
  };
  appendTempo(0, song.beatsPerMinute);
  for (const TempoChange& change : song.tempoChanges) appendTempo(change.tick, change.beatsPerMinute);
  // The format stores the exponent, so 8 becomes 3.
  const int denominatorPower = std::countr_zero(unsigned(song.meterDenominator));
  appendMeta(conductor, 0, 0x58, {uint8_t(song.meterNumerator), uint8_t(denominatorPower), 24, 8});
  appendTrackChunk(file, conductor, end);

  for (const MidiTrack& track : song.tracks) {
    const uint8_t ch = uint8_t(track.channel & 0x0F);
    std::vector<Event> events;
    appendMeta(events, 0, 0x03, textBytes(track.name));
    events.push_back({0, 0, {uint8_t(0xB0 | ch), 7, clamp7(track.volume)}});
    events.push_back({0, 0, {uint8_t(0xB0 | ch), 10, clamp7(track.pan)}});
    events.push_back({0, 0, {uint8_t(0xB0 | ch), 91, clamp7(track.reverb)}});
    if (ch != 9) events.push_back({0, 0, {uint8_t(0xC0 | ch), clamp7(track.program)}});
    // A pedal lifted at the same tick as notes start lets go before them; one pressed, after them.
    for (const MidiControl& c : track.controls)
      events.push_back({c.tick, c.value < 64 ? 1 : 3, {uint8_t(0xB0 | ch), clamp7(c.controller), clamp7(c.value)}});
    for (const MidiNote& n : track.notes) {
      // At equal ticks the note-off sorts before the note-on, so a zero-length note would never be
      // released.
      if (n.length <= 0) continue;
      // Velocity stays at 1 or more because a note-on with velocity 0 means note-off.
      events.push_back({n.tick, 2, {uint8_t(0x90 | ch), clamp7(n.key), uint8_t(std::clamp(n.velocity, 1, 127))}});
      events.push_back({n.tick + n.length, 1, {uint8_t(0x80 | ch), clamp7(n.key), 64}});
    }
    appendTrackChunk(file, std::move(events), end);
  }
  return file;
}

bool writeMidi(const std::string& path, const MidiSong& song) {
  // Encoding comes before opening, so an exception for too many tracks leaves an existing file
  // untouched.
  const std::vector<uint8_t> bytes = encodeMidi(song);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

}  // namespace audio
