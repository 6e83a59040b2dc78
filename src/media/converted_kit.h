#pragma once
// What the site's converter (klaverdak_webmedia) makes of the kit's files
// that a browser cannot read as they are, and which of the files it makes
// the browser reads: the converter, the browser platform and what
// klaverdak_screen_media lists for the site's packer and tests all follow
// this one table. Every other kit file reaches the browser as it is.
#include <span>
#include <string>
#include <string_view>

namespace kd::media {

enum class ConvertedKind { Drawing, Tune, Film };

struct Conversion {
  ConvertedKind kind;
  const char* suffix;      // of the kit file, lower case: ".wmf"
  const char* readSuffix;  // added to the kit file's name for the file the browser reads
  int scale;               // that file is drawn at this many times the picture's own size
  bool streamed;           // the page streams it from its address instead of handing it to the program
  const char* unread;      // added to the name for a file the converter also makes that the browser does not read, or ""
  // A streamed file comes in two copies, for the two families of browsers'
  // decoders; the page plays the one its browser says it plays best
  // (canPlayType of these types, codecs named), the other when that fails.
  const char* readType;    // the type of the file readSuffix names, or ""
  const char* copySuffix;  // added to the kit file's name for the other copy, or ""
  const char* copyType;    // the type of that copy, or ""
};

std::span<const Conversion> conversions();
// The conversion of a kit file by its suffix, in any case; null for a file
// the browser reads as it is.
const Conversion* conversionOf(std::string_view path);
// The name of the file the browser reads for the kit file `path`.
std::string browserFileOf(std::string_view path);

}  // namespace kd::media
