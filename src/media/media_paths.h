#pragma once
// Where each kind of media file is looked for. Pictures, animations and
// sound effects lie beside the program; tunes, clips and the film are found
// through the current directory. The folder literals keep the screens'
// backslashes; they become the platform's separator in one place.
#include <string>
#include <string_view>

#include "model/platform.h"

namespace kd::media {

std::string picturePath(const Platform& platform, std::string_view file);
std::string animationPath(const Platform& platform, std::string_view file);
std::string clipPath(const Platform& platform, std::string_view file);
std::string tunePath(const Platform& platform, std::string_view file);
std::string soundPath(const Platform& platform, std::string_view file);

}  // namespace kd::media
