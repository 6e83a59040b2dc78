#pragma once
namespace kd {
class Runtime;
// The main menu: a button for each chapter of the chapter table but the
// first, the agreement screen and the way to the closing screen.
void registerMainMenu(Runtime& runtime);
void registerAgreementScreen(Runtime& runtime);
}  // namespace kd
