// Tests of the tune and sound-effect generators: the file writers, the note
// tables and the kit they produce.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "arrange.h"
#include "effects.h"
#include "midi.h"
#include "notation.h"
#include "tunes.h"
#include "wav.h"

namespace audio {
namespace {

using Bytes = std::vector<uint8_t>;

// Reads n bytes with the most significant first, as MIDI files store numbers. The at() call throws
// on a truncated file, so a test fails there and doesn't read outside the buffer.
uint32_t be(const Bytes& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | b.at(at + size_t(i));
  return v;
}
// Same as be() but starting from the last byte, for the little-endian fields of WAV files.
uint32_t le(const Bytes& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | b.at(at + size_t(i));
  return v;
}

// A strict reader for the files we write, so the tests see them as a player would.
struct ReadEvent {
  // Absolute, summed from the deltas in the file, so tests can compare it with MidiNote ticks
  // directly.
  int tick;
  uint8_t status;
  // For a meta event the first byte is its type and the payload follows; the length byte is left
  // out. For a channel message these are its one or two data bytes.
  std::vector<uint8_t> data;
};
struct ReadMidi {
  int format = -1, division = 0;
  std::vector<std::vector<ReadEvent>> tracks;
};

ReadMidi readMidi(const Bytes& b) {
  // The two constants are the ASCII letters "MThd" and "MTrk" read as big-endian numbers, and the
  // header body must be 6 bytes long.
  if (be(b, 0, 4) != 0x4D546864 || be(b, 4, 4) != 6) throw std::runtime_error("no MThd header");
  ReadMidi m;
  m.format = int(be(b, 8, 2));
  const size_t trackCount = be(b, 10, 2);
  m.division = int(be(b, 12, 2));
  size_t at = 14;
  for (size_t t = 0; t < trackCount; ++t) {
    if (be(b, at, 4) != 0x4D54726B) throw std::runtime_error("no MTrk chunk");
    // Computed while at still points to the chunk header: 8 bytes of tag and size, then the body.
    const size_t end = at + 8 + be(b, at + 4, 4);
    if (end > b.size()) throw std::runtime_error("chunk runs past the file");
    at += 8;
    std::vector<ReadEvent> events;
    int tick = 0;
    // Starts at zero in each track, so a running status can't carry over from the track before.
    uint8_t running = 0;
    bool ended = false;
    while (at < end) {
      if (ended) throw std::runtime_error("data after end-of-track");
      uint32_t delta = 0;
      uint8_t c;
      // Each byte adds seven bits and a set top bit means another follows: 0x81 0x00 gives 1 << 7
      // | 0 = 128.
      do {
        c = b.at(at++);
        delta = delta << 7 | (c & 0x7F);
      } while (c & 0x80);
      tick += int(delta);
      uint8_t status = b.at(at);
      // A byte with its top bit clear is already the first data byte, so at stays where it is and
      // the previous channel status is used again.
      if (status & 0x80) ++at;
      else status = running;
      ReadEvent e{tick, status, {}};
      if (status == 0xFF) {
        e.data.push_back(b.at(at++));  // meta type
        // One length byte is read, which covers meta payloads of up to 127 bytes.
        const uint32_t length = b.at(at++);
        e.data.insert(e.data.end(), b.begin() + long(at), b.begin() + long(at + length));
        at += length;
        ended = e.data[0] == 0x2F;
      } else {
        running = status;
        // Program change (0xC0) and channel pressure (0xD0) carry one data byte; the other channel
        // messages carry two.
        const int count = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
        for (int i = 0; i < count; ++i) e.data.push_back(b.at(at++));
      }
      events.push_back(std::move(e));
    }
    // Both halves matter: the last event must be end-of-track, and the events must fill exactly
    // the size that the chunk header promised.
    if (!ended || at != end) throw std::runtime_error("track does not end with end-of-track");
    m.tracks.push_back(std::move(events));
  }
  if (at != b.size()) throw std::runtime_error("bytes after the last track");
  return m;
}

// A file that can't be opened gives an empty vector and no exception, so callers notice a missing
// file by its emptiness or by a failed comparison.
Bytes fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---------------------------------------------------------------------------

TEST(MidiWriter, VariableLengthQuantitiesUseSevenBitGroupsMostSignificantFirst) {
  // The pairs 0x7F/0x80 and 0x3FFF/0x4000 sit on either side of the point where one more byte is
  // needed, and 0x0FFFFFFF is the largest value four bytes hold. 0x2000 is 64 << 7, hence 0xC0
  // 0x00.
  const std::vector<std::pair<uint32_t, Bytes>> cases = {
      {0x00, {0x00}},           {0x40, {0x40}},           {0x7F, {0x7F}},
      {0x80, {0x81, 0x00}},     {0x2000, {0xC0, 0x00}},   {0x3FFF, {0xFF, 0x7F}},
      {0x4000, {0x81, 0x80, 0x00}}, {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
  for (const auto& [value, expected] : cases) {
    Bytes out;
    appendVarLen(out, value);
    EXPECT_EQ(out, expected) << "value " << value;
  }
}

TEST(MidiWriter, FileCarriesTempoMeterProgramsAndNotesAtTheirTicks) {
  MidiSong song;
  song.ticksPerQuarter = 96;
  song.beatsPerMinute = 150;  // 400000 microseconds per quarter
  song.meterNumerator = 3;
  song.meterDenominator = 8;
  MidiTrack flute;
  flute.channel = 2;
  flute.program = 73;
  // The same key struck twice in a row: the second strike must not be cut off by the first note's end.
  flute.notes = {{0, 96, 72, 90}, {96, 48, 72, 70}, {200, 10, 74, 60}};
  MidiTrack drums;
  drums.channel = 9;
  drums.program = 5;
  // Given a program above, although channel 9 is percussion, to show further down that the writer
  // leaves it out.
  drums.notes = {{10, 5, 36, 100}};
  song.tracks = {flute, drums};

  const ReadMidi m = readMidi(encodeMidi(song));
  EXPECT_EQ(m.format, 1);
  EXPECT_EQ(m.division, 96);
  // The tempo and meter track comes first, then one track for each instrument in the order given.
  ASSERT_EQ(m.tracks.size(), 3u);

  std::map<uint8_t, std::vector<uint8_t>> metas;
  for (const ReadEvent& e : m.tracks[0])
    if (e.status == 0xFF) metas[e.data[0]] = std::vector<uint8_t>(e.data.begin() + 1, e.data.end());
  // 400000 is 0x061A80, stored as three bytes.
  EXPECT_EQ(metas[0x51], (std::vector<uint8_t>{0x06, 0x1A, 0x80}));
  // The meter's denominator is stored as a power of two, so 8 appears as 3.
  EXPECT_EQ(metas[0x58], (std::vector<uint8_t>{3, 3, 24, 8}));

  std::vector<std::tuple<int, int, int, int>> flutePlays;  // tick, on(1)/off(0), key, velocity
  int program = -1;
  for (const ReadEvent& e : m.tracks[1]) {
    // The low half of a status byte is the channel, so 0xC2, 0x92 and 0x82 are program change,
    // note on and note off for the flute's channel 2.
    if (e.status == 0xC2) program = e.data[0];
    if (e.status == 0x92) flutePlays.emplace_back(e.tick, 1, e.data[0], e.data[1]);
    if (e.status == 0x82) flutePlays.emplace_back(e.tick, 0, e.data[0], 0);
  }
  EXPECT_EQ(program, 73);
  // At tick 96 the off must come before the on. The other way round, the end of the first note
  // would silence the second strike of the same key.
  const std::vector<std::tuple<int, int, int, int>> expected = {
      {0, 1, 72, 90}, {96, 0, 72, 0}, {96, 1, 72, 70}, {144, 0, 72, 0}, {200, 1, 74, 60}, {210, 0, 74, 0}};
  EXPECT_EQ(flutePlays, expected);

  for (const ReadEvent& e : m.tracks[2]) EXPECT_NE(e.status & 0xF0, 0xC0) << "no program change on the drum channel";
  for (const auto& track : m.tracks) EXPECT_EQ(track.back().tick, m.tracks[0].back().tick) << "all tracks end together";
}

TEST(MidiWriter, RitardandoIsWrittenAsTempoEventsAndCountedInThePlayingTime) {
  MidiSong song;
  song.beatsPerMinute = 120;
  MidiTrack piano;
  // Four quarters at 480 ticks each, so the slowdown starts after two of them and the note lasts
  // to its end.
  piano.notes = {{0, 4 * 480, 60, 80}};
  song.tracks = {piano};
  song.ritardando(960, 1920, 0.5, 2);  // 90 bpm from tick 960, 60 bpm from tick 1440
  EXPECT_NEAR(song.seconds(), 2 * 0.5 + 60.0 / 90.0 + 60.0 / 60.0, 1e-9);  // two quarters at 120, one at 90, one at 60

  const ReadMidi m = readMidi(encodeMidi(song));
  std::vector<std::pair<int, uint32_t>> tempos;
  for (const ReadEvent& e : m.tracks[0])
    if (e.status == 0xFF && e.data[0] == 0x51) tempos.emplace_back(e.tick, uint32_t(e.data[1]) << 16 | e.data[2] << 8 | e.data[3]);
  // A tempo event holds microseconds per quarter: 60000000 / 90 is 666666.67, rounded to 666667,
  // and 60 bpm gives 1000000.
  EXPECT_EQ(tempos, (std::vector<std::pair<int, uint32_t>>{{0, 500000}, {960, 666667}, {1440, 1000000}}));
}

TEST(MidiWriter, SustainPedalLiftsBeforeAndPressesAfterNotesAtTheSameTick) {
  MidiSong song;
  MidiTrack piano;
  piano.notes = {{480, 240, 60, 80}};
  // Listed with the press before the lift, so the expected order can't come from simply keeping
  // the input order.
  piano.controls = {{480, 64, 127}, {480, 64, 0}};
  song.tracks = {piano};
  std::vector<std::pair<uint8_t, int>> order;  // status, value
  const ReadMidi m = readMidi(encodeMidi(song));
  for (const ReadEvent& e : m.tracks[1])
    if (e.tick == 480) order.emplace_back(e.status, e.data[1]);
  // The second data byte is the pedal value or the velocity: lift with 0, strike with 80, press
  // with 127. A lift after the strike would let the new note go unheld by the pedal.
  EXPECT_EQ(order, (std::vector<std::pair<uint8_t, int>>{{0xB0, 0}, {0x90, 80}, {0xB0, 127}}));
}

// ---------------------------------------------------------------------------

TEST(WavWriter, HeaderSizesMatchTheSamplesExactly) {
  for (int channels : {1, 2}) {
    PcmSound sound;
    sound.sampleRate = 44100;
    sound.channels = channels;
    // Six values in both rounds: six mono frames or three stereo ones. The data is 12 bytes either
    // way, while byte rate and block align double. The list includes both ends of the 16-bit
    // range.
    sound.samples = {0, 1, -1, 32767, -32768, 1234};
    const Bytes b = encodeWav(sound);
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(le(b, 4, 4), b.size() - 8) << "RIFF size";
    EXPECT_EQ(le(b, 16, 4), 16u);
    EXPECT_EQ(le(b, 20, 2), 1u) << "PCM";
    EXPECT_EQ(le(b, 22, 2), uint32_t(channels));
    EXPECT_EQ(le(b, 24, 4), 44100u);
    EXPECT_EQ(le(b, 28, 4), 44100u * 2 * uint32_t(channels)) << "byte rate";
    EXPECT_EQ(le(b, 32, 2), 2u * uint32_t(channels)) << "block align";
    EXPECT_EQ(le(b, 34, 2), 16u);
    EXPECT_EQ(le(b, 40, 4), 12u) << "data size";
    // Byte 52 is 44 + 4 * 2, the start of the fifth sample, and shows that the sign survives.
    EXPECT_EQ(int16_t(le(b, 52, 2)), -32768);
    const auto back = decodeWav(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples, sound.samples);
    EXPECT_EQ(back->channels, channels);
  }
}

TEST(WavReader, SkipsForeignChunksIncludingOddSizedOnesAndRejectsWhatIsNotPcm16) {
  PcmSound sound;
  sound.sampleRate = 22050;
  sound.samples = {5, -5, 7};
  Bytes b = encodeWav(sound);
  // A LIST chunk with an odd size (plus its pad byte) between "fmt " and "data".
  const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Offset 36 is past the 12-byte RIFF header and the 24-byte "fmt " chunk. The RIFF size isn't
  // updated, so the reader also has to cope with a size that is too small.
  b.insert(b.begin() + 36, list.begin(), list.end());
  const auto back = decodeWav(b);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->samples, sound.samples);
  EXPECT_EQ(back->sampleRate, 22050);

  Bytes floatFormat = encodeWav(sound);
  // Bytes 20 and 34 are the low bytes of the format tag, where 3 means floating point, and of the
  // bits per sample.
  floatFormat[20] = 3;
  EXPECT_FALSE(decodeWav(floatFormat));
  Bytes eightBit = encodeWav(sound);
  eightBit[34] = 8;
  EXPECT_FALSE(decodeWav(eightBit));
  EXPECT_FALSE(decodeWav(Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}));
  // A streaming writer's unset data size: take the samples that are there.
  Bytes streamed = encodeWav(sound);
  // Bytes 40 to 43 hold the data size, here set to its largest value.
  for (int i = 40; i < 44; ++i) streamed[size_t(i)] = 0xFF;
  ASSERT_TRUE(decodeWav(streamed));
  EXPECT_EQ(decodeWav(streamed)->samples, sound.samples);
}

// ---------------------------------------------------------------------------

TEST(Notation, KeySignaturesFollowTheCircleOfFifthsForEveryMode) {
  //                                               C   D   E   F   G   A   B
  const std::vector<std::pair<std::string, KeySignature>> cases = {
      {"C", {0, 0, 0, 0, 0, 0, 0}},    {"G", {0, 0, 0, 1, 0, 0, 0}},     {"D", {1, 0, 0, 1, 0, 0, 0}},
      {"A", {1, 0, 0, 1, 1, 0, 0}},    {"F", {0, 0, 0, 0, 0, 0, -1}},    {"Bb", {0, 0, -1, 0, 0, 0, -1}},
      {"Em", {0, 0, 0, 1, 0, 0, 0}},   {"Am", {0, 0, 0, 0, 0, 0, 0}},    {"Edor", {1, 0, 0, 1, 0, 0, 0}},
      {"Amix", {1, 0, 0, 1, 0, 0, 0}}, {"Dmin", {0, 0, 0, 0, 0, 0, -1}}, {"F#m", {1, 0, 0, 1, 1, 0, 0}}};
  for (const auto& [key, expected] : cases) EXPECT_EQ(keySignature(key), expected) << key;
  // An unknown letter, an unknown mode, a lower-case root and an empty name: the first and last
  // two are refused by parseRoot, "Cx" by the mode check.
  for (const char* bad : {"H", "Cx", "em", ""}) EXPECT_THROW(keySignature(bad), std::invalid_argument) << bad;
}

struct NoteCase {
  const char* text;
  const char* key;
  std::vector<MidiNote> notes;  // velocity unused
  int length;
};

TEST(Notation, NotesPitchesAndLengthsFollowTheTable) {
  const int u = 120;  // ticks per unit
  // Starts and lengths are in units of u. A rest adds no note but counts in the total, so the
  // first case has four notes in 5u. In the grace case a quarter of 240 is 60, capped at 24, and
  // the main note keeps the remaining 216.
  const std::vector<NoteCase> cases = {
      {"C c C, c' z", "C", {{0, u, 60}, {u, u, 72}, {2 * u, u, 48}, {3 * u, u, 84}}, 5 * u},
      {"F f", "G", {{0, u, 66}, {u, u, 78}}, 2 * u},                                  // key sharps every octave
      {"^c c | c _B =B", "C", {{0, u, 73}, {u, u, 73}, {2 * u, u, 72}, {3 * u, u, 70}, {4 * u, u, 71}}, 5 * u},
      {"=F F | F", "D", {{0, u, 65}, {u, u, 65}, {2 * u, u, 66}}, 3 * u},             // natural lasts to the bar line
      {"A2 B/2 c3/2 d/", "C", {{0, 2 * u, 69}, {2 * u, u / 2, 71}, {5 * u / 2, 3 * u / 2, 72}, {4 * u, u / 2, 74}}, 9 * u / 2},
      {"A>B c<d", "C", {{0, 3 * u / 2, 69}, {3 * u / 2, u / 2, 71}, {2 * u, u / 2, 72}, {5 * u / 2, 3 * u / 2, 74}}, 4 * u},
      {"(3ABc d", "C", {{0, 2 * u / 3, 69}, {2 * u / 3, 2 * u / 3, 71}, {4 * u / 3, 2 * u / 3, 72}, {2 * u, u, 74}}, 3 * u},
      {"A2-A B", "C", {{0, 3 * u, 69}, {3 * u, u, 71}}, 4 * u},
      {"[CEG]2 z", "C", {{0, 2 * u, 60}, {0, 2 * u, 64}, {0, 2 * u, 67}}, 3 * u},
      {"{g}A2", "C", {{0, 24, 79}, {24, 2 * u - 24, 69}}, 2 * u},
  };
  for (const NoteCase& c : cases) {
    const Phrase p = parseNotes(c.text, c.key, u);
    EXPECT_EQ(p.length, c.length) << c.text;
    // Stops the test on a wrong count, because the loop below indexes both lists by the same i.
    ASSERT_EQ(p.notes.size(), c.notes.size()) << c.text;
    for (size_t i = 0; i < c.notes.size(); ++i) {
      EXPECT_EQ(p.notes[i].tick, c.notes[i].tick) << c.text << " note " << i;
      EXPECT_EQ(p.notes[i].length, c.notes[i].length) << c.text << " note " << i;
      EXPECT_EQ(p.notes[i].key, c.notes[i].key) << c.text << " note " << i;
    }
  }
}

TEST(Notation, BarChecksCatchAShortOrLongBarButAllowPickupAndEnding) {
  const int u = 60;
  // The pickup of 2 units and the ending of 6 make one full bar of 8 together, though the check
  // only asks that neither is longer than a bar.
  const Phrase good = parseNotes("D2 | EBBA B2 EB | dBAG FDAD | E6 |", "Edor", u);
  EXPECT_EQ(good.barLengths, (std::vector<int>{2 * u, 8 * u, 8 * u, 6 * u}));
  EXPECT_NO_THROW(requireWholeBars(good, 8 * u, "good"));
  // The faulty bar is put in the middle here and below, with 7 and then 9 units, because a short
  // bar at either end would be accepted.
  EXPECT_THROW(requireWholeBars(parseNotes("EBBA B2 EB | dBAG FDA | EBBA B2 EB |", "Edor", u), 8 * u, "short"),
               std::invalid_argument);
  EXPECT_THROW(requireWholeBars(parseNotes("EBBA B2 EB | dBAG FDADE | EBBA B2 EB |", "Edor", u), 8 * u, "long"),
               std::invalid_argument);
}

TEST(Notation, MalformedTablesAreRejectedWithTheirPosition) {
  for (const char* bad : {"A B H", "[CE", "{g A", "(2AB", "> A", "- A", "A/7"}) {
    try {
      parseNotes(bad, "C", 120);
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const std::invalid_argument& e) {
      // Looks for the word that fail() puts in its messages; errors about the key have no position
      // and would not pass.
      EXPECT_NE(std::string(e.what()).find("position"), std::string::npos) << bad;
    }
  }
}

TEST(Notation, ChordChartsShareEachBarAndVoiceUpwardFromTheLowestKey) {
  // The closing '|' adds no bar. The third bar starts at 2 * 1440 = 2880 and its two chords get
  // 720 ticks each, so C/E starts at 3600.
  const auto chart = parseChordChart("G | D7 | Em C/E |", 1440);
  ASSERT_EQ(chart.size(), 4u);
  EXPECT_EQ(chart[0].tick, 0);
  EXPECT_EQ(chart[0].length, 1440);
  EXPECT_EQ(chart[1].chord.intervals, (std::vector<int>{0, 4, 7, 10}));
  EXPECT_EQ(chart[2].tick, 2880);
  EXPECT_EQ(chart[2].length, 720);
  EXPECT_EQ(chart[3].tick, 3600);
  EXPECT_EQ(chart[3].chord.root, 0);
  EXPECT_EQ(chart[3].chord.bass, 4);
  EXPECT_EQ(Arranger::voice(chart[0].chord, 55, 3), (std::vector<int>{55, 59, 62}));  // G3 B3 D4
  // No note of Em lies on 60, so the voicing starts at E, 64, and the fourth voice repeats that E
  // an octave higher at 76.
  EXPECT_EQ(Arranger::voice(chart[2].chord, 60, 4), (std::vector<int>{64, 67, 71, 76}));
  EXPECT_THROW(parseChordChart("G | | D", 1440), std::invalid_argument);
  EXPECT_THROW(parseChord("Gadd13"), std::invalid_argument);
}

// ---------------------------------------------------------------------------

TEST(Tunes, EachIsAFullArrangementOfOneToThreeMinutes) {
  ASSERT_EQ(allTunes().size(), 8u);
  for (const Tune& tune : allTunes()) {
    SCOPED_TRACE(tune.fileName);
    const MidiSong song = tune.build();
    EXPECT_GE(song.seconds(), 60.0);
    EXPECT_LE(song.seconds(), 175.0);  // room for the last chord to ring out
    int pitchedTracks = 0, notes = 0;
    for (const MidiTrack& t : song.tracks) {
      // Channel 9 is the drum channel, whose keys select instruments and not pitches.
      if (t.channel != 9) ++pitchedTracks;
      for (const MidiNote& n : t.notes) {
        ++notes;
        EXPECT_GE(n.tick, 0);
        EXPECT_GT(n.length, 0);
        // The range of an 88-key piano.
        EXPECT_TRUE(n.key >= 21 && n.key <= 108) << "key " << n.key << " in " << t.name;
        // Zero is excluded because a note on with velocity 0 means note off in MIDI.
        EXPECT_TRUE(n.velocity >= 1 && n.velocity <= 127);
      }
    }
    EXPECT_GE(pitchedTracks, 2) << "melody and accompaniment (or two hands)";
    EXPECT_GT(notes, 300);
    // The strict reader throws on the first malformed byte, so getting through is the test.
    EXPECT_NO_THROW(readMidi(encodeMidi(song)));
  }
}

TEST(Effects, LengthsSuitTheirUse) {
  // Upper and lower bounds in seconds for the effects with a required length.
  const std::map<std::string, std::pair<double, double>> bounds = {
      {"klik.wav", {0.02, 0.3}},   {"applaus2.wav", {2.0, 4.0}}, {"intro.wav", {2.0, 4.0}},
      {"geest.wav", {4.0, 8.0}},   {"goed.wav", {0.4, 2.5}},     {"fout2.wav", {0.3, 1.5}},
      {"telefoon.wav", {1.5, 4.0}}, {"kassa.wav", {0.6, 2.5}}};
  ASSERT_EQ(allEffects().size(), 13u);
  for (const Effect& effect : allEffects()) {
    if (effect.fileName == "ohno.wav") continue;  // spoken by espeak-ng, which the tests need not have
    SCOPED_TRACE(effect.fileName);
    Signal s = effect.build();
    const double seconds = double(s.size()) / kRate;
    // Effects without an entry skip the length check but still go through the loudness and size
    // checks.
    if (const auto it = bounds.find(effect.fileName); it != bounds.end()) {
      EXPECT_GE(seconds, it->second.first);
      EXPECT_LE(seconds, it->second.second);
    }
    // Measured before the gain is applied, since normalising could lift a nearly silent result to
    // the target and hide the problem.
    EXPECT_GT(peakDb(s), -40.0) << "audible before normalising";
    normalizeLoudness(s, kEffectLoudnessLufs, kEffectCeilingDb);
    EXPECT_NEAR(effectLoudness(s), kEffectLoudnessLufs, 0.1);
    EXPECT_LE(peakDb(s), kEffectCeilingDb + 0.01);
    EXPECT_LT(encodeWav(toPcm(s)).size(), 400u * 1024u);
  }
}

// Start and end (seconds) of each burst of sound: 10 ms frames louder than a
// quarter of the loudest frame, ended when they drop under an eighth.
std::vector<std::pair<double, double>> bursts(const Signal& s) {
  const size_t frame = size_t(samplesFor(0.01));
  std::vector<double> level;
  for (size_t at = 0; at + frame <= s.size(); at += frame) {
    double sum = 0;
    for (size_t i = at; i < at + frame; ++i) sum += double(s[i]) * s[i];
    level.push_back(std::sqrt(sum / double(frame)));
  }
  const double loudest = *std::max_element(level.begin(), level.end());
  std::vector<std::pair<double, double>> found;
  bool on = false;
  for (size_t i = 0; i < level.size(); ++i) {
    // Two thresholds keep a level that wavers around one of them from splitting a syllable into
    // several bursts. The end time stays 0 until the burst closes.
    if (!on && level[i] > loudest / 4) {
      on = true;
      found.push_back({i * 0.01, 0});
    } else if (on && level[i] < loudest / 8) {
      on = false;
      found.back().second = i * 0.01;
    }
  }
  // Sound that lasts to the end of the signal never falls under the lower threshold, so its burst
  // is closed here.
  if (on) found.back().second = level.size() * 0.01;
  return found;
}

// A laugh whose "ha"s come at metronome gaps sounds like a machine: the
// syllables differ in length and in the pauses between them.
TEST(Effects, LaughsHaveSyllablesOfTheirOwnLengthAndGap) {
  for (const Effect& effect : allEffects()) {
    if (effect.fileName != "lachen2.wav" && effect.fileName != "giddylaugh.wav") continue;
    SCOPED_TRACE(effect.fileName);
    const auto found = bursts(effect.build());
    // Stops early when there are too few bursts; five of them also guarantee that neither list
    // below is empty when its extremes are read.
    ASSERT_GE(found.size(), 5u);
    std::vector<double> lengths, gaps;
    for (size_t i = 0; i < found.size(); ++i) {
      lengths.push_back(found[i].second - found[i].first);
      // A gap runs from the end of the burst before to the start of this one, so there is one gap
      // fewer than there are lengths.
      if (i > 0) gaps.push_back(found[i].first - found[i - 1].second);
    }
    const auto spread = [](const std::vector<double>& v) {
      return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end());
    };
    // Times come in steps of 10 ms, so this asks for a difference of more than four frames between
    // the longest and the shortest syllable.
    EXPECT_GT(spread(lengths), 0.04);
    EXPECT_GT(spread(gaps), 0.05);
    // A breath between runs: one pause clearly longer than the others.
    EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()), 0.2);
  }
}

Signal sine(double hz, double amplitude, double seconds) {
  Signal s(size_t(samplesFor(seconds)));
  for (size_t i = 0; i < s.size(); ++i) s[i] = float(amplitude * std::sin(2 * kPi * hz * double(i) / kRate));
  return s;
}

// Reference points of the meter: a 997 Hz sine at -20 dBFS reads -23.0 LUFS
// (BS.1770's calibration); silence after a sound is gated away; a sound
// shorter than a block is measured by the one 400 ms window around it.
TEST(Loudness, MeterFollowsTheReferencePoints) {
  // Amplitude 0.1 is -20 dBFS, the level of the calibration point.
  const Signal tone = sine(997, 0.1, 3.0);
  EXPECT_NEAR(integratedLoudness(tone), -23.0, 0.1);
  Signal toneThenSilence = tone;
  toneThenSilence.resize(toneThenSilence.size() + size_t(samplesFor(10.0)), 0.0f);
  // Ungated the silence would pull it down to -29.4; the blocks straddling the tone's end cost a little.
  EXPECT_NEAR(integratedLoudness(toneThenSilence), -23.0, 0.3);
  // Total silence has no block above the gate, and the meter then gives -70, the absolute gate,
  // and not minus infinity.
  EXPECT_EQ(integratedLoudness(Signal(size_t(samplesFor(2.0)), 0.0f)), -70.0);
  // Low rumble counts for less than the same level at 1 kHz.
  EXPECT_LT(integratedLoudness(sine(40, 0.1, 3.0)), -23.0 - 1.0);
  // 100 ms of the tone fill a quarter of the window: 6 dB less.
  const Signal burst = sine(997, 0.1, 0.1);
  // A quarter of the energy is 10 * log10(1/4) = -6.02 dB.
  EXPECT_NEAR(effectLoudness(burst), -23.0 - 6.02, 0.2);
  EXPECT_NEAR(maxMomentaryLoudness(tone), -23.0, 0.1);
}

TEST(Loudness, NormalisingReachesTheTargetAndHoldsPeaksUnderTheCeiling) {
  // A quiet tone with a few loud spikes: plain gain would clip the spikes.
  Signal spiky = sine(700, 0.02, 2.0);
  // Single samples, too short to add much loudness. The tone is near -37 LUFS and needs about 19
  // dB of gain, which would push 0.9 far beyond full scale.
  for (double at : {0.3, 0.9, 1.5}) spiky[size_t(samplesFor(at))] = 0.9f;
  struct Case {
    const char* name;
    Signal signal;
  };
  // Each case is copied, so normalising in place leaves spiky as it was. The click lasts 80 ms,
  // shorter than one 400 ms block.
  for (Case c : {Case{"tone", sine(500, 0.5, 1.5)}, Case{"spikes", spiky}, Case{"click", sine(3000, 0.3, 0.08)}}) {
    SCOPED_TRACE(c.name);
    normalizeLoudness(c.signal, -18.0, -1.0);
    EXPECT_NEAR(effectLoudness(c.signal), -18.0, 0.1);
    EXPECT_LE(peakDb(c.signal), -1.0 + 0.01);
  }
}

// A tune edited in code but not regenerated would ship the old music.
TEST(Kit, CommittedTunesAreWhatTheNoteTablesGive) {
  const std::filesystem::path folder = KLAVERDAK_GELUID;
  // This needs encodeMidi to give the same bytes on every run. Comparing inside EXPECT_TRUE keeps
  // a mismatch from printing both files, and a missing file shows up as stale.
  for (const Tune& tune : allTunes())
    EXPECT_TRUE(fileBytes(folder / tune.fileName) == encodeMidi(tune.build()))
        << tune.fileName << " is stale: run the mediakit_audio target";
}

// The committed kit: every file present, honest and small.
TEST(Kit, CommittedFilesAreWellFormed) {
  const std::filesystem::path folder = KLAVERDAK_GELUID;
  // Adds up tunes and effects together for the size limit at the end.
  uintmax_t total = 0;
  for (const Tune& tune : allTunes()) {
    SCOPED_TRACE(tune.fileName);
    const Bytes b = fileBytes(folder / tune.fileName);
    ASSERT_FALSE(b.empty());
    total += b.size();
    const ReadMidi m = readMidi(b);
    bool tempo = false;
    for (const ReadEvent& e : m.tracks.at(0)) tempo |= e.status == 0xFF && e.data[0] == 0x51;
    EXPECT_TRUE(tempo);
    // The tempo track and at least two instrument tracks.
    EXPECT_GE(m.tracks.size(), 3u);
  }
  for (const Effect& effect : allEffects()) {
    SCOPED_TRACE(effect.fileName);
    const Bytes b = fileBytes(folder / effect.fileName);
    ASSERT_GE(b.size(), 44u);
    total += b.size();
    EXPECT_EQ(le(b, 4, 4), b.size() - 8);
    // The data chunk is the last one and holds exactly the bytes that follow its header.
    size_t at = 12;
    // Both stay 0 when no data chunk turns up, and then the sum below can't match the file size.
    size_t dataSize = 0, dataStart = 0;
    while (at + 8 <= b.size()) {
      const size_t size = le(b, at + 4, 4);
      if (be(b, at, 4) == 0x64617461) {
        dataStart = at + 8;
        dataSize = size;
      }
      // A chunk of odd size is followed by a pad byte that its size field doesn't count.
      at += 8 + size + (size & 1);
    }
    EXPECT_EQ(dataStart + dataSize, b.size());
    const auto pcm = decodeWav(b);
    ASSERT_TRUE(pcm);
    EXPECT_TRUE(pcm->sampleRate == 22050 || pcm->sampleRate == 44100);
    // The meter gets only the samples and not their rate, so files at another rate are left out.
    if (pcm->sampleRate == kRate) {
      // Matched loudness: a stale or hand-edited file jumps out or gets lost.
      Signal signal;
      // Dividing by 32768 maps the 16-bit range to -1 up to just under 1.
      for (int16_t v : pcm->samples) signal.push_back(float(v) / 32768.0f);
      EXPECT_NEAR(effectLoudness(signal), kEffectLoudnessLufs, 0.5);
    }
    EXPECT_LT(b.size(), 400u * 1024u);
  }
  EXPECT_LT(total, 5u * 1024u * 1024u);
}

}  // namespace
}  // namespace audio
