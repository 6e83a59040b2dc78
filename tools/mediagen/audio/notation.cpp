/*
 * Turns note text, key names and chord symbols into notes and chords timed in ticks, throwing
 * std::invalid_argument on text it can't read. The note parser walks its text once with a running
 * clock: marks such as '(', '{' and '-' leave state behind for the note that follows, and a bar
 * line records the bar's length and drops its accidentals. Key names and chord symbols share one
 * root parser. Bar lengths are collected while parsing but not judged there; a caller that wants
 * full bars passes the phrase to the separate bar check afterwards.
 */
#include "notation.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <tuple>

namespace audio {
namespace {

constexpr int kGraceTicks = 24;  // about 30 ms at a march tempo
constexpr int kLetterPitch[7] = {0, 2, 4, 5, 7, 9, 11};  // C D E F G A B

// Takes either case, since case selects the octave in note text; parseRoot has to check for a
// capital itself. A result of -1 means no note letter.
int letterIndex(char c) {
  const char upper = char(std::toupper(static_cast<unsigned char>(c)));
  switch (upper) {
    case 'C': return 0;
    case 'D': return 1;
    case 'E': return 2;
    case 'F': return 3;
    case 'G': return 4;
    case 'A': return 5;
    case 'B': return 6;
    default: return -1;
  }
}

[[noreturn]] void fail(std::string_view what, std::string_view text, size_t pos) {
  throw std::invalid_argument(std::string(what) + " at position " + std::to_string(pos) + " in \"" +
                              std::string(text.substr(0, 60)) + "\"");
}

// Root pitch class and the rest of the text ("Bb" -> 10, "").
std::pair<int, std::string_view> parseRoot(std::string_view s) {
  const int letter = s.empty() ? -1 : letterIndex(s[0]);
  if (letter < 0 || !std::isupper(static_cast<unsigned char>(s[0]))) throw std::invalid_argument("bad root: " + std::string(s));
  int pitch = kLetterPitch[letter];
  s.remove_prefix(1);
  if (!s.empty() && (s[0] == '#' || s[0] == 'b')) {
    pitch += s[0] == '#' ? 1 : -1;
    s.remove_prefix(1);
  }
  // Adding 12 before the remainder keeps Cb from going negative: 0 - 1 + 12 gives 11. B# wraps the
  // other way, from 12 to 0.
  return {(pitch + 12) % 12, s};
}

// A duration multiplier after a note: "", "2", "3/2", "/2", "/", "//".
void parseLength(std::string_view text, size_t& pos, int& num, int& den) {
  num = 1;
  den = 1;
  size_t start = pos;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
  if (pos > start) num = std::stoi(std::string(text.substr(start, pos - start)));
  while (pos < text.size() && text[pos] == '/') {
    ++pos;
    start = pos;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
    den *= pos > start ? std::stoi(std::string(text.substr(start, pos - start))) : 2;
  }
}

}  // namespace

KeySignature keySignature(std::string_view key) {
  auto [tonic, mode] = parseRoot(key);
  // Shift every mode to the major key with the same signature.
  int major;
  // Edor is 4 - 2 = 2, so it borrows the two sharps of D; Em is 4 + 3 = 7, the one sharp of G.
  if (mode.empty() || mode == "maj") major = tonic;
  else if (mode == "m" || mode == "min") major = tonic + 3;
  else if (mode == "dor") major = tonic - 2;
  else if (mode == "mix") major = tonic + 5;
  else throw std::invalid_argument("unknown mode: " + std::string(key));
  major = (major + 12) % 12;
  // Sharps for each major tonic C C# D Eb E F F# G Ab A Bb B (negative = flats).
  constexpr int kSharps[12] = {0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};
  // The count stays between -5 and 6, within the seven entries of the order tables. Its sign lets
  // just one of the two loops below run, and neither for C.
  const int count = kSharps[major];
  KeySignature sig{};
  constexpr int kSharpOrder[7] = {3, 0, 4, 1, 5, 2, 6};  // F C G D A E B
  constexpr int kFlatOrder[7] = {6, 2, 5, 1, 4, 0, 3};   // B E A D G C F
  for (int i = 0; i < count; ++i) sig[kSharpOrder[i]] = +1;
  for (int i = 0; i < -count; ++i) sig[kFlatOrder[i]] = -1;
  return sig;
}

Phrase parseNotes(std::string_view text, std::string_view key, int unitTicks) {
  const KeySignature sig = keySignature(key);
  Phrase phrase;
  int now = 0;
  int barStart = 0;
  int barAccidental[7][10];  // per letter and octave; 99 = none in this bar
  auto clearBar = [&] {
    for (auto& row : barAccidental)
      for (int& a : row) a = 99;
  };
  clearBar();
  int tripletLeft = 0;
  int pendingBroken = 0;       // +1: this note is shortened by '>' before it, -1: lengthened by '<'
  int lastNoteStart = -1;      // index into phrase.notes of the previous note or chord's first note
  int lastNoteCount = 0;
  int lastLength = 0;          // written length of that note, before any grace notes took their share
  int tiedKey = -1;            // a '-' asks the next note of this key to continue the previous one
  int tiedIndex = -1;
  std::vector<int> graces;     // {g} grace notes waiting for their main note

  // A bar without ticks isn't recorded, so "|:" or a bar line at the very start adds no
  // zero-length entry to barLengths.
  auto endBar = [&] {
    if (now > barStart) phrase.barLengths.push_back(now - barStart);
    barStart = now;
    clearBar();
  };

  size_t pos = 0;
  // Moves p past the accidental, letter and octave marks. An accidental is stored before the
  // lookup, so it applies to this note and to later ones of the same letter and octave, in chords
  // and braces too. With ^c: octave 5, letter 0, alter 1, so 12 * 6 + 0 + 1 = 73.
  auto readPitch = [&](size_t& p) -> int {
    int accidental = 99;
    if (text[p] == '^') { accidental = 1; ++p; if (p < text.size() && text[p] == '^') { accidental = 2; ++p; } }
    else if (text[p] == '_') { accidental = -1; ++p; if (p < text.size() && text[p] == '_') { accidental = -2; ++p; } }
    else if (text[p] == '=') { accidental = 0; ++p; }
    if (p >= text.size() || letterIndex(text[p]) < 0) fail("expected a note letter", text, p);
    const char letter = text[p++];
    const int index = letterIndex(letter);
    int octave = std::islower(static_cast<unsigned char>(letter)) ? 5 : 4;
    while (p < text.size() && (text[p] == '\'' || text[p] == ',')) octave += text[p++] == '\'' ? 1 : -1;
    // Keeps octave a valid column of barAccidental, which has ten.
    if (octave < 0 || octave > 9) fail("octave out of range", text, p);
    if (accidental != 99) barAccidental[index][octave] = accidental;
    const int barAcc = barAccidental[index][octave];
    const int alter = barAcc != 99 ? barAcc : sig[index];
    return 12 * (octave + 1) + kLetterPitch[index] + alter;
  };

  while (pos < text.size()) {
    const char c = text[pos];
    if (std::isspace(static_cast<unsigned char>(c))) { ++pos; continue; }
    if (c == '|' || c == ':') { ++pos; endBar(); continue; }
    if (c == '(') {
      ++pos;
      if (pos >= text.size() || text[pos] != '3') fail("only triplets (3 are known", text, pos);
      ++pos;
      tripletLeft = 3;
      continue;
    }
    if (c == '>' || c == '<') {
      if (lastNoteStart < 0) fail("broken rhythm without a note before it", text, pos);
      // Lengthen or shorten the previous note(s) by half; the next note gets the opposite.
      const int delta = lastLength / 2;
      // Half is taken from the written length, because a grace note may have shortened the stored
      // one. With A>B at 120 ticks, A grows to 180, now moves on by 60, and B later shrinks to 60,
      // so the pair still fills 240.
      const int change = c == '>' ? delta : -delta;
      for (int i = 0; i < lastNoteCount; ++i) phrase.notes[size_t(lastNoteStart + i)].length += change;
      now += change;
      pendingBroken = c == '>' ? +1 : -1;
      ++pos;
      continue;
    }
    if (c == '{') {
      ++pos;
      while (pos < text.size() && text[pos] != '}') graces.push_back(readPitch(pos));
      if (pos >= text.size()) fail("unclosed grace notes", text, pos);
      ++pos;
      continue;
    }
    if (c == '-') {
      if (lastNoteStart < 0) fail("tie without a note before it", text, pos);
      // Nothing is lengthened yet: the next note, chord or rest settles the tie and clears it. A
      // bar line leaves it standing, so a tie can cross bars. After a chord, just its first note
      // is tied.
      tiedIndex = lastNoteStart;
      tiedKey = phrase.notes[size_t(lastNoteStart)].key;
      ++pos;
      continue;
    }

    std::vector<int> keys;
    bool rest = false;
    if (c == 'z') {
      rest = true;
      ++pos;
    } else if (c == '[') {
      ++pos;
      while (pos < text.size() && text[pos] != ']') {
        if (std::isspace(static_cast<unsigned char>(text[pos]))) { ++pos; continue; }
        keys.push_back(readPitch(pos));
      }
      if (pos >= text.size()) fail("unclosed chord", text, pos);
      ++pos;
      if (keys.empty()) fail("empty chord", text, pos);
    } else if (c == '^' || c == '_' || c == '=' || letterIndex(c) >= 0) {
      keys.push_back(readPitch(pos));
    } else {
      fail(std::string("unexpected character '") + c + "'", text, pos);
    }

    int num, den;
    parseLength(text, pos, num, den);
    // Checked before dividing, so no ticks are lost to rounding: 120 with "/7" leaves a remainder
    // and is refused, 120 with "3/2" gives 180.
    if ((unitTicks * num) % den != 0) fail("length does not fit the tick grid", text, pos);
    int length = unitTicks * num / den;
    if (tripletLeft > 0) {
      if ((length * 2) % 3 != 0) fail("triplet does not fit the tick grid", text, pos);
      // Three notes in the time of two: 120 becomes 80. A rest or a chord uses up one of the three
      // places as well.
      length = length * 2 / 3;
      --tripletLeft;
    }
    if (pendingBroken != 0) {
      length += pendingBroken > 0 ? -length / 2 : length / 2;
      pendingBroken = 0;
    }

    if (rest) {
      lastNoteStart = -1;
      lastNoteCount = 0;
    } else if (keys.size() == 1 && keys[0] == tiedKey && tiedIndex >= 0) {
      // "A2-A" at 120 ticks becomes one note of 240 + 120 = 360. Keeping its index as the last
      // note lets another tie extend it again.
      phrase.notes[size_t(tiedIndex)].length += length;
      lastNoteStart = tiedIndex;
      lastNoteCount = 1;
    } else {
      // Grace notes are quick flicks taken from the start of the main note.
      const int graceTicks = std::min(kGraceTicks, length / (2 * int(graces.size()) + 2));
      // Together n graces take at most n / (2n + 2) of the length, which is less than half. One
      // before 240 ticks could have 60 and is capped at 24; two before 120 get 20 each, leaving
      // 80.
      int start = now;
      for (int g : graces) {
        phrase.notes.push_back({start, graceTicks, g, 0});
        start += graceTicks;
      }
      // Taken after the graces are added, so a later tie or broken rhythm reaches the main notes
      // and not the graces.
      lastNoteStart = int(phrase.notes.size());
      lastNoteCount = int(keys.size());
      for (int k : keys) phrase.notes.push_back({start, length - (start - now), k, 0});
    }
    graces.clear();
    tiedKey = -1;
    tiedIndex = -1;
    lastLength = length;
    now += length;
  }
  endBar();
  phrase.length = now;
  return phrase;
}

void requireWholeBars(const Phrase& phrase, int barTicks, std::string_view what) {
  const auto& bars = phrase.barLengths;
  for (size_t i = 0; i < bars.size(); ++i) {
    // A lone bar is both first and last, so it may be short, but no bar may be longer than
    // barTicks. A phrase without bars passes.
    const bool edge = i == 0 || i + 1 == bars.size();
    if (bars[i] == barTicks || (edge && bars[i] < barTicks)) continue;
    throw std::invalid_argument(std::string(what) + ": bar " + std::to_string(i + 1) + " is " + std::to_string(bars[i]) +
                                " ticks, expected " + std::to_string(barTicks));
  }
}

Chord parseChord(std::string_view symbol) {
  Chord chord;
  std::string_view quality;
  std::tie(chord.root, quality) = parseRoot(symbol);
  chord.bass = chord.root;
  if (const size_t slash = quality.find('/'); slash != std::string_view::npos) {
    chord.bass = parseRoot(quality.substr(slash + 1)).first;
    quality = quality.substr(0, slash);
  }
  if (quality.empty()) chord.intervals = {0, 4, 7};
  else if (quality == "m") chord.intervals = {0, 3, 7};
  else if (quality == "7") chord.intervals = {0, 4, 7, 10};
  else if (quality == "m7") chord.intervals = {0, 3, 7, 10};
  else if (quality == "maj7") chord.intervals = {0, 4, 7, 11};
  else if (quality == "6") chord.intervals = {0, 4, 7, 9};
  else if (quality == "dim") chord.intervals = {0, 3, 6};
  else if (quality == "dim7") chord.intervals = {0, 3, 6, 9};
  else if (quality == "sus4") chord.intervals = {0, 5, 7};
  else if (quality == "5") chord.intervals = {0, 7};
  else throw std::invalid_argument("unknown chord: " + std::string(symbol));
  return chord;
}

std::vector<TimedChord> parseChordChart(std::string_view chart, int barTicks) {
  std::vector<TimedChord> result;
  int barStart = 0;
  size_t pos = 0;
  while (pos <= chart.size()) {
    const size_t bar = std::min(chart.find('|', pos), chart.size());
    std::vector<std::string_view> symbols;
    std::string_view cell = chart.substr(pos, bar - pos);
    size_t i = 0;
    while (i < cell.size()) {
      while (i < cell.size() && std::isspace(static_cast<unsigned char>(cell[i]))) ++i;
      const size_t start = i;
      while (i < cell.size() && !std::isspace(static_cast<unsigned char>(cell[i]))) ++i;
      if (i > start) symbols.push_back(cell.substr(start, i - start));
    }
    if (symbols.empty()) {
      // An empty cell passes only as the last one, after a closing '|' or in an empty chart.
      if (bar < chart.size()) throw std::invalid_argument("empty bar in chord chart");
    } else {
      const int share = barTicks / int(symbols.size());
      for (size_t k = 0; k < symbols.size(); ++k)
        result.push_back({barStart + int(k) * share, share, parseChord(symbols[k])});
      // Advances by the whole bar, not by the sum of the shares, so a share rounded down doesn't
      // shift later bars.
      barStart += barTicks;
    }
    pos = bar + 1;
  }
  return result;
}

}  // namespace audio
