#include "media/converted_kit.h"

#include <cctype>

namespace kd::media {

namespace {
// A metafile drawn at twice its size keeps sharp edges on any screen; the
// drawing at its own size is there for a look at what was drawn. Tunes as
// Opus and the film as VP9 and Opus in WebM, which Chromium, Firefox and
// WebKit on Linux play; beside them AAC and H.264 (Main profile, level 3.0)
// with AAC in MP4, which Safari plays on a Mac and on an iPad.
constexpr const char* kOpus = "audio/ogg; codecs=opus";
constexpr const char* kAac = "audio/mp4; codecs=\"mp4a.40.2\"";
constexpr const char* kVp9 = "video/webm; codecs=\"vp9, opus\"";
constexpr const char* kH264 = "video/mp4; codecs=\"avc1.4D401E, mp4a.40.2\"";
constexpr Conversion kConversions[] = {
    {ConvertedKind::Drawing, ".wmf", "@2x.png", 2, false, ".png", "", "", ""},
    {ConvertedKind::Tune, ".mid", ".opus", 1, true, "", kOpus, ".m4a", kAac},
    {ConvertedKind::Tune, ".midi", ".opus", 1, true, "", kOpus, ".m4a", kAac},
    {ConvertedKind::Film, ".wmv", ".webm", 1, true, "", kVp9, ".mp4", kH264},
};

bool endsWithAnyCase(std::string_view text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  text.remove_prefix(text.size() - tail.size());
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != tail[i]) return false;
  return true;
}
}  // namespace

std::span<const Conversion> conversions() { return kConversions; }

const Conversion* conversionOf(std::string_view path) {
  for (const Conversion& conversion : kConversions)
    if (endsWithAnyCase(path, conversion.suffix)) return &conversion;
  return nullptr;
}

std::string browserFileOf(std::string_view path) {
  const Conversion* conversion = conversionOf(path);
  return std::string(path) + (conversion ? conversion->readSuffix : "");
}

}  // namespace kd::media
