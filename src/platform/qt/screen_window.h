#pragma once
// One top-level window per shown screen. Its canvas paints the windowless
// controls, in z-order; the window hosts real widgets for the windowed ones
// and the menu bar, and hands mouse moves and clicks on the painted area to
// the model.
#include <QMainWindow>
#include <QRegion>
#include <map>
#include <vector>

#include "model/screen.h"
#include "model/settings.h"
#include "platform/qt/twips_mapping.h"
#include "platform/qt/accessibility.h"

namespace kd {

class ScreenCanvas;

// How a control looked when the window last showed it.
struct ControlLook {
  ControlDef props;
  Rect place;  // on the window, with its container's offset
  Picture picture;
  Picture mouseIcon;
  friend bool operator==(const ControlLook&, const ControlLook&) = default;
};

class ScreenWindow : public QMainWindow {
 public:
  // `scale`: how a full-screen lesson uses a window larger than its lesson area.
  explicit ScreenWindow(Screen& screen, ScreenScale scale = ScreenScale::Natural);
  ~ScreenWindow() override;

  Screen& screen() const { return screen_; }
  // Brings the widgets and the menu bar in line with the model.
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

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab and Shift+Tab go through the painted controls too.
  bool focusNextPrevChild(bool next) override;

 private:
  QWidget* widgetFor(Control& control);
  void syncWidget(Control& control, QWidget* widget);
  void buildMenuBar();
  void scaleMenuBar(QSize windowSize);
  // The parts of the canvas whose painted controls changed since the last
  // sync; remembers how they look now.
  QRegion changedArea();

  Screen& screen_;
  ScreenCanvas* canvas_;
  QObject* repeatedPresses_;  // keeps a held key from clicking again
  ScreenScale scale_;
  TwipsMapping mapping_;
  std::map<Control*, QWidget*> widgets_;
  std::map<Control*, QAction*> actions_;
  struct PaintedLook {
    ControlLook look;
    QRect bounds;  // what it covered on the canvas; empty while hidden
  };
  std::map<const Control*, PaintedLook> painted_;  // windowless controls
  std::map<const Control*, ControlLook> synced_;    // windowed controls
  std::vector<Control*> windowedOrder_;
  Color shownBackColor_ = 0;
  Picture shownPicture_;
  bool syncPending_ = false;
  bool dead_ = false;
  bool sizeLocked_ = false;
};

// The client area: background, windowless controls, mouse input.
class ScreenCanvas : public QWidget, public PaintedCanvas {
 public:
  ScreenCanvas(ScreenWindow& window, Screen& screen);

  QWidget& widget() override { return *this; }
  Screen& screen() const override { return screen_; }
  bool dead() const override { return window_.dead(); }
  const TwipsMapping& mapping() const override { return window_.mapping(); }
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
