#pragma once
namespace kd {
class Runtime;
// The six chapter buttons, top to bottom.
extern const char* const kChapterButtons[6];
void registerMainMenu(Runtime& runtime);
void registerAgreementScreen(Runtime& runtime);
}  // namespace kd
