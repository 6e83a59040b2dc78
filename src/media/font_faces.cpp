#include "media/font_faces.h"

namespace kd::media {

namespace {
// The mock sites use the fancy faces, chosen so that no two of them look
// alike. Each names the Debian package that brings it (klaverdak.sh installs
// them; the site build takes the web fonts from them).
constexpr FaceStandIn kStandIns[] = {
    // Metric-compatible: texts wrap as designed.
    {"Arial", "Liberation Sans", "fonts-liberation"},
    // The plain dialog face.
    {"MS Sans Serif", "Liberation Sans", "fonts-liberation"},
    // A narrow humanist sans, its slanted faces drawn oblique.
    {"Tahoma", "DejaVu Sans Condensed", "fonts-dejavu-extra"},
    // A fat, lively connected script, upright and italic.
    {"Script MT Bold", "Lobster Two", "fonts-lobstertwo"},
    // A bouncing, whimsical script.
    {"Gigi", "Dancing Script", "fonts-dancingscript"},
    // Roman titling capitals.
    {"Castellar", "Linux Libertine Display O", "fonts-linuxlibertine", true},
    // A playful, round comic lettering in solid strokes, with a bold italic
    // drawn (a hatched face reads faint on the sites' pale pages).
    {"Jokerman", "Comic Neue", "fonts-comic-neue"},
    // Informal handwriting.
    {"Bradley Hand ITC", "Breip", "fonts-breip"},
    // A thin pen calligraphy.
    {"Pristina", "Z003", "fonts-urw-base35"},
    // Narrow, informal hand lettering with a bold drawn: the sites' lines
    // keep their places, and each letter reads as itself (a quick script's
    // "r" reads as "n").
    {"Mistral", "Yanone Kaffeesatz", "fonts-yanone-kaffeesatz"},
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
