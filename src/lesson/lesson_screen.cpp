/*
 * Builds lesson definitions and runs the screens made from them. lessonScreen merges a screen's
 * own rows with the shared furniture and lists the media files the furniture names; the
 * LessonScreen constructor then wires the title timer and music menu, and onLoad fills in title,
 * media, cursors, sounds and animation. The furniture is kept in the screen as the list of
 * permitted files: pictureFile and sound throw for a name that is not in it, so files must be
 * named before the screen is constructed.
 */
#include "lesson/lesson_screen.h"

#include <algorithm>
#include <stdexcept>

#include "lesson/muziek.h"
#include "media/media_files.h"
#include "media/media_paths.h"
#include "model/runtime.h"

namespace kd {

std::vector<ControlDef> musicMenu() {
  return {
      menu("mnuMenu", "Menu : KLAVERDAK  gebruiken"),
      menu("mnuMuziek", "Muziek aan / uit", "mnuMenu"),
      menu("mnuAndereMuziek", "Andere muziek", "mnuMenu"),
  };
}

LessonDef lessonScreen(std::string name, std::vector<ControlDef> controls, std::vector<FlowRow> flow,
                       Furniture furniture) {
  ScreenDef def;
  def.name = std::move(name);
  def.caption = kLessonCaption;
  def.backColor = kLightGrey;
  def.picture = furniture.background;
  def.style = WindowStyle::Lesson;
  def.controls = std::move(controls);
  def.flow = std::move(flow);
  if (furniture.animation)
    for (ControlDef& c : animGifControls(furniture.animation->rect)) def.controls.push_back(std::move(c));
  def.controls.push_back(timer("tmrTitel", kTitleTickMs));
  def.controls.push_back(image("curHand", {furniture.handLeft, furniture.handTop, 465, 480})
                             .stretched()
                             .hidden()
                             .withPicture(kHandCursor));
  if (furniture.musicMenu)
    for (ControlDef& m : musicMenu()) def.controls.push_back(std::move(m));
  // These loops read the furniture, so they must come before the return statement moves it away.
  if (furniture.animation) def.media.push_back({MediaUse::Kind::Animation, furniture.animation->file});
  for (const std::string& file : furniture.sounds) def.media.push_back({MediaUse::Kind::Sound, file});
  for (const std::string& file : furniture.pictures) def.media.push_back({MediaUse::Kind::Picture, file});
  return {std::move(def), std::move(furniture)};
}

// Keeps the media list and the furniture's picture list in step; a name already present adds
// nothing to either. The file is copied into the first list before it is moved into the second.
void LessonDef::showsPicture(std::string file) {
  if (std::find(furniture.pictures.begin(), furniture.pictures.end(), file) != furniture.pictures.end()) return;
  screen.media.push_back({MediaUse::Kind::Picture, file});
  furniture.pictures.push_back(std::move(file));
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
  return button("cmdVolgende", std::move(caption), {left, top, width, 795})
      .coloured(kGreen)
      .arial(21.75, false)
      .handPointer();
}

LessonScreen::LessonScreen(Runtime& runtime, const LessonDef& def)
    : Screen(runtime, def.screen), furniture_(def.furniture) {
  on(ctl("tmrTitel"), Event::Timer, &LessonScreen::scrollTitle);
  // One test covers both entries: a screen with mnuMuziek must also have mnuAndereMuziek.
  if (has("mnuMuziek")) {
    on(ctl("mnuMuziek"), Event::Click, [&rt = runtime](int, const MouseArgs&) { muziekAanUit(rt); });
    on(ctl("mnuAndereMuziek"), Event::Click, [&rt = runtime](int, const MouseArgs&) { andereMuziek(rt); });
  }
  // Only creates the player; the GIF is split and the timer started by setUp during onLoad.
  if (furniture_.animation) animation_ = std::make_unique<AnimGif>(*this);
}

// The order is fixed: beforeTitle precedes the title text, and loaded comes last so that a derived
// screen finds its pictures, sounds and animation ready.
void LessonScreen::onLoad() {
  beforeTitle();
  fillTitle();
  loadMediaRows(*this);
  giveHandCursor(*this);
  for (const std::string& file : furniture_.sounds) sounds_[file] = media::laadGeluid(platform(), file);
  if (animation_) animation_->setUp(furniture_.animation->file);
  // A screen that was unloaded or began leaving during the steps above skips its own steps.
  if (isLoaded() && !isLeaving()) loaded();
}

// Clips get their files and pictures their files, in the rows' load order.
void loadMediaRows(Screen& screen) {
  Platform& platform = screen.platform();
  std::vector<Control*> rows;
  for (Control* c : screen.zOrder())
    if (c->props().folder != MediaFolder::Stored && !c->props().file.empty()) rows.push_back(c);
  // Rows with equal loadOrder keep their z-order, because the sort is stable.
  std::stable_sort(rows.begin(), rows.end(), [](const Control* a, const Control* b) {
    return a->props().loadOrder < b->props().loadOrder;
  });
  for (Control* c : rows) {
    const ControlDef& d = c->props();
    switch (d.folder) {
      case MediaFolder::Pictures: c->setPicture(platform.loadPicture(media::picturePath(platform, d.file))); break;
      case MediaFolder::Clips: c->player()->setFileName(media::clipPath(platform, d.file)); break;
      // Stored rows were filtered out above; the case only completes the switch.
      case MediaFolder::Stored: break;
    }
  }
}

// Every control with the hand pointer shows the hand picture as its icon.
void giveHandCursor(Screen& screen) {
  // Needs the curHand row, which lessonScreen adds to each definition it builds.
  const Picture& hand = screen.ctl("curHand").picture();
  for (Control* c : screen.zOrder())
    if (c->props().mousePointer == kPointerCustom) c->setMouseIcon(hand);
}

namespace {
std::string titleText(const std::string& caption) { return std::string(30, ' ') + caption; }
}  // namespace

void LessonScreen::fillTitle() { strTitel_ = titleText(definition().caption); }

void LessonScreen::retitle(std::string caption) {
  // The scrolling text is built first, because the next line moves the caption away.
  strTitel_ = titleText(caption);
  setCaption(std::move(caption));
}

Picture LessonScreen::pictureFile(std::string_view file) const {
  if (std::find(furniture_.pictures.begin(), furniture_.pictures.end(), file) == furniture_.pictures.end())
    throw std::logic_error(name() + " shows picture " + std::string(file) + " that its definition does not name");
  return platform().loadPicture(media::picturePath(platform(), file));
}

void LessonScreen::scrollTitle() {
  if (strTitel_.empty()) return;
  // Moves the first character to the end, one step per timer tick. With kLessonCaption the text is
  // 30 + 12 = 42 characters, so at 600 ms a tick it comes round after 25.2 seconds.
  strTitel_ = strTitel_.substr(1) + strTitel_.front();
  setCaption(strTitel_);
}

const std::vector<std::uint8_t>& LessonScreen::soundBuffer(std::string_view file) const {
  // Static, so the reference returned for an unknown name stays valid after the call.
  static const std::vector<std::uint8_t> kNone;
  auto it = sounds_.find(file);
  return it == sounds_.end() ? kNone : it->second;
}

// A name missing from the furniture throws here, whereas soundBuffer answers it with an empty
// buffer.
Await<Nothing> LessonScreen::sound(std::string_view file) {
  if (std::find(furniture_.sounds.begin(), furniture_.sounds.end(), file) == furniture_.sounds.end())
    throw std::logic_error(name() + " plays sound " + std::string(file) + " that its definition does not name");
  return playing(soundBuffer(file));
}

ScreenEntry lesson(std::function<LessonDef()> definition) {
  // Both functions keep their own copy of `definition` and call it anew each time, so every screen
  // starts from a fresh definition.
  return {[definition] { return definition().screen; },
          [definition](Runtime& runtime) -> std::unique_ptr<Screen> {
            return std::make_unique<LessonScreen>(runtime, definition());
          }};
}

}  // namespace kd
