#include "media/media_files.h"

#include <filesystem>
#include <fstream>

#include "media/media_paths.h"

namespace kd::media {

FileBytes readFileFromDisk(const std::string& fileName) {
  using Status = FileBytes::Status;
  try {
    const std::filesystem::path path = fileName;
    std::error_code error;
    // Only a regular file counts as there: a folder or a device is not a media file.
    if (!std::filesystem::is_regular_file(path, error)) return {Status::Missing, {}};
    const auto size = std::filesystem::file_size(path, error);
    if (error) return {Status::Unreadable, {}};

    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(size);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (!file || static_cast<std::uintmax_t>(file.gcount()) != size) return {Status::Unreadable, {}};
    return {Status::Ok, std::move(bytes)};
  } catch (...) {
    // Out of memory or a path the file system rejects: as good as unreadable.
    return {Status::Unreadable, {}};
  }
}

std::vector<std::uint8_t> laadGeluid(Platform& platform, std::string_view naam) {
  FileBytes file = platform.readFile(soundPath(platform, naam));
  return file.ok() ? std::move(file.bytes) : std::vector<std::uint8_t>{};
}

}  // namespace kd::media
