/*
 * Turns the kit's paths into files and addresses the page can reach, and font descriptions into
 * CSS. The conversion table decides for each path: a converted picture is read from its browser
 * file, while a streamed item gets an address and no file to read. cssFont takes its family from
 * familyFor, so both name the same one.
 */
#include "platform/browser/web_addresses.h"

#include <cstdio>

#include "media/converted_kit.h"
#include "media/font_faces.h"

namespace kd::web {

KitPicture kitPictureFor(const std::string& path) {
  std::string p = path;
  // Only the two characters ":/" go: ":/key.bmp" becomes "/klaverdak/embedded/key.bmp", and the
  // conversion is looked up under that longer path.
  if (p.rfind(":/", 0) == 0) p = std::string(kKitFolder) + "/embedded/" + p.substr(2);
  const media::Conversion* conversion = media::conversionOf(p);
  if (conversion && !conversion->streamed) return {media::browserFileOf(p), conversion->scale};
  return {p, 1};
}

std::optional<std::string> fetchedFileFor(const std::string& path) {
  const media::Conversion* conversion = media::conversionOf(path);
  if (conversion && conversion->streamed) return std::nullopt;
  return kitPictureFor(path).path;
}

std::string streamedAddress(const std::string& kitPath) {
  std::string relative = kitPath;
  const std::string folder = std::string(kKitFolder) + "/";
  if (relative.rfind(folder, 0) == 0) relative = relative.substr(folder.size());
  return "kit/" + media::browserFileOf(relative);
}

std::string familyFor(const std::string& face) {
  const media::FaceStandIn* standIn = media::standInFor(face);
  return standIn ? standIn->replacement : face;
}

std::string cssFont(const Font& font, unsigned drawnStyles) {
  const media::FaceStandIn* standIn = media::standInFor(font.face);
  const std::string family = familyFor(font.face);
  const media::Style style = media::nearestDrawnStyle({font.bold, font.italic}, drawnStyles);
  std::string css;
  if (style.italic) css += "italic ";
  if (standIn && standIn->capitals) css += "small-caps ";
  if (style.bold) css += "bold ";
  char size[32];
  // Points become CSS pixels: 12 points give 12 * 96 / 72, written "16.000px ".
  std::snprintf(size, sizeof size, "%.3fpx ", font.size * 96.0 / 72.0);
  css += size;
  css += "\"" + family + "\", \"" + media::kFallbackFamily + "\", sans-serif";
  return css;
}

}  // namespace kd::web
