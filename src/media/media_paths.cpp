#include "media/media_paths.h"

#include <algorithm>

namespace kd::media {

namespace {
constexpr char kSeparator = '/';

bool endsWithSeparator(std::string_view base) {
  return !base.empty() && (base.back() == kSeparator || base.back() == '\\');
}
}  // namespace

std::string nativeSeparators(std::string_view literal) {
  std::string out(literal);
  std::replace(out.begin(), out.end(), '\\', kSeparator);
  return out;
}

// base + "\Beeld" + "\" + file
std::string picturePath(const Platform& platform, std::string_view file) {
  return platform.programFolder() + nativeSeparators("\\Beeld") + nativeSeparators("\\") +
         std::string(file);
}

// base + "\Beeld2\" + file, without the first backslash when the base
// already ends in one (a drive root).
std::string animationPath(const Platform& platform, std::string_view file) {
  const std::string base = platform.programFolder();
  std::string_view folder = "\\Beeld2\\";
  if (endsWithSeparator(base)) folder.remove_prefix(1);
  return base + nativeSeparators(folder) + std::string(file);
}

// current directory + "\Beeld2" + "\" + file
std::string clipPath(const Platform& platform, std::string_view file) {
  return platform.currentDirectory() + nativeSeparators("\\Beeld2") + nativeSeparators("\\") +
         std::string(file);
}

// current directory + "\Geluid" + "\" + file
std::string tunePath(const Platform& platform, std::string_view file) {
  return platform.currentDirectory() + nativeSeparators("\\Geluid") + nativeSeparators("\\") +
         std::string(file);
}

// base + "\" + "Geluid\" + file
std::string soundPath(const Platform& platform, std::string_view file) {
  return platform.programFolder() + nativeSeparators("\\") + nativeSeparators("Geluid\\") +
         std::string(file);
}

}  // namespace kd::media
