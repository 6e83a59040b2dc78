/*
 * Reads a file in one piece and turns every failure into an empty vector, so an empty file and a
 * missing one look alike to the caller.
 */
#include "media/algemeen.h"

#include <filesystem>
#include <fstream>

#include "media/media_paths.h"

namespace kd::media {

std::vector<std::uint8_t> readWholeFile(const std::string& fileName) {
  try {
    const std::filesystem::path path = fileName;
    std::error_code error;
    // Given an error code, this answers false instead of throwing, and a folder stops here.
    if (!std::filesystem::is_regular_file(path, error)) return {};
    const auto size = std::filesystem::file_size(path, error);
    if (error) return {};

    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(size);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A file that shrank since its size was taken gives nothing, not a buffer with zeros at its
    // end.
    if (!file || static_cast<std::uintmax_t>(file.gcount()) != size) return {};
    return bytes;
  } catch (...) {
    // Out of memory or a path the file system rejects: as good as missing.
    return {};
  }
}

std::vector<std::uint8_t> laadGeluid(const Platform& platform, std::string_view naam) {
  return readWholeFile(soundPath(platform, naam));
}

}  // namespace kd::media
