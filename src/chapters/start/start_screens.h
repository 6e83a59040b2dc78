#pragma once
namespace kd {
class Runtime;
// The splash, the closing screen, the main menu and the agreement screen.
void registerStartScreens(Runtime& runtime);
}  // namespace kd
