#pragma once
// The faces the screens name and the free font each is shown in, on the
// desktop (Debian's font packages) and in the browser (the same fonts as
// web fonts).
#include <span>
#include <string>

namespace kd::media {

struct FaceStandIn {
  const char* face;
  const char* replacement;
  const char* package;    // the Debian package with its font files
  bool capitals = false;  // a face of capitals only: small letters show as small capitals
};

std::span<const FaceStandIn> faceStandIns();
// The stand-in for `face`, or null for a face shown as itself.
const FaceStandIn* standInFor(const std::string& face);
// The styles a family has drawn, as bits: 1 plain, 2 bold, 4 italic, 8 bold
// italic.
constexpr unsigned drawnStyleBit(bool bold, bool italic) { return 1u << ((bold ? 1 : 0) + (italic ? 2 : 0)); }
struct Style {
  bool bold = false, italic = false;
  friend bool operator==(const Style&, const Style&) = default;
};
// The nearest style a family with `drawn` styles has to the asked one: the
// asked one, then with the other slant, then without the weight. No style
// is made up (a false bold smears a script face); with nothing known
// (`drawn` 0), the asked one.
Style nearestDrawnStyle(Style asked, unsigned drawn);

// The family every face falls back to.
inline constexpr const char* kFallbackFamily = "Liberation Sans";

}  // namespace kd::media
