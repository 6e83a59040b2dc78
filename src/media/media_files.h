#pragma once
// Reading media files whole: from the disk for the program's platform, and
// the sound effects through the platform.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/platform.h"

namespace kd::media {

// The whole regular file at `path` from the disk, when it holds at most
// `maxBytes`. Anything but a regular file (a folder, a named pipe, a device)
// is Missing and never waited for; a bigger file or a read error is
// Unreadable. Never throws.
FileBytes readFileFromDisk(const std::string& path, std::size_t maxBytes);

// The first `count` bytes of the same file (all of it when it is shorter),
// with the same statuses: for a look at a file's kind before reading it.
FileBytes readFileStartFromDisk(const std::string& path, std::size_t maxBytes, std::size_t count);

// Whether `path` is a regular file of at most `maxBytes`, for readers that
// open the file themselves (the clip decoder). Never blocks on a pipe.
bool isRegularFileWithin(const std::string& path, std::size_t maxBytes);

// Reads the sound effect `naam` from the Geluid folder beside the program,
// whole, for playing later with Platform::playSoundSync. Any error (missing,
// unreadable, a folder) gives an empty buffer, which plays nothing; it never
// throws.
std::vector<std::uint8_t> laadGeluid(Platform& platform, std::string_view naam);

}  // namespace kd::media
