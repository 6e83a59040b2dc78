#pragma once
// One top-level window per shown screen. Its canvas paints the screen's
// scene, in z-order; the window hosts real widgets for the scene's windowed
// elements and the menu bar, and hands mouse moves and clicks on the painted
// area to the model.
#include <QMainWindow>
#include <QRegion>
#include <map>
#include <vector>

#include "lesson/scene.h"
#include "model/screen.h"
#include "model/settings.h"
#include "platform/qt/twips_mapping.h"
#include "platform/qt/accessibility.h"

namespace kd {

class ScreenCanvas;

class ScreenWindow : public QMainWindow {
 public:
  // `scale`: how a full-screen lesson uses a window larger than its lesson area.
  explicit ScreenWindow(Screen& screen, ScreenScale scale = ScreenScale::Natural);
  ~ScreenWindow() override;

  Screen& screen() const { return screen_; }
  // The scene as the window last showed it.
  const Scene& scene() const { return scene_.scene(); }
  // Brings the scene, the widgets and the menu bar in line with the model.
  void sync();
  void scheduleSync();
  // The screen was unloaded: from now on the window ignores everything.
  void markDead();
  bool dead() const { return dead_; }
  // Shows the window as its screen's style asks.
  void present();

  ScreenCanvas* canvas() const { return canvas_; }
  // Where the screen's twips lie on the canvas now.
  const TwipsMapping& mapping() const { return mapping_; }
  // The canvas has a new size: a fitted screen scales anew.
  void canvasResized();
  // The widget of a windowed control; null before the first sync and for
  // controls without one.
  QWidget* widgetOf(const Control& control) const;
  // The keyboard focus frame shows (after Tab or an arrow key) or hides
  // (after a mouse press), on the canvas and the buttons alike.
  void showFocusFrame(bool shown);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab and Shift+Tab go through the painted controls too.
  bool focusNextPrevChild(bool next) override;

 private:
  QWidget* widgetFor(const Element& element);
  void syncWidget(const Element& element, QWidget* widget);
  void buildMenuBar(const MenuBar& bar);
  void scaleMenuBar(QSize windowSize);
  // A lesson's frame fills the work area: the window looks at its frame a
  // few times from now on (lookAtFrame), as the window manager frames it.
  void fitToWorkArea();
  void lookAtFrame();
  static constexpr int kFitLooks = 40;
  static constexpr int kFitLookMs = 50;
  // The live control a scene's element or entry stands for (the scene is
  // the model's as of the last sync); null when it went meanwhile.
  Control* live(const Control* control) const;
  // The key of the element with the keyboard focus; 0 for none.
  int focusedKey() const;
  // Moves the focus off an element the keyboard no longer reaches, as the
  // scene's changes say; `had` is the key that had it before the sync.
  void followFocus(const SceneChanges& changes, int had);

  Screen& screen_;
  ScreenCanvas* canvas_;
  QObject* repeatedPresses_;  // keeps a held key from clicking again
  ScreenScale scale_;
  TwipsMapping mapping_;
  SceneTracker scene_;
  std::map<int, QWidget*> widgets_;  // by element key
  std::map<int, QAction*> actions_;  // by menu entry key
  std::vector<int> windowedOrder_;   // the widgets' keys, bottom first
  bool syncPending_ = false;
  bool syncing_ = false;  // widgets hiding in a sync do not move the focus themselves
  int lostFocus_ = 0;     // the key of one that hid with none to take over yet
  bool dead_ = false;
  bool sizeLocked_ = false;
  int fitLooksLeft_ = 0;
  bool fitLookPending_ = false;
};

// The client area: background, windowless controls, mouse input.
class ScreenCanvas : public QWidget, public PaintedCanvas {
 public:
  ScreenCanvas(ScreenWindow& window, Screen& screen);

  QWidget& widget() override { return *this; }
  Screen& screen() const override { return screen_; }
  bool dead() const override { return window_.dead(); }
  const TwipsMapping& mapping() const override { return window_.mapping(); }
  const Scene& scene() const override { return window_.scene(); }
  QWidget* widgetOf(const Control& control) const override { return window_.widgetOf(control); }
  KeyboardFocus& focus() override { return focus_; }
  const KeyboardFocus& focus() const { return focus_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // After the usual hover delay, the tooltip of the control under the pointer.
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Enter or Space clicks the painted control with the focus.
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void updateCursor(const Control* over);

  ScreenWindow& window_;
  Screen& screen_;
  KeyboardFocus focus_;
};

// How a screen lies on a canvas of `size`: fitted when `scale` asks for it
// and the screen is a full-screen one, else at natural size.
TwipsMapping mappingFor(const Screen& screen, ScreenScale scale, QSize size);

}  // namespace kd
