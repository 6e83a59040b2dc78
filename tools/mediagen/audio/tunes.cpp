/*
 * Builds eight short pieces of music as MIDI songs and lists them by output file name, each behind
 * a function that composes it on demand. Each composer turns note text into phrases through
 * notes(), and most of the harmony comes from chord charts. An Arranger writes these into the
 * song's tracks at a running tick position, t, which moves on by the length of whatever was just
 * placed. Phrase, chart and drum bar count must therefore agree for every section, or the parts
 * drift against each other. Tempo changes near the end depend on the final value of t, and
 * atLevel() adjusts the loudness only after the whole song is built.
 */
#include "tunes.h"

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include "arrange.h"
#include "notation.h"

namespace audio {
namespace {

// All positions and lengths are integer ticks. A quarter of 480 divides cleanly into eighths of
// 240 and sixteenths of 120, and a halved sixteenth in the piano piece is still a whole 60.
constexpr int kQuarter = 480;
constexpr int kEighth = kQuarter / 2;
constexpr int kSixteenth = kQuarter / 4;

// Parses a note table and insists on whole bars, so a slip in a table is caught
// when the kit is generated rather than heard as a stumble.
Phrase notes(const std::string& text, std::string_view key, int unitTicks, int barTicks, std::string_view what) {
  // Lengths in the text are multiples of unitTicks: with kEighth, B2 lasts 480 ticks and eight
  // units fill a 4/4 bar of 1920. The same text read with another unit would give different bars,
  // so unit and bar length have to be chosen together.
  Phrase phrase = parseNotes(text, key, unitTicks);
  requireWholeBars(phrase, barTicks, what);
  return phrase;
}

// Sets the tick resolution to kQuarter, the value every length in these tunes is derived from, so
// a song given another resolution would play at the wrong speed. Tracks are left to the Arranger.
MidiSong newSong(const char* title, double bpm, int numerator, int denominator) {
  MidiSong song;
  song.title = title;
  song.ticksPerQuarter = kQuarter;
  song.beatsPerMinute = bpm;
  song.meterNumerator = numerator;
  song.meterDenominator = denominator;
  return song;
}

// ---------------------------------------------------------------------------
// Cooley's Reel, traditional Irish, in E dorian: fiddle and flute over guitar,
// bass and a bodhran-like frame drum, three times through.
MidiSong cooleys() {
  MidiSong song = newSong("Cooley's Reel (traditional)", 184, 4, 4);
  const int bar = 4 * kQuarter;
  Arranger arr(song, bar, kQuarter, 11);
  const std::string key = "Edor";
  // Each body holds only seven bars. The eighth is appended below in several versions, so the last
  // notes can lead into whichever part follows: D2 leads to the A part and gf to the B part.
  const std::string aBody = "EBBA B2 EB | B2 AB dBAG | FDAD BDAD | FDAD dAFD | EBBA B2 EB | B2 AB defg | afec dBAF |";
  const std::string bBody = "eB B2 efge | eB B2 gedB | A2 FA DAFA | A2 FA defg | eB B2 eBgB | eB B2 defg | afec dBAF |";
  // Six eighths of rest and a two-eighth D make one full bar, so the pickup passes the whole-bar
  // check and the tune proper begins on a downbeat at tick 1920.
  const Phrase intro = notes("z6 D2 |", key, kEighth, bar, "cooleys intro");
  const Phrase aToA = notes(aBody + "DEFD E2 D2 |", key, kEighth, bar, "cooleys A");
  const Phrase aToB = notes(aBody + "DEFD E2 gf |", key, kEighth, bar, "cooleys A");
  const Phrase bToB = notes(bBody + "DEFD E2 gf |", key, kEighth, bar, "cooleys B");
  const Phrase bToA = notes(bBody + "DEFD E2 D2 |", key, kEighth, bar, "cooleys B");
  const Phrase bEnd = notes(bBody + "DEFD E4 |", key, kEighth, bar, "cooleys end");
  const Phrase last = notes("[E,B,E]8 |", key, kEighth, bar, "cooleys last");
  // Eight bars, to match the eight of each A phrase. Two chords between bar lines, as in "Em G",
  // share that bar.
  const auto chartA = parseChordChart("Em | Em G | D | D | Em | Em D | A D | D Em", bar);
  const auto chartB = parseChordChart("Em | Em | D | D | Em | Em D | A D | D Em", bar);

  // These references stay in use after later addTrack calls, so the storage behind addTrack must
  // not move existing tracks when it grows. The same holds in every tune here.
  MidiTrack& fiddle = arr.addTrack("Fiddle", 0, gm::kFiddle, 108, 50, 45);
  MidiTrack& flute = arr.addTrack("Flute", 1, gm::kFlute, 96, 80, 50);
  MidiTrack& guitar = arr.addTrack("Guitar", 2, gm::kSteelGuitar, 78, 34, 35);
  MidiTrack& bass = arr.addTrack("Bass", 3, gm::kAcousticBass, 96, 64, 25);
  // 9 is General MIDI's percussion channel counted from zero, where a note number selects a drum
  // instead of a pitch.
  MidiTrack& drum = arr.addTrack("Frame drum", 9, 0, 70, 64, 30);

  const Feel lead{92, 14, 0.88, 0, 5};
  const Feel chordFeel{60, 12, 0.7, 0, 5};
  const Feel bassFeel{84, 10, 0.8, 0, 4};
  const std::vector<Arranger::DrumLine> frameDrum = {{gm::kLowTom, "X.o.x.o.X.o.x.o."}, {gm::kSideStick, "..o...o...o...o."}};

  arr.chordsOnBeats(guitar, parseChordChart("Em", bar), 0, 52, {0, 1, 2, 3}, kQuarter, chordFeel);
  arr.bassAlternating(bass, parseChordChart("Em", bar), 0, 40, 2 * kQuarter, bassFeel);
  arr.place(fiddle, intro, 0, lead);
  // The intro fills exactly one bar, so the first round starts at one bar. With three rounds of
  // four eight-bar parts and a closing bar, the piece comes to 1 + 96 + 1 = 98 bars.
  int t = bar;
  for (int round = 0; round < 3; ++round) {
    const bool lastRound = round == 2;
    // The order is A A B B, and each entry is the version whose last bar leads to the next part.
    // In the third round nothing follows but the final chord, so bEnd closes on a long E instead
    // of a pickup.
    const Phrase* parts[4] = {&aToA, &aToB, &bToB, lastRound ? &bEnd : &bToA};
    for (int p = 0; p < 4; ++p) {
      const Phrase& part = *parts[p];
      arr.place(fiddle, part, t, lead);
      // Flute and drum wait for the second round, so the arrangement grows while the tune itself
      // repeats unchanged.
      if (round >= 1) arr.place(flute, part, t, Feel{82, 10, 0.85, 0, 5});
      const auto& chart = p < 2 ? chartA : chartB;
      arr.chordsOnBeats(guitar, chart, t, 52, {0, 1, 2, 3}, kQuarter, chordFeel);
      arr.bassAlternating(bass, chart, t, 40, 2 * kQuarter, bassFeel);
      // The 8 is the number of bars in each part and is not derived from part.length. A part of
      // another length needs this number and its chart changed as well.
      if (round >= 1) arr.drums(drum, t, 8, frameDrum, 62);
      t += part.length;
    }
  }
  // t now stands just past the last round, and the closing chord, guitar, bass and drum all start
  // there so that they land together.
  arr.place(fiddle, last, t, Feel{88, 0, 0.9, 0, 0});
  arr.chordsSustained(guitar, parseChordChart("Em", bar), t, 52, Feel{70, 0, 0.9, 0, 0});
  arr.bassSustained(bass, parseChordChart("Em", bar), t, 40, Feel{88, 0, 0.9, 0, 0});
  arr.drums(drum, t, 1, {{gm::kLowTom, "X..............."}}, 70);
  return song;
}

// ---------------------------------------------------------------------------
// "Welkom": a gentle waltz of our own in G major. Flute and violin take turns
// over a harp, guitar and strings.
MidiSong wilucome() {
  MidiSong song = newSong("Welkom (waltz)", 132, 3, 4);
  const int bar = 3 * kQuarter;
  Arranger arr(song, bar, kQuarter, 21);
  const std::string key = "G";
  // The last bar, z6, is silent but still counts towards the length. That keeps the phrase at
  // sixteen bars, 16 x 1440 = 23040 ticks, to match chartA, and leaves the accompaniment a bar to
  // itself before the next theme.
  const Phrase themeA = notes(
      "D2 G2 B2 | d4 B2 | e2 d2 c2 | B4 G2 | A2 B2 c2 | d4 c2 | B2 A2 G2 | A6 |"
      "D2 G2 B2 | d4 g2 | g2 e2 c2 | e4 ^c2 | d2 B2 G2 | A2 c2 F2 | G6 | z6 |",
      key, kEighth, bar, "waltz A");
  const auto chartA = parseChordChart("G | G | C | G | Am | D7 | G | D7 | G | G | C | A7 | G/D | D7 | G | G", bar);
  const Phrase themeB = notes(
      "e3 d c2 | e2 g4 | d3 c B2 | d6 | c3 B A2 | c2 B2 A2 | B2 G2 D2 | G4 z2 |"
      "e3 d c2 | e2 g4 | d3 c B2 | B4 ^G2 | A2 c2 e2 | c2 B2 A2 | G6 | z6 |",
      key, kEighth, bar, "waltz B");
  const auto chartB = parseChordChart("C | C | G | G | Am | D7 | G | G | C | C | G | E7 | Am | D7 | G | G", bar);
  const Phrase coda = notes("B2 A2 G2 | e2 d2 c2 | B2 A2 F2 | G6 | G6 |", key, kEighth, bar, "waltz coda");
  const auto chartCoda = parseChordChart("G | C | D7 | G | G", bar);
  const auto chartIntro = parseChordChart("G | C | D7 | G", bar);

  MidiTrack& flute = arr.addTrack("Flute", 0, gm::kFlute, 100, 56, 55);
  MidiTrack& violin = arr.addTrack("Violin", 1, gm::kViolin, 96, 74, 60);
  MidiTrack& harp = arr.addTrack("Harp", 2, gm::kHarp, 84, 40, 55);
  MidiTrack& guitar = arr.addTrack("Guitar", 3, gm::kNylonGuitar, 76, 84, 45);
  MidiTrack& strings = arr.addTrack("Strings", 4, gm::kSlowStrings, 62, 64, 70);
  MidiTrack& bass = arr.addTrack("Bass", 5, gm::kAcousticBass, 92, 64, 35);
  MidiTrack& glock = arr.addTrack("Glockenspiel", 6, gm::kGlockenspiel, 50, 90, 60);

  const Feel bassFeel{78, 10, 0.85, 0, 3};
  const Feel oomFeel{54, 0, 0.6, 0, 4};
  const Feel padFeel{50, 0, 0.98, 0, 0};
  // Six steps of an eighth make 6 x 240 = 1440 ticks, exactly one 3/4 bar, so the figure rises and
  // falls once per bar.
  const std::vector<int> harpPattern = {0, 1, 2, 3, 2, 1};
  // Lays the backing for one section. Beats are counted from zero, so {1, 2} puts the guitar on
  // the second and third beats, after the bass on the first. The chart alone sets how long the
  // backing lasts, so it must cover the same bars as the melody placed at the same tick.
  auto accompany = [&](const std::vector<TimedChord>& chart, int at, bool withHarp) {
    arr.bassAlternating(bass, chart, at, 43, bar, bassFeel);
    arr.chordsOnBeats(guitar, chart, at, 55, {1, 2}, kQuarter, oomFeel);
    arr.chordsSustained(strings, chart, at, 55, padFeel);
    if (withHarp) arr.arpeggio(harp, chart, at, 55, kEighth, harpPattern, Feel{58, 8, 1.6, 0, 4});
  };

  int t = 0;
  arr.arpeggio(harp, chartIntro, t, 55, kEighth, harpPattern, Feel{66, 10, 1.6, 0, 4});
  arr.bassAlternating(bass, chartIntro, t, 43, bar, bassFeel);
  arr.chordsSustained(strings, chartIntro, t, 55, padFeel);
  // Four is the number of bars in chartIntro. No melody phrase is placed here whose length could
  // be added instead.
  t += 4 * bar;
  arr.place(flute, themeA, t, Feel{86, 8, 0.92, 0, 4});
  // The harp played the intro and rests under the first theme. It comes back with the violin and
  // stays to the end.
  accompany(chartA, t, false);
  t += themeA.length;
  arr.place(violin, themeB, t, Feel{84, 8, 0.97, 0, 4});
  accompany(chartB, t, true);
  t += themeB.length;
  arr.place(flute, themeA, t, Feel{88, 8, 0.92, 0, 4});
  arr.place(glock, themeA, t, Feel{60, 6, 0.5, 12, 4});
  accompany(chartA, t, true);
  t += themeA.length;
  arr.place(flute, coda, t, Feel{80, 6, 0.95, 0, 3});
  arr.place(violin, coda, t, Feel{70, 6, 0.95, -12, 3});
  accompany(chartCoda, t, true);
  // t still points at the start of the coda, so the end of the piece is t + coda.length. The coda
  // has five bars, and the slowing covers its last three.
  song.ritardando(t + coda.length - 3 * bar, t + coda.length, 0.75);
  return song;
}

// ---------------------------------------------------------------------------
// A ballet in the manner of Tchaikovsky's Dance of the Sugar Plum Fairy (1892):
// celesta over pizzicato strings, a lyrical middle section for the string section.
MidiSong ballet() {
  MidiSong song = newSong("Ballet (after Tchaikovsky)", 66, 2, 4);
  const int bar = 2 * kQuarter;
  Arranger arr(song, bar, kEighth, 31);
  const std::string key = "Em";
  // The key signature of E minor makes a plain F sharp, so the falling chromatic line needs =F for
  // the natural. Eight sixteenth units fill each 2/4 bar of 960 ticks.
  const Phrase theme = notes(
      "B2 G2 B2 ^A2 | F2 G2 F2 =F2 | E2 E2 E2 ^D2 | =D2 D2 D2 ^C2 | =C2 C2 C2 B,2 | E2 C2 E2 B,2 | ^D2 F2 A2 F2 | E2 B,2 E2 z2 |",
      key, kSixteenth, bar, "ballet theme");
  const auto themeChart = parseChordChart("Em | B7 | Em | G/D | Am/C | Am | B7 | Em", bar);
  const Phrase middle = notes(
      "d4 B2 G2 | A4 F2 D2 | G2 B2 d2 g2 | e4 c4 | d4 B2 G2 | c4 A2 F2 | G2 B2 A2 F2 | ^D2 F2 A2 B2 |", key, kSixteenth,
      bar, "ballet middle");
  const auto middleChart = parseChordChart("G | D7 | G | C | G/D | D7 | G D7 | B7", bar);
  const Phrase coda = notes("e2 B2 G2 E2 | ^D2 F2 A2 F2 | E2 z2 E2 z2 | e4 z4 |", key, kSixteenth, bar, "ballet coda");
  const auto codaChart = parseChordChart("Em | B7 | Em | Em", bar);
  const auto introChart = parseChordChart("Em | B7 | Em | B7", bar);

  MidiTrack& celesta = arr.addTrack("Celesta", 0, gm::kCelesta, 110, 70, 60);
  MidiTrack& pizz = arr.addTrack("Pizzicato strings", 1, gm::kPizzicato, 92, 50, 55);
  MidiTrack& pizzBass = arr.addTrack("Pizzicato basses", 2, gm::kPizzicato, 100, 64, 50);
  MidiTrack& strings = arr.addTrack("Strings", 3, gm::kStrings, 96, 64, 70);
  MidiTrack& clarinet = arr.addTrack("Clarinet", 4, gm::kClarinet, 80, 40, 55);
  MidiTrack& harp = arr.addTrack("Harp", 5, gm::kHarp, 74, 90, 60);

  const Feel pizzFeel{66, 10, 0.5, 0, 4};
  const Feel bassFeel{82, 10, 0.5, 0, 3};
  // With an eighth as the step, a 2/4 bar has positions 0 to 3. Chords at {1, 3} therefore fall
  // between the basses, which move in quarters.
  auto pizzicato = [&](const std::vector<TimedChord>& chart, int at) {
    arr.chordsOnBeats(pizz, chart, at, 59, {1, 3}, kEighth, pizzFeel);
    arr.bassAlternating(pizzBass, chart, at, 40, kQuarter, bassFeel);
  };

  int t = 0;
  pizzicato(introChart, t);
  arr.chordsSustained(strings, introChart, t, 52, Feel{44, 0, 0.98, 0, 0});  // a hush of strings under the plucking
  t += 4 * bar;
  arr.place(celesta, theme, t, Feel{86, 10, 0.8, 12, 5});
  pizzicato(themeChart, t);
  // The theme is placed twice in a row and the cursor moves on between, so the clarinet joins only
  // the second statement.
  t += theme.length;
  arr.place(celesta, theme, t, Feel{90, 10, 0.8, 12, 5});
  arr.place(clarinet, theme, t, Feel{58, 6, 0.95, 0, 3});
  pizzicato(themeChart, t);
  t += theme.length;
  arr.place(strings, middle, t, Feel{88, 8, 0.98, 0, 3});
  arr.chordsSustained(strings, middleChart, t, 55, Feel{60, 0, 0.98, 0, 0});
  // Eight sixteenths make 960 ticks, one full 2/4 bar, so the harp figure goes up and back once in
  // each bar of the middle section.
  arr.arpeggio(harp, middleChart, t, 67, kSixteenth, {0, 1, 2, 3, 4, 3, 2, 1}, Feel{56, 8, 1.5, 0, 5});
  arr.bassSustained(pizzBass, middleChart, t, 40, Feel{74, 0, 0.5, 0, 3});
  t += middle.length;
  arr.place(celesta, theme, t, Feel{92, 10, 0.8, 12, 5});
  arr.place(strings, theme, t, Feel{52, 4, 0.95, 0, 3});
  pizzicato(themeChart, t);
  t += theme.length;
  arr.place(celesta, coda, t, Feel{90, 8, 0.85, 12, 4});
  // This chart stops one bar short of codaChart. The plucked chords fall silent before the last
  // bar, where the sustained strings enter at t + 3 * bar, while the basses go on through all four
  // bars.
  arr.chordsOnBeats(pizz, parseChordChart("Em | B7 | Em", bar), t, 59, {1, 3}, kEighth, pizzFeel);
  arr.bassAlternating(pizzBass, codaChart, t, 40, kQuarter, bassFeel);
  arr.chordsSustained(strings, parseChordChart("Em", bar), t + 3 * bar, 52, Feel{64, 0, 0.95, 0, 0});
  // The coda is four bars long and t was not moved past it, so this slows the last two bars.
  song.ritardando(t + 2 * bar, t + 4 * bar, 0.8);
  return song;
}

// ---------------------------------------------------------------------------
// "Hooglandreel": a Scottish reel of our own in the traditional manner, in A major,
// for a country dance band (fiddle, accordion, piano, bass, drums), three times through.
MidiSong highreel() {
  MidiSong song = newSong("Highland reel (traditional style)", 196, 4, 4);
  const int bar = 4 * kQuarter;
  Arranger arr(song, bar, kQuarter, 41);
  const std::string key = "A";
  const Phrase partA = notes(
      "A2 cA eAcA | B2 dB fBdB | A2 cA eAce | fedc BcdB | A2 cA eAcA | dcdf a2 fd | ecBc dBGB | A2 ec A4 |", key, kEighth,
      bar, "reel A");
  const Phrase partB = notes(
      "a2 ea ceAc | d2 fd adfd | a2 ea cea2 | bagf edcB | a2 ea ceAc | dcdf afdf | ecBc dBGB | A2 ec A4 |", key, kEighth,
      bar, "reel B");
  const auto chartA = parseChordChart("A | Bm | A | E | A | D | E | A", bar);
  const auto chartB = parseChordChart("A | D | A | E | A | D | E | A", bar);
  const Phrase last = notes("[A,EA]8 |", key, kEighth, bar, "reel last");

  MidiTrack& fiddle = arr.addTrack("Fiddle", 0, gm::kFiddle, 104, 44, 45);
  MidiTrack& accordion = arr.addTrack("Accordion", 1, gm::kAccordion, 88, 84, 45);
  MidiTrack& piano = arr.addTrack("Piano", 2, gm::kPiano, 80, 64, 35);
  MidiTrack& bass = arr.addTrack("Bass", 3, gm::kAcousticBass, 94, 64, 25);
  MidiTrack& drums = arr.addTrack("Drums", 9, 0, 74, 64, 30);

  // Each Feel is shared by every round, so the fiddle, piano and bass keep one manner of playing
  // while only the accordion's changes between rounds.
  const Feel lead{92, 14, 0.86, 0, 5};
  const Feel vamp{62, 8, 0.55, 0, 4};
  const Feel bassFeel{82, 10, 0.8, 0, 4};
  // Sixteen characters span a 4/4 bar, four to a beat. The snare hits at positions 4 and 12 thus
  // fall on the second and fourth beats, together with the piano chords at {1, 3}.
  const std::vector<Arranger::DrumLine> groove = {
      {gm::kKick, "X.......x......."}, {gm::kSnare, "....x.......x..o"}, {gm::kClosedHat, "o.o.o.o.o.o.o.o."}};

  int t = 0;
  // Two bars of vamp to set the dancers off.
  const auto introChart = parseChordChart("A | E", bar);
  arr.chordsOnBeats(piano, introChart, t, 57, {1, 3}, kQuarter, vamp);
  arr.bassAlternating(bass, introChart, t, 45, kQuarter * 2, bassFeel);
  arr.drums(drums, t, 2, {{gm::kSnare, "x.x.x.x.x.x.XoXo"}}, 60);
  t += 2 * bar;
  for (int round = 0; round < 3; ++round) {
    // The loop holds pointers rather than copies because the chart is chosen further down by
    // comparing addresses with &partA. Copying the phrases into the list would break that test.
    for (const Phrase* part : {&partA, &partA, &partB, &partB}) {
      arr.place(fiddle, *part, t, lead);
      if (round >= 1) arr.place(accordion, *part, t, Feel{76, 10, 0.9, round == 1 ? -12 : 0, 4});
      const auto& chart = part == &partA ? chartA : chartB;
      arr.chordsOnBeats(piano, chart, t, 57, {1, 3}, kQuarter, vamp);
      arr.bassAlternating(bass, chart, t, 45, kQuarter * 2, bassFeel);
      // Both parts are eight bars long, so one fixed count serves for either. The whole piece runs
      // 2 + 3 x 32 + 1 = 99 bars.
      if (round >= 1) arr.drums(drums, t, 8, groove, 66);
      t += part->length;
    }
  }
  arr.place(fiddle, last, t, Feel{90, 0, 0.9, 0, 0});
  arr.place(accordion, last, t, Feel{80, 0, 0.9, 0, 0});
  arr.bassSustained(bass, parseChordChart("A", bar), t, 45, Feel{90, 0, 0.9, 0, 0});
  arr.drums(drums, t, 1, {{gm::kKick, "X..............."}, {gm::kCrash, "X..............."}}, 80);
  return song;
}

// ---------------------------------------------------------------------------
// Für Elise (Beethoven, WoO 59): the A section with its repeats, the F major
// episode, then the A section again; piano alone.
MidiSong furelise() {
  MidiSong song = newSong("Fur Elise (Beethoven)", 68, 3, 8);
  const int bar = 3 * kEighth;
  Arranger arr(song, bar, kEighth, 51);
  const std::string key = "Am";
  // Right and left hand of each passage; the pickup of the A section is written
  // into the bar before it, so every passage starts on a downbeat.
  struct Hands {
    // Both phrases must be equally long, because the playing loop moves the cursor by the right
    // hand's length alone. hands() enforces this.
    Phrase right, left;
  };
  // Parses both hands with the same unit and bar, then throws if their lengths differ. The pickup,
  // for example, has 4 + 1 + 1 units on the right and z6 on the left, 720 ticks each. Without the
  // check, a missing bar on one side would shift that hand's notes against the other's.
  auto hands = [&](const std::string& right, const std::string& left, const char* what) {
    Hands h{notes(right, key, kSixteenth, bar, what), notes(left, key, kSixteenth, bar, what)};
    if (h.right.length != h.left.length) throw std::invalid_argument(std::string(what) + ": hands differ in length");
    return h;
  };
  const Hands pickup = hands("z4 e^d |", "z6 |", "pickup");
  // In ABC notation an accidental lasts until the end of its bar, so the =d is needed to cancel
  // the ^d just before it. These are seven bars, and each use adds its own eighth.
  const std::string themeRight = "e^de B=dc | A2 z CEA | B2 z E^GB | c2 z Ee^d | e^de B=dc | A2 z CEA | B2 z EcB |";
  const std::string themeLeft =
      "z6 | A,,E,A, z3 | E,,E,^G, z3 | A,,E,A, z3 | z6 | A,,E,A, z3 | E,,E,^G, z3 |";
  // The last bar ends on e^d, the pickup to the theme's own opening. The next version ends on Bcd
  // instead, climbing to the e that opens the second part.
  const Hands themeToRepeat = hands(themeRight + "A4 e^d |", themeLeft + "A,,E,A, z3 |", "theme");
  const Hands themeOnward = hands(themeRight + "A2 z Bcd |", themeLeft + "A,,E,A, z3 |", "theme");
  const Hands second = hands(
      "e3 Gfe | d3 Fed | c3 Edc | B2 z Ee z | z e e' z z ^d | e z z ^d e^d |" + themeRight + "A2 z z e^d |",
      "C,G,C z3 | G,,G,B, z3 | A,,E,A, z3 | E,,E,E z3 | z6 | z6 |" + themeLeft + "A,,E,A, z3 |", "second part");
  // A slash halves the unit, giving 60 ticks. The fast bars have twelve such notes, 12 x 60 = 720,
  // which fills one 3/8 bar. Both hands come to thirteen bars.
  const Hands episode = hands(
      "c4 fe | e2 d2 _b/a/a/g/ | f/e/d/c/ _B A A/G/A/B/ | c4 d^d | e3 e f A | c4 dB |"
      "c/g/G/g/A/g/ B/g/c/g/d/g/ | e/g/c'/b/a/g/ f/e/d/g/f/d/ | c/g/G/g/A/g/ B/g/c/g/d/g/ | e/g/c'/b/a/g/ f/e/d/g/f/d/ |"
      "e/f/e/^d/e/B/ e/^d/e/B/e/^d/ | e3 B e^d | e3 B e^d |",
      "F,A,C A,CA, | E,G,C G,CG, | F,A,C A,CA, | F,A,C A,CA, | C,G,C G,CG, | G,B,D B,DB, |"
      "C,G,C z3 | G,,G,B, z3 | C,G,C z3 | G,,G,B, z3 | z6 | z6 | z6 |",
      "episode");
  const Hands ending = hands(themeRight + "A2 z [A,CEA]3 |", themeLeft + "A,,E,A, [A,,,A,,]3 |", "ending");

  MidiTrack& right = arr.addTrack("Piano right hand", 0, gm::kPiano, 127, 70, 45);
  MidiTrack& left = arr.addTrack("Piano left hand", 1, gm::kPiano, 118, 58, 45);
  const Feel rightFeel{84, 8, 1.0, 0, 5};
  const Feel leftFeel{66, 6, 1.0, 0, 4};
  int t = 0;
  int episodeEnd = 0;
  // Passages are listed by address so that reused ones are parsed once and the episode can be
  // recognised below. The lengths are 1, 8, 8, 14, 13, 8, 8, 14 and 8 bars, 82 in all.
  for (const Hands* h : {&pickup, &themeToRepeat, &themeOnward, &second, &episode, &themeToRepeat, &themeOnward, &second,
                         &ending}) {
    arr.place(right, h->right, t, rightFeel);
    arr.place(left, h->left, t, leftFeel);
    t += h->right.length;
    // The episode occurs once in the list, so this records a single point: the end of bar 44, at
    // 44 x 720 = 31680 ticks before the opening silence is cut.
    if (h == &episode) episodeEnd = t;
  }
  // The pedal is changed with each new harmony on a downbeat, so the broken chords
  // ring under the melody and the bars that open with a rest keep sounding.
  std::set<int> struckDownbeats;
  // Collects from both hands, so a bass note also renews the pedal for the right hand. The set
  // removes downbeats struck by both and keeps them in time order. The test needs ticks exactly on
  // the bar line, so it has to run before the notes are shifted below.
  for (const MidiTrack* hand : {&right, &left})
    for (const MidiNote& n : hand->notes)
      if (n.tick % bar == 0) struckDownbeats.insert(n.tick);
  for (MidiTrack* hand : {&right, &left}) {
    for (int b : struckDownbeats) {
      // Controller 64 is the sustain pedal. It goes up on the downbeat to clear the old harmony
      // and down again 20 ticks later, while the new notes are still held, so they are caught.
      // Both tracks get the same changes because the hands play on separate channels.
      hand->controls.push_back({b, 64, 0});
      hand->controls.push_back({b + 20, 64, 127});
    }
    // Lifts the pedal at the very end, since the last change in the loop leaves it down.
    hand->controls.push_back({t, 64, 0});
  }
  // The pickup starts the piece: drop the empty beats written before it.
  const int silentStart = pickup.right.notes.front().tick;
  for (MidiTrack* hand : {&right, &left}) {
    // The pickup's first note follows four sixteenths of rest, so 480 ticks are removed. That is
    // the earliest note of either hand, as the left hand rests through the pickup, so no note can
    // fall below zero.
    for (MidiNote& n : hand->notes) n.tick -= silentStart;
    // Controls may lie earlier than the first note. One at tick 0 would move to -480, so anything
    // before the cut is gathered at the new start.
    for (MidiControl& c : hand->controls) c.tick = std::max(0, c.tick - silentStart);
  }
  // Linger before the theme comes back, and at the very end.
  song.ritardando(episodeEnd - silentStart - 2 * bar, episodeEnd - silentStart, 0.8);
  // Puts the original tempo back at the tick where the slowing ends. Without it the returning
  // theme would go on at the slower speed.
  song.tempoChanges.push_back({episodeEnd - silentStart, song.beatsPerMinute});
  song.ritardando(t - silentStart - 2 * bar, t - silentStart, 0.7);
  return song;
}

// ---------------------------------------------------------------------------
// A German folk dance: "Ach du lieber Augustin" (traditional) as a Ländler for
// accordion and a small brass band, with a trio of our own in F major.
MidiSong duits() {
  MidiSong song = newSong("Ach du lieber Augustin (traditional)", 156, 3, 4);
  const int bar = 3 * kQuarter;
  Arranger arr(song, bar, kQuarter, 61);
  const std::string key = "C";
  // G3/2 lasts one and a half eighths, 360 ticks, and A/2 half of one, 120. Together they fill a
  // 480-tick beat, so the dotted opening still adds up to a 3/4 bar.
  const Phrase tune = notes(
      "G3/2A/2 G2 F2 | E2 C2 C2 | D2 G,2 G,2 | E2 C2 C2 | G3/2A/2 G2 F2 | E2 C2 C2 | D2 G,2 G,2 | C6 |"
      "D2 D2 D2 | G,2 G,2 G,2 | E2 E2 E2 | C2 C2 C2 | G3/2A/2 G2 F2 | E2 C2 C2 | D2 G,2 G,2 | C6 |",
      key, kEighth, bar, "augustin");
  const auto tuneChart =
      parseChordChart("C | C | G7 | C | C | C | G7 | C | G7 | G7 | C | C | C | C | G7 | C", bar);
  // The trio is parsed in F, not with the key variable, so its plain B is flat without being
  // marked.
  const Phrase trio = notes(
      "A2 c2 f2 | g2 e2 c2 | B2 A2 G2 | A4 F2 | A2 c2 f2 | g2 f2 e2 | c2 B2 G2 | F6 |"
      "d2 f2 d2 | c2 A2 F2 | G2 c2 e2 | f4 c2 | d2 f2 d2 | c2 A2 F2 | B2 G2 E2 | F6 |",
      "F", kEighth, bar, "trio");
  const auto trioChart =
      parseChordChart("F | C7 | C7 | F | F | C7 | C7 | F | Bb | F | C7 | F | Bb | F | C7 | F", bar);
  const auto introChart = parseChordChart("C | G7 | C | G7", bar);

  MidiTrack& accordion = arr.addTrack("Accordion", 0, gm::kAccordion, 104, 50, 40);
  MidiTrack& trumpet = arr.addTrack("Trumpet", 1, gm::kTrumpet, 92, 76, 45);
  MidiTrack& clarinet = arr.addTrack("Clarinet", 2, gm::kClarinet, 86, 40, 45);
  MidiTrack& chords = arr.addTrack("Accordion chords", 3, gm::kAccordion, 74, 64, 35);
  MidiTrack& tuba = arr.addTrack("Tuba", 4, gm::kTuba, 104, 64, 30);
  MidiTrack& drums = arr.addTrack("Drums", 9, 0, 60, 64, 30);

  const Feel tubaFeel{86, 10, 0.6, 0, 4};
  const Feel pahFeel{58, 0, 0.45, 0, 4};
  const std::vector<Arranger::DrumLine> oomPah = {{gm::kKick, "x.."}, {gm::kSnare, ".oo"}};
  // The tuba and chords take their length from the chart, while the drums need bars spelled out.
  // That number has to equal the chart's bar count when withDrums is true, and has no effect when
  // it is false.
  auto band = [&](const std::vector<TimedChord>& chart, int at, int bars, bool withDrums) {
    arr.bassAlternating(tuba, chart, at, 36, bar, tubaFeel);
    arr.chordsOnBeats(chords, chart, at, 55, {1, 2}, kQuarter, pahFeel);
    if (withDrums) arr.drums(drums, at, bars, oomPah, 58);
  };

  int t = 0;
  band(introChart, t, 4, false);
  t += 4 * bar;
  arr.place(accordion, tune, t, Feel{88, 12, 0.85, 0, 4});
  band(tuneChart, t, 16, false);
  t += tune.length;
  arr.place(trumpet, tune, t, Feel{86, 12, 0.8, 0, 4});
  arr.place(clarinet, tune, t, Feel{64, 8, 0.85, 12, 4});
  band(tuneChart, t, 16, true);
  t += tune.length;
  arr.place(clarinet, trio, t, Feel{84, 10, 0.9, 0, 4});
  arr.place(accordion, trio, t, Feel{60, 8, 0.9, -12, 4});
  band(trioChart, t, 16, true);
  t += trio.length;
  arr.place(accordion, tune, t, Feel{90, 12, 0.85, 0, 4});
  arr.place(trumpet, tune, t, Feel{80, 12, 0.8, 0, 4});
  band(tuneChart, t, 16, true);
  t += tune.length;
  // Both closing phrases, the chart and the drums cover two bars from the same t. The cursor is
  // not moved again, so the slowing below spans exactly this ending.
  const auto endChart = parseChordChart("G7 | C", bar);
  arr.place(trumpet, notes("G2 G2 G2 | c4 z2 |", key, kEighth, bar, "ending"), t, Feel{92, 6, 0.7, 0, 0});
  arr.place(accordion, notes("B,2 B,2 B,2 | [CEG]4 z2 |", key, kEighth, bar, "ending"), t, Feel{84, 6, 0.7, 0, 0});
  arr.bassSustained(tuba, endChart, t, 36, Feel{90, 0, 0.6, 0, 0});
  arr.drums(drums, t, 2, {{gm::kSnare, "xxx"}, {gm::kKick, "x.."}}, 64);
  song.ritardando(t, t + 2 * bar, 0.8, 4);
  return song;
}

// ---------------------------------------------------------------------------
// "Regendruppels": a light tune of our own about rain in F major. Marimba melody,
// harp and pizzicato arpeggios, and high celesta drops falling at random.
MidiSong singingrain() {
  MidiSong song = newSong("Regendruppels", 96, 4, 4);
  const int bar = 4 * kQuarter;
  Arranger arr(song, bar, kQuarter, 71);
  const std::string key = "F";
  const Phrase themeA = notes(
      "c2 cA c2 f2 | d2 dc A4 | B2 Bc d2 f2 | e2 dc G4 | c2 cA c2 f2 | a2 af d4 | g2 fd e2 G2 | f4 z4 |", key, kEighth, bar,
      "rain A");
  const auto chartA = parseChordChart("F | Dm | Bb | C | F | Dm | Gm C | F", bar);
  const Phrase themeB = notes(
      "d3 f d2 B2 | c3 e c2 A2 | B3 d B2 G2 | G2 B2 c4 | d3 f d2 B2 | c3 e a2 g2 | f2 e2 d2 B2 | G2 B2 e2 g2 |", key, kEighth,
      bar, "rain B");
  const auto chartB = parseChordChart("Bb | Am | Gm | C7 | Bb | Am | Gm | C7", bar);
  const auto introChart = parseChordChart("F | Dm | Bb | C", bar);
  const auto outroChart = parseChordChart("F | Dm | Bb C | F", bar);

  MidiTrack& marimba = arr.addTrack("Marimba", 0, gm::kMarimba, 112, 60, 50);
  MidiTrack& harp = arr.addTrack("Harp", 1, gm::kHarp, 80, 40, 60);
  MidiTrack& pizz = arr.addTrack("Pizzicato", 2, gm::kPizzicato, 76, 88, 55);
  MidiTrack& drops = arr.addTrack("Drops", 3, gm::kCelesta, 70, 64, 90);
  MidiTrack& strings = arr.addTrack("Strings", 4, gm::kSlowStrings, 54, 64, 80);
  MidiTrack& bass = arr.addTrack("Bass", 5, gm::kFingerBass, 90, 64, 30);
  MidiTrack& shaker = arr.addTrack("Shaker", 9, 0, 48, 64, 40);
  MidiTrack& vibes = arr.addTrack("Vibraphone", 6, gm::kVibraphone, 84, 70, 60);

  // A fixed seed gives the same drops on every run with a given standard library. The generator is
  // shared by all calls of rainDrops, so adding, removing or reordering a call changes every drop
  // that follows.
  std::mt19937 rain(7);
  // A drop: a high chord tone on a random sixteenth, about one in three.
  auto rainDrops = [&](const std::vector<TimedChord>& chart, int at) {
    for (const TimedChord& tc : chart) {
      // The drops come from the current chord, voiced afresh for each entry of the chart. The
      // result must not be empty, because tones.size() - 1 would wrap round to a huge index.
      const std::vector<int> tones = Arranger::voice(tc.chord, 79, 5);
      // A full-bar chord of 1920 ticks gives sixteen chances and a half-bar chord eight. With one
      // in three taken, that is about five drops a bar.
      for (int s = 0; s < tc.length / kSixteenth; ++s) {
        if (std::uniform_int_distribution<int>(0, 2)(rain) != 0) continue;
        const int key = tones[std::uniform_int_distribution<size_t>(0, tones.size() - 1)(rain)];
        // The tick is the section start plus the chord's offset plus the step. Each drop draws its
        // chance, its tone and then its loudness, and changing that order would alter the whole
        // pattern.
        drops.notes.push_back({at + tc.tick + s * kSixteenth, kSixteenth, key, std::uniform_int_distribution<int>(34, 62)(rain)});
      }
    }
  };
  const std::vector<Arranger::DrumLine> patter = {{gm::kShaker, "xoxoxoxoxoxoxoxo"}};
  auto accompany = [&](const std::vector<TimedChord>& chart, int at, int bars) {
    // The figure lasts eight sixteenths, or 960 ticks, half a 4/4 bar. A chord that holds only
    // half a bar, as in "Gm C", still gets the complete rise and fall.
    arr.arpeggio(harp, chart, at, 53, kSixteenth, {0, 1, 2, 3, 4, 3, 2, 1}, Feel{58, 8, 1.4, 0, 6});
    arr.bassAlternating(bass, chart, at, 36, 2 * kQuarter, Feel{80, 8, 0.7, 0, 4});
    arr.chordsSustained(strings, chart, at, 60, Feel{46, 0, 0.98, 0, 0});
    arr.drums(shaker, at, bars, patter, 44);
    rainDrops(chart, at);
  };

  int t = 0;
  arr.arpeggio(pizz, introChart, t, 65, kSixteenth, {2, 1, 0, 3, 2, 1, 4, 3}, Feel{60, 8, 0.5, 0, 6});
  // The second call goes on with fresh random numbers, so it adds other drops over the same four
  // bars. A given sixteenth then has a 5 in 9 chance of at least one drop.
  rainDrops(introChart, t);
  rainDrops(introChart, t);
  t += 4 * bar;
  arr.place(marimba, themeA, t, Feel{92, 10, 0.9, 0, 5});
  accompany(chartA, t, 8);
  t += themeA.length;
  arr.place(marimba, themeA, t, Feel{92, 10, 0.9, 0, 5});
  arr.place(vibes, themeA, t, Feel{60, 6, 0.9, 12, 4});
  accompany(chartA, t, 8);
  arr.arpeggio(pizz, chartA, t, 65, kSixteenth, {2, 1, 0, 3, 2, 1, 4, 3}, Feel{52, 8, 0.5, 0, 6});
  t += themeA.length;
  arr.place(vibes, themeB, t, Feel{84, 8, 0.95, 0, 4});
  accompany(chartB, t, 8);
  t += themeB.length;
  arr.place(marimba, themeA, t, Feel{94, 10, 0.9, 0, 5});
  accompany(chartA, t, 8);
  arr.arpeggio(pizz, chartA, t, 65, kSixteenth, {2, 1, 0, 3, 2, 1, 4, 3}, Feel{52, 8, 0.5, 0, 6});
  t += themeA.length;
  // The shower passes: arpeggios thin out to single drops.
  arr.arpeggio(harp, outroChart, t, 53, kSixteenth, {0, 1, 2, 3, 4, 3, 2, 1}, Feel{50, 8, 1.4, 0, 6});
  arr.bassSustained(bass, outroChart, t, 36, Feel{74, 0, 0.9, 0, 0});
  arr.place(marimba, notes("c2 A2 F2 A2 | d2 A2 F2 D2 | d2 B2 e2 c2 | f4 z4 |", key, kEighth, bar, "rain outro"), t,
            Feel{80, 6, 0.9, 0, 4});
  // This chart covers only the first two of the outro's four bars, so the drops have stopped by
  // the time the slowing begins.
  rainDrops(parseChordChart("F | Dm", bar), t);
  song.ritardando(t + 2 * bar, t + 4 * bar, 0.8);
  return song;
}

// ---------------------------------------------------------------------------
// "Trouwmars": a Scottish-style pipe march of our own for a wedding, for a Highland
// bagpipe with drones, snare, tenor and bass drum.
MidiSong pipeswed() {
  MidiSong song = newSong("Wedding march for pipes", 84, 2, 4);
  const int bar = 2 * kQuarter;
  Arranger arr(song, bar, kQuarter, 81);
  // The pipe chanter's scale is A mixolydian: G A B c d e f# g a.
  const std::string key = "Amix";
  // Notes in braces are grace notes and take no time from the bar: {g}A3B {g}c2 {g}e2 counts 3 + 1
  // + 2 + 2 = 8 sixteenths. As the pipe sound has no gaps, they also separate repeated notes, such
  // as the A that ends one bar and starts the next.
  const std::string partABody =
      "{g}A3B {g}c2 {g}e2 | {g}a3g {g}e2 {g}c2 | {g}d3e {g}f2 {g}d2 | {g}e3d {g}c2 {g}A2 |"
      "{g}A3B {g}c2 {g}e2 | {g}a3g {g}e2 {g}c2 | {g}B3c {g}d2 {g}e2 |";
  const std::string partBBody =
      "{a}e3f {a}g2 {g}e2 | {g}a3g {g}f2 {g}e2 | {g}f3e {g}d2 {g}B2 | {g}c3B {g}A2 {g}e2 |"
      "{a}e3f {a}g2 {g}e2 | {g}a3g {g}f2 {g}a2 | {g}e3c {g}B2 {g}c2 |";
  const Phrase partA = notes(partABody + "{g}A6 {d}B2 |", key, kSixteenth, bar, "march A");
  const Phrase partB = notes(partBBody + "{g}A6 {d}B2 |", key, kSixteenth, bar, "march B");
  // The final version adds two bars instead of one, making nine, so the last A is held for a
  // further bar.
  const Phrase partBEnd = notes(partBBody + "{g}A8 | A8 |", key, kSixteenth, bar, "march end");

  MidiTrack& chanter = arr.addTrack("Chanter", 0, gm::kBagpipe, 100, 64, 50);
  MidiTrack& drones = arr.addTrack("Drones", 1, gm::kBagpipe, 66, 64, 50);
  MidiTrack& drums = arr.addTrack("Pipe band drums", 9, 0, 84, 64, 40);

  const Feel pipe{96, 0, 1.0, 0, 0};  // pipes have no dynamics and no gaps between notes
  const std::vector<Arranger::DrumLine> march = {
      {gm::kSnare, "X.o.x.ooX.o.xooo"}, {gm::kLowTom, "x.......x......."}, {gm::kKick, "X.......x......."}};
  const std::vector<Arranger::DrumLine> roll = {{gm::kSnare, "ooooooooooooooXX"}, {gm::kKick, "X.......X......."}};

  // The drones are written last, as single notes from tick 0 to the final t, so every section must
  // have been added to t before then.
  int t = 0;
  // The drones strike in, two bars of drum roll, then the tune.
  const int introBars = 2;
  arr.drums(drums, t, introBars, roll, 64);
  t += introBars * bar;
  const std::vector<const Phrase*> order = {&partA, &partA, &partB, &partB, &partA, &partA, &partB, &partBEnd};
  for (size_t i = 0; i < order.size(); ++i) {
    arr.place(chanter, *order[i], t, pipe);
    // The division is exact because notes() accepts whole bars only. The drum count follows the
    // phrase, which matters as the last one has nine bars and the others eight.
    const int bars = order[i]->length / bar;
    // The march stops one bar early in the last phrase, leaving that bar free for the single
    // closing stroke added after the loop.
    arr.drums(drums, t, i + 1 == order.size() ? bars - 1 : bars, march, 70);
    t += order[i]->length;
  }
  // t is now the end of the piece, so t - bar is the start of the last bar, the one left empty by
  // the march.
  arr.drums(drums, t - bar, 1, {{gm::kSnare, "X..............."}, {gm::kKick, "X..............."}}, 80);
  // Bass drone two octaves and tenor drones one octave below the chanter's A.
  for (int key : {45, 57}) drones.notes.push_back({0, t, key, key == 45 ? 82 : 70});
  return song;
}

// Each tune raised to the loudness of the effects (-18 LUFS) as the
// program's synthesiser plays it (FluidSynth at gain 0.5 with the General MIDI
// soundfont FluidR3); gen_audio measures them again when FluidSynth is there.
std::function<MidiSong()> atLevel(MidiSong (*build)(), double db) {
  // Captures the function pointer and level by value, so the result stays usable after atLevel
  // returns. Each call composes a new song and then changes its level, which puts the adjustment
  // after all notes and controls have been written.
  return [build, db] {
    MidiSong song = build();
    song.changeLevel(db);
    return song;
  };
}

}  // namespace

// The list is built once, on the first call, and the returned reference stays good until the
// program ends. Building it composes nothing: a mistake in a note table shows up only when that
// tune's function is called. Each level belongs to its present arrangement, so changing
// instruments or loudness in a tune means measuring it again.
const std::vector<Tune>& allTunes() {
  static const std::vector<Tune> tunes = {
      {"cooleys.mid", atLevel(cooleys, 4.7)},         {"wilucome.mid", atLevel(wilucome, 6.0)},
      {"ballet.mid", atLevel(ballet, 5.5)},           {"highreel.mid", atLevel(highreel, 6.2)},
      {"furelise2.mid", atLevel(furelise, 6.5)},      {"duits.mid", atLevel(duits, 4.7)},
      {"singingrain.mid", atLevel(singingrain, 7.7)}, {"pipeswed.mid", atLevel(pipeswed, 3.0)},
  };
  return tunes;
}

}  // namespace audio
