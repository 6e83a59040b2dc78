#pragma once
// The browser's view of the runtime: each shown screen is a layer of the
// page, the newest on top. The lesson layer works out each layer's scene
// (lesson/scene.h) and what changed in it; the view sends the page those
// changes in one message (scene_message.h, written down in
// scene_format.md): the painted items, which the page draws on a canvas at
// the device's own pixels, and the page elements (the windowed controls --
// buttons, text boxes, lists, players -- and one over each painted label and
// picture, in reading order, in page pixels, with the menu bar). Input comes
// back through the exported entry points below and goes to the model as the
// desktop's does.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "lesson/scene.h"
#include "model/lesson_placement.h"
#include "model/runtime.h"
#include "model/settings.h"

namespace kd::web {

class WebPlatform;

class WebView : public ViewObserver {
 public:
  WebView(Runtime& runtime, WebPlatform& platform);
  ~WebView() override;

  void screenShown(Screen& screen) override;
  void screenHidden(Screen& screen) override;
  void screenUnloaded(Screen& screen) override;
  void screenChanged(Screen& screen) override;

  // How the layers lay out a full-screen lesson; fit when no setting says.
  void setScale(std::optional<ScreenScale> scale) { scale_ = scale.value_or(ScreenScale::Fit); }

  // ---- from the page -------------------------------------------------------
  // kind: 0 move, 1 press, 2 release; a position on the layer's canvas.
  void pointer(int layer, int kind, double x, double y, int buttons, int shift);
  // An element's control was clicked (0) or the pointer moved over it (1,
  // at a position in the element).
  void element(int layer, int key, int action, double x, double y);
  void resized(int layer, double width, double height);
  void drawDue();
  // The screen on top, its flow rows and where their controls lie: what a
  // test drives the page by.
  std::string describeTop() const;

 private:
  struct Layer {
    int id = 0;
    Screen* screen = nullptr;
    double width = 0, height = 0;  // the canvas, in page pixels
    LessonPlacement placement;
    std::unique_ptr<SceneTracker> scene;  // as the page has it now
    int pointerPicture = -1;
    std::string pointerTip;
    bool dirty = true;
    int raised = 0;  // when it was last shown: the latest lies on top
  };

  Layer* layerOf(const Screen& screen);
  Layer* layerById(int id);
  void placeLayer(Layer& layer);
  void requestDraw();
  void draw(Layer& layer);
  void lookAt(Layer& layer, const Control* over);

  Runtime& runtime_;
  WebPlatform& platform_;
  ScreenScale scale_ = ScreenScale::Fit;
  std::map<const Screen*, Layer> layers_;
  int lastLayer_ = 0;
  int lastRaise_ = 0;
  bool drawRequested_ = false;
};

}  // namespace kd::web
