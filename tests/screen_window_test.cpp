// The desktop window shows its screen's scene: the canvas paints again
// exactly where the scene says something changed, and the real widgets take
// their state from the scene's elements.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPushButton>
#include <functional>
#include <string>

#include "chapters/all_screens.h"
#include "fake_platform.h"
#include "gui_app.h"
#include "platform/qt/control_painter.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/screen_window.h"

namespace kd::test {
namespace {

// Collects the areas a widget is asked to paint.
class PaintRecorder : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

struct Shown {
  Shown() { ensureGuiApp(); }
  ~Shown() { runtime.setObserver(nullptr); }
  FakePlatform platform;
  FakeFacts facts;
  Runtime runtime{platform};
  QtView view;

  ScreenWindow& open(const char* name) {
    registerAllScreens(runtime, SystemFacts{facts, belgianNumbers()});
    runtime.setObserver(&view);
    Screen& s = runtime.newInstance(name);
    runtime.dispatch([&] { runtime.show(s); });
    ScreenWindow* window = view.windowOf(s);
    EXPECT_NE(window, nullptr);
    window->resize(1280, 1024);
    QCoreApplication::processEvents();
    return *window;
  }
};

// Each change paints again the old and the new pixels of what it touched,
// and nothing else.
TEST(ScreenWindow, PaintsAgainWhereTheSceneChanged) {
  const struct {
    const char* what;
    const char* control;
    std::function<void(Control&)> change;
  } cases[] = {
      {"a picture hides", "img01", [](Control& c) { c.setVisible(false); }},
      {"a label moves", "Label3", [](Control& c) { c.setTop(c.top() + 600); }},
      {"a caption", "Label3", [](Control& c) { c.setCaption("Iets anders"); }},
      {"a button's caption", "cmdVolgende", [](Control& c) { c.setCaption("Verder"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Shown shown;
    ScreenWindow& window = shown.open("frmKlaverdak1");
    Control& control = window.screen().ctl(c.control);
    auto pixels = [&] {
      QRegion area;
      if (const Element* e = window.scene().elementOf(control); e && e->kind == ElementKind::Painted && e->visible)
        area += windowBounds(window.mapping(), toQRect(e->bounds));
      return area;
    };
    const QRegion before = pixels();
    PaintRecorder recorder;
    window.canvas()->installEventFilter(&recorder);
    c.change(control);
    window.sync();
    QCoreApplication::processEvents();
    window.canvas()->removeEventFilter(&recorder);
    // A real widget that changed paints itself, and Qt the canvas under it.
    const QRegion underWidget = window.widgetOf(control) ? QRegion(window.widgetOf(control)->geometry()) : QRegion();
    EXPECT_EQ(recorder.painted.subtracted(underWidget), before + pixels());
  }
}

// The button shows the scene's caption and state, and a changed element is
// brought in line at the next sync.
TEST(ScreenWindow, AWidgetTakesItsStateFromItsElement) {
  Shown shown;
  ScreenWindow& window = shown.open("frmKlaverdak1");
  Control& control = window.screen().ctl("cmdVolgende");
  auto* button = qobject_cast<QPushButton*>(window.widgetOf(control));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text().toStdString(), window.scene().element("cmdVolgende").caption);
  control.setCaption("Verder");
  control.setEnabled(false);
  EXPECT_NE(button->text(), "Verder");  // not before the sync
  window.sync();
  EXPECT_EQ(button->text(), "Verder");
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->geometry(), window.mapping().toWindow(toQRect(window.scene().element("cmdVolgende").place)));
}

}  // namespace
}  // namespace kd::test
