#pragma once
// One top-level window per shown screen. It paints the windowless controls
// itself, in z-order, hosts real widgets for the windowed ones and the menu
// bar, and hands mouse moves and clicks on the painted area to the model.
#include <QMainWindow>
#include <map>

#include "model/screen.h"

namespace kd {

class ScreenCanvas;

class ScreenWindow : public QMainWindow {
 public:
  explicit ScreenWindow(Screen& screen);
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

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* widgetFor(Control& control);
  void syncWidget(Control& control, QWidget* widget);
  void buildMenuBar();

  Screen& screen_;
  ScreenCanvas* canvas_;
  std::map<Control*, QWidget*> widgets_;
  std::map<Control*, QAction*> actions_;
  bool syncPending_ = false;
  bool dead_ = false;
  bool sizeLocked_ = false;
};

// The client area: background, windowless controls, mouse input.
class ScreenCanvas : public QWidget {
 public:
  ScreenCanvas(ScreenWindow& window, Screen& screen);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void updateCursor(const Control* over);

  ScreenWindow& window_;
  Screen& screen_;
};

// Paints a screen's client area into an image, as the window would show it.
QImage renderScreen(Screen& screen, QSize size);

QColor toQColor(Color color);
inline int toPixels(int twips) { return twips / 15; }

}  // namespace kd
