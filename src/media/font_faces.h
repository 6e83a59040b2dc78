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
  bool capitals = false;  // a face of capitals only: small letters show as small capitals
};

std::span<const FaceStandIn> faceStandIns();
// The stand-in for `face`, or null for a face shown as itself.
const FaceStandIn* standInFor(const std::string& face);
// The family every face falls back to.
inline constexpr const char* kFallbackFamily = "Liberation Sans";

}  // namespace kd::media
