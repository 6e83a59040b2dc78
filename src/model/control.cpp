/*
 * Makes the start records for the kinds of control and carries out the changes to live ones. The
 * builders share make() and then set what their kind needs on top of ControlDef's defaults. A
 * Control takes over such a record; its setters write into it and then tell the owning screen,
 * through controlChanged, or through timerChanged when a timer has to be rescheduled. Text
 * measuring and the lookup of containers also go through that screen, so it must outlive its
 * controls.
 */
#include "model/control.h"

#include "model/screen.h"

namespace kd {

const char* kindName(Kind kind) {
  // There is no default label, so a compiler can warn when a new kind has no name here. The "?"
  // below is reached only by a value outside the enumeration.
  switch (kind) {
    case Kind::Label: return "Label";
    case Kind::Image: return "Image";
    case Kind::Button: return "CommandButton";
    case Kind::Timer: return "Timer";
    case Kind::Shape: return "Shape";
    case Kind::Line: return "Line";
    case Kind::TextBox: return "TextBox";
    case Kind::Frame: return "Frame";
    case Kind::ListBox: return "ListBox";
    case Kind::ListView: return "ListView";
    case Kind::Menu: return "Menu";
    case Kind::MediaPlayer: return "MediaPlayer";
    case Kind::FilmPlayer: return "FilmPlayer";
    case Kind::WebBrowser: return "WebBrowser";
  }
  return "?";
}

bool isWindowed(Kind kind) {
  switch (kind) {
    case Kind::Button:
    case Kind::TextBox:
    case Kind::ListBox:
    case Kind::ListView:
    case Kind::MediaPlayer:
    case Kind::FilmPlayer:
    case Kind::WebBrowser:
      return true;
    // A new kind counts as windowless until it is listed above. Frames are windowless here too.
    default:
      return false;
  }
}

bool takesMouse(Kind kind) {
  switch (kind) {
    case Kind::Shape:
    case Kind::Line:
    case Kind::Timer:
    case Kind::Menu:
      return false;
    // The other way round from isWindowed: a new kind takes the mouse unless it is listed above.
    default:
      return true;
  }
}

namespace {
ControlDef make(std::string name, Kind kind, std::string caption, Rect rect) {
  ControlDef d;
  d.name = std::move(name);
  d.kind = kind;
  d.caption = std::move(caption);
  d.rect = rect;
  return d;
}
}  // namespace

ControlDef label(std::string name, std::string caption, Rect rect) {
  auto d = make(std::move(name), Kind::Label, std::move(caption), rect);
  d.backColor = kButtonFace;
  return d;
}

ControlDef image(std::string name, Rect rect) {
  auto d = make(std::move(name), Kind::Image, "", rect);
  // Transparent from the start, so what lies underneath shows where the picture does not cover it.
  d.opaque = false;
  return d;
}

ControlDef button(std::string name, std::string caption, Rect rect) {
  return make(std::move(name), Kind::Button, std::move(caption), rect);
}

ControlDef timer(std::string name, int interval, bool enabled) {
  auto d = make(std::move(name), Kind::Timer, "", {});
  d.interval = interval;
  d.enabled = enabled;
  return d;
}

ControlDef shape(std::string name, ShapeKind kind, Rect rect) {
  auto d = make(std::move(name), Kind::Shape, "", rect);
  d.shape = kind;
  d.opaque = false;
  return d;
}

ControlDef line(std::string name, int x1, int y1, int x2, int y2) {
  // A line's place is in its two end points; its rect stays empty.
  auto d = make(std::move(name), Kind::Line, "", {});
  d.x1 = x1;
  d.y1 = y1;
  d.x2 = x2;
  d.y2 = y2;
  return d;
}

ControlDef textBox(std::string name, std::string text, Rect rect) {
  auto d = make(std::move(name), Kind::TextBox, std::move(text), rect);
  d.backColor = kWhite;
  return d;
}

ControlDef frame(std::string name, Rect rect) { return make(std::move(name), Kind::Frame, "", rect); }
ControlDef listBox(std::string name, Rect rect) { return make(std::move(name), Kind::ListBox, "", rect); }
ControlDef listView(std::string name, Rect rect) { return make(std::move(name), Kind::ListView, "", rect); }

ControlDef menu(std::string name, std::string caption, std::string parent) {
  auto d = make(std::move(name), Kind::Menu, std::move(caption), {});
  d.parent = std::move(parent);
  return d;
}

ControlDef clipPlayer(std::string name, Rect rect, int playCount) {
  auto d = make(std::move(name), Kind::MediaPlayer, "", rect);
  d.playCount = playCount;
  return d;
}

ControlDef filmPlayer(std::string name, Rect rect) {
  return make(std::move(name), Kind::FilmPlayer, "", rect);
}

ControlDef webBrowser(std::string name) {
  auto d = make(std::move(name), Kind::WebBrowser, "", {0, 0, 735, 615});
  d.visible = false;
  return d;
}

// Nothing is measured or reported here: an auto-sized label keeps the rect of its definition until
// applyAutoSize first runs.
Control::Control(Screen& owner, ControlDef def) : owner_(owner), p_(std::move(def)) {}
Control::~Control() = default;

void Control::changed() { owner_.controlChanged(*this); }

void Control::applyAutoSize() {
  // Other kinds may carry the autoSize flag, but it has no effect on them.
  if (p_.kind != Kind::Label || !p_.autoSize) return;
  const Size s = owner_.platform().measureText(p_.caption, p_.font);
  // Only the size follows the text. Left and top stay, so a centred or right-aligned label also
  // grows from its left edge.
  p_.rect.width = s.width;
  p_.rect.height = s.height;
}

void Control::setCaption(std::string caption) {
  // An unchanged caption also skips the measuring, so a width set by hand survives it.
  if (caption == p_.caption) return;
  p_.caption = std::move(caption);
  // Measured before the report, so the screen hears of the new text and the new size together.
  applyAutoSize();
  changed();
}

void Control::setVisible(bool visible) {
  if (visible == p_.visible) return;
  p_.visible = visible;
  changed();
}

void Control::setEnabled(bool enabled) {
  if (enabled == p_.enabled) return;
  p_.enabled = enabled;
  // For a timer this is a matter of scheduling, not of painting. Setting the value it already has
  // returns above and leaves its count alone.
  if (p_.kind == Kind::Timer)
    owner_.timerChanged(*this);
  else
    changed();
}

// The colour and place setters report even when the value stays the same, and each on its own:
// moving a control both ways gives two reports.
void Control::setForeColor(Color c) { p_.foreColor = c; changed(); }
void Control::setBackColor(Color c) { p_.backColor = c; changed(); }
void Control::setLeft(int v) { p_.rect.left = v; changed(); }
void Control::setTop(int v) { p_.rect.top = v; changed(); }
void Control::setWidth(int v) { p_.rect.width = v; changed(); }
void Control::setHeight(int v) { p_.rect.height = v; changed(); }
// The tag is the one property here that changes without the screen being told.
void Control::setTag(std::string tag) { p_.tag = std::move(tag); }
void Control::setReaderText(std::string text) {
  if (p_.readerText == text) return;
  p_.readerText = std::move(text);
  changed();
}
void Control::setFontSize(double points) {
  p_.font.size = points;
  // The same caption takes another size in another font size, so the label is measured again
  // before the report.
  applyAutoSize();
  changed();
}

// Writing the interval restarts the timer's count, as it always has.
void Control::setInterval(int ms) {
  // There is no test for an equal value: writing the same interval must reach timerChanged as
  // well.
  p_.interval = ms;
  owner_.timerChanged(*this);
}

void Control::setPicture(Picture picture) {
  picture_ = std::move(picture);
  changed();
}

void Control::setMouseIcon(Picture icon) {
  mouseIcon_ = std::move(icon);
  changed();
}

void Control::setColumns(std::vector<ListColumn> columns) {
  if (columns == columns_) return;
  columns_ = std::move(columns);
  // Raised before the report, so a view that looks at the number during changed() already sees
  // that its list is out of date. Equal columns return above and spare it the rebuilding.
  ++listGeneration_;
  changed();
}

void Control::setItems(std::vector<ListItem> items) {
  if (items == items_) return;
  items_ = std::move(items);
  ++listGeneration_;
  changed();
}

Rect Control::windowRect() const {
  Rect r = p_.rect;
  // A menu entry's parent is a menu, not a container, so it adds no offset. A parent name the
  // screen does not know is passed over too, and the control's own rect is given.
  if (p_.kind != Kind::Menu && !p_.parent.empty() && owner_.has(p_.parent)) {
    // Containers may lie in containers: a control at 120, 240 in a frame at 1000, 500 comes out at
    // 1120, 740, plus the offset of whatever holds the frame. A chain of parents must not lead
    // back to itself, or this would never end.
    const Rect container = owner_.ctl(p_.parent).windowRect();
    r.left += container.left;
    r.top += container.top;
  }
  return r;
}

bool Control::takesMouseInput() const {
  // These are the control's own flags; its container's are not consulted.
  return takesMouse(p_.kind) && p_.visible && p_.enabled;
}

}  // namespace kd
