#pragma once
// Small Standard MIDI Files for the music tests and the audio benchmark.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kd::test {

// Builds one track's events: a delta time in ticks before each event.
class MidiTrack {
 public:
  MidiTrack& event(std::uint32_t delta, std::initializer_list<std::uint8_t> bytes) {
    std::vector<std::uint8_t> groups{static_cast<std::uint8_t>(delta & 0x7F)};
    while ((delta >>= 7) != 0) groups.push_back(static_cast<std::uint8_t>(0x80 | (delta & 0x7F)));
    bytes_.insert(bytes_.end(), groups.rbegin(), groups.rend());
    bytes_.insert(bytes_.end(), bytes);
    return *this;
  }

  // A format-0 file with this track, `division` ticks to the beat, ended by
  // an end-of-track event. Without a tempo event it plays at 120 beats a minute.
  std::vector<std::uint8_t> file(std::uint16_t division = 480) const {
    std::vector<std::uint8_t> track = bytes_;
    for (std::uint8_t b : {0x00, 0xFF, 0x2F, 0x00}) track.push_back(b);  // end of track
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
    out.push_back(static_cast<std::uint8_t>(division >> 8));
    out.push_back(static_cast<std::uint8_t>(division & 0xFF));
    for (std::uint8_t b : {'M', 'T', 'r', 'k'}) out.push_back(b);
    const auto size = static_cast<std::uint32_t>(track.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(size >> shift));
    out.insert(out.end(), track.begin(), track.end());
    return out;
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Half a second on the piano: C and E, an eighth note each.
inline std::vector<std::uint8_t> twoNoteTune() {
  return MidiTrack()
      .event(0, {0xC0, 0})
      .event(0, {0x90, 60, 100})
      .event(240, {0x80, 60, 64})
      .event(0, {0x90, 64, 100})
      .event(240, {0x80, 64, 64})
      .file();
}

}  // namespace kd::test
