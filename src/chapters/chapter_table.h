#pragma once
// The program's chapters, written once: the name a teacher's start uses for
// each (the browser's #chapter=NAME link, the desktop's --chapter NAME), its
// Dutch title, the screen it opens on, the main menu's button that opens it
// and the function that makes its screens known. The menu, the start, the
// registration and what klaverdak_screen_media lists for the site and its
// tests all read this table.
#include <span>
#include <string>
#include <string_view>

namespace kd {
class Runtime;
struct SystemFacts;

struct Chapter {
  const char* name;         // as a teacher's start names it: lower case, no blanks
  const char* title;        // in Dutch, as a teacher's list shows it
  const char* firstScreen;
  const char* menuButton;   // the main menu's button that opens it; null for the chapter the program starts with
  void (*registerScreens)(Runtime& runtime, const SystemFacts& facts);
};

// In the order of the lessons: "internet", which the program starts with,
// then the chapters of the main menu.
std::span<const Chapter> chapters();
// The chapter a teacher's start names (the exact name), or null.
const Chapter* chapterNamed(std::string_view name);
// Every chapter's name, in order, with `separator` between them.
std::string chapterNames(std::string_view separator);

}  // namespace kd
