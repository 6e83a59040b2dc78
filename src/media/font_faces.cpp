#include "media/font_faces.h"

namespace kd::media {

namespace {
// The mock sites use the fancy faces, chosen so that no two of them look
// alike. The package that brings each is in klaverdak.sh.
constexpr FaceStandIn kStandIns[] = {
    {"Arial", "Liberation Sans"},                  // fonts-liberation: metric-compatible, texts wrap as designed
    {"MS Sans Serif", "Liberation Sans"},          // fonts-liberation: the plain dialog face
    {"Tahoma", "DejaVu Sans Condensed"},           // fonts-dejavu-extra: a narrow humanist sans
    {"Script MT Bold", "Lobster Two"},             // fonts-lobstertwo: a fat, lively connected script, upright and italic
    {"Gigi", "Dancing Script"},                    // fonts-dancingscript: a bouncing, whimsical script
    {"Castellar", "Linux Libertine Display O", true},  // fonts-linuxlibertine: roman titling capitals
    {"Jokerman", "CabinSketch"},                   // fonts-cabinsketch: a playful decorative display face, its bold
                                                   // filed under this name
    {"Bradley Hand ITC", "Breip"},                 // fonts-breip: informal handwriting
    {"Pristina", "Z003"},                          // fonts-urw-base35: a thin pen calligraphy
    {"Mistral", "Kristi"},                         // fonts-kristi: narrow, quick felt-tip writing
};
}  // namespace

std::span<const FaceStandIn> faceStandIns() { return kStandIns; }

const FaceStandIn* standInFor(const std::string& face) {
  for (const FaceStandIn& s : kStandIns)
    if (face == s.face) return &s;
  return nullptr;
}

Style nearestDrawnStyle(Style asked, unsigned drawn) {
  if (drawn == 0) return asked;
  for (const Style s : {asked, Style{asked.bold, !asked.italic}, Style{false, asked.italic}, Style{false, !asked.italic}})
    if (drawn & drawnStyleBit(s.bold, s.italic)) return s;
  return asked;
}

}  // namespace kd::media
