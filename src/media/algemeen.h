#pragma once
// Shared helpers of the media: reading a file, or a sound effect, into memory.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/platform.h"

namespace kd::media {

// The whole file at `path`; empty when it is missing, unreadable or not a
// regular file. Never throws.
std::vector<std::uint8_t> readWholeFile(const std::string& path);

// Reads the sound effect `naam` from the Geluid folder beside the program,
// whole, for playing later with Platform::playSoundSync. Any error (missing,
// unreadable, a folder) gives an empty buffer, which plays nothing; it never
// throws.
std::vector<std::uint8_t> laadGeluid(const Platform& platform, std::string_view naam);

}  // namespace kd::media
