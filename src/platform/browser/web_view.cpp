#include "platform/browser/web_view.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

#include "lesson/reading_order.h"
#include "platform/browser/web_addresses.h"
#include "platform/browser/web_platform.h"
#include "platform/browser/web_players.h"

EM_JS(void, host_layer_open, (int layer, const char* name, int dialog, int width, int height), {
  kdHost.layerOpen(layer, UTF8ToString(name), dialog != 0, width, height);
});
EM_JS(void, host_layer_show, (int layer, int shown), { kdHost.layerShow(layer, shown != 0); });
EM_JS(void, host_layer_close, (int layer), { kdHost.layerClose(layer); });
// An empty part is one that did not change.
EM_JS(void, host_layer_scene, (int layer, const char* painting, const char* elements), {
  kdHost.layerScene(layer, UTF8ToString(painting), UTF8ToString(elements));
});
EM_JS(void, host_layer_title, (int layer, const char* title), { kdHost.layerTitle(layer, UTF8ToString(title)); });
EM_JS(void, host_layer_pointer, (int layer, int picture, int hotX, int hotY, double scale, const char* tip), {
  kdHost.layerPointer(layer, picture, hotX, hotY, scale, UTF8ToString(tip));
});

namespace kd::web {

namespace {

// ---- a small JSON writer ---------------------------------------------------

class Json {
 public:
  Json& raw(const std::string& s) {
    comma();
    out_ += s;
    return *this;
  }
  Json& key(const char* k) {
    comma();
    string(k);
    out_ += ':';
    fresh_ = true;
    return *this;
  }
  Json& value(const std::string& s) {
    comma();
    string(s);
    return *this;
  }
  Json& value(const char* s) { return value(std::string(s)); }
  Json& value(int v) { return raw(std::to_string(v)); }
  Json& value(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6g", v);
    return raw(b);
  }
  Json& value(bool v) { return raw(v ? "true" : "false"); }
  template <class T>
  Json& field(const char* k, const T& v) {
    key(k);
    return value(v);
  }
  Json& open(char bracket) {
    comma();
    out_ += bracket;
    fresh_ = true;
    return *this;
  }
  Json& close(char bracket) {
    out_ += bracket;
    fresh_ = false;
    return *this;
  }
  const std::string& text() const { return out_; }

 private:
  void comma() {
    if (!fresh_ && !out_.empty()) out_ += ',';
    fresh_ = false;
  }
  void string(const std::string& s) {
    out_ += '"';
    for (unsigned char c : s) {
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          if (c < 0x20) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            out_ += b;
          } else {
            out_ += static_cast<char>(c);
          }
      }
    }
    out_ += '"';
  }
  std::string out_;
  bool fresh_ = true;
};

// The colours as CSS; the system colours as a classic desktop shows them.
std::string css(Color color) {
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

int design(int twips) { return LessonPlacement::designPixels(twips); }

Rect designRect(const Rect& twips) {
  return {design(twips.left), design(twips.top), design(twips.width), design(twips.height)};
}

void rectFields(Json& j, const Rect& r) {
  j.field("x", r.left).field("y", r.top).field("w", r.width).field("h", r.height);
}

const WebPicture* pagePicture(const Picture& picture) { return dynamic_cast<const WebPicture*>(picture.get()); }

const char* alignName(Align a) {
  return a == Align::Right ? "right" : a == Align::Center ? "center" : "left";
}

const char* shapeName(ShapeKind s) {
  return s == ShapeKind::Oval ? "oval" : s == ShapeKind::Circle ? "circle" : "rect";
}

// The painted controls, as the desktop paints them; `key` is the page's
// name of the control, by which it sees what changed from one scene to the
// next.
void paintedItem(Json& j, const Control& c, int key) {
  const ControlDef& d = c.props();
  const Rect r = designRect(c.windowRect());
  switch (c.kind()) {
    case Kind::Label:
      j.open('{').field("k", key).field("t", "text");
      rectFields(j, r);
      j.field("text", d.caption).field("font", pageFont(d.font)).field("color", css(d.foreColor));
      j.field("align", alignName(d.alignment)).field("wrap", !d.autoSize).field("underline", d.font.underline);
      if (d.opaque) j.field("back", css(d.backColor));
      j.close('}');
      break;
    case Kind::Image: {
      j.open('{').field("k", key).field("t", "image");
      const WebPicture* picture = pagePicture(c.picture());
      Rect place = r;
      if (picture && !d.stretch) place = {r.left, r.top, picture->width, picture->height};
      rectFields(j, place);
      j.field("picture", picture ? picture->id : 0).field("border", d.border);
      j.close('}');
      break;
    }
    case Kind::Shape:
      j.open('{').field("k", key).field("t", "shape").field("shape", shapeName(d.shape));
      rectFields(j, r);
      j.field("pen", css(d.borderColor)).field("penWidth", std::max(1, d.borderWidth));
      if (d.filled) j.field("fill", css(d.fillColor));
      j.close('}');
      break;
    case Kind::Line:
      j.open('{').field("k", key).field("t", "line");
      j.field("x1", design(d.x1)).field("y1", design(d.y1)).field("x2", design(d.x2)).field("y2", design(d.y2));
      j.field("pen", css(d.borderColor)).field("penWidth", std::max(1, d.borderWidth));
      j.close('}');
      break;
    case Kind::Frame:
      j.open('{').field("k", key).field("t", "frame");
      rectFields(j, r);
      j.field("back", css(d.backColor));
      j.close('}');
      break;
    default: break;
  }
}

const char* elementKind(Kind kind) {
  switch (kind) {
    case Kind::Button: return "button";
    case Kind::TextBox: return "text";
    case Kind::ListBox: return "list";
    case Kind::ListView: return "table";
    case Kind::MediaPlayer: return "clip";
    case Kind::FilmPlayer: return "film";
    default: return nullptr;
  }
}

int playerElement(const Control& c) {
  if (auto* clip = dynamic_cast<const WebClipPlayer*>(c.player())) return clip->elementId();
  if (auto* film = dynamic_cast<const StreamedPlayer*>(c.player())) return film->elementId();
  return 0;
}

}  // namespace

WebView::WebView(Runtime& runtime, WebPlatform& platform) : runtime_(runtime), platform_(platform) {}

WebView::~WebView() {
  for (auto& [screen, layer] : layers_) host_layer_close(layer.id);
}

WebView::Layer* WebView::layerOf(const Screen& screen) {
  auto it = layers_.find(&screen);
  return it == layers_.end() ? nullptr : &it->second;
}

WebView::Layer* WebView::layerById(int id) {
  for (auto& [screen, layer] : layers_)
    if (layer.id == id) return &layer;
  return nullptr;
}

void WebView::screenShown(Screen& screen) {
  if (screen.definition().style == WindowStyle::Hidden) return;
  Layer* layer = layerOf(screen);
  if (!layer) {
    layer = &layers_[&screen];
    layer->id = ++lastLayer_;
    layer->screen = &screen;
    const bool dialog = screen.definition().style == WindowStyle::Splash;
    const Size size = screen.definition().designSize;
    // The page answers with the canvas's size (resized) before this returns.
    host_layer_open(layer->id, screen.name().c_str(), dialog, design(size.width), design(size.height));
  }
  // What the pupil may open next is fetched while this screen shows: the
  // next lesson, and from the menu every chapter.
  for (const FlowRow& row : screen.definition().flow)
    if (runtime_.knows(row.target)) platform_.prefetch(row.target);
  // Shown again, a screen comes to the top, as a window raised.
  layer->raised = ++lastRaise_;
  host_layer_show(layer->id, true);
  forgetShown(*layer);
  layer->dirty = true;
  draw(*layer);
}

void WebView::screenHidden(Screen& screen) {
  if (Layer* layer = layerOf(screen)) host_layer_show(layer->id, false);
}

void WebView::screenUnloaded(Screen& screen) {
  Layer* layer = layerOf(screen);
  if (!layer) return;
  host_layer_close(layer->id);
  layers_.erase(&screen);
}

void WebView::screenChanged(Screen& screen) {
  Layer* layer = layerOf(screen);
  if (!layer) return;
  layer->dirty = true;
  requestDraw();
}

void WebView::requestDraw() {
  if (drawRequested_) return;
  drawRequested_ = true;
  emscripten_request_animation_frame(
      [](double, void* view) {
        static_cast<WebView*>(view)->drawDue();
        return EM_FALSE;
      },
      this);
}

void WebView::drawDue() {
  drawRequested_ = false;
  for (auto& [screen, layer] : layers_)
    if (layer.dirty) draw(layer);
}

void WebView::placeLayer(Layer& layer) {
  const WindowStyle style = layer.screen->definition().style;
  const bool fullScreen = style == WindowStyle::Lesson || style == WindowStyle::Maximised;
  layer.placement = fullScreen && scale_ == ScreenScale::Fit ? LessonPlacement::fit(layer.width, layer.height)
                                                             : LessonPlacement();
}

void WebView::resized(int id, double width, double height) {
  Layer* layer = layerById(id);
  if (!layer) return;
  layer->width = width;
  layer->height = height;
  placeLayer(*layer);
  forgetShown(*layer);
  layer->dirty = true;
  requestDraw();
}

// The title scrolls on many screens: it goes to the page on its own, and a
// part of the scene that did not change is not sent again.
void WebView::draw(Layer& layer) {
  layer.dirty = false;
  if (layer.screen->caption() != layer.shownTitle) {
    layer.shownTitle = layer.screen->caption();
    host_layer_title(layer.id, layer.shownTitle.c_str());
  }
  layer.named.clear();
  std::string painted = painting(layer);
  std::string placed = elements(layer);
  // Controls that went (array elements unloaded) lose their page names.
  std::erase_if(layer.keys, [&](const auto& entry) { return !layer.named.contains(entry.first); });
  const bool paintingChanged = painted != layer.shownPainting;
  const bool elementsChanged = placed != layer.shownElements;
  if (!paintingChanged && !elementsChanged) return;
  if (paintingChanged) layer.shownPainting = std::move(painted);
  if (elementsChanged) layer.shownElements = std::move(placed);
  host_layer_scene(layer.id, paintingChanged ? layer.shownPainting.c_str() : "",
                   elementsChanged ? layer.shownElements.c_str() : "");
}

void WebView::forgetShown(Layer& layer) {
  layer.shownPainting.clear();
  layer.shownElements.clear();
}

int WebView::keyOf(Layer& layer, const Control& control) {
  layer.named.insert(&control);
  auto [it, added] = layer.keys.try_emplace(&control, 0);
  if (added) it->second = ++layer.lastKey;
  return it->second;
}

std::string WebView::painting(Layer& layer) {
  const Screen& screen = *layer.screen;
  const LessonPlacement& place = layer.placement;
  Json j;
  j.open('{');
  j.field("back", css(screen.backColor()));
  j.key("place").open('{').field("scale", place.scale()).field("x", place.offsetX()).field("y", place.offsetY());
  j.close('}');
  j.field("clipToLesson", !place.isNatural());
  if (const WebPicture* background = pagePicture(screen.picture())) {
    j.key("picture").open('{').field("id", background->id).field("w", background->width);
    j.field("h", background->height).close('}');
  }
  j.key("items").open('[');
  for (const Control* c : screen.zOrder())
    if (c->visible() && !isWindowed(c->kind())) paintedItem(j, *c, keyOf(layer, *c));
  j.close(']');
  j.close('}');
  return j.text();
}

std::string WebView::elements(Layer& layer) {
  Screen& screen = *layer.screen;
  const LessonPlacement& place = layer.placement;
  Json j;
  j.open('{');

  // The page's elements in reading order, which is also the keyboard's: the
  // windowed controls, and over each painted label and picture an element
  // of its own that a reader reads and, when the pupil can reach it, the
  // keyboard reaches. They stack as the controls do. A hidden painted
  // control keeps its element, hidden too: an animation shows one picture
  // after another, and its elements come and go with it.
  std::map<const Control*, int> zPlace;
  for (const Control* c : screen.zOrder()) zPlace.emplace(c, static_cast<int>(zPlace.size()) + 1);
  j.key("elements").open('[');
  for (const Control* c : readingOrder(screen)) {
    const bool painted = !isWindowed(c->kind());
    const char* kind = painted ? "painted" : elementKind(c->kind());
    if (!kind) continue;
    const ControlDef& d = c->props();
    const int key = keyOf(layer, *c);
    j.open('{').field("key", key).field("kind", kind).field("name", c->name()).field("z", zPlace[c]);
    rectFields(j, place.toSurface(designRect(c->windowRect())));
    j.field("visible", c->visible()).field("enabled", d.enabled).field("reads", readerName(*c));
    if (painted) {
      j.field("picture", c->kind() == Kind::Image).field("reachable", reachable(*c)).close('}');
      continue;
    }
    j.field("caption", d.caption);
    const Font scaled{d.font.face, d.font.size * place.scale(), d.font.bold, d.font.italic, d.font.underline};
    j.field("font", pageFont(scaled)).field("back", css(d.backColor)).field("color", css(d.foreColor));
    if (c->kind() == Kind::Button) {
      j.field("graphical", d.graphical).field("explanation", d.explanation);
      if (d.accessKey) j.field("accessKey", std::string(1, d.accessKey));
    } else if (c->kind() == Kind::TextBox) {
      j.field("multiLine", d.multiLine).field("scrollBar", d.verticalScrollBar).field("locked", d.locked);
    } else if (c->kind() == Kind::ListBox || c->kind() == Kind::ListView) {
      j.field("generation", c->listGeneration());
      j.key("columns").open('[');
      for (const ListColumn& column : c->columns())
        j.open('{').field("header", column.header).field("width", place.toSurfaceLength(column.width)).close('}');
      j.close(']');
      j.key("rows").open('[');
      for (const ListItem& item : c->items()) j.value(item.text);
      j.close(']');
    } else {
      j.field("player", playerElement(*c));
    }
    if (d.mousePointer == kPointerCustom) {
      if (const WebPicture* icon = pagePicture(c->mouseIcon()))
        j.key("pointer").open('{').field("picture", icon->id).field("hotX", icon->hotX).field("hotY", icon->hotY)
            .field("scale", place.scale()).close('}');
    }
    j.close('}');
  }
  j.close(']');

  if (screen.hasMenuBar()) {
    j.field("menuBarVisible", screen.menuBarVisible());
    j.key("menus").open('[');
    bool inMenu = false;
    for (const Control* entry : screen.menuEntries()) {
      const ControlDef& d = entry->props();
      if (d.parent.empty()) {
        if (inMenu) j.close(']').close('}');
        j.open('{').field("caption", entry->caption()).key("entries").open('[');
        inMenu = true;
        continue;
      }
      if (!inMenu) continue;
      const int key = keyOf(layer, *entry);
      j.open('{').field("key", key).field("caption", entry->caption());
      j.field("visible", entry->visible()).close('}');
    }
    if (inMenu) j.close(']').close('}');
    j.close(']');
  }
  j.close('}');
  return j.text();
}

void WebView::lookAt(Layer& layer, const Control* over) {
  int picture = 0, hotX = 0, hotY = 0;
  if (over && over->props().mousePointer == kPointerCustom) {
    if (const WebPicture* icon = pagePicture(over->mouseIcon())) {
      picture = icon->id;
      hotX = icon->hotX;
      hotY = icon->hotY;
    }
  }
  const std::string tip = over ? over->props().toolTip : std::string();
  if (picture == layer.pointerPicture && tip == layer.pointerTip) return;
  layer.pointerPicture = picture;
  layer.pointerTip = tip;
  host_layer_pointer(layer.id, picture, hotX, hotY, layer.placement.scale(), tip.c_str());
}

void WebView::pointer(int id, int kind, double x, double y, int buttons, int shift) {
  Layer* layer = layerById(id);
  if (!layer || !layer->screen->isLoaded()) return;
  Screen& screen = *layer->screen;
  const TwipsPoint at = layer->placement.toTwips(x, y);
  switch (kind) {
    case 0:
      lookAt(*layer, screen.hitTest(at.x, at.y));
      screen.mouseMoveAt(at.x, at.y, buttons & 0x7, shift);
      break;
    case 1: screen.pressAt(at.x, at.y); break;
    case 2: screen.releaseAt(at.x, at.y); break;
    default: break;
  }
}

void WebView::element(int id, int key, int action, double x, double y) {
  Layer* layer = layerById(id);
  if (!layer || !layer->screen->isLoaded()) return;
  for (const auto& [control, k] : layer->keys) {
    if (k != key) continue;
    Control& c = const_cast<Control&>(*control);
    if (action == 0)
      layer->screen->click(c);
    else
      layer->screen->mouseMove(c, layer->placement.toTwipsLength(x), layer->placement.toTwipsLength(y));
    return;
  }
}

std::string WebView::describeTop() const {
  const Layer* top = nullptr;
  for (const auto& [screen, layer] : layers_)
    if (screen->isVisible() && (!top || layer.raised > top->raised)) top = &layer;
  Json j;
  j.open('{');
  if (top) {
    const Screen& screen = *top->screen;
    j.field("screen", screen.name()).field("layer", top->id).field("caption", screen.caption());
    j.key("flow").open('[');
    for (const FlowRow& row : screen.definition().flow) {
      const Control* c = nullptr;
      for (const Control* candidate : screen.zOrder())
        if (candidate->name() == row.control) c = candidate;
      for (const Control* entry : screen.menuEntries())
        if (entry->name() == row.control) c = entry;
      j.open('{').field("control", row.control).field("target", row.target);
      j.field("known", runtime_.knows(row.target));
      if (c) {
        j.field("kind", c->kind() == Kind::Timer ? "timer" : c->kind() == Kind::Menu ? "menu" : "control");
        j.field("visible", c->visible()).field("enabled", c->enabled());
        const Rect r = top->placement.toSurface(designRect(c->windowRect()));
        rectFields(j, r);
      }
      j.close('}');
    }
    j.close(']');
    // What else the screen offers a pupil to click: its buttons and the
    // controls that show the hand, which lead on by steps of their own.
    j.key("offers").open('[');
    for (const Control* c : screen.zOrder()) {
      const bool offered = c->kind() == Kind::Button || c->props().mousePointer == kPointerCustom;
      if (!offered || !c->visible() || !c->enabled() || screen.definition().flowRow(c->name())) continue;
      j.open('{').field("control", c->name());
      rectFields(j, top->placement.toSurface(designRect(c->windowRect())));
      j.close('}');
    }
    j.close(']');
  }
  j.close('}');
  return j.text();
}

}  // namespace kd::web
