#pragma once
// A Standard MIDI File's tracks, walked event by event. FluidSynth plays
// what it can of a track whose length lies; the media check must know
// whether every track the header announces is there, each event within its
// chunk.
#include <cstdint>
#include <span>

namespace kd::media {

// True when the header is sound and each of the tracks it announces is a
// chunk within the file whose events (delta times, channel messages with
// running status, meta and system exclusive events) end exactly where the
// chunk's length says. Chunks of other kinds are stepped over; what follows
// the last announced track is not looked at.
bool midiTracksWhole(std::span<const std::uint8_t> bytes);

}  // namespace kd::media
