#pragma once
// The furniture every lesson screen shares (caption, background, scrolling
// title, music menu, hand cursor, "Volgende") and its standard Load: the
// title, the clips and pictures its rows name, the hand cursor on every row
// with the hand pointer, its sound buffers and its animation. A screen
// without behaviour of its own is only a LessonDef; a screen with behaviour
// derives from LessonScreen and adds its handlers.
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/anim_gif.h"
#include "model/runtime.h"
#include "model/screen.h"

namespace kd {

inline constexpr const char* kLessonCaption = "   KLAVERDAK";
inline constexpr const char* kBackgroundGif = ":/background.gif";
inline constexpr const char* kHandCursor = ":/hand.cur";
inline constexpr int kTitleTickMs = 600;
// The yellow of the lesson's graphical buttons.
inline constexpr Color kYellow = 0x0000FFFF;

// The animated GIF a screen plays: its file in \Beeld2 and where its frames lie.
struct Animation {
  std::string file;
  Rect rect;
};

struct Furniture {
  bool musicMenu = true;
  int handLeft = 5880, handTop = 8880;  // where the hidden hand picture lies
  std::string background = kBackgroundGif;
  std::optional<Animation> animation{};  // adds txtAnimGif, tmrAnimGif, imgAnimGif(0)
  std::vector<std::string> sounds{};    // effects read into memory at Load
  std::vector<std::string> pictures{};  // pictures of \Beeld that handlers switch to
};

// A lesson screen's whole definition: its table and its furniture options.
struct LessonDef {
  ScreenDef screen;
  Furniture furniture;

  ControlDef& row(std::string_view control, int index = -1) { return screen.row(control, index); }
  // Names a picture of \Beeld that a handler switches to.
  void showsPicture(std::string file);
};

// The definition: the window settings, the screen's own controls, its
// animation's controls, then the title timer, the hand picture and the
// music menu; `flow` says where its controls lead.
LessonDef lessonScreen(std::string name, std::vector<ControlDef> controls, std::vector<FlowRow> flow,
                       Furniture furniture = {});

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
  LessonScreen(Runtime& runtime, const LessonDef& def);

  const std::string& strTitel() const { return strTitel_; }
  // The frame player of the screen's animation; null when it has none.
  AnimGif* animation() { return animation_.get(); }

 protected:
  // The standard Load; a screen adds its own steps in loaded().
  void onLoad() final;
  // Runs before the title is filled (the main menu starts its music there).
  virtual void beforeTitle() {}
  // The screen's own Load steps, after the standard ones.
  virtual void loaded() {}

  // 30 blanks and the window caption: the text that scrolls through the title.
  void fillTitle();
  // The window shows `caption` and the title scrolls it from now on (the
  // title text is refilled from it by the rule of fillTitle).
  void retitle(std::string caption);
  // A picture of \Beeld beside the program that the furniture names, for
  // handlers that change pictures.
  Picture pictureFile(std::string_view file) const;
  // A sound buffer the furniture read at Load (empty when it could not be read).
  const std::vector<std::uint8_t>& soundBuffer(std::string_view file) const;
  // Plays one of the furniture's sound effects to its end: `co_await sound(...)`.
  Await<Nothing> sound(std::string_view file);

 private:
  void scrollTitle();

  Furniture furniture_;
  std::string strTitel_;
  std::unique_ptr<AnimGif> animation_;
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> sounds_;
};

// The clips and pictures that the rows of `screen` name get their files,
// in the rows' load order.
void loadMediaRows(Screen& screen);
// Every control of `screen` with the hand pointer shows the hand picture
// (the hidden image curHand) as its mouse icon.
void giveHandCursor(Screen& screen);

// The runtime's entries: a screen that is only its definition, and a screen
// class with handlers of its own, made from `definition`.
ScreenEntry lesson(std::function<LessonDef()> definition);
inline ScreenDef screenDefOf(LessonDef def) { return std::move(def.screen); }

}  // namespace kd
