#pragma once
// Every screen's definition, for the tools and checks that read the screens
// as tables (their fonts, their texts) without running any of them.
#include <vector>

#include "model/screen.h"

namespace kd {
std::vector<ScreenDef> allScreenDefinitions();
}  // namespace kd
