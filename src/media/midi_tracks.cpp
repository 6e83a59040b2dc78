/*
 * Checks a Standard MIDI File's structure without playing it: the header's fields first, then
 * chunk after chunk until the announced number of tracks has been found. A track chunk goes to a
 * TrackWalk, which steps through its events with a position that its helpers never move past the
 * chunk's end. The first thing that does not fit ends the check with false.
 */
#include "media/midi_tracks.h"

#include <algorithm>
#include <optional>

namespace kd::media {

namespace {

// The caller checks that `size` bytes are there from `at` on; nothing here does.
std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

bool tagIs(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
  return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// The events of one track chunk, from `at` to `end`.
class TrackWalk {
 public:
  TrackWalk(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t end)
      : bytes_(bytes), at_(at), end_(end) {}

  bool whole() {
    std::optional<std::uint8_t> running;  // the status of the last channel message
    while (at_ < end_) {
      if (!quantity()) return false;  // the delta time
      const auto first = byte();
      if (!first) return false;
      std::uint8_t status = *first;
      if (status < 0x80) {
        if (!running) return false;
        status = *running;
        // After 90 3C 40, the bytes 00 3E 40 are a delta time and a second note: 3E is below 0x80,
        // so the step back lets skip(2) count it.
        --at_;  // the byte was the message's first data byte
      } else if (status < 0xF0) {
        running = status;
      }
      if (status < 0xF0) {
        // Program change (0xCn) and channel pressure (0xDn) have one data byte, the other channel
        // messages two: 0xD5 & 0xE0 is 0xC0, 0x95 & 0xE0 is 0x80.
        if (!skip((status & 0xE0) == 0xC0 ? 1 : 2)) return false;
      } else if (status == 0xFF) {
        // The first byte is the meta event's type; its length follows.
        const auto length = byte() ? quantity() : std::nullopt;
        if (!length || !skip(*length)) return false;
      } else if (status == 0xF0 || status == 0xF7) {
        const auto length = quantity();
        if (!length || !skip(*length)) return false;
      } else {
        return false;  // no other system message belongs in a file
      }
    }
    return at_ == end_;
  }

 private:
  std::optional<std::uint8_t> byte() {
    if (at_ >= end_) return std::nullopt;
    return bytes_[at_++];
  }
  bool skip(std::uint64_t n) {
    // Compared with what is left, since at_ + n could wrap where std::size_t is 32 bits.
    if (n > end_ - at_) return false;
    at_ += static_cast<std::size_t>(n);
    return true;
  }
  // A variable-length quantity: at most four bytes of seven bits.
  std::optional<std::uint32_t> quantity() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto b = byte();
      if (!b) return std::nullopt;
      // The bytes 81 48 give 1, then 1 * 128 + 72 = 200.
      value = (value << 7) | (*b & 0x7F);
      if (!(*b & 0x80)) return value;
    }
    return std::nullopt;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_, end_;
};

}  // namespace

bool midiTracksWhole(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 14 || !tagIs(bytes, 0, "MThd")) return false;
  const std::uint64_t headerLength = bigEndian(bytes, 4, 4);
  const std::uint32_t tracks = bigEndian(bytes, 10, 2);
  if (headerLength < 6 || tracks == 0 || bigEndian(bytes, 12, 2) == 0) return false;
  // Summed in 64 bits, so a header length near 4 GiB cannot wrap round to a small offset.
  std::uint64_t at = 8 + headerLength;
  for (std::uint32_t found = 0; found < tracks;) {
    if (at + 8 > bytes.size()) return false;
    const std::uint64_t end = at + 8 + bigEndian(bytes, static_cast<std::size_t>(at) + 4, 4);
    if (end > bytes.size()) return false;
    if (tagIs(bytes, static_cast<std::size_t>(at), "MTrk")) {
      if (!TrackWalk(bytes, static_cast<std::size_t>(at) + 8, static_cast<std::size_t>(end)).whole()) return false;
      ++found;
    }
    at = end;
  }
  return true;
}

}  // namespace kd::media
