#pragma once
// Where the browser edition finds the kit's files and how it names fonts:
// plain text rules, shared by the platform and its tests.
#include <optional>
#include <string>

#include "model/types.h"

namespace kd::web {

// Where the kit lies in the page's file system.
inline constexpr const char* kKitFolder = "/klaverdak";

// The file a picture is read from: a stored resource (":/name") from the
// kit's embedded folder; a metafile as the picture drawn from it at build
// time, at `scale` times its size for sharp edges on any screen.
struct KitPicture {
  std::string path;
  int scale = 1;
};
KitPicture kitPictureFor(const std::string& path);

// The file in the page's file system that the program reads for `path`
// (a kit path or a stored resource); nothing for a tune or the film, which
// the page streams instead.
std::optional<std::string> fetchedFileFor(const std::string& path);

// The address of a converted file of the kit, relative to the page: a tune
// as Opus, the film as WebM, anything else as it is.
std::string streamedAddress(const std::string& kitPath);

// The CSS font that shows `font`: its stand-in face first, the fallback
// after, the size in CSS pixels at 96 to the inch, and of bold and italic
// the nearest the stand-in has drawn (`drawnStyles`, see media/font_faces.h;
// 0 when not known): the browser would make up the rest.
std::string cssFont(const Font& font, unsigned drawnStyles = 0);
// The family that shows `face`.
std::string familyFor(const std::string& face);

}  // namespace kd::web
