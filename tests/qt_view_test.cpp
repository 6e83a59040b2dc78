// The Qt view: what a rendered screen shows, that the window system cannot
// close a screen, how clicks and keys reach the screens through it, and the
// boxes that answer without holding the program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "fake_platform.h"
#include "gui_app.h"
#include "platform/qt/control_painter.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/screen_window.h"
#include "chapters/all_screens.h"

namespace kd::test {
namespace {

// The fake platform, but with real pictures from the program's resources.
struct QtPicturesPlatform : FakePlatform {
  Picture loadPicture(const std::string& path) override {
    if (path.rfind(":/", 0) == 0) return qtPlatform.loadPicture(path);
    return FakePlatform::loadPicture(path);
  }
  QtPlatform qtPlatform;
};

struct ViewProgram {
  ViewProgram() { ensureGuiApp(); }
  QtPicturesPlatform platform;
  FakeFacts facts;
  Runtime runtime{platform};
  Screen& open(const char* name) {
    registerAllScreens(runtime, SystemFacts{facts, belgianNumbers()});
    Screen& s = runtime.newInstance(name);
    runtime.dispatch([&] { runtime.show(s); });
    return s;
  }
};

QColor pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

TEST(QtView, ALessonScreenHasTheGradientTopLeftAndLightGreyBeyond) {
  ViewProgram p;
  Screen& s = p.open("frmKlaverdak1");
  const QImage image = renderScreen(s, QSize(1280, 1024));
  const QColor top = pixel(image, 845, 0);
  const QColor bottom = pixel(image, 845, 575);
  EXPECT_NEAR(top.red(), 138, 3);
  EXPECT_NEAR(top.green(), 185, 3);
  EXPECT_NEAR(top.blue(), 242, 3);
  EXPECT_NEAR(bottom.red(), 224, 3);
  EXPECT_NEAR(bottom.green(), 244, 3);
  EXPECT_NEAR(bottom.blue(), 252, 3);
  for (QPoint beyond : {QPoint(851, 10), QPoint(1279, 1023), QPoint(10, 581)})
    EXPECT_EQ(pixel(image, beyond.x(), beyond.y()), QColor(224, 224, 224)) << beyond.x() << "," << beyond.y();
}

TEST(QtView, ALabelWrapsInsideItsWidth) {
  ViewProgram p;
  Screen& s = p.open("frmKlaverdak1");
  // Label3 is 7200 twips (480 px) wide: its text takes several lines and
  // nothing is painted to its right.
  const QImage image = renderScreen(s, QSize(1280, 1024));
  const Rect r = s.ctl("Label3").rect();
  int inkLines = 0;
  bool inside = false;
  for (int y = r.top / 15; y < (r.top + r.height) / 15; ++y) {
    bool ink = false;
    for (int x = r.left / 15; x < (r.left + r.width) / 15; ++x)
      if (pixel(image, x, y).blue() > 150 && pixel(image, x, y).red() < 60) ink = true;
    if (ink && !inside) ++inkLines;
    inside = ink;
  }
  EXPECT_GE(inkLines, 3);
}

TEST(QtView, AnyNameIsShownAndCutAtTheLabelsEdge) {
  const std::string names[] = {std::string(10000, 'W'), "\xF0\x9F\x98\x80\xF0\x9F\x8C\x8D",
                               "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", "     "};
  for (const std::string& name : names) {
    ViewProgram p;
    p.runtime.gebruikersNaam = name;
    Screen& s = p.open("frmEinde");
    const QImage image = renderScreen(s, QSize(1280, 1024));
    // Nothing of the name (maroon) is painted right of the label or below it.
    const Rect r = s.ctl("lblNaam").rect();
    auto maroon = [&](int x, int y) {
      const QColor c = pixel(image, x, y);
      return c.red() > 90 && c.green() < 60 && c.blue() < 60;
    };
    const int right = (r.left + r.width) / 15, bottom = (r.top + r.height) / 15;
    for (int y = r.top / 15; y < bottom + 40; ++y)
      for (int x = r.left / 15; x < right + 40; ++x)
        if (x >= right || y >= bottom) {
          ASSERT_FALSE(maroon(x, y)) << x << "," << y;
        }
    EXPECT_EQ(s.ctl("lblNaam").caption(), name);
  }
}

TEST(QtView, ACloseRequestIsRefused) {
  ViewProgram p;
  QtView view;
  p.runtime.setObserver(&view);
  Screen& s = p.open("frmKlaverdak1");
  ScreenWindow* window = view.windowOf(s);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(s.isLoaded());
  p.runtime.setObserver(nullptr);
}

TEST(QtView, AMouseMoveOverATransparentLabelReachesTheModel) {
  ViewProgram p;
  QtView view;
  p.runtime.setObserver(&view);
  Screen& s = p.open("frmKlaverdak1C");
  ScreenWindow* window = view.windowOf(s);
  ASSERT_NE(window, nullptr);
  window->resize(1280, 1024);
  const Rect r = s.ctl("lbl02").rect();
  const QPointF at(r.left / 15 + 5, r.top / 15 + 5);
  QMouseEvent move(QEvent::MouseMove, at, window->canvas()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(window->canvas(), &move);
  EXPECT_EQ(s.ctl("lblInfo").top(), 2760);
  EXPECT_FALSE(s.ctl("imgInternet").visible());
  p.runtime.setObserver(nullptr);
}

// A sound effect holds the screen until it ends, but not the window: the
// quiz's square shows green or red while its sound plays.
TEST(QtView, WhatAClickChangedIsShownWhileItsSoundPlays) {
  ViewProgram p;
  p.platform.programFolderValue = KLAVERDAK_ASSETS;  // the quiz's own sounds
  QtView view;
  p.runtime.setObserver(&view);
  Screen& s = p.open("frmKlaverdak2C");
  ScreenWindow* window = view.windowOf(s);
  ASSERT_NE(window, nullptr);
  QCoreApplication::processEvents();
  struct Case {
    const char* square;
    QColor during;
  };
  const Case cases[] = {{"cmd01", QColor(0, 192, 0)}, {"cmd02", QColor(255, 0, 0)}};
  p.platform.soundsTakeTime = true;
  for (const Case& c : cases) {
    QWidget* square = window->widgetOf(s.ctl(c.square));
    ASSERT_NE(square, nullptr);
    s.click(s.ctl(c.square));
    ASSERT_TRUE(p.runtime.soundPlaying()) << c.square << ": no sound played";
    QCoreApplication::processEvents();
    const QColor seen = square->grab().toImage().pixelColor(square->width() / 2, square->height() / 2);
    EXPECT_EQ(seen.name().toStdString(), c.during.name().toStdString()) << c.square;
    p.platform.virtualClock.advance(10000);
    EXPECT_FALSE(p.runtime.soundPlaying()) << c.square;
  }
  p.runtime.setObserver(nullptr);
}

// The process list: one column three quarters of the list's width, the
// entries read at Load, and the same rows (and scroll place) while the
// title scrolls.
TEST(QtView, AListViewShowsItsColumnAndEntriesAndKeepsThem) {
  ViewProgram p;
  p.facts.processes = {"systemd", "bash", "klaverdak"};
  QtView view;
  p.runtime.setObserver(&view);
  Screen& s = p.open("frmKlaverdak4");
  ScreenWindow* window = view.windowOf(s);
  ASSERT_NE(window, nullptr);
  s.click(s.ctl("cmdProcessen"));
  window->sync();
  auto* list = window->findChild<QTreeWidget*>();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->headerItem()->text(0), "Processen");
  EXPECT_EQ(list->columnCount(), 1);
  EXPECT_EQ(list->columnWidth(0), 9255 * 3 / 4 / 15);
  EXPECT_EQ(list->header()->sectionSize(0), 9255 * 3 / 4 / 15);
  ASSERT_EQ(list->topLevelItemCount(), 3);
  EXPECT_EQ(list->topLevelItem(2)->text(0), "klaverdak");
  QTreeWidgetItem* first = list->topLevelItem(0);
  p.platform.virtualClock.advance(600);  // the title moves: the window syncs again
  window->sync();
  EXPECT_EQ(list->topLevelItem(0), first);
  p.runtime.setObserver(nullptr);
}

// ---- input through the window, as the window system delivers it ----------------

// A view on the program whose desktop counts two clicks within 400 ms as a
// double click.
struct ClickingProgram : ViewProgram {
  ClickingProgram() {
    platform.doubleClickMs = 400;
    runtime.setObserver(&view);
  }
  ~ClickingProgram() { runtime.setObserver(nullptr); }

  ScreenWindow& windowOfVisible() {
    Screen* shown = runtime.visibleScreen();
    ScreenWindow* window = shown ? view.windowOf(*shown) : nullptr;
    if (!window) throw std::runtime_error("no window for the visible screen");
    return *window;
  }
  // The middle of `control` on the window of the screen shown now.
  QPoint middleOf(const char* control) {
    ScreenWindow& window = windowOfVisible();
    const QRect place = window.mapping().toWindow(runtime.visibleScreen()->ctl(control).windowRect());
    return window.canvas()->mapTo(&window, place.center());
  }
  // The left button goes down or up at `at` on the window of the screen
  // shown now; Qt hands it to the widget there.
  void mouse(QEvent::Type type, QPoint at) {
    ScreenWindow& window = windowOfVisible();
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, window.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(window.windowHandle(), &event);
    QCoreApplication::processEvents();
  }
  void clickAt(QPoint at) {
    mouse(QEvent::MouseButtonPress, at);
    mouse(QEvent::MouseButtonRelease, at);
  }
  std::string shown() const { return runtime.visibleScreen() ? runtime.visibleScreen()->name() : ""; }

  QtView view;
};

// The second click of a double click lands on the screen the first one led
// to, where a control of its own may lie: it is ignored there, however
// quickly or slowly the pupil double-clicks, so exactly the next screen
// shows. A second click after the double-click time is a click of its own.
TEST(QtViewInput, ADoubleClickOnAWayOnHandsOverOnce) {
  struct Case {
    const char* screen;
    const char* control;
    int apartMs;
    const char* shownAfter;
  };
  const Case cases[] = {
      // A button, with the next screen's button in the same place.
      {"frmKlaverdak1", "cmdVolgende", 60, "frmKlaverdak1B"},
      {"frmKlaverdak1", "cmdVolgende", 120, "frmKlaverdak1B"},
      {"frmKlaverdak1", "cmdVolgende", 250, "frmKlaverdak1B"},
      {"frmKlaverdak1", "cmdVolgende", 450, "frmKlaverdak1C"},
      // A painted arrow, with the next screen's arrow under it.
      {"frmKlaverdak2", "lblVolgende", 60, "frmKlaverdak2B"},
      {"frmKlaverdak2", "lblVolgende", 120, "frmKlaverdak2B"},
      {"frmKlaverdak2", "lblVolgende", 250, "frmKlaverdak2B"},
      {"frmKlaverdak2", "lblVolgende", 450, "frmKlaverdak2C"},
      // A chapter's last "Sluiten", over the main menu's own "Sluiten":
      // a double click must not end the program.
      {"frmKlaverdak2F", "cmdVolgende", 60, "frmKlaverdakMenu"},
      {"frmKlaverdak2F", "cmdVolgende", 120, "frmKlaverdakMenu"},
      {"frmKlaverdak2F", "cmdVolgende", 250, "frmKlaverdakMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.control + ", " + std::to_string(c.apartMs) + " ms apart");
    ClickingProgram p;
    p.open(c.screen);
    QCoreApplication::processEvents();
    const QPoint at = p.middleOf(c.control);
    p.clickAt(at);
    p.platform.virtualClock.advance(c.apartMs);
    p.clickAt(at);
    EXPECT_EQ(p.shown(), c.shownAfter);
    EXPECT_FALSE(p.platform.quitCalled);
    EXPECT_FALSE(p.runtime.ended());
    EXPECT_EQ(p.runtime.find("frmEinde"), nullptr);
  }
}

// The button went down on one screen and comes up after that screen made
// way (as a timer hands over): the release is no click on the new screen,
// even long after. The window system hands such a release to the window
// now under the pointer, here straight to its canvas.
TEST(QtViewInput, APressBeforeAHandoverIsNoClickAfterIt) {
  ClickingProgram p;
  Screen& before = p.open("frmKlaverdak2");
  QCoreApplication::processEvents();
  const QPoint at = p.middleOf("lblVolgende");
  p.mouse(QEvent::MouseButtonPress, at);
  p.runtime.dispatch([&] {
    p.runtime.show(p.runtime.newInstance("frmKlaverdak2B"));
    p.runtime.unload(before);
  });
  QCoreApplication::processEvents();
  p.platform.virtualClock.advance(1000);
  ScreenCanvas* canvas = p.windowOfVisible().canvas();
  const QPoint onCanvas = canvas->mapFrom(&p.windowOfVisible(), at);
  QMouseEvent release(QEvent::MouseButtonRelease, onCanvas, canvas->mapToGlobal(onCanvas), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(canvas, &release);
  EXPECT_EQ(p.shown(), "frmKlaverdak2B");
  // A whole click there is one.
  p.clickAt(at);
  EXPECT_EQ(p.shown(), "frmKlaverdak2C");
}

// Enter held down through a handover: the key repeats on the next screen's
// way on (a button, or the painted arrow with the keyboard focus), and the
// repeats do nothing there. A fresh press does.
TEST(QtViewInput, AHeldEnterActsOnce) {
  struct Case {
    const char* screen;
    const char* control;
    const char* next;
    const char* after;
  };
  const Case cases[] = {
      {"frmKlaverdak1", "cmdVolgende", "frmKlaverdak1B", "frmKlaverdak1C"},
      {"frmKlaverdak2", "lblVolgende", "frmKlaverdak2B", "frmKlaverdak2C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ClickingProgram p;
    p.open(c.screen);
    QCoreApplication::processEvents();
    // Where Enter goes on the screen shown now: the focused way on.
    auto keyTarget = [&]() -> QWidget* {
      ScreenWindow& window = p.windowOfVisible();
      Control& control = p.runtime.visibleScreen()->ctl(c.control);
      if (QWidget* widget = window.widgetOf(control)) return widget;
      window.canvas()->focus().focusOn(&control);
      return window.canvas();
    };
    auto enter = [&](bool repeated) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", repeated);
      QCoreApplication::sendEvent(keyTarget(), &press);
      QCoreApplication::processEvents();
    };
    enter(false);
    ASSERT_EQ(p.shown(), c.next);
    for (int repeat = 0; repeat < 5; ++repeat) {
      p.platform.virtualClock.advance(500);  // past the double-click time: only the repeat tells
      enter(true);
    }
    EXPECT_EQ(p.shown(), c.next);
    enter(false);
    EXPECT_EQ(p.shown(), c.after);
  }
}

// ---- dialogs -------------------------------------------------------------------

// The open box of the program, application-modal; null when none is open.
QDialog* openBox() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QDialog*>(widget); box && box->isVisible()) return box;
  return nullptr;
}

// Closes the open box as the pupil does: a button by its text, or Escape.
void answerBox(QDialog& box, const QString& button) {
  if (button == "Escape") {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &escape);
  } else {
    for (QAbstractButton* b : box.findChildren<QAbstractButton*>())
      if (b->text() == button) b->click();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A box opens without waiting for the pupil; the answer comes through the
// callback once the box is closed, and the box goes.
TEST(QtDialogs, AMessageBoxAnswersWhenClosedAndGoes) {
  ensureGuiApp();
  QtPlatform platform;
  struct Case {
    int flags;
    const char* press;
    int answer;
  };
  const Case cases[] = {
      {mb::kYesNo | mb::kQuestion, "&Ja", mb::kYes},
      {mb::kYesNo | mb::kQuestion, "&Nee", mb::kNo},
      {mb::kYesNo | mb::kQuestion, "Escape", mb::kNo},
      {mb::kOkOnly | mb::kInformation, "OK", mb::kOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    std::optional<int> answer;
    platform.showMessage("Wil je stoppen?", c.flags, kProgramTitle, [&](int a) { answer = a; });
    EXPECT_FALSE(answer);
    QPointer<QDialog> box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box->windowTitle(), kProgramTitle);
    answerBox(*box, c.press);
    EXPECT_EQ(answer, c.answer);
    EXPECT_TRUE(box.isNull());
  }
}

TEST(QtDialogs, AnInputBoxGivesWhatWasTypedOrNothingWhenCancelled) {
  ensureGuiApp();
  QtPlatform platform;
  struct Case {
    const char* press;
    std::string typed;
  };
  const Case cases[] = {{"OK", "Lotte"}, {"Annuleren", ""}, {"Escape", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    std::optional<std::string> typed;
    platform.askInput("Vul even je naam in a.u.b.", "HALLO", "iemand", [&](std::string t) { typed = std::move(t); });
    EXPECT_FALSE(typed);
    QPointer<QDialog> box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    auto* line = box->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "iemand");
    line->setText("Lotte");
    answerBox(*box, c.press);
    EXPECT_EQ(typed, c.typed);
    EXPECT_TRUE(box.isNull());
  }
}

TEST(QtPictures, CursorKeepsItsHotSpotAndBrokenFilesGiveNothing) {
  ensureGuiApp();
  QtPlatform platform;
  const Picture hand = platform.loadPicture(":/hand.cur");
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand->width, 32);
  EXPECT_EQ(hand->hotX, 13);
  EXPECT_EQ(hand->hotY, 5);
  EXPECT_EQ(platform.loadPicture("/nonexistent/picture.gif"), nullptr);
  const std::uint8_t garbage[] = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0x00, 0x13};
  EXPECT_EQ(platform.decodePicture(garbage), nullptr);
}

}  // namespace
}  // namespace kd::test
