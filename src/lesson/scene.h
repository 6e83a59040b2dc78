#pragma once
// The screen on top as both editions show it, worked out once in the lesson
// layer: what is painted, in z-order, and the windowed elements with their
// state. A view paints the items, places its own widgets or page elements
// for the elements, and repaints or updates only what the scene's changes
// name. Focus, reading order and what a reader calls each control come from
// here too, so the desktop and the browser cannot tell them differently.
//
// Rectangles are in design pixels (twips / 15, see model/lesson_placement.h)
// and use kd::Rect; a view maps them onto its surface.
#include <map>
#include <string>
#include <vector>

#include "lesson/text_layout.h"
#include "model/control.h"
#include "model/types.h"

namespace kd {

class MediaPlayer;
class Screen;

// ---- painted items ---------------------------------------------------------

enum class ItemKind {
  Text,     // a label: its back (when opaque) and its laid-out lines
  Picture,  // an image control's picture, with its border
  Shape,    // a rectangle, oval or circle
  Line,
  Frame,    // a frame's back and its etched edge
};

struct PaintedItem {
  ItemKind kind = ItemKind::Text;
  const Control* control = nullptr;  // the control it comes from
  int key = 0;                       // the control's key, see Scene::keyOf
  Rect place;   // what the item is drawn into: a label's or frame's box, a
                // shape's box, a picture's box (its natural size unless
                // stretched), a line's end points' box
  Rect bounds;  // every design pixel the item may touch (a pen's overhang)

  // Text: the lines of `caption`, laid out for `place`'s width (wrapping
  // unless the label sizes itself) from place's top-left; painted in `font`
  // and `color`, clipped to `place`.
  TextLayout text;
  std::string caption;
  Align align = Align::Left;
  bool wrap = true;
  Font font;
  Color color = kBlack;
  bool opaque = false;  // text and frames: the back is filled with `back`
  Color back = kLightGrey;

  // Picture: drawn into `place` (scaled when stretched); `picture` is the
  // platform's decoded picture, by which each edition finds its own copy.
  Picture picture;
  bool border = false;  // a one-pixel black frame round `place`

  // Shape and line.
  ShapeKind shape = ShapeKind::Rectangle;
  Color pen = kBlack;
  int penWidth = 1;
  bool filled = false;
  Color fill = kBlack;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line's ends

  friend bool operator==(const PaintedItem&, const PaintedItem&) = default;
};

// ---- elements --------------------------------------------------------------

enum class ElementKind {
  Painted,  // a painted label or picture as a reader or the keyboard meets it
  Button,
  TextBox,
  ListBox,
  ListView,
  ClipPlayer,
  FilmPlayer,
};

// What a reader says a control is.
enum class ReaderRole { Text, Link, Picture, Button, TextBox, List, Table, Player, Status };

// A control a view shows as an element of its own (a real widget, a page
// element) or a reader reads. Listed in reading order.
struct Element {
  ElementKind kind = ElementKind::Painted;
  const Control* control = nullptr;
  int key = 0;
  std::string name;  // the control's name, for tests and walks
  int z = 0;         // its place in z-order, 1 at the bottom
  Rect place;        // design pixels, on the window (container offset added)
  Rect bounds;       // a painted control's painted pixels (where a reader
                     // and the focus frame show it, also while hidden)
  bool visible = true;
  bool enabled = true;

  // Reader and keyboard.
  std::string readerName;   // what a reader calls it (empty: reads its contents)
  std::string description;  // what it explains under the pointer, if its name does not say it
  ReaderRole role = ReaderRole::Text;
  int readingPosition = 0;  // 0 is read first
  bool focusable = false;   // a painted control the keyboard reaches, or a visible, enabled widget
  bool clickable = false;   // a click does something (or the hand says so)

  // Windowed elements.
  std::string caption;  // a button's caption, a text box's text (its value)
  Font font;
  Color color = kBlack;
  Color back = kButtonFace;
  std::string toolTip;
  bool handPointer = false;  // shows the lesson's own pointer
  Picture pointer;           // that pointer's picture (null while none)
  // Buttons.
  bool graphical = false;  // shows `back`
  std::string pressedPicture;
  std::string explanation;
  char accessKey = 0;
  // Text boxes.
  bool multiLine = false, scrollBar = false, locked = false;
  // Lists: rebuilt by a view only when the generation moved on.
  std::vector<ListColumn> columns;  // widths in twips
  std::vector<ListItem> rows;
  int listGeneration = 0;
  // Players: the platform's player for the control.
  MediaPlayer* player = nullptr;

  friend bool operator==(const Element&, const Element&) = default;
};

struct MenuEntry {
  const Control* control = nullptr;
  int key = 0;
  std::string caption;  // "-" is a separator
  bool visible = true;
  bool enabled = true;
  friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

struct Menu {
  const Control* control = nullptr;
  std::string caption;
  std::vector<MenuEntry> entries;
  friend bool operator==(const Menu&, const Menu&) = default;
};

struct MenuBar {
  bool present = false;  // the screen has a menu bar at all
  bool visible = false;
  std::vector<Menu> menus;
  friend bool operator==(const MenuBar&, const MenuBar&) = default;
};

// ---- the scene ---------------------------------------------------------------

struct Scene {
  std::string screen;  // the screen's name
  std::string title;   // its caption
  Size size;           // design pixels of the screen as made
  Color back = kLightGrey;
  Picture picture;     // the background, at the top-left at natural size
  std::vector<PaintedItem> items;  // visible painted controls, bottom first
  std::vector<Element> elements;   // reading order
  MenuBar menuBar;

  // Typed look-ups by the control's name (and element index for an array):
  // throw std::out_of_range when no such control has an item or element.
  const PaintedItem& item(const std::string& controlName, int index = -1) const;
  const Element& element(const std::string& controlName, int index = -1) const;
  // The element of a control, or null.
  const Element* elementOf(const Control& control) const;
  // The painted controls the keyboard reaches, in reading order.
  std::vector<const Control*> focusOrder() const;

  friend bool operator==(const Scene&, const Scene&) = default;
};

// The keyboard focus leaving an element the keyboard no longer reaches (it
// hid, went or was disabled): the element that takes over, so a pupil who
// pressed a control that hides itself goes on from there instead of from
// the top of the screen.
struct FocusMove {
  int from = 0;  // the element's key
  int to = 0;    // the key of the one that takes over; 0 while none can
  friend bool operator==(const FocusMove&, const FocusMove&) = default;
};

// Whether the keyboard reaches an element: it shows and takes the focus.
bool reaches(const Element& e);

// Who takes over from `gone`, which the keyboard reached in `before`: an
// element the keyboard did not reach before and does now (the one that
// covers most of gone's place, else the first in reading order), else the
// next one in reading order that it still reaches, else the nearest before
// it; 0 when there is none.
int focusFollower(const Scene& before, const Scene& now, const Element& gone);

// What changed from one scene to the next. A removed element's control
// may be gone already: a view finds what it made for it by its key.
struct SceneChanges {
  bool everything = false;    // back colour, background or size: paint it all
  bool title = false;
  std::vector<Rect> painted;  // the design pixels to paint again
  std::vector<int> added, changed, removed;  // element keys
  bool menuBar = false;
  // Where the focus goes from each element the keyboard no longer reaches;
  // a view moves it when that element had it. One that none could take
  // over from comes again with the first element the keyboard reaches anew.
  std::vector<FocusMove> focusMoves;

  bool none() const {
    return !everything && !title && painted.empty() && added.empty() && changed.empty() && removed.empty() &&
           !menuBar;
  }
};

// What differs between `before` and `now`: a painted item that changed
// leaves its old bounds and takes its new ones; elements by key.
SceneChanges changesBetween(const Scene& before, const Scene& now);

// The scene of one shown screen, built anew on request; each control keeps
// one key for as long as it exists, so changes can be told by key.
class SceneTracker {
 public:
  explicit SceneTracker(const Screen& screen);

  // Builds the scene now and tells what changed since the last one; the
  // first time and after forget(), everything counts as changed.
  SceneChanges refresh();
  const Scene& scene() const { return scene_; }
  // The scene before the last refresh.
  const Scene& previous() const { return previous_; }
  // The next refresh reports everything (the view was resized or shown anew).
  void forget();

 private:
  int keyOf(const Control& control);
  // Fills in changes.focusMoves from `before` to `now`.
  void followFocus(const Scene& before, const Scene& now, SceneChanges& changes);

  const Screen& screen_;
  Scene scene_;
  Scene previous_;
  bool fresh_ = true;
  std::map<const Control*, int> keys_;
  int lastKey_ = 0;
  std::vector<Element> waiting_;  // went with none to take over from them yet
};

// The design pixels a painted control covers while it is visible (a
// picture at its own size may reach past its box, a pen past its shape);
// empty for a control that paints nothing.
Rect paintedPixels(const Control& control);

// The scene of `screen` alone, with keys 1, 2, ... in z-order.
Scene sceneOf(const Screen& screen);

}  // namespace kd
