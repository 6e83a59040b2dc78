// What a screen reader reads on a screen (the painted labels and pictures
// beside the real widgets), and a screen gone through with the keyboard only.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <set>

#include "chapters/all_screens.h"
#include "fake_platform.h"
#include "gui_app.h"
#include "model/runtime.h"
#include "media/picture_descriptions.h"
#include "platform/qt/control_painter.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/screen_window.h"

namespace kd::test {
namespace {

// The fake platform with real stored pictures, and the Qt view on top.
struct PicturesPlatform : FakePlatform {
  Picture loadPicture(const std::string& path) override {
    if (path.rfind(":/", 0) == 0) return qtPlatform.loadPicture(path);
    return FakePlatform::loadPicture(path);
  }
  QtPlatform qtPlatform;
};

struct Viewed {
  Viewed() { ensureGuiApp(); }
  ~Viewed() { runtime.setObserver(nullptr); }
  PicturesPlatform platform;
  FakeFacts facts;
  Runtime runtime{platform};
  QtView view;

  ScreenWindow& open(const char* name) {
    registerAllScreens(runtime, SystemFacts{facts, belgianNumbers()});
    return show(name);
  }
  ScreenWindow& show(const char* name) {
    runtime.setObserver(&view);
    Screen& s = runtime.newInstance(name);
    runtime.dispatch([&] { runtime.show(s); });
    ScreenWindow* window = view.windowOf(s);
    EXPECT_NE(window, nullptr);
    window->resize(1280, 1024);
    return *window;
  }
  // A key as the window system delivers it: to the widget with the focus.
  void press(ScreenWindow& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &up);
    QCoreApplication::processEvents();
  }
};

struct Read {
  QString name;
  QAccessible::Role role;
};

// The children a reader reads: the ones that are not hidden, in order.
std::vector<Read> readAloud(QAccessibleInterface* canvas) {
  std::vector<Read> read;
  for (int i = 0; i < canvas->childCount(); ++i) {
    QAccessibleInterface* child = canvas->child(i);
    if (!child->state().invisible) read.push_back({child->text(QAccessible::Name), child->role()});
  }
  return read;
}

QAccessibleInterface* childNamed(QAccessibleInterface* canvas, const QString& prefix) {
  for (int i = 0; i < canvas->childCount(); ++i)
    if (canvas->child(i)->text(QAccessible::Name).startsWith(prefix)) return canvas->child(i);
  return nullptr;
}

TEST(ScreenReader, ReadsTheFirstLessonScreenTopToBottom) {
  Viewed v;
  ScreenWindow& window = v.open("frmKlaverdak1");
  QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(window.canvas());
  ASSERT_NE(canvas, nullptr);
  const std::vector<Read> expected = {
      {"Surfen op het internet : we doen het graag en we leren ervan bij.", QAccessible::StaticText},
      {"Door het internet wordt de grote wereld opeens een heel stuk kleiner.", QAccessible::StaticText},
      {"Je kunt op het internet allerlei zaken zoeken", QAccessible::StaticText},
      {"Maar : in die grote wereld zijn er ook gevaren !", QAccessible::StaticText},
      {"Een kind dat op een golf over het internet surft", QAccessible::Graphic},
      {"Het internet is van en voor iedereen", QAccessible::StaticText},
      {"Met KLAVERDAK proberen we je te leren", QAccessible::StaticText},
      {"Volgende", QAccessible::Button},
  };
  const std::vector<Read> read = readAloud(canvas);
  ASSERT_EQ(read.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(read[i].name.startsWith(expected[i].name)) << i << ": " << read[i].name.toStdString();
    EXPECT_EQ(read[i].role, expected[i].role) << i;
  }

  // Every child knows its place among its siblings and on the screen.
  for (int i = 0; i < canvas->childCount(); ++i) {
    QAccessibleInterface* child = canvas->child(i);
    EXPECT_EQ(canvas->indexOfChild(child), i);
    EXPECT_EQ(child->parent(), canvas);
  }
  QAccessibleInterface* title = childNamed(canvas, "Surfen op het internet");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->rect(), QRect(window.canvas()->mapToGlobal(QPoint(16, 16)), QSize(760, 32)));
  EXPECT_EQ(canvas->childAt(title->rect().center().x(), title->rect().center().y()), title);
  // The hidden hand picture is there for the reader, but as invisible.
  QAccessibleInterface* hand = childNamed(canvas, "Een wijzende hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->state().invisible);
}

// A screen of our own, for the kinds of control a reader tells apart.
ScreenDef sampleScreen() {
  ScreenDef def;
  def.name = "frmSample";
  def.controls = {
      label("lblPlain", "Gewone tekst", {120, 120, 3000, 300}),
      label("lblKlik", "Klik hier", {120, 600, 3000, 300}),
      label("lblHand", "Met het handje", {120, 1080, 3000, 300}).handPointer(),
      image("imgTip", {120, 1560, 600, 600}).picture("surfen.gif").tip("Wat de maker erbij schreef"),
      image("imgKit", {840, 1560, 600, 600}).picture("surfen.gif"),
      image("imgOnbekend", {1560, 1560, 600, 600}).picture("mijn_eigen-tekening.gif"),
      image("imgLeeg", {2280, 1560, 600, 600}),
  };
  return def;
}

class SampleScreen : public Screen {
 public:
  explicit SampleScreen(Runtime& runtime) : Screen(runtime, sampleScreen()) {
    on(ctl("lblKlik"), Event::Click, [this](int, const MouseArgs&) { ++clicks; });
  }
  int clicks = 0;

 protected:
  void onLoad() override {
    for (const char* name : {"imgTip", "imgKit", "imgOnbekend"})
      ctl(name).setPicture(platform().loadPicture("/opt/klaverdak/Beeld/" + ctl(name).props().file));
  }
};

TEST(ScreenReader, TellsLabelsLinksAndPicturesApart) {
  Viewed v;
  v.runtime.add(screenClass<SampleScreen>(sampleScreen));
  ScreenWindow& window = v.show("frmSample");
  QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(window.canvas());
  const struct {
    const char* control;
    const char* name;
    QAccessible::Role role;
    bool pressable;
  } cases[] = {
      {"lblPlain", "Gewone tekst", QAccessible::StaticText, false},
      {"lblKlik", "Klik hier", QAccessible::Link, true},
      {"lblHand", "Met het handje", QAccessible::Link, true},
      {"imgTip", "Wat de maker erbij schreef", QAccessible::Graphic, false},
      {"imgKit", "Een kind dat op een golf over het internet surft", QAccessible::Graphic, false},
      {"imgOnbekend", "mijn eigen tekening", QAccessible::Graphic, false},
      {"imgLeeg", "", QAccessible::Graphic, false},
  };
  ASSERT_EQ(canvas->childCount(), static_cast<int>(std::size(cases)));
  for (int i = 0; i < canvas->childCount(); ++i) {
    const auto& c = cases[i];
    QAccessibleInterface* child = canvas->child(i);
    EXPECT_EQ(child->text(QAccessible::Name).toStdString(), c.name) << c.control;
    EXPECT_EQ(child->role(), c.role) << c.control;
    QAccessibleActionInterface* actions = child->actionInterface();
    ASSERT_NE(actions, nullptr) << c.control;
    EXPECT_EQ(actions->actionNames().contains(QAccessibleActionInterface::pressAction()), c.pressable)
        << c.control;
    EXPECT_EQ(child->state().focusable, c.pressable) << c.control;
  }
  // The reader's press is a click in the model.
  auto& screen = static_cast<SampleScreen&>(window.screen());
  canvas->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(screen.clicks, 1);
  // A hidden control's text is still there, but the reader knows it is hidden.
  screen.ctl("lblKlik").setVisible(false);
  window.sync();
  EXPECT_TRUE(canvas->child(1)->state().invisible);
  canvas->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(screen.clicks, 1);
}

// The program's screens with the kit's own pictures, as the reader meets them.
struct KitViewed : Viewed {
  KitViewed() {
    platform.picturesFromDisk = true;
    platform.programFolderValue = KLAVERDAK_ASSETS;
    registerAllScreens(runtime, SystemFacts{facts, belgianNumbers()});
  }
};

// What a reader hears for `control`: its widget's interface, or the
// canvas's child for a painted control (the canvas's children follow the
// reading order).
QAccessibleInterface* readerOf(ScreenWindow& window, const Control& control) {
  if (QWidget* widget = window.widgetOf(control)) return QAccessible::queryAccessibleInterface(widget);
  QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(window.canvas());
  int index = 0;
  for (const Control* c : readingOrder(window.screen())) {
    if (c == &control) return canvas->child(index);
    if (c->kind() == Kind::Label || c->kind() == Kind::Image || window.widgetOf(*c)) ++index;
  }
  return nullptr;
}

// Controls that show no words of their own are read by what they stand for:
// the quiz squares by the link beside them, the transparent labels over the
// mock browsers' pictured buttons by those buttons' captions (wherever the
// button lies), the hover circles by what they explain.
TEST(ScreenReader, NamelessControlsAreReadByWhatTheyStandFor) {
  const struct {
    const char* screen;
    const char* control;
    const char* name;
    const char* description;  // how it starts; "" for none
  } cases[] = {
      // A quiz square: the address of its link and what its colour says.
      {"frmKlaverdak2C", "cmd01", "http://www.speelzolder.example: niet aangeklikt", ""},
      {"frmKlaverdak2C", "cmd05", "http://www.leerlingen.example: niet aangeklikt", ""},
      {"frmKlaverdak2C", "cmd06", "http://www.kleurplaten.example: niet aangeklikt", ""},
      {"frmKlaverdak2C", "cmd10", "http://www.bibliotheek.example: niet aangeklikt", ""},
      {"frmKlaverdak2C", "lblVolgende", "Volgende", ""},
      {"frmKlaverdak2E1", "lblVorige", "Vorige", ""},
      {"frmKlaverdak2E9", "lblVorige", "Vorige", ""},
      {"frmKlaverdak3", "lblVolgende", "Volgende", ""},
      {"frmKlaverdak3D", "lblVolgende", "Vorige", ""},
      {"frmKlaverdak2", "img05", "In de TITELBALK vind je (meestal) de NAAM", ""},
      {"frmKlaverdak2", "img04", "In de INFORMATIEBALK zie je berichten", ""},
      {"frmKlaverdak2", "img01", "Vorige", "In de KNOPPENBALK keer je met de knop VORIGE"},
      {"frmKlaverdak2", "lblVolgende", "Volgende", "In de KNOPPENBALK ga je met de knop VOLGENDE"},
      {"frmKlaverdak2", "lblKOLDAM", "KOLDAM", "Een LINK is een verbinding"},
      {"frmKlaverdak6B2", "img03", "De TIJD wanneer er iets gebeurt", ""},
      {"frmKlaverdak6B2", "img11", "De overige, beschikbare KAMERS", ""},
      {"frmKlaverdak6B2", "cmd01", "Verlaten", "Als je wil STOPPEN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.control);
    KitViewed v;
    ScreenWindow& window = v.show(c.screen);
    QAccessibleInterface* reader = readerOf(window, window.screen().ctl(c.control));
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->text(QAccessible::Name).startsWith(c.name)) << reader->text(QAccessible::Name).toStdString();
    const QString description = reader->text(QAccessible::Description);
    if (*c.description)
      EXPECT_TRUE(description.startsWith(c.description)) << description.toStdString();
    else
      EXPECT_TRUE(description.isEmpty()) << description.toStdString();
  }
}

// On every screen, every painted control a pupil can reach says something.
TEST(ScreenReader, EveryPaintedControlAPupilCanReachHasAName) {
  const std::vector<std::string> screens = allScreenNames();
  int reached = 0;
  for (const std::string& name : screens) {
    SCOPED_TRACE(name);
    KitViewed v;
    v.runtime.setObserver(&v.view);
    Screen& s = v.runtime.newInstance(name);
    v.runtime.dispatch([&] { v.runtime.show(s); });
    ScreenWindow* window = v.view.windowOf(s);
    if (!window || !s.isVisible()) continue;
    for (const Control* c : readingOrder(s)) {
      if (!reachable(*c)) continue;
      EXPECT_FALSE(readerOf(*window, *c)->text(QAccessible::Name).trimmed().isEmpty()) << c->name();
      ++reached;
    }
  }
  EXPECT_GT(reached, 100);
}

// A screen opens with the keyboard focus on its first control in reading
// order that takes it, a painted one or a widget, whichever was made first.
TEST(Keyboard, AScreenOpensWithTheFocusOnItsFirstControl) {
  const struct {
    const char* screen;
    const char* control;
  } cases[] = {
      {"frmKlaverdak1", "cmdVolgende"},   {"frmKlaverdak1C", "lbl01"},
      {"frmKlaverdak2C", "lblVolgende"},  {"frmKlaverdak6B2", "img01"},
      {"frmKlaverdakMenu", "cmdChatten"}, {"frmKlaverdak2E9", "lblVorige"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    KitViewed v;
    ScreenWindow& window = v.show(c.screen);
    const Control& first = window.screen().ctl(c.control);
    if (QWidget* widget = window.widgetOf(first)) {
      EXPECT_EQ(window.focusWidget(), widget);
      EXPECT_EQ(window.canvas()->focus().current(), nullptr);
    } else {
      EXPECT_EQ(window.canvas()->focus().current(), &first);
    }
  }
}

// Every picture of the kit says what it shows.
TEST(ScreenReader, EveryPictureOfTheKitIsDescribed) {
  int pictures = 0;
  for (const char* folder : {"Beeld", "Beeld2", "embedded"}) {
    const QDir dir(QString(KLAVERDAK_ASSETS) + "/" + folder);
    for (const QString& file : dir.entryList({"*.gif", "*.jpg", "*.wmf", "*.bmp", "*.cur"}, QDir::Files)) {
      ++pictures;
      EXPECT_FALSE(pictureDescription(file.toStdString()).empty()) << folder << "/" << file.toStdString();
    }
  }
  EXPECT_GT(pictures, 100);
  EXPECT_EQ(pictureDescription("C:\\Klaverdak\\Beeld\\SURFEN.GIF"), pictureDescription("surfen.gif"));
  EXPECT_EQ(pictureDescription("onbekend.gif"), "");
}

// The word screen with the keyboard only: it opens with the focus on the
// first word, not yet pointed at; Tab points at each word in turn (its
// explanation shows), Enter follows the link, and Shift+Tab goes back round
// to "Volgende", whose Enter goes on to the main menu.
TEST(Keyboard, TabPointsEnterClicksShiftTabGoesBack) {
  Viewed v;
  ScreenWindow& window = v.open("frmKlaverdak1C");
  Screen& s = window.screen();
  const KeyboardFocus& focus = window.canvas()->focus();
  QCoreApplication::processEvents();
  EXPECT_EQ(focus.current(), &s.ctl("lbl01"));
  EXPECT_TRUE(s.ctl("imgInternet").visible());

  const QImage before = window.canvas()->grab().toImage();
  v.press(window, Qt::Key_Tab);
  EXPECT_EQ(focus.current(), &s.ctl("lbl02"));
  EXPECT_TRUE(s.ctl("lblInfo").caption().starts_with("Een POP-UP"));
  EXPECT_FALSE(s.ctl("imgInternet").visible());

  // The focused word is framed: black and white dots on its top edge, where
  // nothing was before.
  const QImage after = window.canvas()->grab().toImage();
  const QRect word = paintedBounds(s.ctl("lbl02"));
  auto frameDots = [&](const QImage& image) {
    int black = 0, white = 0;
    for (int x = word.left(); x <= word.right(); ++x) {
      const QColor c = image.pixelColor(x, word.top() + 1);
      black += c == Qt::black;
      white += c == Qt::white;
    }
    return std::pair{black, white};
  };
  EXPECT_EQ(frameDots(before), std::pair(0, 0));
  EXPECT_GT(frameDots(after).first, 3);
  EXPECT_GT(frameDots(after).second, 3);

  // The reader hears where the focus is.
  QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(window.canvas());
  ASSERT_NE(canvas->focusChild(), nullptr);
  EXPECT_EQ(canvas->focusChild()->text(QAccessible::Name), "- pop-up");
  EXPECT_TRUE(canvas->focusChild()->state().focused);

  v.press(window, Qt::Key_Tab);
  EXPECT_EQ(focus.current(), &s.ctl("lbl03"));
  // The focused word hides: the focus goes on at once to the next one in
  // reading order, and Tab from there.
  s.ctl("lbl03").setVisible(false);
  window.sync();
  EXPECT_EQ(focus.current(), &s.ctl("lbl07"));
  for (const char* next : {"lbl04", "lbl05", "lbl06", "lblWebsite"}) {
    v.press(window, Qt::Key_Tab);
    EXPECT_EQ(focus.current(), &s.ctl(next)) << next;
  }
  v.press(window, Qt::Key_Return);
  EXPECT_EQ(std::count_if(v.platform.log.begin(), v.platform.log.end(),
                          [](const std::string& e) { return e.starts_with("open "); }),
            1);
  v.press(window, Qt::Key_Space);
  EXPECT_EQ(std::count_if(v.platform.log.begin(), v.platform.log.end(),
                          [](const std::string& e) { return e.starts_with("open "); }),
            2);

  // Tab past the last word reaches "Volgende"; round the end to the first
  // word; Shift+Tab back to "Volgende".
  auto* volgende = qobject_cast<QPushButton*>(window.widgetOf(s.ctl("cmdVolgende")));
  ASSERT_NE(volgende, nullptr);
  v.press(window, Qt::Key_Tab);
  EXPECT_EQ(window.focusWidget(), volgende);
  EXPECT_EQ(focus.current(), nullptr);
  v.press(window, Qt::Key_Tab);
  EXPECT_EQ(focus.current(), &s.ctl("lbl01"));
  v.press(window, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(window.focusWidget(), volgende);

  // Other keys still reach the window: Alt+F4 closes nothing.
  v.press(window, Qt::Key_F4, Qt::AltModifier);
  EXPECT_TRUE(s.isLoaded());

  v.press(window, Qt::Key_Return);
  ASSERT_NE(v.runtime.visibleScreen(), nullptr);
  EXPECT_EQ(v.runtime.visibleScreen()->name(), "frmKlaverdakMenu");
}

// Wherever a pupil can click on, the keyboard reaches it: on every screen,
// each control of a flow row that shows at once is a Tab stop.
TEST(Keyboard, EveryWayOnIsATabStop) {
  const std::vector<std::string> screens = allScreenNames();
  int reached = 0;
  for (const std::string& name : screens) {
    SCOPED_TRACE(name);
    Viewed v;
    registerAllScreens(v.runtime, SystemFacts{v.facts, belgianNumbers()});
    v.runtime.setObserver(&v.view);
    Screen& s = v.runtime.newInstance(name);
    v.runtime.dispatch([&] { v.runtime.show(s); });
    ScreenWindow* window = v.view.windowOf(s);
    if (!window || !s.isVisible()) continue;  // the music host, or a screen that went on by itself
    std::set<const Control*> stops;
    for (size_t tab = 0; tab <= s.zOrder().size(); ++tab) {
      v.press(*window, Qt::Key_Tab);
      if (const Control* painted = window->canvas()->focus().current()) stops.insert(painted);
      for (const Control* c : s.zOrder())
        if (window->widgetOf(*c) && window->widgetOf(*c) == window->focusWidget()) stops.insert(c);
    }
    for (const FlowRow& row : s.definition().flow) {
      const Control& c = s.ctl(row.control);
      if (c.kind() == Kind::Timer || c.kind() == Kind::Menu || !c.visible() || !c.enabled()) continue;
      EXPECT_TRUE(stops.contains(&c)) << row.control;
      ++reached;
    }
  }
  EXPECT_GT(reached, 40);
}

// The dots of the focus frame on the top edge of `area` in `image`: black
// and white ones.
std::pair<int, int> frameDotsAt(const QImage& image, const QRect& area) {
  int black = 0, white = 0;
  for (int x = area.left(); x <= area.right(); ++x) {
    const QColor c = image.pixelColor(x, area.top() + 1);
    black += c == Qt::black;
    white += c == Qt::white;
  }
  return {black, white};
}

void clickAt(QWidget& widget, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &release);
  QCoreApplication::processEvents();
}

// A screen opens with the focus on its first control but shows no frame
// until the pupil moves with the keyboard; a mouse press hides it again.
// The frame would strike through the pictured "Volgende" of the pop-up
// screens, and look like a choice made.
TEST(Keyboard, TheFocusFrameShowsOnlyOnceTheKeyboardMoves) {
  KitViewed v;
  ScreenWindow& previous = v.show("frmKlaverdak1");
  clickAt(*previous.canvas(), {2, previous.canvas()->height() - 2});  // a click led here
  ScreenWindow& window = v.show("frmKlaverdak1C");
  Screen& s = window.screen();
  const KeyboardFocus& focus = window.canvas()->focus();
  QCoreApplication::processEvents();
  const QRect first = paintedBounds(s.ctl("lbl01")), second = paintedBounds(s.ctl("lbl02"));
  auto dots = [&](const QRect& area) { return frameDotsAt(window.canvas()->grab().toImage(), area); };
  ASSERT_EQ(focus.current(), &s.ctl("lbl01"));
  EXPECT_EQ(dots(first), std::pair(0, 0));
  EXPECT_FALSE(focus.frameShown());

  v.press(window, Qt::Key_Tab);
  ASSERT_EQ(focus.current(), &s.ctl("lbl02"));
  EXPECT_GT(dots(second).first, 3);
  // A press on the bare canvas: the focus stays, its frame goes.
  clickAt(*window.canvas(), {2, window.canvas()->height() - 2});
  EXPECT_EQ(focus.current(), &s.ctl("lbl02"));
  EXPECT_EQ(dots(second), std::pair(0, 0));
  // An arrow key shows it again.
  v.press(window, Qt::Key_Down);
  EXPECT_GT(dots(second).first, 3);
  // A screen that opens after the keyboard moved shows the frame at once.
  EXPECT_TRUE(v.show("frmKlaverdak2C").canvas()->focus().frameShown());
  // Other keys do not: Enter alone leaves it hidden after a press.
  clickAt(*window.canvas(), {2, window.canvas()->height() - 2});
  v.press(window, Qt::Key_Return);
  EXPECT_FALSE(focus.frameShown());
  EXPECT_FALSE(v.show("frmKlaverdak2C").canvas()->focus().frameShown());
}

// A coloured button draws its own frame: dotted black only once the
// keyboard moved, never where the mouse pressed.
TEST(Keyboard, AColouredButtonShowsTheFocusFrameOnlyOnceTheKeyboardMoves) {
  KitViewed v;
  ScreenWindow& window = v.show("frmKlaverdakMenu");
  Screen& s = window.screen();
  QCoreApplication::processEvents();
  auto* button = qobject_cast<QPushButton*>(window.focusWidget());
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button, window.widgetOf(s.ctl("cmdChatten")));
  auto blackOnTop = [&] {
    const QImage image = button->grab().toImage();
    int black = 0;
    for (int x = 0; x < image.width(); ++x) black += image.pixelColor(x, 0) == Qt::black;
    return black;
  };
  EXPECT_EQ(blackOnTop(), 0);
  v.press(window, Qt::Key_Tab);
  v.press(window, Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(window.focusWidget(), button);
  EXPECT_GT(blackOnTop(), 3);
  window.showFocusFrame(false);  // as a mouse press does
  EXPECT_EQ(blackOnTop(), 0);
}

// The pressed control hides itself: the focus goes to the one that takes
// its place, a widget or a painted control, also when that one shows only
// later; Tab goes on from there.
TEST(Keyboard, TheFocusFollowsAControlThatHidItself) {
  const struct {
    const char* screen;
    std::vector<const char*> presses;  // each control given the focus and pressed with Enter
    int waitMs;                        // then the clock goes on
    const char* focused;               // who has the focus then
  } cases[] = {
      {"frmKlaverdak7B2", {"lblLink1"}, 0, "cmdVerder1"},
      {"frmKlaverdak7B2", {"lblLink1", "cmdVerder1"}, 0, "cmdVerder2"},
      {"frmKlaverdak7B2", {"lblLink1", "cmdVerder1", "cmdVerder2", "cmdVerder3"}, 0, "cmdVolgende"},
      {"frmKlaverdak7B", {"cmdDownload"}, 1800, "cmdVersturen"},
      {"frmKlaverdak7C3", {"cmdKlik"}, 0, nullptr},  // nothing to take over yet: the canvas keeps it
      {"frmKlaverdak7C3", {"cmdKlik"}, 12000, "cmdVolgende"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.presses.back() + " +" + std::to_string(c.waitMs));
    KitViewed v;
    ScreenWindow& window = v.show(c.screen);
    Screen& s = window.screen();
    QCoreApplication::processEvents();
    for (const char* name : c.presses) {
      Control& control = s.ctl(name);
      if (QWidget* widget = window.widgetOf(control))
        widget->setFocus(Qt::OtherFocusReason);
      else
        window.canvas()->focus().focusOn(&control);
      QCoreApplication::processEvents();
      v.press(window, Qt::Key_Return);
    }
    v.platform.virtualClock.advance(c.waitMs);
    QCoreApplication::processEvents();
    const KeyboardFocus& focus = window.canvas()->focus();
    if (!c.focused) {
      EXPECT_EQ(window.focusWidget(), window.canvas());
      EXPECT_EQ(focus.current(), nullptr);
      continue;
    }
    const Control& wanted = s.ctl(c.focused);
    if (QWidget* widget = window.widgetOf(wanted))
      EXPECT_EQ(window.focusWidget(), widget);
    else
      EXPECT_EQ(focus.current(), &wanted);
  }
}

// The music menu answers the arrow keys: down and up through its entries,
// round the end; Enter chooses one, Escape closes it.
TEST(Keyboard, TheArrowKeysGoThroughTheMusicMenu) {
  KitViewed v;
  ScreenWindow& window = v.show("frmKlaverdak2C");
  QCoreApplication::processEvents();
  ASSERT_FALSE(window.menuBar()->actions().isEmpty());
  QAction* title = window.menuBar()->actions().front();
  QMenu* menu = title->menu();
  ASSERT_NE(menu, nullptr);
  window.menuBar()->setActiveAction(title);
  QCoreApplication::processEvents();
  ASSERT_TRUE(menu->isVisible());
  auto press = [&](int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &down);
    QCoreApplication::processEvents();
  };
  auto active = [&] { return menu->activeAction() ? menu->activeAction()->text().toStdString() : std::string(); };
  for (const auto& [key, entry] : std::vector<std::pair<int, std::string>>{
           {Qt::Key_Down, "Muziek aan / uit"}, {Qt::Key_Down, "Andere muziek"},
           {Qt::Key_Down, "Muziek aan / uit"}, {Qt::Key_Up, "Andere muziek"}}) {
    press(key);
    EXPECT_EQ(active(), entry) << key;
  }
  const size_t logged = v.platform.log.size();
  press(Qt::Key_Return);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_GT(v.platform.log.size(), logged);  // the music was told
}

// A reader hears what changed (the explanation that appears), not every
// step of the scrolling title or of an animation.
std::vector<std::pair<QString, QAccessible::Event>> announced;
void record(QAccessibleEvent* event) {
  QAccessibleInterface* iface = event->accessibleInterface();
  // Only the painted controls: the window's own title events are Qt's.
  if (iface && !iface->object()) announced.emplace_back(iface->text(QAccessible::Name), event->type());
}

TEST(ScreenReader, HearsChangesButNotTheTitleTicking) {
  Viewed v;
  v.platform.programFolderValue = KLAVERDAK_ASSETS;  // the book's animation plays
  ScreenWindow& window = v.open("frmKlaverdak1C");
  Screen& s = window.screen();
  ASSERT_GT(s.arr("imgAnimGif").count(), 2);
  QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(window.canvas());
  ASSERT_NE(canvas, nullptr);
  // The animation's frames say what the animation shows.
  EXPECT_NE(childNamed(canvas, "Een boek waarvan de bladzijden omslaan"), nullptr);
  announced.clear();
  const ReaderEvents before = setReaderEvents(record);

  for (int tick = 0; tick < 5; ++tick) {
    v.platform.virtualClock.advance(600);
    window.sync();
  }
  EXPECT_TRUE(announced.empty()) << announced.front().first.toStdString();

  s.mouseMove(s.ctl("lbl03"));
  window.sync();
  window.sync();  // nothing new: nothing said again
  setReaderEvents(before);
  int nameChanges = 0;
  for (const auto& [name, type] : announced) {
    EXPECT_TRUE(name.startsWith("Een LINK")) << name.toStdString();
    nameChanges += type == QAccessible::NameChanged;
  }
  EXPECT_EQ(nameChanges, 1);
}

// A lesson scaled anew moves every painted control on the canvas: a reader
// hears each of them move, and nothing else.
TEST(ScreenReader, HearsEveryPaintedControlMoveWhenTheLessonScalesAnew) {
  Viewed v;
  v.view.setScale(ScreenScale::Fit);
  ScreenWindow& window = v.open("frmKlaverdak1");
  QCoreApplication::processEvents();
  ASSERT_NE(QAccessible::queryAccessibleInterface(window.canvas()), nullptr);  // a reader has met the canvas
  const TwipsMapping was = window.mapping();
  announced.clear();
  const ReaderEvents before = setReaderEvents(record);
  window.resize(1600, 1200);
  QCoreApplication::processEvents();
  window.sync();
  setReaderEvents(before);
  ASSERT_FALSE(window.mapping() == was);
  std::multiset<std::string> moved, painted;
  for (const auto& [name, type] : announced) {
    EXPECT_EQ(type, QAccessible::LocationChanged) << name.toStdString();
    moved.insert(name.toStdString());
  }
  for (const Element& e : window.scene().elements)
    if (e.kind == ElementKind::Painted) painted.insert(e.readerName);
  EXPECT_EQ(moved, painted);
}

}  // namespace
}  // namespace kd::test
