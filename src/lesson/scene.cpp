/*
 * Turns a Screen into a Scene and tells what differs between two scenes. build() goes through the
 * z-order for painted items and z numbers, then the reading order for elements, then the menu
 * entries, and asks keyOf for a key at each kept control. SceneTracker::refresh() drives it: it
 * drops the keys of vanished controls, builds, compares with the kept scene, works out focus moves
 * and only then stores the new scene. changesBetween() and focusFollower() match by key rather
 * than by control pointer, because an address can be used again by another control.
 */
#include "lesson/scene.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "lesson/reading_order.h"
#include "model/lesson_placement.h"
#include "model/screen.h"

namespace kd {

namespace {

int design(int twips) { return LessonPlacement::designPixels(twips); }

// Width and height are converted by themselves, not worked out from a converted right and bottom
// edge, so a control keeps its size in pixels wherever it stands.
Rect designRect(const Rect& twips) {
  return {design(twips.left), design(twips.top), design(twips.width), design(twips.height)};
}

// A negative size counts as empty too. paintedPixels() returns such a rectangle for a control that
// paints nothing, and changesBetween() drops it.
bool isEmpty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

// An empty side is left out rather than merged: its corner, often 0,0, would otherwise stretch the
// result to the window's corner. For {10,10,5,5} and {12,8,10,4} the edges are left 10, top 8,
// right 22 and bottom 15, which gives {10,8,12,7}.
Rect united(const Rect& a, const Rect& b) {
  if (isEmpty(a)) return b;
  if (isEmpty(b)) return a;
  const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  const int right = std::max(a.left + a.width, b.left + b.width);
  const int bottom = std::max(a.top + a.height, b.top + b.height);
  return {left, top, right - left, bottom - top};
}

// Moves all four sides outwards, so the size grows by twice `by`.
Rect grown(const Rect& r, int by) { return {r.left - by, r.top - by, r.width + 2 * by, r.height + 2 * by}; }

// The pixels from one end of a line to the other, both ends included.
Rect endsBox(int x1, int y1, int x2, int y2) {
  // The + 1 counts the last pixel: from x 10 to x 14 is five pixels, not four. It also gives a
  // level or upright line a thickness of 1, so its box never counts as empty.
  return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1};
}

// A painted control's picture, where the picture lies and what it covers:
// a picture that is not stretched shows at its own size from the control's
// corner, and the control's box is still its own.
Rect picturePlace(const Control& c, const Rect& box) {
  const Picture& picture = c.picture();
  if (c.props().stretch || !picture) return box;
  return {box.left, box.top, picture->width, picture->height};
}

// None for a kind that paints nothing on the canvas; build() then makes no item for it.
std::optional<ItemKind> itemKind(Kind kind) {
  switch (kind) {
    case Kind::Label: return ItemKind::Text;
    case Kind::Image: return ItemKind::Picture;
    case Kind::Shape: return ItemKind::Shape;
    case Kind::Line: return ItemKind::Line;
    case Kind::Frame: return ItemKind::Frame;
    default: return std::nullopt;
  }
}

// None for a kind that a reader does not meet, such as a shape, line or frame; build() then gives
// it no element and no reading position.
std::optional<ElementKind> elementKind(Kind kind) {
  switch (kind) {
    case Kind::Label:
    case Kind::Image: return ElementKind::Painted;
    case Kind::Button: return ElementKind::Button;
    case Kind::TextBox: return ElementKind::TextBox;
    case Kind::ListBox: return ElementKind::ListBox;
    case Kind::ListView: return ElementKind::ListView;
    case Kind::MediaPlayer: return ElementKind::ClipPlayer;
    case Kind::FilmPlayer: return ElementKind::FilmPlayer;
    default: return std::nullopt;
  }
}

// The order of the tests decides for painted controls. A picture stays a Picture even when it
// answers a click, and a status bar label stays Status; only another label becomes a Link by being
// clickable. The click itself is still told by Element::clickable.
ReaderRole roleOf(const Control& c, ElementKind kind) {
  switch (kind) {
    case ElementKind::Painted:
      if (c.kind() == Kind::Image) return ReaderRole::Picture;
      if (c.props().statusBar) return ReaderRole::Status;
      return clickable(c) ? ReaderRole::Link : ReaderRole::Text;
    case ElementKind::Button: return ReaderRole::Button;
    case ElementKind::TextBox: return ReaderRole::TextBox;
    case ElementKind::ListBox: return ReaderRole::List;
    case ElementKind::ListView: return ReaderRole::Table;
    case ElementKind::ClipPlayer:
    case ElementKind::FilmPlayer: return ReaderRole::Player;
  }
  // Each ElementKind has returned above; this only gives the function a value on every path.
  return ReaderRole::Text;
}

}  // namespace

// Works from the control's present properties and does not look at whether it is visible, so a
// hidden control has bounds as well. A view repaints by these bounds: if they are too small,
// traces of the old picture stay behind.
Rect paintedPixels(const Control& c) {
  const ControlDef& d = c.props();
  const Rect box = designRect(c.windowRect());
  // A border width of 0 still counts as a pen of one pixel, the same as itemOf() sets for
  // penWidth.
  const int pen = std::max(1, d.borderWidth);
  switch (c.kind()) {
    case Kind::Label:
    case Kind::Frame: return box;
    case Kind::Image: return united(box, picturePlace(c, box));
    // The whole pen width is added on each side. A shape in {10,10,20,20} with a pen of 3 gets
    // {7,7,26,26}.
    case Kind::Shape: return grown(box, pen);
    // A line is placed by its end points, not by the control's window rectangle.
    case Kind::Line: return grown(endsBox(design(d.x1), design(d.y1), design(d.x2), design(d.y2)), pen);
    default: return {};
  }
}

namespace {

// A label's lines are laid out again only when what they depend on changed:
// the title of many screens scrolls several times a second.
const TextLayout* sameLayout(const PaintedItem* before, const PaintedItem& now) {
  // No layout can be kept on the first build, for a label that was not painted in the last scene,
  // or after forget().
  if (!before || before->kind != ItemKind::Text) return nullptr;
  // These are the values layOutText() is given. A new colour or height therefore keeps the old
  // lines; a new value handed to layOutText() has to be compared here too.
  const bool same = before->caption == now.caption && before->font == now.font && before->align == now.align &&
                    before->wrap == now.wrap && before->place.width == now.place.width;
  // Points into the earlier scene's item, so the caller copies it while that scene still exists.
  return same ? &before->text : nullptr;
}

// `before` is the item the same key had in the last scene, or null; it serves only to spare laying
// out text again.
PaintedItem itemOf(const Control& c, ItemKind kind, int key, const PaintedItem* before) {
  const ControlDef& d = c.props();
  PaintedItem item;
  item.kind = kind;
  item.control = &c;
  item.key = key;
  item.place = designRect(c.windowRect());
  item.bounds = paintedPixels(c);
  item.pen = d.borderColor;
  item.penWidth = std::max(1, d.borderWidth);
  switch (kind) {
    case ItemKind::Text:
      item.caption = d.caption;
      item.font = d.font;
      item.align = d.alignment;
      item.wrap = !d.autoSize;
      item.color = d.foreColor;
      item.opaque = d.opaque;
      item.back = d.backColor;
      // The caption, font, alignment and wrapping above and the place must be filled in by now,
      // since sameLayout() compares them with the earlier item.
      if (const TextLayout* kept = sameLayout(before, item))
        item.text = *kept;
      else
        item.text = layOutText(item.caption, item.font, item.place.width, item.align, item.wrap);
      break;
    case ItemKind::Picture:
      item.picture = c.picture();
      // Replaces the control's box by the place the picture really takes. `bounds` was set from
      // the control before and still covers both.
      item.place = picturePlace(c, item.place);
      item.border = d.border;
      break;
    case ItemKind::Shape:
      item.shape = d.shape;
      item.filled = d.filled;
      item.fill = d.fillColor;
      break;
    case ItemKind::Line:
      item.x1 = design(d.x1);
      item.y1 = design(d.y1);
      item.x2 = design(d.x2);
      item.y2 = design(d.y2);
      // The box of the bare end points; the pen's overhang is in `bounds` only.
      item.place = endsBox(item.x1, item.y1, item.x2, item.y2);
      break;
    case ItemKind::Frame:
      item.opaque = true;
      item.back = d.backColor;
      break;
  }
  return item;
}

// What a control explains under the pointer, when its name does not say it.
std::string descriptionOf(const Control& c, const std::string& name) {
  if (c.kind() == Kind::Label && !c.props().toolTip.empty()) return c.props().toolTip;
  if (c.kind() == Kind::Button) return c.props().explanation;
  // A control without words of its own may be named by its explanation (see standInName), and a
  // reader would then say the same text twice.
  return c.props().explanation == name ? std::string() : c.props().explanation;
}

// `z` and `position` come from build(), which alone knows the control's place among the others.
Element elementOf(const Control& c, ElementKind kind, int key, int z, int position) {
  const ControlDef& d = c.props();
  Element e;
  e.kind = kind;
  e.control = &c;
  e.key = key;
  e.name = c.name();
  e.z = z;
  e.place = designRect(c.windowRect());
  e.bounds = kind == ElementKind::Painted ? paintedPixels(c) : e.place;
  // A control over a pictured button stands for the whole button: the
  // focus frame goes round its caption too, rather than through it.
  if (kind == ElementKind::Painted && reachable(c))
    if (const std::optional<Rect> button = picturedButtonPlace(c)) e.bounds = united(e.bounds, *button);
  e.visible = d.visible;
  e.enabled = d.enabled;
  e.readerName = readerName(c);
  // Needs readerName filled in first, to leave out a description that repeats it.
  e.description = descriptionOf(c, e.readerName);
  e.role = roleOf(c, kind);
  e.readingPosition = position;
  e.clickable = clickable(c);
  // Widgets take the focus when visible and enabled, painted controls by reachable(), and players
  // not at all.
  switch (kind) {
    case ElementKind::Painted: e.focusable = reachable(c); break;
    case ElementKind::Button:
    case ElementKind::TextBox:
    case ElementKind::ListBox:
    case ElementKind::ListView: e.focusable = d.visible && d.enabled; break;
    case ElementKind::ClipPlayer:
    case ElementKind::FilmPlayer: e.focusable = false; break;
  }
  // The fields below keep their defaults for a painted control: its looks are told by its
  // PaintedItem. A label that only changes colour thus gives a rectangle to paint, but no changed
  // element.
  if (kind == ElementKind::Painted) return e;
  e.caption = d.caption;
  e.font = d.font;
  e.color = d.foreColor;
  e.back = d.backColor;
  e.toolTip = d.toolTip;
  e.handPointer = d.mousePointer == kPointerCustom;
  if (e.handPointer) e.pointer = c.mouseIcon();
  e.graphical = d.graphical;
  e.pressedPicture = d.downPicture;
  e.explanation = d.explanation;
  e.accessKey = d.accessKey;
  e.multiLine = d.multiLine;
  e.scrollBar = d.verticalScrollBar;
  e.locked = d.locked;
  // Columns and rows are copied into every scene, so a changed row makes the elements differ even
  // apart from the generation.
  if (kind == ElementKind::ListBox || kind == ElementKind::ListView) {
    e.columns = c.columns();
    e.rows = c.items();
    e.listGeneration = c.listGeneration();
  }
  e.player = c.player();
  return e;
}

// The menus by their names: an entry belongs to the menu its parent names.
MenuBar menuBarOf(const Screen& screen, const std::function<int(const Control&)>& keyOf) {
  MenuBar bar;
  bar.present = screen.hasMenuBar();
  if (!bar.present) return bar;
  bar.visible = screen.menuBarVisible();
  // Holds places in bar.menus, not pointers, because push_back may move the menus already there.
  std::map<std::string, size_t> menus;
  for (const Control* entry : screen.menuEntries()) {
    const std::string& parent = entry->props().parent;
    if (parent.empty()) {
      menus[entry->name()] = bar.menus.size();
      bar.menus.push_back({entry, entry->caption(), {}});
      continue;
    }
    auto menu = menus.find(parent);
    // An entry finds its menu only when the menu came earlier in menuEntries(); one whose parent
    // is not among the menus so far is left out.
    if (menu == menus.end()) continue;
    bar.menus[menu->second].entries.push_back(
        {entry, keyOf(*entry), entry->caption(), entry->visible(), entry->enabled()});
  }
  return bar;
}

// `before` must stay alive during the call, as text layouts are copied from its items. Null means
// that nothing is reused.
Scene build(const Screen& screen, const Scene* before, const std::function<int(const Control&)>& keyOf) {
  Scene scene;
  scene.screen = screen.name();
  scene.title = screen.caption();
  const Size size = screen.definition().designSize;
  scene.size = {design(size.width), design(size.height)};
  scene.back = screen.backColor();
  scene.picture = screen.picture();
  std::map<int, const PaintedItem*> shown;
  if (before)
    for (const PaintedItem& item : before->items) shown.emplace(item.key, &item);
  std::map<const Control*, int> z;
  for (const Control* c : screen.zOrder()) {
    // Hidden controls and those without an item are counted too, so hiding one does not shift the
    // z of the others. The first control gets 1.
    z.emplace(c, static_cast<int>(z.size()) + 1);
    if (!c->visible()) continue;
    const std::optional<ItemKind> kind = itemKind(c->kind());
    if (!kind) continue;
    // keyOf gives a key at the first request, so new keys go to visible painted controls from the
    // bottom up, then to the other elements in reading order, then to menu entries.
    const int key = keyOf(*c);
    auto previous = shown.find(key);
    scene.items.push_back(itemOf(*c, *kind, key, previous == shown.end() ? nullptr : previous->second));
  }
  for (const Control* c : readingOrder(screen)) {
    const std::optional<ElementKind> kind = elementKind(c->kind());
    if (!kind) continue;
    // The number of elements so far is the position, so controls skipped above leave no gaps: 0,
    // 1, 2 and on.
    scene.elements.push_back(elementOf(*c, *kind, keyOf(*c), z[c], static_cast<int>(scene.elements.size())));
  }
  scene.menuBar = menuBarOf(screen, keyOf);
  return scene;
}

// A negative index fits any element of a control array; the look-ups below then return the first
// one they come to.
bool matches(const Control* control, const std::string& name, int index) {
  return control->name() == name && (index < 0 || control->index() == index);
}

}  // namespace

const PaintedItem& Scene::item(const std::string& controlName, int index) const {
  for (const PaintedItem& i : items)
    if (matches(i.control, controlName, index)) return i;
  throw std::out_of_range("scene of " + screen + ": nothing painted for " + controlName);
}

const Element& Scene::element(const std::string& controlName, int index) const {
  for (const Element& e : elements)
    if (matches(e.control, controlName, index)) return e;
  throw std::out_of_range("scene of " + screen + ": no element for " + controlName);
}

// Compares addresses only. The pointer it returns goes into `elements` and is good as long as that
// vector is not changed.
const Element* Scene::elementOf(const Control& control) const {
  for (const Element& e : elements)
    if (e.control == &control) return &e;
  return nullptr;
}

std::vector<const Control*> Scene::focusOrder() const {
  std::vector<const Control*> order;
  // Widgets are left out: this lists only what a view has to bring the keyboard to on its canvas.
  for (const Element& e : elements)
    if (e.kind == ElementKind::Painted && e.focusable) order.push_back(e.control);
  return order;
}

// Reads the two scenes only, without asking their controls anything, since those of `before` may
// no longer exist. Focus moves are left to SceneTracker::followFocus().
SceneChanges changesBetween(const Scene& before, const Scene& now) {
  SceneChanges changes;
  changes.everything = before.back != now.back || before.picture != now.picture || !(before.size == now.size) ||
                       before.screen != now.screen;
  changes.title = before.title != now.title;
  changes.menuBar = !(before.menuBar == now.menuBar);

  // Leaves out empty rectangles and exact repeats; ones that merely overlap are both kept.
  auto paint = [&](const Rect& r) {
    if (isEmpty(r) || std::find(changes.painted.begin(), changes.painted.end(), r) != changes.painted.end()) return;
    changes.painted.push_back(r);
  };
  std::map<int, const PaintedItem*> old;
  for (const PaintedItem& item : before.items) old.emplace(item.key, &item);
  std::set<int> kept;
  for (const PaintedItem& item : now.items) {
    auto it = old.find(item.key);
    if (it == old.end()) {
      paint(item.bounds);
      continue;
    }
    kept.insert(item.key);
    if (*it->second == item) continue;
    // Both places are needed: a label going from {10,10,50,20} to {30,10,50,20} must be wiped from
    // the first and drawn in the second.
    paint(it->second->bounds);
    paint(item.bounds);
  }
  for (const PaintedItem& item : before.items)
    if (!kept.contains(item.key)) paint(item.bounds);

  std::map<int, const Element*> oldElements;
  for (const Element& e : before.elements) oldElements.emplace(e.key, &e);
  std::set<int> stayed;
  for (const Element& e : now.elements) {
    auto it = oldElements.find(e.key);
    if (it == oldElements.end()) {
      changes.added.push_back(e.key);
      continue;
    }
    stayed.insert(e.key);
    // Compares all fields of the element, so a new reader name or z counts just as a new place
    // does.
    if (!(*it->second == e)) changes.changed.push_back(e.key);
  }
  for (const Element& e : before.elements)
    if (!stayed.contains(e.key)) changes.removed.push_back(e.key);
  return changes;
}

// Keeps a reference, so the screen must outlive the tracker.
SceneTracker::SceneTracker(const Screen& screen) : screen_(screen) {}

// Keys start at 1 and are never given out twice by one tracker. That leaves 0 free to mean "none"
// in FocusMove and focusFollower().
int SceneTracker::keyOf(const Control& control) {
  auto [it, added] = keys_.try_emplace(&control, 0);
  if (added) it->second = ++lastKey_;
  return it->second;
}

SceneChanges SceneTracker::refresh() {
  // Controls that went (array elements unloaded) lose their keys: a new
  // control at the same address is another control.
  std::set<const Control*> present(screen_.zOrder().begin(), screen_.zOrder().end());
  // Menu entries get keys as well; without this line they would lose them and get new ones at each
  // refresh, and the menu bar would seem changed every time.
  for (const Control* entry : screen_.menuEntries()) present.insert(entry);
  std::erase_if(keys_, [&](const auto& entry) { return !present.contains(entry.first); });

  Scene now = build(screen_, fresh_ ? nullptr : &scene_, [this](const Control& c) { return keyOf(c); });
  SceneChanges changes = changesBetween(scene_, now);
  if (fresh_) {
    // Shown anew: everything is painted and every element placed again.
    changes.everything = changes.title = changes.menuBar = true;
    // The comparison lists only elements that differ, so the list is made again from all that are
    // not new. With keys 1 and 2 known and 3 new, `added` is 3 and `changed` becomes 1 and 2.
    changes.changed.clear();
    for (const Element& e : now.elements)
      if (std::find(changes.added.begin(), changes.added.end(), e.key) == changes.added.end())
        changes.changed.push_back(e.key);
  }
  // Must come before scene_ is replaced: it needs the old scene to know what the keyboard reached.
  followFocus(scene_, now, changes);
  fresh_ = false;
  previous_ = std::exchange(scene_, std::move(now));
  return changes;
}

void SceneTracker::followFocus(const Scene& before, const Scene& now, SceneChanges& changes) {
  // Focus is not carried from one screen to another.
  if (before.screen != now.screen) return;
  for (const Element& e : before.elements) {
    if (!reaches(e)) continue;
    const Element* still = now.elementOf(*e.control);
    // The key is compared as well, since the element found may belong to a new control at the old
    // one's address.
    if (still && still->key == e.key && reaches(*still)) continue;
    const int to = focusFollower(before, now, e);
    changes.focusMoves.push_back({e.key, to});
    const bool waits = std::any_of(waiting_.begin(), waiting_.end(), [&](const Element& w) { return w.key == e.key; });
    // The move to 0 is reported now and the element is remembered. If key 5 hides with nothing
    // else to reach, this refresh tells 5 to 0; when key 8 shows later, that refresh tells 5 to 8
    // and forgets 5.
    if (!to && !waits) waiting_.push_back(e);
  }
  // Those none could take over from wait for an element the keyboard
  // reaches anew (a button that shows once the demonstration is over).
  std::erase_if(waiting_, [&](const Element& gone) {
    // One that went in this same refresh has its move already and goes on waiting, so no key gets
    // two moves at once.
    if (std::any_of(changes.focusMoves.begin(), changes.focusMoves.end(),
                    [&](const FocusMove& m) { return m.from == gone.key; }))
      return false;
    // Back itself (a blinking control): nothing to take over from.
    if (const Element* back = now.elementOf(*gone.control); back && back->key == gone.key && reaches(*back))
      return true;
    const int to = focusFollower(before, now, gone);
    if (!to) return false;
    const Element* arrived = nullptr;
    for (const Element& e : now.elements)
      if (e.key == to) arrived = &e;
    const Element* was = nullptr;
    for (const Element& e : before.elements)
      if (e.key == to) was = &e;
    if (!arrived || (was && reaches(*was))) return false;  // only one that comes now takes over
    changes.focusMoves.push_back({gone.key, to});
    return true;
  });
}

bool reaches(const Element& e) { return e.visible && e.focusable; }

// Tries three groups in turn: newcomers, those after `gone` in the old reading order, those before
// it.
int focusFollower(const Scene& before, const Scene& now, const Element& gone) {
  std::map<int, const Element*> was;
  for (const Element& e : before.elements) was.emplace(e.key, &e);
  auto overlap = [](const Rect& a, const Rect& b) {
    const int w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const int h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    // Two negative sides would multiply to a positive area, so both are tested first.
    return w > 0 && h > 0 ? w * h : 0;
  };
  // One that comes as it goes takes its place.
  const Element* first = nullptr;
  const Element* covering = nullptr;
  int covered = 0;
  for (const Element& e : now.elements) {
    if (!reaches(e) || e.key == gone.key) continue;
    auto before = was.find(e.key);
    // Only a newcomer may take the place here; one that was reached before is left for the search
    // in reading order below.
    if (before != was.end() && reaches(*before->second)) continue;
    if (!first) first = &e;
    // On equal areas the earlier in reading order stays, and one that does not touch gone's place
    // never counts as covering. If `gone` was {0,0,100,20}, newcomers at {0,0,30,20} and
    // {40,0,60,20} cover 600 and 1200, so the second takes over.
    if (const int area = overlap(e.bounds, gone.bounds); area > covered) {
      covered = area;
      covering = &e;
    }
  }
  if (covering) return covering->key;
  if (first) return first->key;
  // Else the next one on, in the order the keyboard went through them.
  std::map<int, const Element*> shown;
  for (const Element& e : now.elements) shown.emplace(e.key, &e);
  // The order walked is that of `before`, but whether an element can be reached is asked of `now`.
  const auto reached = [&](const Element& e) {
    auto it = shown.find(e.key);
    return e.key != gone.key && it != shown.end() && reaches(*it->second);
  };
  const auto at = std::find_if(before.elements.begin(), before.elements.end(),
                               [&](const Element& e) { return e.key == gone.key; });
  // One that has waited since an earlier refresh may be missing from `before`; it then has no
  // neighbours to search.
  if (at == before.elements.end()) return 0;
  for (auto it = std::next(at); it != before.elements.end(); ++it)
    if (reached(*it)) return it->key;
  // The reversed iterator starts at the element just before `gone` and walks to the front. With 1,
  // 2, 3, 4 in order, 3 gone and 4 hidden, the answer is 2.
  for (auto it = std::make_reverse_iterator(at); it != before.elements.rend(); ++it)
    if (reached(*it)) return it->key;
  return 0;
}

// Only sets the flag. Scene and keys stay, so the next refresh can still name removed elements by
// the keys a view knows.
void SceneTracker::forget() { fresh_ = true; }

// Returns a copy, as the tracker ends here; the control pointers in it are good only while the
// screen's controls exist.
Scene sceneOf(const Screen& screen) {
  SceneTracker tracker(screen);
  tracker.refresh();
  return tracker.scene();
}

}  // namespace kd
