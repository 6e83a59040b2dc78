#include "lesson/reading_order.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <iterator>
#include <string_view>

#include "media/picture_descriptions.h"
#include "model/lesson_placement.h"
#include "model/screen.h"

namespace kd {

namespace {

// A path's last part: what follows its last folder or drive separator.
std::string_view fileName(std::string_view path) {
  const size_t separator = path.find_last_of("/\\:");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// File names are the same whatever the case of their letters, as on Windows.
bool sameFileName(std::string_view a, std::string_view b) {
  const auto lower = [](unsigned char ch) { return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](unsigned char x, unsigned char y) { return lower(x) == lower(y); });
}

// A file name as words: "mijn_eigen-tekening.gif" is "mijn eigen tekening".
std::string fileNameAsWords(std::string_view path) {
  const std::string_view name = fileName(path);
  const std::string_view stem = name.substr(0, name.find('.'));
  std::string words;
  bool afterJoiner = false;
  for (const char ch : stem) {
    const bool joiner = ch == '_' || ch == '-';
    if (!joiner)
      words += ch;
    else if (!afterJoiner)
      words += ' ';  // a run of joiners is one space
    afterJoiner = joiner;
  }
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const size_t first = words.find_first_not_of(kSpace);
  if (first == std::string::npos) return {};
  return words.substr(first, words.find_last_not_of(kSpace) - first + 1);
}

// The mock browsers' pictures show a back and a forward button at the same
// place (in the picture's pixels); transparent labels over them take the
// clicks.
struct PicturedButton {
  Rect pixels;
  const char* caption;
};
constexpr PicturedButton kBrowserButtons[] = {{{0, 46, 62, 42}, "Vorige"}, {{62, 46, 70, 42}, "Volgende"}};

bool showsBrowserButtons(const Control& image) {
  for (const std::string& path : {image.picture()->source, image.props().file})
    for (const char* browser : {"website.gif", "websiteA.gif", "websiteA2.gif"})
      if (sameFileName(fileName(path), browser)) return true;
  return false;
}

struct PicturedButtonUnder {
  const char* caption = nullptr;
  Rect place;  // design pixels, on the window
};

// The button pictured under the middle of `c`, in the topmost picture
// there; no caption when no button is pictured there.
PicturedButtonUnder picturedButtonAt(const Control& c) {
  const Rect r = c.windowRect();
  const int x = r.left + r.width / 2, y = r.top + r.height / 2;
  const auto& order = c.owner().zOrder();
  const auto self = std::find(order.begin(), order.end(), &c);
  for (auto it = std::make_reverse_iterator(self); it != order.rend(); ++it) {
    const Control& under = **it;
    const Rect shown = under.windowRect();
    if (under.kind() != Kind::Image || !under.visible() || !under.picture() || !shown.contains(x, y)) continue;
    if (!showsBrowserButtons(under)) return {};
    // A stretched picture fills its rectangle; any other shows at its design size.
    const Picture& picture = under.picture();
    const int dx = x - shown.left, dy = y - shown.top;
    const bool stretched = under.props().stretch && shown.width > 0 && shown.height > 0;
    const int pixelX = stretched ? dx * picture->width / shown.width : LessonPlacement::designPixels(dx);
    const int pixelY = stretched ? dy * picture->height / shown.height : LessonPlacement::designPixels(dy);
    for (const PicturedButton& button : kBrowserButtons) {
      if (!button.pixels.contains(pixelX, pixelY)) continue;
      // The button's pixels on the window, as the picture shows them.
      const auto across = [&](int pixel, int shownTwips, int pictureSize) {
        return stretched ? LessonPlacement::designPixels(shownTwips) * pixel / pictureSize : pixel;
      };
      const Rect b = button.pixels;
      const int left = LessonPlacement::designPixels(shown.left), top = LessonPlacement::designPixels(shown.top);
      const int x0 = across(b.left, shown.width, picture->width), x1 = across(b.left + b.width, shown.width, picture->width);
      const int y0 = across(b.top, shown.height, picture->height), y1 = across(b.top + b.height, shown.height, picture->height);
      // Two pixels below the picture's menu row, so a frame misses its words.
      constexpr int kBelowMenu = 2;
      return {button.caption, {left + x0, top + y0 + kBelowMenu, x1 - x0, y1 - y0 - kBelowMenu}};
    }
    return {};
  }
  return {};
}

std::string picturedButtonUnder(const Control& c) {
  const PicturedButtonUnder button = picturedButtonAt(c);
  return button.caption ? button.caption : std::string();
}

// The text nearest to the left of `c` on its row: a label whose top lies
// within c's height.
std::string textBeside(const Control& c) {
  const Rect r = c.windowRect();
  const Control* nearest = nullptr;
  for (const Control* other : c.owner().zOrder()) {
    const Rect o = other->windowRect();
    if (other->kind() != Kind::Label || other->caption().empty() || !other->visible()) continue;
    if (o.top < r.top || o.top >= r.top + r.height || o.left + o.width > r.left) continue;
    if (!nearest || o.left + o.width > nearest->windowRect().left + nearest->windowRect().width) nearest = other;
  }
  return nearest ? nearest->caption() : std::string();
}

// A label's text as a reader gets it: its line breaks as one "\n".
std::string labelText(const Control& c) {
  std::string text = c.caption();
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
  return text;
}

}  // namespace

bool isPainted(Kind kind) { return kind == Kind::Label || kind == Kind::Image; }

std::optional<Rect> picturedButtonPlace(const Control& control) {
  const PicturedButtonUnder button = picturedButtonAt(control);
  if (!button.caption) return std::nullopt;
  return button.place;
}

bool clickable(const Control& c) {
  return c.owner().handles(c, Event::Click) || c.props().mousePointer == kPointerCustom;
}

std::pair<int, int> readingPlace(const Control& control) {
  const Rect r = control.windowRect();
  return {r.top, r.left};
}

std::vector<Control*> readingOrder(const Screen& screen) {
  std::vector<Control*> read;
  for (Control* c : screen.zOrder())
    if (isPainted(c->kind()) || (isWindowed(c->kind()) && c->kind() != Kind::WebBrowser)) read.push_back(c);
  std::stable_sort(read.begin(), read.end(),
                   [](const Control* a, const Control* b) { return readingPlace(*a) < readingPlace(*b); });
  // A control read after another one comes right after it (and those read
  // after it right after it in turn); the others where they lie.
  const auto anchorOf = [&](const Control& c) -> Control* {
    const ControlDef& d = c.props();
    if (d.readAfterName.empty()) return nullptr;
    for (Control* other : read)
      if (other != &c && other->name() == d.readAfterName && other->index() == d.readAfterIndex) return other;
    return nullptr;
  };
  std::map<const Control*, std::vector<Control*>> followers;
  std::vector<Control*> order;
  for (Control* c : read)
    if (Control* anchor = anchorOf(*c))
      followers[anchor].push_back(c);
  std::set<const Control*> placed;
  const std::function<void(Control*)> place = [&](Control* c) {
    if (!placed.insert(c).second) return;
    order.push_back(c);
    for (Control* next : followers[c]) place(next);
  };
  for (Control* c : read)
    if (!anchorOf(*c)) place(c);
  for (Control* c : read) place(c);  // one whose chain of anchors goes round
  return order;
}

bool reachable(const Control& c) {
  return isPainted(c.kind()) && c.visible() && c.enabled() &&
         (clickable(c) || c.owner().handles(c, Event::MouseMove));
}

std::string standInName(const Control& c) {
  if (std::string button = picturedButtonUnder(c); !button.empty()) return button;
  if (!c.props().explanation.empty()) return c.props().explanation;
  return textBeside(c);
}

std::string pictureName(const Control& c) {
  if (!c.props().toolTip.empty()) return c.props().toolTip;
  if (!c.picture()) return {};
  std::vector<std::string> files{c.picture()->source, c.props().file};
  // Animation frames are cut from the file the hidden text box names.
  if (c.name() == "imgAnimGif" && c.owner().has("txtAnimGif")) files.push_back(c.owner().ctl("txtAnimGif").caption());
  for (const std::string& file : files)
    if (std::string words = pictureDescription(file); !words.empty()) return words;
  for (const std::string& file : files)
    if (!file.empty() && file != "memory") return fileNameAsWords(file);
  return {};
}

std::string readerName(const Control& c) {
  if (!c.props().readerText.empty()) return c.props().readerText;
  switch (c.kind()) {
    case Kind::Label:
    case Kind::Image: {
      std::string own = c.kind() == Kind::Image ? pictureName(c) : labelText(c);
      return own.empty() && reachable(c) ? standInName(c) : own;
    }
    // The button shows its caption; a square without one stands for something.
    case Kind::Button: return c.caption().empty() ? standInName(c) : c.caption();
    default: return {};
  }
}

}  // namespace kd
