#include "platform/browser/web_view.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "platform/browser/host_bridge.h"
#include "platform/browser/page_json.h"
#include "platform/browser/scene_message.h"
#include "platform/browser/web_platform.h"
#include "platform/browser/web_players.h"

EM_JS(void, host_layer_open, (int layer, const char* name, int dialog, int width, int height), {
  kdHost.layerOpen(layer, UTF8ToString(name), dialog != 0, width, height);
});
EM_JS(void, host_layer_show, (int layer, int shown), { kdHost.layerShow(layer, shown != 0); });
EM_JS(void, host_layer_close, (int layer), { kdHost.layerClose(layer); });
// What changed in the layer's scene, as scene_format.md writes it.
EM_JS(void, host_layer_scene, (int layer, const char* message), { kdHost.layerScene(layer, UTF8ToString(message)); });
// Answers `answer` as soon as the script that asked has finished.
EM_JS(void, host_after_task, (int answer), { kdHost.afterTask(answer); });
EM_JS(void, host_layer_pointer, (int layer, int picture, int hotX, int hotY, double scale, const char* tip), {
  kdHost.layerPointer(layer, picture, hotX, hotY, scale, UTF8ToString(tip));
});

namespace kd::web {

namespace {

const WebPicture* pagePicture(const Picture& picture) { return dynamic_cast<const WebPicture*>(picture.get()); }

int design(int twips) { return LessonPlacement::designPixels(twips); }

Rect designRect(const Rect& twips) {
  return {design(twips.left), design(twips.top), design(twips.width), design(twips.height)};
}

void rectFields(Json& j, const Rect& r) {
  j.field("x", r.left).field("y", r.top).field("w", r.width).field("h", r.height);
}

int playerElement(const MediaPlayer* player) {
  if (auto* clip = dynamic_cast<const WebClipPlayer*>(player)) return clip->elementId();
  if (auto* film = dynamic_cast<const StreamedPlayer*>(player)) return film->elementId();
  return 0;
}

// How the page knows this program's pictures, faces and players.
const PageNames& pageNames() {
  static const PageNames names{
      .picture = [](const Picture& p) {
        const WebPicture* picture = pagePicture(p);
        return picture ? picture->id : 0;
      },
      .font = [](const Font& font) { return pageFont(font); },
      .player = playerElement,
  };
  return names;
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
    layer->scene = std::make_unique<SceneTracker>(screen);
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
  layer->scene->forget();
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

// The changes of one task (a timer's step, a click) go to the page together
// once it is over. Not at the next animation frame: asking for one makes the
// browser go through a whole frame even when nothing is painted (a title
// that scrolls), and a canvas that is painted asks for its frame itself.
void WebView::requestDraw() {
  if (drawRequested_) return;
  drawRequested_ = true;
  host_after_task(awaitHost([this](int, const std::string&) { drawDue(); }));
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
  layer->scene->forget();
  layer->dirty = true;
  requestDraw();
}

// Only what the scene says changed goes to the page: the title that scrolls
// on many screens, an animation's next picture, a hover's explanation.
void WebView::draw(Layer& layer) {
  layer.dirty = false;
  const SceneChanges changes = layer.scene->refresh();
  const std::string message = sceneMessage(layer.scene->scene(), changes, layer.placement, pageNames());
  if (!message.empty()) host_layer_scene(layer.id, message.c_str());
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
  const Scene& scene = layer->scene->scene();
  const Control* control = nullptr;
  for (const Element& e : scene.elements)
    if (e.key == key) control = e.control;
  for (const Menu& menu : scene.menuBar.menus)
    for (const MenuEntry& entry : menu.entries)
      if (entry.key == key) control = entry.control;
  // A control may have gone since the page was told of it.
  Screen& screen = *layer->screen;
  const auto& zOrder = screen.zOrder();
  const auto& entries = screen.menuEntries();
  if (!control || (std::find(zOrder.begin(), zOrder.end(), control) == zOrder.end() &&
                   std::find(entries.begin(), entries.end(), control) == entries.end()))
    return;
  Control& c = const_cast<Control&>(*control);
  if (action == 0)
    screen.click(c);
  else
    screen.mouseMove(c, layer->placement.toTwipsLength(x), layer->placement.toTwipsLength(y));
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
    // Texts whose lines reach past their label.
    j.key("cut").open('[');
    for (const std::string& text : cutTexts(top->scene->scene())) j.value(text);
    j.close(']');
  }
  j.close('}');
  return j.text();
}

}  // namespace kd::web
