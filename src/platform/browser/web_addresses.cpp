#include "platform/browser/web_addresses.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "media/font_faces.h"

namespace kd::web {

namespace {
std::string lowered(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

KitPicture kitPictureFor(const std::string& path) {
  std::string p = path;
  if (p.rfind(":/", 0) == 0) p = std::string(kKitFolder) + "/embedded/" + p.substr(2);
  if (endsWith(lowered(p), ".wmf")) return {p + "@2x.png", 2};
  return {p, 1};
}

std::optional<std::string> fetchedFileFor(const std::string& path) {
  const std::string lower = lowered(path);
  if (endsWith(lower, ".mid") || endsWith(lower, ".wmv")) return std::nullopt;
  return kitPictureFor(path).path;
}

std::string streamedAddress(const std::string& kitPath) {
  std::string relative = kitPath;
  const std::string folder = std::string(kKitFolder) + "/";
  if (relative.rfind(folder, 0) == 0) relative = relative.substr(folder.size());
  const std::string lower = lowered(relative);
  if (endsWith(lower, ".mid")) return "kit/" + relative + ".opus";
  if (endsWith(lower, ".wmv")) return "kit/" + relative + ".webm";
  return "kit/" + relative;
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
  std::snprintf(size, sizeof size, "%.3fpx ", font.size * 96.0 / 72.0);
  css += size;
  css += "\"" + family + "\", \"" + media::kFallbackFamily + "\", sans-serif";
  return css;
}

}  // namespace kd::web
