#pragma once
#include <string>

namespace kd {
class Runtime;

inline constexpr int kSplashDelayMs = 3000;
inline constexpr int kClosingDelayMs = 3500;

// Whether the pupil gave a name: the default answer "iemand" and the empty
// text (cancelled) mean no name was given. Exact, case included.
bool nameGiven(const std::string& gebruikersNaam);
// The name the closing screen thanks, "vriendje" when none was given.
std::string displayName(const std::string& gebruikersNaam);

void registerStartAndEnd(Runtime& runtime);
}  // namespace kd
