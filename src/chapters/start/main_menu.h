#pragma once
namespace kd {
class Runtime;
// A chapter button of the main menu and the first screen of its chapter.
struct ChapterStart {
  const char* button;
  const char* firstScreen;
};
// The six chapter buttons, top to bottom.
extern const ChapterStart kChapterStarts[6];
void registerMainMenu(Runtime& runtime);
void registerAgreementScreen(Runtime& runtime);
}  // namespace kd
