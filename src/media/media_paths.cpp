#include "media/media_paths.h"

namespace kd::media {

namespace {
bool endsWithSeparator(std::string_view base) {
  return !base.empty() && (base.back() == '/' || base.back() == '\\');
}
}  // namespace

// The folders are joined as the old program joined them ("\Beeld" + "\"),
// with the platform's separator.

std::string picturePath(const Platform& platform, std::string_view file) {
  return platform.programFolder() + "/Beeld/" + std::string(file);
}

// Without the first separator when the base already ends in one (a drive root).
std::string animationPath(const Platform& platform, std::string_view file) {
  const std::string base = platform.programFolder();
  return base + (endsWithSeparator(base) ? "Beeld2/" : "/Beeld2/") + std::string(file);
}

std::string clipPath(const Platform& platform, std::string_view file) {
  return platform.currentDirectory() + "/Beeld2/" + std::string(file);
}

std::string tunePath(const Platform& platform, std::string_view file) {
  return platform.currentDirectory() + "/Geluid/" + std::string(file);
}

std::string soundPath(const Platform& platform, std::string_view file) {
  return platform.programFolder() + "/Geluid/" + std::string(file);
}

}  // namespace kd::media
