#pragma once
// The furniture every lesson screen shares: caption, background, scrolling
// title, music menu, hand cursor and the "Volgende" button.
#include <initializer_list>
#include <string>
#include <vector>

#include "shell/screen.h"

namespace kd {

inline constexpr const char* kLessonCaption = "   KLAVERDAK";
inline constexpr const char* kBackgroundGif = ":/background.gif";
inline constexpr const char* kBackgroundBmp = ":/background.bmp";
inline constexpr const char* kHandCursor = ":/hand.cur";
inline constexpr int kTitleTickMs = 600;

struct Furniture {
  bool musicMenu = true;
  int handLeft = 5880, handTop = 8880;     // where the hidden hand picture lies
  std::string background = kBackgroundGif;
};

// A lesson screen's definition: the window settings, the screen's own
// controls, then the title timer, the hand picture and the music menu.
ScreenDef lessonScreen(std::string name, std::vector<ControlDef> controls, Furniture furniture = {});

// The music menu's entries, for screens that add entries of their own.
std::vector<ControlDef> musicMenu();

// Lesson text: transparent, "Arial" 15.75 bold, in one of the house colours.
ControlDef lessonText(std::string name, std::string caption, Color color, Rect rect);
// A link label: blue, bold, underlined, with the hand pointer.
ControlDef linkLabel(std::string name, std::string caption, Rect rect, double points = 15.75);
// The green "Volgende" button (or "Sluiten" on a chapter's last screen).
ControlDef volgendeButton(std::string caption, int left, int top, int width = 2175);

class LessonScreen : public Screen {
 public:
  LessonScreen(Runtime& runtime, const ScreenDef& def);

  const std::string& strTitel() const { return strTitel_; }

 protected:
  // 30 blanks and the window caption: the text that scrolls through the title.
  void fillTitle();
  // The hand picture becomes the mouse icon of each clickable control.
  void handIcon(std::initializer_list<Control*> controls);

 private:
  void scrollTitle();

  std::string strTitel_;
};

}  // namespace kd
