#pragma once
// A WAV image's RIFF chunks checked against the bytes that are there, before
// a decoder sees them: a header may claim gigabytes in a small file.
#include <cstdint>
#include <span>

namespace kd::media {

// True when `wav` is a RIFF WAVE image whose chunks, up to and including the
// first data chunk, each fit in the bytes present; whose format chunk comes
// before the data and is whole; and whose data holds at least one whole
// sample frame. Chunks after the data are not looked at (no decoder reads
// them), so the filler after a file's bytes does no harm.
bool wavChunksFit(std::span<const std::uint8_t> wav);

}  // namespace kd::media
