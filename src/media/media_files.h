#pragma once
// Reading media files whole: from the disk for the program's platform, and
// the sound effects through the platform.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/platform.h"

namespace kd::media {

// The whole regular file at `path` from the disk. A folder, a missing file
// or a read error gives Missing or Unreadable; never throws.
FileBytes readFileFromDisk(const std::string& path);

// Reads the sound effect `naam` from the Geluid folder beside the program,
// whole, for playing later with Platform::playSoundSync. Any error (missing,
// unreadable, a folder) gives an empty buffer, which plays nothing; it never
// throws.
std::vector<std::uint8_t> laadGeluid(Platform& platform, std::string_view naam);

}  // namespace kd::media
