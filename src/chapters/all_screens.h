#pragma once
namespace kd {
class Runtime;
// Makes every screen of the program known to the runtime by its name.
void registerAllScreens(Runtime& runtime);
}  // namespace kd
