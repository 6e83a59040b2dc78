#pragma once
// What the pictures of the media kit show, in a few Dutch words, for pupils
// who hear the screen instead of seeing it.
#include <string>
#include <string_view>

namespace kd {

// The description of the picture file `path` (a path or a bare file name,
// a stored resource ":/..." too); empty when the picture is not known.
std::string pictureDescription(std::string_view path);

}  // namespace kd
