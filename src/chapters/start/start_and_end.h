#pragma once
#include <string>

namespace kd {
class Runtime;

inline constexpr int kSplashDelayMs = 3000;
inline constexpr int kClosingDelayMs = 3500;

// The name the closing screen thanks: "iemand" and "" mean no name was given.
std::string displayName(const std::string& gebruikersNaam);

void registerStartAndEnd(Runtime& runtime);
}  // namespace kd
