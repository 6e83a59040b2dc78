#pragma once
#include <optional>
#include <string_view>

namespace kd {
class Runtime;
// A chapter button of the main menu and the first screen of its chapter.
struct ChapterStart {
  const char* button;
  const char* firstScreen;
  const char* linkName;  // how a teacher's link names the chapter
};
// The six chapter buttons, top to bottom.
extern const ChapterStart kChapterStarts[6];
// The first screen of the chapter a teacher's link names: "internet" (the
// chapter the program starts with) or one of the menu's chapters. Nothing
// for any other name.
std::optional<std::string_view> chapterForLink(std::string_view linkName);
void registerMainMenu(Runtime& runtime);
void registerAgreementScreen(Runtime& runtime);
}  // namespace kd
