// Large and HiDPI screens: where twips lie on a window at natural size, at a
// desktop scale factor and fitted to the window, and that a click at the
// pixel where a control shows lands on that control. The ScreenScale tests
// run a second time with QT_SCALE_FACTOR=2 (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QMessageBox>
#include <QAbstractButton>
#include <QStyle>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QtGlobal>
#include <cmath>
#include <optional>
#include <QScreen>

#include "chapters/all_screens.h"
#include "fake_platform.h"
#include "gui_app.h"
#include "model/settings.h"
#include "platform/qt/control_painter.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/screen_window.h"
#include "platform/qt/twips_mapping.h"

namespace kd::test {
namespace {

// What the lesson area's 850 × 580 pixels become in a window, worked out
// here on its own: scale and the margins left and above.
struct Expected {
  double scale, left, top;
  QPointF pixelOf(int xTwips, int yTwips) const {
    return {left + xTwips / 15.0 * scale, top + yTwips / 15.0 * scale};
  }
};
Expected expectedFit(QSize window) {
  const double scale = std::min(window.width() / 850.0, window.height() / 580.0);
  return {scale, std::floor((window.width() - 850 * scale) / 2), std::floor((window.height() - 580 * scale) / 2)};
}

TEST(TwipsMapping, NaturalSizeIsFifteenTwipsToAPixelAtTheTopLeft) {
  const TwipsMapping natural;
  EXPECT_TRUE(natural.isNatural());
  EXPECT_EQ(natural.toWindow(Rect{5040, 7440, 2175, 795}), QRect(336, 496, 145, 53));
  EXPECT_EQ(natural.toWindow(Rect{-120, 720, 495, 615}), QRect(-8, 48, 33, 41));
  EXPECT_EQ(natural.toWindowLength(6941), 462);
  // Every position inside a pixel is that pixel's top-left in twips.
  EXPECT_EQ(natural.toTwips({336, 496}), (TwipsPoint{5040, 7440}));
  EXPECT_EQ(natural.toTwips({336.9, 496.5}), (TwipsPoint{5040, 7440}));
  EXPECT_EQ(natural.toTwipsLength(10), 150);
  EXPECT_TRUE(natural.transform().isIdentity());
}

TEST(TwipsMapping, FitFillsTheWindowKeepingProportionsAndCentres) {
  const QSize windows[] = {{1920, 1035}, {2560, 1576}, {800, 1200}, {850, 580}, {1280, 700}};
  for (const QSize window : windows) {
    const TwipsMapping fit = TwipsMapping::fit(window);
    const Expected want = expectedFit(window);
    EXPECT_DOUBLE_EQ(fit.scale(), want.scale) << window.width() << "x" << window.height();
    EXPECT_EQ(fit.offset(), QPointF(want.left, want.top));
    // The lesson area touches two opposite edges and stays inside the window.
    const QRect area = fit.toWindow(Rect{0, 0, 12750, 8700});
    EXPECT_TRUE(QRect(QPoint(0, 0), window).contains(area)) << window.width() << "x" << window.height();
    EXPECT_TRUE(area.width() >= window.width() - 1 || area.height() >= window.height() - 1);
    EXPECT_LE(std::abs(area.left() - (window.width() - area.right() - 1)), 1);
    EXPECT_LE(std::abs(area.top() - (window.height() - area.bottom() - 1)), 1);
  }
  EXPECT_TRUE(TwipsMapping::fit({850, 580}).isNatural());
  EXPECT_TRUE(TwipsMapping::fit({0, 0}).isNatural());
}

// Whatever the mapping, the pixel where a control shows maps back into the
// control, controls that touch in twips touch on the window, and a margin
// lies outside the lesson area.
TEST(TwipsMapping, PixelsMapBackIntoTheirControls) {
  const TwipsMapping mappings[] = {TwipsMapping{}, TwipsMapping::fit({1920, 1035}), TwipsMapping::fit({2560, 1576}),
                                   TwipsMapping::fit({700, 900})};
  const Rect controls[] = {{1080, 720, 615, 615}, {5040, 7440, 2175, 795}, {240, 120, 6975, 6960},
                           {0, 0, 30, 30}, {12720, 8670, 30, 30}};
  for (const TwipsMapping& m : mappings) {
    for (const Rect& r : controls) {
      const QRect shown = m.toWindow(r);
      ASSERT_FALSE(shown.isEmpty()) << m.scale();
      for (const QPointF pixel : {QPointF(shown.center()), QPointF(shown.topLeft()), QPointF(shown.bottomRight())}) {
        const TwipsPoint at = m.toTwips(pixel);
        EXPECT_TRUE(r.contains(at.x, at.y)) << m.scale() << ": " << pixel.x() << "," << pixel.y();
      }
    }
    const QRect left = m.toWindow(Rect{1005, 2010, 1005, 495});
    const QRect right = m.toWindow(Rect{2010, 2010, 1005, 495});
    EXPECT_EQ(left.right() + 1, right.left()) << m.scale();
    if (m.offset().x() > 0) EXPECT_LT(m.toTwips({m.offset().x() - 1, 10}).x, 0);
  }
}

TEST(ScreenSettings, ScaleIsNaturalOrFit) {
  struct Case {
    const char* text;
    std::optional<ScreenScale> before, after;
  };
  const Case cases[] = {
      {"scale = fit", std::nullopt, ScreenScale::Fit},
      {"scale = natural", std::nullopt, ScreenScale::Natural},
      {"scale = groot", std::nullopt, std::nullopt},
      {"# scale = fit", std::nullopt, std::nullopt},
      {"scale = fit", ScreenScale::Natural, ScreenScale::Fit},
      {"scale = Fit", ScreenScale::Natural, ScreenScale::Fit},
      {"scale = natural", ScreenScale::Fit, ScreenScale::Natural},
      {"scale = groot", ScreenScale::Natural, ScreenScale::Natural},
      {"scale = groot", ScreenScale::Fit, ScreenScale::Fit},
      {"scale = 2", ScreenScale::Natural, ScreenScale::Natural},
      {"scale =", ScreenScale::Fit, ScreenScale::Fit},
      {"scale = fit\nscale = natural", ScreenScale::Natural, ScreenScale::Natural},
  };
  for (const Case& c : cases) {
    Settings before;
    before.scale = c.before;
    const Settings s = parseSettings(c.text, before);
    EXPECT_EQ(s.scale, c.after) << c.text;
    EXPECT_FALSE(s.more.contains("scale")) << c.text;
  }
  EXPECT_EQ(Settings{}.scale, std::nullopt);
}

// Without a setting, a screen that holds the 850 × 580 lesson area one and a
// half times (1275 × 870) in both directions fits the lessons; a setting
// always wins.
TEST(ScreenSettings, TheScreenDecidesWhenNoSettingDoes) {
  const std::optional<ScreenScale> unset, natural = ScreenScale::Natural, fit = ScreenScale::Fit;
  struct Case {
    QSize screen;
    std::optional<ScreenScale> setting;
    ScreenScale chosen;
  };
  const Case cases[] = {
      {{1920, 1080}, unset, ScreenScale::Fit},      {{3840, 2160}, unset, ScreenScale::Fit},
      {{1280, 1024}, unset, ScreenScale::Fit},      {{1275, 870}, unset, ScreenScale::Fit},
      {{1274, 1024}, unset, ScreenScale::Natural},  {{1920, 869}, unset, ScreenScale::Natural},
      {{1366, 768}, unset, ScreenScale::Natural},   {{1024, 768}, unset, ScreenScale::Natural},
      {{960, 540}, unset, ScreenScale::Natural},    {{0, 0}, unset, ScreenScale::Natural},
      {{1920, 1080}, natural, ScreenScale::Natural}, {{1024, 768}, fit, ScreenScale::Fit},
      {{1920, 1080}, fit, ScreenScale::Fit},         {{1024, 768}, natural, ScreenScale::Natural},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scaleFor(c.setting, c.screen), c.chosen)
        << c.screen.width() << "x" << c.screen.height() << " setting " << (c.setting ? int(*c.setting) : -1);
}

// The fake platform with the program's own pictures, in a real window.
struct ScaledProgram {
  struct Pictures : FakePlatform {
    Picture loadPicture(const std::string& path) override {
      if (path.rfind(":/", 0) == 0) return qt.loadPicture(path);
      return FakePlatform::loadPicture(path);
    }
    QtPlatform qt;
  };
  explicit ScaledProgram(std::optional<ScreenScale> scale) {
    ensureGuiApp();
    view.setScale(scale);
    runtime.setObserver(&view);
    registerAllScreens(runtime, SystemFacts{facts, belgianNumbers()});
  }
  ~ScaledProgram() { runtime.setObserver(nullptr); }
  ScreenWindow& open(const char* name, QSize size) {
    Screen& s = runtime.newInstance(name);
    runtime.dispatch([&] { runtime.show(s); });
    ScreenWindow* window = view.windowOf(s);
    EXPECT_NE(window, nullptr);
    // The offscreen screen is small: a window of its own size instead.
    window->showNormal();
    window->setFixedSize(size);
    QCoreApplication::processEvents();
    return *window;
  }
  Pictures platform;
  FakeFacts facts;
  Runtime runtime{platform};
  QtView view;
};

// Where the test expects a twips position on the canvas.
QPointF expectedPixel(ScreenScale scale, const ScreenWindow& window, int xTwips, int yTwips) {
  if (scale == ScreenScale::Natural) return {xTwips / 15.0, yTwips / 15.0};
  return expectedFit(window.canvas()->size()).pixelOf(xTwips, yTwips);
}

void click(QWidget* widget, QPointF at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
  }
}

const ScreenScale kScales[] = {ScreenScale::Natural, ScreenScale::Fit};

// Run with QT_SCALE_FACTOR=2, Qt doubles the device pixels under the same
// window pixels: the canvas is drawn at twice the resolution.
TEST(ScreenScale, TheDesktopFactorReachesTheCanvas) {
  ScaledProgram p(ScreenScale::Natural);
  ScreenWindow& window = p.open("frmKlaverdak1", {1280, 900});
  const double factor = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                            ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                            : 1.0;
  EXPECT_DOUBLE_EQ(window.canvas()->devicePixelRatioF(), factor);
  const QImage shown = window.canvas()->grab().toImage();
  EXPECT_EQ(shown.width(), qRound(window.canvas()->width() * factor));
  // The gradient ends at 850 window pixels: 850 × factor device pixels.
  auto isGradient = [&](int x) { return shown.pixelColor(x, 0).blue() > 235; };
  EXPECT_TRUE(isGradient(qRound(848 * factor)));
  EXPECT_FALSE(isGradient(qRound(852 * factor)));
}

// The view asks the screen it shows on: the offscreen screen is small, so
// without a setting a large window still shows the lesson at natural size.
TEST(ScreenScale, WithoutASettingTheViewAsksTheScreen) {
  ScaledProgram p(std::nullopt);
  ASSERT_LT(QGuiApplication::primaryScreen()->size().height(), 870);
  EXPECT_TRUE(p.open("frmKlaverdak1", {1920, 1080}).mapping().isNatural());
  p.view.setScale(ScreenScale::Fit);
  EXPECT_FALSE(p.open("frmKlaverdak2", {1920, 1080}).mapping().isNatural());
}

// A message box over a fitted lesson grows with it, its text and its icon;
// over a lesson at natural size it keeps the desktop's size.
TEST(ScreenScale, AMessageBoxGrowsWithAFittedLesson) {
  for (const ScreenScale scale : kScales) {
    SCOPED_TRACE(scale == ScreenScale::Fit ? "fit" : "natural");
    ScaledProgram p(scale);
    ScreenWindow& window = p.open("frmKlaverdakMenu", {1920, 1080});
    const double grown = scale == ScreenScale::Fit ? expectedFit(window.canvas()->size()).scale : 1.0;
    if (scale == ScreenScale::Fit) ASSERT_GT(grown, 1.5);
    p.platform.qt.showMessage("Dit is een veilige website.", mb::kOkOnly | mb::kInformation, "HET MAG.", {});
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* shown = qobject_cast<QMessageBox*>(w); shown && shown->isVisible()) box = shown;
    ASSERT_NE(box, nullptr);
    const auto* text = box->findChild<QLabel*>("qt_msgbox_label");
    const auto* icon = box->findChild<QLabel*>("qt_msgboxex_icon_label");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_NEAR(text->font().pointSizeF(), QApplication::font().pointSizeF() * grown, 0.01);
    for (const QAbstractButton* button : box->buttons())
      EXPECT_NEAR(button->font().pointSizeF(), QApplication::font().pointSizeF() * grown, 0.01);
    // The icon as a box draws it at natural size, grown.
    const int naturalSize = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
    const QPixmap natural =
        box->style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, box).pixmap(naturalSize, naturalSize);
    ASSERT_FALSE(natural.isNull());
    EXPECT_NEAR(icon->pixmap().deviceIndependentSize().width(), natural.deviceIndependentSize().width() * grown, 1);
    box->done(QMessageBox::Ok);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The main menu's menu bar and its menu grow with the fitted lesson, by the
// scale the window's size gives; at natural size they keep the desktop's font.
TEST(ScreenScale, TheMenuBarGrowsWithAFittedLesson) {
  for (const ScreenScale scale : kScales) {
    ScaledProgram p(scale);
    ScreenWindow& window = p.open("frmKlaverdakMenu", {1920, 1080});
    QMenuBar* bar = window.menuBar();
    ASSERT_TRUE(bar->isVisible());
    const double grown = scale == ScreenScale::Fit ? expectedFit(window.size()).scale : 1.0;
    if (scale == ScreenScale::Fit) ASSERT_GT(grown, 1.5);
    EXPECT_NEAR(bar->font().pointSizeF(), QApplication::font(bar).pointSizeF() * grown, 0.01);
    const QList<QMenu*> menus = bar->findChildren<QMenu*>();
    ASSERT_FALSE(menus.isEmpty());
    for (QMenu* menu : menus)
      EXPECT_NEAR(menu->font().pointSizeF(), QApplication::font(menu).pointSizeF() * grown, 0.01);
  }
}

// A painted (windowless) control: the forward button's transparent label
// over the mock browser.
TEST(ScreenScale, AClickAtAPaintedControlsCentreLandsOnIt) {
  for (const ScreenScale scale : kScales) {
    ScaledProgram p(scale);
    ScreenWindow& window = p.open("frmKlaverdak2", {1700, 1100});
    const Rect r = window.screen().ctl("lblVolgende").rect();
    const QPointF centre = expectedPixel(scale, window, r.left + r.width / 2, r.top + r.height / 2);
    click(window.canvas(), centre);
    ASSERT_NE(p.runtime.visibleScreen(), nullptr);
    EXPECT_EQ(p.runtime.visibleScreen()->name(), "frmKlaverdak2B") << static_cast<int>(scale);
  }
}

// A windowed control: the button under the pixel is the "Volgende" button,
// its text grown with the lesson, and a click there goes on.
TEST(ScreenScale, AClickAtAButtonsCentreLandsOnIt) {
  for (const ScreenScale scale : kScales) {
    ScaledProgram p(scale);
    ScreenWindow& window = p.open("frmKlaverdak1", {1920, 1080});
    const Rect r = window.screen().ctl("cmdVolgende").rect();
    const QPointF centre = expectedPixel(scale, window, r.left + r.width / 2, r.top + r.height / 2);
    auto* button = qobject_cast<QPushButton*>(window.canvas()->childAt(centre.toPoint()));
    ASSERT_NE(button, nullptr) << static_cast<int>(scale);
    EXPECT_EQ(button->text(), "Volgende");
    const double grown = scale == ScreenScale::Fit ? expectedFit(window.canvas()->size()).scale : 1.0;
    EXPECT_NEAR(button->font().pointSizeF(), 21.75 * grown, 0.01);
    click(button, button->mapFrom(window.canvas(), centre.toPoint()));
    ASSERT_NE(p.runtime.visibleScreen(), nullptr);
    EXPECT_EQ(p.runtime.visibleScreen()->name(), "frmKlaverdak1B") << static_cast<int>(scale);
  }
}

// The process list was filled before the window had its size: its column
// still grows with the lesson, and again when the window changes.
TEST(ScreenScale, AListViewsColumnGrowsWithTheLesson) {
  ScaledProgram p(ScreenScale::Fit);
  p.facts.processes = {"systemd", "bash"};
  ScreenWindow& window = p.open("frmKlaverdak4", {1920, 1080});
  window.screen().click(window.screen().ctl("cmdProcessen"));
  window.sync();
  auto* list = window.findChild<QTreeWidget*>();
  ASSERT_NE(list, nullptr);
  for (const QSize size : {QSize(1920, 1080), QSize(1280, 900)}) {
    window.setFixedSize(size);
    QCoreApplication::processEvents();
    const double scale = expectedFit(window.canvas()->size()).scale;
    EXPECT_NEAR(list->columnWidth(0), 9255 * 3 / 4 / 15.0 * scale, 1) << size.width();
    EXPECT_EQ(list->topLevelItemCount(), 2);
  }
}

// Fitted, the lesson fills the window's height and the margins show the
// screen's back colour; the hand cursor grows with it.
TEST(ScreenScale, AFittedScreenFillsTheWindowAndItsMarginsAreBackColour) {
  ScaledProgram p(ScreenScale::Fit);
  ScreenWindow& window = p.open("frmKlaverdak2", {1920, 1080});
  const QSize canvas = window.canvas()->size();
  const Expected want = expectedFit(canvas);
  ASSERT_GT(want.left, 100);
  const QImage image = renderScreen(window.screen(), canvas, window.mapping());
  const QColor sky = image.pixelColor(qRound(want.left + 845 * want.scale), 2);
  EXPECT_NEAR(sky.red(), 138, 4);
  EXPECT_NEAR(sky.blue(), 242, 4);
  EXPECT_EQ(image.pixelColor(qRound(want.left) - 3, canvas.height() / 2), QColor(224, 224, 224));
  EXPECT_EQ(image.pixelColor(qRound(want.left + 850 * want.scale) + 3, 2), QColor(224, 224, 224));

  ScreenWindow& linkPage = p.open("frmKlaverdak2D", {1920, 1080});
  const Rect link = linkPage.screen().arr("lblKOLDAM")[0].rect();
  const QPointF over = want.pixelOf(link.left + 150, link.top + 150);
  QMouseEvent move(QEvent::MouseMove, over, linkPage.canvas()->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(linkPage.canvas(), &move);
  const QCursor hand = linkPage.canvas()->cursor();
  ASSERT_EQ(hand.shape(), Qt::BitmapCursor);
  EXPECT_NEAR(hand.pixmap().deviceIndependentSize().width(), 32 * want.scale, 1);
  EXPECT_NEAR(hand.hotSpot().x(), 13 * want.scale, 1);
}

}  // namespace
}  // namespace kd::test
