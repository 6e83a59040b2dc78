// Chapter "foute links": the mock browser whose parts explain themselves,
// and the demonstration of what a link shows under the pointer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>

#include "chapters/links/anatomy_screens.h"
#include "chapters/links/mock_browser.h"
#include "gui_app.h"
#include "links_fixture.h"
#include "model/settings.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/screen_window.h"

namespace kd::test {
namespace {

using links::kBrowserParts;
using links::kLinkBlue;
using links::kLinkRed;

// Members are initialised in the order declared: the program first, then the opened screen, then
// the controls looked up on it. Reordering them would use a reference before it is bound.
class BrowserParts : public ::testing::Test {
 protected:
  LinksProgram p;
  Screen& s = p.open("frmKlaverdak2");
  Control& info = s.ctl("lblInfo");
  Control& link = s.ctl("lblKOLDAM");
};

TEST_F(BrowserParts, EachPartExplainsItselfWhereAndAsLargeAsItsRowSays) {
  EXPECT_EQ(info.caption(), "");
  for (const links::BrowserPart& part : kBrowserParts) {
    SCOPED_TRACE(part.target);
    Control& target = s.ctl(part.target);
    // The pointer reaches the target itself, not a picture or circle above it
    // (the forward label lies over img07 and answers for both).
    if (std::string(part.target) != "img07") EXPECT_EQ(s.hitTest(part.rect.left + 10, part.rect.top + 10), &target);
    // The event goes straight to the named control, so the row of img07 is checked too, although
    // the label above it would take a real pointer.
    s.mouseMove(target);
    EXPECT_EQ(info.caption(), part.text);
    EXPECT_EQ(info.rect(), (Rect{part.left, 5400, part.width, part.height}));
    // The link's colour is checked for each part, so it must turn blue on its own row and be red
    // again on the next.
    EXPECT_EQ(link.foreColor(), std::string(part.target) == "lblKOLDAM" ? kLinkBlue : kLinkRed);
    if (*part.circle) EXPECT_EQ(s.ctl(part.circle).rect(), part.circleRect);
  }
}

TEST_F(BrowserParts, OnlyTheBarePageClearsAndTheLastPlaceStays) {
  pointAt(s, link);
  ASSERT_EQ(link.foreColor(), kLinkBlue);
  for (const char* unmoved : {"lblInfo", "imgScherm1", "Label1", "imgScherm2"}) {
    pointAt(s, s.ctl(unmoved));
    EXPECT_EQ(info.caption(), kBrowserParts[5].text) << unmoved;
  }
  pointAtBarePage(s);
  EXPECT_EQ(info.caption(), "");
  EXPECT_EQ(link.foreColor(), kLinkRed);
  EXPECT_EQ(info.rect(), (Rect{1080, 5400, 9615, 1575}));
}

TEST_F(BrowserParts, ClickingACircleOrTheLinkStaysOnlyForwardLeaves) {
  s.click(s.ctl("img02"));
  s.click(link);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak2");
  pointAt(s, s.ctl("lblVolgende"));
  EXPECT_EQ(info.caption(), kBrowserParts[3].text);
  // A click by position instead of by name: whatever lies on top at (1380, 1020) has to lead on.
  s.clickAt(1080 + 300, 720 + 300);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak2B");
}

TEST(LinkDemo, ThePointerOnTheLinkShowsWhatALinkDoesUntilTheBarePage) {
  LinksProgram p;
  Screen& s = p.open("frmKlaverdak2B");
  const char* normal[] = {"img01", "lblVolgende2", "imgVolgende", "imgPijl1"};
  const char* demonstration[] = {"imgPijl2", "lblInfoBalk", "lblInfo1", "lblInfo2",
                                 "lblInfo3", "lblInfo4",    "lblInfo5", "shp01"};
  // The two groups swap: one is shown exactly when the other is hidden, and the link's colour goes
  // with them.
  auto expectDemonstrating = [&](bool on) {
    for (const char* c : normal) EXPECT_EQ(s.ctl(c).visible(), !on) << c;
    for (const char* c : demonstration) EXPECT_EQ(s.ctl(c).visible(), on) << c;
    EXPECT_EQ(s.ctl("lblKOLDAM").foreColor(), on ? kLinkBlue : kLinkRed);
  };
  expectDemonstrating(false);
  pointAt(s, s.ctl("lblKOLDAM"));
  expectDemonstrating(true);
  EXPECT_EQ(s.ctl("lblInfoBalk").caption(), settings().makerSite);
  EXPECT_EQ(s.ctl("lblKOLDAM").props().toolTip, "KOLDAM - Omdat goed onderwijs moet !");
  // Neither an explanation nor the browser picture ends the demonstration, so the pupil can move
  // over the page while reading.
  pointAt(s, s.ctl("lblInfo3"));
  pointAt(s, s.ctl("imgScherm1"));
  expectDemonstrating(true);
  pointAtBarePage(s);
  expectDemonstrating(false);
  s.click(s.ctl("lblKOLDAM"));
  EXPECT_EQ(p.visible().name(), "frmKlaverdak2B");
}

// The window system shows a control's tooltip after its hover delay; the
// view answers that request with the tooltip of the control under the pointer.
TEST(LinkDemo, TheViewShowsTheLinksTooltipAndNoneElsewhere) {
  ensureGuiApp();
  LinksProgram p;
  QtView view;
  // The observer is set before the screen opens, so that the view has a window for it to find.
  p.runtime.setObserver(&view);
  Screen& s = p.open("frmKlaverdak2B");
  ScreenWindow* window = view.windowOf(s);
  ASSERT_NE(window, nullptr);
  window->resize(1280, 1024);
  // Takes a point five pixels inside the control's corner, at 15 twips to the pixel, and sends the
  // request directly, without waiting for the hover delay.
  auto askTooltipAt = [&](const Control& c) {
    const QPoint at(c.left() / 15 + 5, c.top() / 15 + 5);
    QHelpEvent help(QEvent::ToolTip, at, window->canvas()->mapToGlobal(at));
    QCoreApplication::sendEvent(window->canvas(), &help);
  };
  // Label1 is asked first: a tooltip already up from the link could still be visible and spoil
  // this check.
  askTooltipAt(s.ctl("Label1"));
  EXPECT_FALSE(QToolTip::isVisible());
  askTooltipAt(s.ctl("lblKOLDAM"));
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "KOLDAM - Omdat goed onderwijs moet !");
  // The view is destroyed before the program, being declared after it, so the runtime must let go
  // of its pointer first.
  p.runtime.setObserver(nullptr);
}

}  // namespace
}  // namespace kd::test
