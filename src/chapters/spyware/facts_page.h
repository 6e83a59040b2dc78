#pragma once
// The facts page of chapter "spyware" (frmKlaverdak4).
#include <memory>

#include "chapters/spyware/spyware_screens.h"
#include "model/runtime.h"

namespace kd {
class Screen;

// What the page shows on the name row when the pupil gave no name.
inline constexpr const char* kNoNameGiven = "we weten het niet, want je hebt hem niet ingevuld";

ScreenEntry factsPageScreen(const SystemFacts& facts);

}  // namespace kd
