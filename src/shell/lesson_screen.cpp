/*
 * Builds the definitions lesson screens have in common and runs their shared behaviour. A screen
 * hands its own controls to lessonScreen, which appends the title timer, the hidden hand picture
 * and, if wanted, the music menu. The LessonScreen constructor then finds these by name and
 * attaches its handlers. The title stays still until a derived screen calls fillTitle.
 */
#include "shell/lesson_screen.h"

#include "media/muziek.h"
#include "shell/runtime.h"

namespace kd {

std::vector<ControlDef> musicMenu() {
  return {
      menu("mnuMenu", "Menu : KLAVERDAK  gebruiken"),
      menu("mnuMuziek", "Muziek aan / uit", "mnuMenu"),
      menu("mnuAndereMuziek", "Andere muziek", "mnuMenu"),
  };
}

ScreenDef lessonScreen(std::string name, std::vector<ControlDef> controls, Furniture furniture) {
  ScreenDef def;
  def.name = std::move(name);
  def.caption = kLessonCaption;
  def.backColor = kLightGrey;
  def.picture = furniture.background;
  def.style = WindowStyle::Lesson;
  def.controls = std::move(controls);
  def.controls.push_back(timer("tmrTitel", kTitleTickMs));
  def.controls.push_back(image("curHand", {furniture.handLeft, furniture.handTop, 465, 480})
                             .stretched()
                             .hidden()
                             .withPicture(kHandCursor));
  // Appended last, so a screen can push further entries under "mnuMenu" onto the returned
  // definition.
  if (furniture.musicMenu)
    for (ControlDef& m : musicMenu()) def.controls.push_back(std::move(m));
  return def;
}

ControlDef lessonText(std::string name, std::string caption, Color color, Rect rect) {
  return label(std::move(name), std::move(caption), rect).transparent().arial(15.75).color(color);
}

ControlDef linkLabel(std::string name, std::string caption, Rect rect, double points) {
  return label(std::move(name), std::move(caption), rect)
      .transparent()
      .arial(points)
      .underline()
      .color(kBlue)
      .handPointer();
}

ControlDef volgendeButton(std::string caption, int left, int top, int width) {
  ControlDef b = button("cmdVolgende", std::move(caption), {left, top, width, 795});
  b.graphical = true;
  b.backColor = kGreen;
  b.font = {"Arial", 21.75, false, false, false};
  b.mousePointer = kPointerCustom;
  return b;
}

LessonScreen::LessonScreen(Runtime& runtime, const ScreenDef& def) : Screen(runtime, def) {
  on(ctl("tmrTitel"), Event::Timer, &LessonScreen::scrollTitle);
  // A screen built with musicMenu off has no such control. One test covers both entries because
  // musicMenu() makes them together.
  if (has("mnuMuziek")) {
    on(ctl("mnuMuziek"), Event::Click, [&rt = runtime](int, const MouseArgs&) {
      media::muziekAanUit(rt);
    });
    on(ctl("mnuAndereMuziek"), Event::Click, [&rt = runtime](int, const MouseArgs&) {
      media::andereMuziek(rt);
    });
  }
}

// Starts from the definition's caption, not the current title, so a second call restarts the text
// instead of adding more blanks.
void LessonScreen::fillTitle() { strTitel_ = std::string(30, ' ') + definition().caption; }

void LessonScreen::scrollTitle() {
  // Taking substr(1) of an empty string would throw, and the timer may tick before fillTitle has
  // run.
  if (strTitel_.empty()) return;
  // Moves the first character to the end: "ABC" becomes "BCA". With the 12 characters of
  // kLessonCaption the text is 42 long, so it comes round after 42 ticks of 600 ms, about 25
  // seconds.
  strTitel_ = strTitel_.substr(1) + strTitel_.front();
  setCaption(strTitel_);
}

void LessonScreen::handIcon(std::initializer_list<Control*> controls) {
  // The picture comes from the hidden "curHand" control, so the definition must have gone through
  // lessonScreen.
  const Picture& hand = ctl("curHand").picture();
  for (Control* c : controls) c->setMouseIcon(hand);
}

}  // namespace kd
