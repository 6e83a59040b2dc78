#include "platform/qt/qt_view.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/qt/screen_window.h"
#include "platform/qt/twips_mapping.h"

namespace kd {

QtView::~QtView() {
  for (auto& [screen, window] : windows_) delete window;
}

ScreenWindow* QtView::windowOf(const Screen& screen) const {
  auto it = windows_.find(&screen);
  return it == windows_.end() ? nullptr : it->second;
}

void QtView::screenShown(Screen& screen) {
  if (screen.definition().style == WindowStyle::Hidden) return;
  ScreenWindow* window = windowOf(screen);
  const bool opens = !window;
  if (opens) {
    const QScreen* shownOn = QGuiApplication::primaryScreen();
    window = new ScreenWindow(screen, scaleFor(scale_, shownOn ? shownOn->size() : QSize()));
    windows_[&screen] = window;
  }
  window->sync();
  window->present();
  if (opens) window->canvas()->focus().first();
}

void QtView::screenHidden(Screen& screen) {
  if (ScreenWindow* window = windowOf(screen)) window->hide();
}

// The window may be in the middle of delivering the event that unloaded its
// screen: it goes dead at once and is deleted from the event loop.
void QtView::screenUnloaded(Screen& screen) {
  ScreenWindow* window = windowOf(screen);
  if (!window) return;
  windows_.erase(&screen);
  window->markDead();
  window->hide();
  window->deleteLater();
}

void QtView::screenChanged(Screen& screen) {
  if (ScreenWindow* window = windowOf(screen)) window->scheduleSync();
}

ScreenScale scaleFor(std::optional<ScreenScale> setting, QSize screenSize) {
  return scaleFor(setting, screenSize.width(), screenSize.height());
}

}  // namespace kd
