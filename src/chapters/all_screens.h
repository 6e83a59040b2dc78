#pragma once
#include <map>
#include <string>

namespace kd {
class Runtime;
struct Chapter;
struct SystemFacts;

// The chapter that made each screen known; the program's own screens (the
// splash, the main menu, the agreement and closing screens, the music host)
// belong to none.
using ChapterOfScreen = std::map<std::string, const Chapter*, std::less<>>;

// Makes every screen of the program known to the runtime by its name: the
// program's own screens, then each chapter's. The spyware chapter reads the
// computer's facts from `facts`.
ChapterOfScreen registerAllScreens(Runtime& runtime, const SystemFacts& facts);
}  // namespace kd
