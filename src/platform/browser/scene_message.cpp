/*
 * Turns a scene and its changes into the JSON message for the page, and finds wrapped texts too
 * tall for their box. sceneMessage leads: it writes title, painting, elements and menu bar,
 * leaving out the parts without changes. Painted items go out in the scene's own measures with the
 * placement beside them, while elements are already converted to the surface. PageNames supplies
 * what stands for fonts, pictures and players. The helpers append to one Json writer, so the order
 * of the calls is the order of the members.
 */
#include "platform/browser/scene_message.h"

#include <algorithm>
#include <cstdio>

#include "lesson/glyph_metrics.h"
#include "platform/browser/page_json.h"

namespace kd::web {

// The top bit marks a system colour, whose low byte picks a fixed equivalent: kButtonFace becomes
// #efefef. Other colours hold blue in the high byte and must be turned round for CSS: kDarkRed,
// 0x000000C0, becomes #c00000.
std::string cssColor(Color color) {
  if (color & 0x80000000u) {
    switch (color & 0xFF) {
      case 0x05: return "#ffffff";  // window
      case 0x0E: return "#ffffff";  // highlighted text
      case 0x0F: return "#efefef";  // button face
      default: return "#000000";    // texts
    }
  }
  char b[8];
  std::snprintf(b, sizeof b, "#%02x%02x%02x", redOf(color), greenOf(color), blueOf(color));
  return b;
}

// Gives the captions of the texts that do not fit. With a pitch of 200 and a box 400 high the
// limit is 450: a text of 450 still passes, one of 451 is listed. Texts that do not wrap are not
// judged.
std::vector<std::string> cutTexts(const Scene& scene) {
  std::vector<std::string> cut;
  for (const PaintedItem& item : scene.items) {
    if (item.kind != ItemKind::Text || !item.wrap) continue;
    // A quarter of a line's descent may fall outside the box unseen.
    if (item.text.height() > item.place.height + item.text.pitch / 4.0) cut.push_back(item.caption);
  }
  return cut;
}

namespace {

void rectFields(Json& j, const Rect& r) {
  j.field("x", r.left).field("y", r.top).field("w", r.width).field("h", r.height);
}

// The comparisons are strict, so rectangles that merely share an edge do not meet: a box from 0 to
// 10 leaves its neighbour starting at 10 alone.
bool meets(const Rect& a, const Rect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// The square a circle fills in the middle of its box.
Rect circleSquare(const Rect& box) {
  // A box 100 wide and 60 high gives a square of 60, set 20 in from the left.
  const int side = std::min(box.width, box.height);
  return {box.left + (box.width - side) / 2, box.top + (box.height - side) / 2, side, side};
}

// The pieces of a line between its runs of two blanks or more, each where
// the program laid it. A browser's glyphs come out a little narrower or
// wider than the program's widths, which would move what follows such a gap
// while another label fills it (2E13's "NIET" in "komt           overeen").
// An underlined line stays whole, its line under all of it.
std::vector<TextLine> drawnPieces(const TextLine& line, const Font& font) {
  if (font.underline || line.text.find("  ") == std::string::npos) return {line};
  std::vector<std::size_t> starts;
  const std::u32string points = codePoints(line.text, &starts);
  // One more offset, the end of the text, so that starts[end] also exists for a piece that runs to
  // the end of the line.
  starts.push_back(line.text.size());
  const GlyphWidths glyphs(font);
  const std::size_t n = points.size();
  // A gap begins at a blank followed by another blank. A single blank stays inside its piece, so
  // "a b  c" gives "a b" and "c".
  const auto gapAt = [&](std::size_t i) { return points[i] == U' ' && i + 1 < n && points[i + 1] == U' '; };
  std::vector<TextLine> pieces;
  double x = line.x;
  for (std::size_t i = 0; i < n;) {
    // Blanks outside a piece draw nothing but still move x, which puts the next piece where the
    // program's own widths have it. A line of nothing but blanks, two or more, gives no pieces.
    if (points[i] == U' ') {
      x += glyphs.advance(U' ');
      ++i;
      continue;
    }
    // points[i] is not a blank here, so the piece takes at least one point and the outer loop
    // moves on.
    std::size_t end = i;
    double advance = 0, ink = 0;
    for (; end < n && !gapAt(end); ++end) {
      advance += glyphs.advance(points[end]);
      // The ink ends at the last glyph that is not a blank, with its overhang; advance also counts
      // a single blank at the line's end.
      if (points[end] != U' ') ink = advance + glyphs.overhang(points[end]);
    }
    // The loop counts code points but substr counts bytes, so `starts` translates: after a
    // two-byte letter the offsets run one ahead of the index.
    pieces.push_back({line.text.substr(starts[i], starts[end] - starts[i]), x, line.y, ink, advance});
    x += advance;
    i = end;
  }
  return pieces;
}

void textItem(Json& j, const PaintedItem& item, const PageNames& names) {
  rectFields(j, item.place);
  j.field("font", names.font(item.font)).field("color", cssColor(item.color)).field("underline", item.font.underline);
  // Without this member the text has no background of its own.
  if (item.opaque) j.field("back", cssColor(item.back));
  j.field("ascent", item.text.ascent);
  j.key("lines").open('[');
  for (const TextLine& line : item.text.lines)
    for (const TextLine& piece : drawnPieces(line, item.font))
      j.open('[').value(piece.text).value(piece.x).value(piece.y).value(piece.width).close(']');
  j.close(']');
}

void paintedItem(Json& j, const PaintedItem& item, const PageNames& names) {
  j.open('{').field("k", item.key);
  switch (item.kind) {
    case ItemKind::Text:
      j.field("t", "text");
      textItem(j, item, names);
      break;
    case ItemKind::Picture:
      j.field("t", "picture");
      rectFields(j, item.place);
      // 0 stands for no picture, as it does in the tests on names.picture() further down.
      j.field("picture", item.picture ? names.picture(item.picture) : 0).field("border", item.border);
      break;
    case ItemKind::Shape:
      j.field("t", "shape").field("shape", item.shape == ShapeKind::Rectangle ? "rect" : "oval");
      rectFields(j, item.shape == ShapeKind::Circle ? circleSquare(item.place) : item.place);
      j.field("pen", cssColor(item.pen)).field("penWidth", item.penWidth);
      if (item.filled) j.field("fill", cssColor(item.fill));
      break;
    case ItemKind::Line:
      j.field("t", "line").field("x1", item.x1).field("y1", item.y1).field("x2", item.x2).field("y2", item.y2);
      j.field("pen", cssColor(item.pen)).field("penWidth", item.penWidth);
      break;
    case ItemKind::Frame:
      j.field("t", "frame");
      rectFields(j, item.place);
      j.field("back", cssColor(item.back));
      break;
  }
  j.close('}');
}

// Writes what is needed to repaint: the placement, the lesson's size, the background, the areas to
// paint and the items that touch them.
void painting(Json& j, const Scene& scene, const SceneChanges& changes, const LessonPlacement& place,
              const PageNames& names) {
  j.key("place").open('{').field("scale", place.scale()).field("x", place.offsetX()).field("y", place.offsetY());
  j.close('}');
  const Size lesson = LessonPlacement::kLessonArea;
  j.key("lesson").open('{').field("w", LessonPlacement::designPixels(lesson.width));
  j.field("h", LessonPlacement::designPixels(lesson.height)).close('}');
  j.field("clip", !place.isNatural()).field("back", cssColor(scene.back));
  // A background is written only if the page has a name for it; its size is the picture's own, in
  // pixels.
  if (scene.picture && names.picture(scene.picture)) {
    j.key("background").open('{').field("picture", names.picture(scene.picture));
    j.field("w", scene.picture->width).field("h", scene.picture->height).close('}');
  }
  if (changes.everything) {
    j.field("paint", "all");
  } else {
    j.key("paint").open('[');
    for (const Rect& r : changes.painted) {
      j.open('{');
      rectFields(j, r);
      j.close('}');
    }
    j.close(']');
  }
  j.key("items").open('[');
  for (const PaintedItem& item : scene.items) {
    // An unchanged item that overlaps a changed area goes along too, since repainting that area
    // without it would lose it there. The test uses the item's bounds, not its place. Items keep
    // the scene's order.
    const bool touched = changes.everything || std::any_of(changes.painted.begin(), changes.painted.end(),
                                                           [&](const Rect& r) { return meets(r, item.bounds); });
    if (touched) paintedItem(j, item, names);
  }
  j.close(']');
}

// There is no default case, so a compiler that warns about unhandled enumerators can point out a
// new kind; the last return only catches values outside the enumeration.
const char* kindName(ElementKind kind) {
  switch (kind) {
    case ElementKind::Painted: return "painted";
    case ElementKind::Button: return "button";
    case ElementKind::TextBox: return "text";
    case ElementKind::ListBox: return "list";
    case ElementKind::ListView: return "table";
    case ElementKind::ClipPlayer: return "clip";
    case ElementKind::FilmPlayer: return "film";
  }
  return "painted";
}

const char* roleName(ReaderRole role) {
  switch (role) {
    case ReaderRole::Text: return "text";
    case ReaderRole::Link: return "link";
    case ReaderRole::Picture: return "picture";
    case ReaderRole::Button: return "button";
    case ReaderRole::TextBox: return "textbox";
    case ReaderRole::List: return "list";
    case ReaderRole::Table: return "table";
    case ReaderRole::Player: return "player";
    case ReaderRole::Status: return "status";
  }
  return "text";
}

void element(Json& j, const Element& e, const LessonPlacement& place, const PageNames& names) {
  j.open('{').field("key", e.key).field("kind", kindName(e.kind)).field("name", e.name).field("z", e.z);
  const bool painted = e.kind == ElementKind::Painted;
  // A painted element is placed by its bounds, the others by their place; both are converted to
  // the surface.
  rectFields(j, place.toSurface(painted ? e.bounds : e.place));
  j.field("visible", e.visible).field("enabled", e.enabled).field("focusable", e.focusable);
  j.field("reads", e.readerName).field("role", roleName(e.role)).field("description", e.description);
  // The lesson's painting already shows a painted element, so its message ends with what places it
  // and what a screen reader tells.
  if (painted) {
    j.close('}');
    return;
  }
  j.field("caption", e.caption);
  // The element's place is already scaled, so its font must be scaled along: 8.25 points at scale
  // 2 is named as 16.5.
  const Font scaled{e.font.face, e.font.size * place.scale(), e.font.bold, e.font.italic, e.font.underline};
  j.field("font", names.font(scaled)).field("back", cssColor(e.back)).field("color", cssColor(e.color));
  if (e.handPointer && e.pointer && names.picture(e.pointer)) {
    j.key("pointer").open('{').field("picture", names.picture(e.pointer)).field("hotX", e.pointer->hotX);
    j.field("hotY", e.pointer->hotY).field("scale", place.scale()).close('}');
  }
  switch (e.kind) {
    case ElementKind::Button:
      j.field("graphical", e.graphical);
      // Made into a one-letter string, because a bare char would choose the int overload and go
      // out as a number.
      if (e.accessKey) j.field("accessKey", std::string(1, e.accessKey));
      break;
    case ElementKind::TextBox:
      j.field("multiLine", e.multiLine).field("scrollBar", e.scrollBar).field("locked", e.locked);
      break;
    case ElementKind::ListBox:
    case ElementKind::ListView:
      j.field("generation", e.listGeneration);
      j.key("columns").open('[');
      for (const ListColumn& column : e.columns)
        j.open('{').field("header", column.header).field("width", place.toSurfaceLength(column.width)).close('}');
      j.close(']');
      j.key("rows").open('[');
      // A row is one text, however many columns there are.
      for (const ListItem& row : e.rows) j.value(row.text);
      j.close(']');
      break;
    case ElementKind::ClipPlayer:
    case ElementKind::FilmPlayer: j.field("player", names.player(e.player)); break;
    case ElementKind::Painted: break;
  }
  j.close('}');
}

// Added and changed elements are written in full, in the scene's order; removed ones go by key
// alone. "order" then lists the key of each element in the scene, changed or not, so the sequence
// can be restored after additions and removals.
void elements(Json& j, const Scene& scene, const SceneChanges& changes, const LessonPlacement& place,
              const PageNames& names) {
  auto listed = [](const std::vector<int>& keys, int key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  };
  j.key("elements").open('[');
  for (const Element& e : scene.elements)
    if (listed(changes.added, e.key) || listed(changes.changed, e.key)) element(j, e, place, names);
  j.close(']');
  j.key("removed").open('[');
  for (int key : changes.removed) j.value(key);
  j.close(']');
  j.key("order").open('[');
  for (const Element& e : scene.elements) j.value(e.key);
  j.close(']');
  // Where the keyboard starts: the first element it reaches that shows.
  for (const Element& e : scene.elements) {
    // The first match ends the search; if no element qualifies, "focus" is left out.
    if (e.visible && e.focusable) {
      j.field("focus", e.key);
      break;
    }
  }
  // Who takes over the focus from an element the keyboard no longer reaches.
  if (!changes.focusMoves.empty()) {
    j.key("follow").open('[');
    // Each move is a pair of keys: [3,7] passes the focus from element 3 to element 7.
    for (const FocusMove& move : changes.focusMoves) j.open('[').value(move.from).value(move.to).close(']');
    j.close(']');
  }
}

void menuBar(Json& j, const MenuBar& bar) {
  j.key("menuBar");
  // null says that the screen has no menu bar, which differs from one that is present with
  // "visible" false.
  if (!bar.present) {
    j.raw("null");
    return;
  }
  j.open('{').field("visible", bar.visible).key("menus").open('[');
  for (const Menu& menu : bar.menus) {
    j.open('{').field("caption", menu.caption).key("entries").open('[');
    for (const MenuEntry& entry : menu.entries) {
      j.open('{').field("key", entry.key).field("caption", entry.caption).field("visible", entry.visible);
      j.field("enabled", entry.enabled).close('}');
    }
    j.close(']').close('}');
  }
  j.close(']').close('}');
}

}  // namespace

// A change of title alone gives {"title":"..."}: a member that is missing means that nothing
// changed there, not that it is empty.
std::string sceneMessage(const Scene& scene, const SceneChanges& changes, const LessonPlacement& place,
                         const PageNames& names) {
  // Without changes the result is an empty string rather than {}, so a caller can tell that there
  // is nothing to send.
  if (changes.none()) return {};
  Json j;
  j.open('{');
  if (changes.title) j.field("title", scene.title);
  // `everything` concerns the painting only; which elements are written still follows from their
  // own lists of keys.
  if (changes.everything || !changes.painted.empty()) painting(j, scene, changes, place, names);
  if (!changes.added.empty() || !changes.changed.empty() || !changes.removed.empty())
    elements(j, scene, changes, place, names);
  if (changes.menuBar) menuBar(j, scene.menuBar);
  j.close('}');
  return j.text();
}

}  // namespace kd::web
