// The input gate and handlers that wait: a child's double click acts once,
// clicks wait while a sound effect holds the screen, a press that began on
// a screen that has gone is no click, and an open message box takes all
// input while the screens' timers go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fake_platform.h"
#include "model/settings.h"

namespace kd::test {
namespace {

int shownCount(const Program& p, const std::string& screen) {
  return static_cast<int>(std::count(p.platform.log.begin(), p.platform.log.end(), "show " + screen));
}

// The middle of a control, in window twips.
std::pair<int, int> middleOf(const Control& c) {
  const Rect r = c.windowRect();
  return {r.left + r.width / 2, r.top + r.height / 2};
}

// Two clicks at one place, `gapMs` apart, each on whichever screen shows then.
void doubleClickAt(Program& p, std::pair<int, int> at, int gapMs) {
  p.visible().pressAt(at.first, at.second);
  p.visible().releaseAt(at.first, at.second);
  p.advance(gapMs);
  p.visible().pressAt(at.first, at.second);
  p.visible().releaseAt(at.first, at.second);
}

struct DoubleClickCase {
  const char* screen;
  const char* control;
  const char* next;
};

// A forward button, a painted forward label, and a chapter's last "Sluiten",
// whose second click would otherwise land on the new main menu's "Sluiten".
const DoubleClickCase kDoubleClicks[] = {
    {"frmKlaverdak1", "cmdVolgende", "frmKlaverdak1B"},
    {"frmKlaverdak3B", "lblVolgende", "frmKlaverdak3C"},
    {"frmKlaverdak3G", "cmdVolgende", "frmKlaverdakMenu"},
    {"frmKlaverdak2F", "cmdVolgende", "frmKlaverdakMenu"},
};

TEST(InputGate, ADoubleClickShowsExactlyTheNextScreen) {
  for (const DoubleClickCase& c : kDoubleClicks) {
    for (int gap : {60, 120, 250}) {
      SCOPED_TRACE(std::string(c.screen) + " " + c.control + " " + std::to_string(gap) + " ms");
      Program p;
      p.platform.doubleClickMs = 400;
      p.advance(5000);  // well after any earlier click
      Screen& first = openScreen(p, c.screen);
      doubleClickAt(p, middleOf(first.ctl(c.control)), gap);
      EXPECT_EQ(p.visible().name(), c.next);
      EXPECT_EQ(shownCount(p, c.next), 1);
      EXPECT_FALSE(p.platform.logged("show frmEinde"));
      EXPECT_FALSE(p.platform.quitCalled);
    }
  }
}

// Past the double-click interval a click on the new screen is the pupil's own.
TEST(InputGate, AClickAfterTheDoubleClickIntervalActs) {
  Program p;
  p.platform.doubleClickMs = 400;
  p.advance(5000);
  Screen& first = openScreen(p, "frmKlaverdak1");
  const auto at = middleOf(first.ctl("cmdVolgende"));
  doubleClickAt(p, at, 400);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak1C");
}

// ---- double clicks within a screen ----------------------------------------------

// What the pupil sees and what the program did: the screen on top with each
// of its controls, and everything shown, played, opened and asked.
std::string whatHappened(const Program& p) {
  const Screen& s = p.visible();
  std::string out = s.name() + "\n";
  for (const Control* c : s.zOrder()) {
    out += c->name() + "(" + std::to_string(c->index()) + ")";
    if (!c->visible()) {
      out += " hidden\n";
      continue;
    }
    out += (c->enabled() ? " " : " disabled ") + c->caption() + " @" + std::to_string(c->left()) + "," +
           std::to_string(c->top()) + " " + std::to_string(c->foreColor()) + "/" + std::to_string(c->backColor()) +
           " " + (c->picture() ? c->picture()->source : "") + "\n";
  }
  for (const std::string& entry : p.platform.log) out += entry.starts_with("sound ") ? "sound\n" : entry + "\n";
  return out + std::to_string(p.platform.messages.size()) + " messages\n";
}

// How the second click of a double click arrives: at a place on the window
// (labels, pictures), or on the control lying there then (the desktop's
// buttons and the browser's elements deliver a click so).
enum class Delivery { AtPlace, OnControl };

void clickOn(Program& p, std::pair<int, int> at, Delivery delivery) {
  Screen& s = p.visible();
  Control* there = s.hitTest(at.first, at.second);
  if (delivery == Delivery::OnControl && there) {
    s.click(*there);
    return;
  }
  s.pressAt(at.first, at.second);
  s.releaseAt(at.first, at.second);
}

struct SecondClickCase {
  const char* screen;
  std::vector<const char*> before;  // clicked first, one by one, to bring `control` on
  const char* control;
};

// Controls whose click hides them, puts another in their place or moves the
// screen a step on; and a link, which must open once.
const SecondClickCase kSecondClicks[] = {
    {"frmKlaverdak7B2", {"lblLink1"}, "cmdVerder1"},
    {"frmKlaverdak7B2", {"lblLink1", "cmdVerder1"}, "cmdVerder2"},
    {"frmKlaverdak7B2", {"lblLink1", "cmdVerder1", "cmdVerder2"}, "cmdVerder3"},  // "Volgende" takes its place
    {"frmKlaverdak3D", {}, "cmdJa"},
    {"frmKlaverdak3D", {}, "cmdNeen"},
    {"frmKlaverdak3E", {}, "cmdJa"},
    {"frmKlaverdak3E", {}, "cmdNeen"},
    {"frmKlaverdak3F", {}, "cmdJa"},
    {"frmKlaverdak7C3", {}, "cmdKlik"},
    {"frmKlaverdak3C", {}, "cmdTonen1"},
    {"frmKlaverdak3C", {}, "cmdTonen3"},
    {"frmKlaverdakMenu", {}, "lblUrl"},
};

struct DoubleClickProgram : Program {
  DoubleClickProgram() {
    platform.doubleClickMs = 400;
    platform.programFolderValue = KLAVERDAK_ASSETS;  // the kit's own sounds
    platform.soundsTakeTime = true;
  }
};

// Opens the case's screen and brings its control on, well clear of any
// double click; the place of the control then.
std::pair<int, int> prepare(Program& p, const SecondClickCase& c) {
  p.advance(5000);
  Screen& s = openScreen(p, c.screen);
  for (const char* name : c.before) {
    p.advance(1000);
    s.click(s.ctl(name));
  }
  p.advance(1000);
  return middleOf(s.ctl(c.control));
}

// A double click does what one click does, however far apart its clicks
// come within the double-click interval and however they arrive.
TEST(InputGate, ADoubleClickWithinAScreenActsOnce) {
  constexpr int kAfterMs = 1500;
  for (const SecondClickCase& c : kSecondClicks) {
    for (int gap : {60, 120, 250}) {
      for (Delivery delivery : {Delivery::AtPlace, Delivery::OnControl}) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.control + " " + std::to_string(gap) + " ms" +
                     (delivery == Delivery::AtPlace ? " at its place" : " on the control there"));
        DoubleClickProgram once;
        const auto at = prepare(once, c);
        const std::string untouched = whatHappened(once);
        clickOn(once, at, delivery);
        once.advance(gap + kAfterMs);
        ASSERT_NE(whatHappened(once), untouched) << "the click does nothing";

        DoubleClickProgram twice;
        prepare(twice, c);
        clickOn(twice, at, delivery);
        twice.advance(gap);
        clickOn(twice, at, delivery);
        twice.advance(kAfterMs);
        EXPECT_EQ(whatHappened(twice), whatHappened(once));
      }
    }
  }
}

// Past the double-click interval the second click is the pupil's own: the
// download example moves on a step, the link opens again. A third click
// quickly after a double click starts a new one, as on the desktop.
TEST(InputGate, ClicksBeyondADoubleClickAct) {
  struct Case {
    const char* what;
    std::vector<int> gaps;  // between the clicks, on one place
    const char* visibleButton;
  };
  const Case cases[] = {
      {"two clicks 450 ms apart", {450}, "cmdVerder3"},
      {"a double click, then a click", {120, 150}, "cmdVerder3"},
      {"two double clicks", {120, 450, 120}, "cmdVerder3"},
      {"one double click", {120}, "cmdVerder2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DoubleClickProgram p;
    const auto at = prepare(p, kSecondClicks[0]);
    clickOn(p, at, Delivery::AtPlace);
    for (int gap : c.gaps) {
      p.advance(gap);
      clickOn(p, at, Delivery::AtPlace);
    }
    Screen& s = p.visible();
    ASSERT_EQ(s.name(), "frmKlaverdak7B2");
    for (const char* button : {"cmdVerder1", "cmdVerder2", "cmdVerder3", "cmdVolgende"})
      EXPECT_EQ(s.ctl(button).visible(), std::string_view(button) == c.visibleButton) << button;
  }
  DoubleClickProgram p;
  Screen& menu = openScreen(p, "frmKlaverdakMenu");
  p.advance(1000);
  const auto link = middleOf(menu.ctl("lblUrl"));
  for (int gap : {60, 450, 60}) {
    clickOn(p, link, Delivery::AtPlace);
    p.advance(gap);
  }
  EXPECT_EQ(std::count(p.platform.log.begin(), p.platform.log.end(), "open " + settings().infoSite), 2);
}

// Two quick clicks on two places are no double click: both act.
TEST(InputGate, QuickClicksOnTwoPlacesBothAct) {
  DoubleClickProgram p;
  Screen& quiz = openScreen(p, "frmKlaverdak2C");
  p.advance(1000);
  clickOn(p, middleOf(quiz.ctl("cmd01")), Delivery::AtPlace);
  p.advance(60);
  clickOn(p, middleOf(quiz.ctl("cmd02")), Delivery::AtPlace);
  p.advance(20000);
  EXPECT_NE(quiz.ctl("cmd01").backColor(), 0x00C0C0C0u);
  EXPECT_NE(quiz.ctl("cmd02").backColor(), 0x00C0C0C0u);
}

// A screen that a timer brings up takes the first click at once.
TEST(InputGate, AScreenShownWithoutAClickTakesTheFirstClick) {
  Program p;
  p.platform.doubleClickMs = 400;
  p.advance(5000);
  Screen& first = openScreen(p, "frmKlaverdak1");
  first.click(first.ctl("cmdVolgende"));
  p.advance(1000);
  Screen& menu = openScreen(p, "frmKlaverdakMenu");
  menu.click(menu.ctl("cmdVolgende"));
  EXPECT_EQ(p.visible().name(), "frmEinde");
}

// A screen whose Load holds the thread for a while, as a long animation's
// split may on a slow computer.
class SlowScreen : public Screen {
 public:
  static ScreenDef definition() {
    ScreenDef def;
    def.name = "frmTraag";
    def.controls = {kd::button("cmdVolgende", "Volgende", {5040, 7440, 2175, 795})};
    def.flow = {flowTo("cmdVolgende", "frmKlaverdak1")};
    return def;
  }
  SlowScreen(Runtime& rt, VirtualClock& clock) : Screen(rt, definition()), clock_(clock) {}

 protected:
  void onLoad() override { clock_.skip(600); }

 private:
  VirtualClock& clock_;
};

// The second click of a double click waits while the next screen loads and
// arrives when it shows, later than the interval after the first: still no
// click. Past the interval after the screen showed, clicks act again.
TEST(InputGate, ADoubleClickDuringASlowLoadActsOnce) {
  Program p;
  p.platform.doubleClickMs = 400;
  p.runtime.add({SlowScreen::definition,
                 [&p](Runtime& rt) { return std::make_unique<SlowScreen>(rt, p.platform.virtualClock); }});
  ScreenDef before = SlowScreen::definition();
  before.name = "frmVoorTraag";
  before.flow = {flowTo("cmdVolgende", "frmTraag")};
  p.runtime.add({[before] { return before; }, [before](Runtime& rt) { return std::make_unique<Screen>(rt, before); }});
  p.advance(5000);
  Screen& first = openScreen(p, "frmVoorTraag");
  first.click(first.ctl("cmdVolgende"));
  ASSERT_EQ(p.visible().name(), "frmTraag");
  p.visible().click(p.visible().ctl("cmdVolgende"));  // held up by the load
  EXPECT_EQ(p.visible().name(), "frmTraag");
  p.advance(400);
  p.visible().click(p.visible().ctl("cmdVolgende"));
  EXPECT_EQ(p.visible().name(), "frmKlaverdak1");
}

// The button goes down on one screen and comes up after a handover, on the
// next one at the same place: no click.
TEST(InputGate, APressThatBeganOnAScreenThatWentIsNoClick) {
  Program p;
  Screen& first = openScreen(p, "frmKlaverdak1");
  const auto at = middleOf(first.ctl("cmdVolgende"));
  first.pressAt(at.first, at.second);
  first.click(first.ctl("cmdVolgende"));  // the keyboard hands over meanwhile
  ASSERT_EQ(p.visible().name(), "frmKlaverdak1B");
  p.visible().releaseAt(at.first, at.second);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak1B");
  // Pressed and released on this screen, it is a click again.
  p.visible().pressAt(at.first, at.second);
  p.visible().releaseAt(at.first, at.second);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak1C");
}

struct SoundProgram : Program {
  SoundProgram() {
    platform.programFolderValue = KLAVERDAK_ASSETS;  // the kit's own sounds
    platform.soundsTakeTime = true;
  }
};

// The menu plays its click and only then opens the chapter. A second click
// during the sound waits; it was meant for the menu, which has gone by then.
TEST(HandlersThatWait, ClicksDuringASoundWaitAndNoneReachesAScreenThatWent) {
  SoundProgram p;
  Screen& menu = openScreen(p, "frmKlaverdakMenu");
  menu.click(menu.ctl("cmdSpyware"));
  ASSERT_TRUE(p.runtime.soundPlaying());
  EXPECT_EQ(p.visible().name(), "frmKlaverdakMenu");
  menu.click(menu.ctl("cmdCookies"));
  menu.click(menu.ctl("cmdVolgende"));
  p.advance(5000);
  EXPECT_FALSE(p.runtime.soundPlaying());
  EXPECT_EQ(p.visible().name(), "frmKlaverdak4");
  EXPECT_EQ(shownCount(p, "frmKlaverdak5"), 0);
  EXPECT_FALSE(p.platform.logged("show frmEinde"));
}

// In the quiz a square turns colour as its sound starts; a second square
// clicked meanwhile is marked when the first sound has ended, with its own
// sound after it. The title does not scroll while a sound holds the screen.
TEST(HandlersThatWait, TheQuizMarksSquaresOneSoundAfterTheOther) {
  SoundProgram p;
  Screen& quiz = openScreen(p, "frmKlaverdak2C");
  p.advance(100);
  const std::string title = quiz.caption();
  quiz.click(quiz.ctl("cmd01"));
  EXPECT_NE(quiz.ctl("cmd01").backColor(), 0x00C0C0C0u);
  ASSERT_EQ(p.platform.soundsPlayed.size(), 1u);
  quiz.click(quiz.ctl("cmd02"));
  EXPECT_EQ(quiz.ctl("cmd02").backColor(), 0x00C0C0C0u);
  // The title's 600 ms tick falls inside the sound: it waits for its end.
  p.platform.virtualClock.advance(550);
  EXPECT_EQ(quiz.caption(), title);
  p.advance(20000);
  EXPECT_EQ(quiz.ctl("cmd02").backColor(), 0x000000FFu);
  EXPECT_EQ(p.platform.soundsPlayed.size(), 2u);
  EXPECT_NE(quiz.caption(), title);
}

// While a message box is open the screens take no input, and their timers
// go on; the handler goes on with the answer.
TEST(HandlersThatWait, AnOpenMessageBoxTakesAllInputWhileTimersRun) {
  Program p;
  p.platform.holdDialogs = true;
  Screen& quiz = openScreen(p, "frmKlaverdak2C");
  quiz.click(quiz.ctl("cmd02"));  // a wrong square
  quiz.click(quiz.ctl("cmdControleer"));
  ASSERT_EQ(p.platform.openDialogs.size(), 1u);
  ASSERT_TRUE(p.runtime.dialogOpen());
  const std::string title = quiz.caption();
  quiz.click(quiz.ctl("cmd03"));
  p.advance(1300);
  EXPECT_EQ(quiz.ctl("cmd03").backColor(), 0x00C0C0C0u);
  EXPECT_NE(quiz.caption(), title);
  EXPECT_EQ(quiz.ctl("cmd02").backColor(), 0x000000FFu);  // not reset before the answer
  p.platform.answerDialog();
  EXPECT_FALSE(p.runtime.dialogOpen());
  EXPECT_EQ(quiz.ctl("cmd02").backColor(), 0x00C0C0C0u);
  quiz.click(quiz.ctl("cmd03"));
  EXPECT_NE(quiz.ctl("cmd03").backColor(), 0x00C0C0C0u);
}

// The splash asks the name in a box; the handover waits for the answer.
TEST(HandlersThatWait, TheSplashHandsOverWhenTheNameIsGiven) {
  Program p;
  p.platform.holdDialogs = true;
  p.platform.inputAnswers = {"Lotte"};
  p.runtime.start();
  p.advance(3000);
  ASSERT_EQ(p.platform.openDialogs.size(), 1u);  // asked, not answered yet
  EXPECT_EQ(p.visible().name(), "frmIntro");
  p.platform.answerDialog();
  EXPECT_EQ(p.visible().name(), "frmKlaverdak1");
  EXPECT_EQ(p.runtime.gebruikersNaam, "Lotte");
}

// A handler awaiting handlers that wait: the download button of a mock site
// asks its question, plays its sound once answered, then tells what happened,
// each step when the one before it is over.
TEST(HandlersThatWait, StepsAwaitedInsideAHandlerFollowEachOther) {
  SoundProgram p;
  p.platform.holdDialogs = true;
  Screen& site = openScreen(p, "frmKlaverdak2E7");
  site.click(site.ctl("cmdKlik"));
  ASSERT_EQ(p.platform.openDialogs.size(), 1u);
  EXPECT_EQ(p.platform.messages.back().text, "Ben je zeker dat je deze software wil downloaden ?");
  EXPECT_TRUE(p.platform.soundsPlayed.empty());
  p.platform.answerDialog();
  EXPECT_TRUE(p.runtime.soundPlaying());
  EXPECT_EQ(p.platform.messages.size(), 1u);
  p.advance(10000);
  ASSERT_EQ(p.platform.openDialogs.size(), 1u);
  ASSERT_EQ(p.platform.messages.size(), 2u);
  EXPECT_TRUE(p.platform.messages.back().text.starts_with("We proberen je in KLAVERDAK"));
  p.platform.answerDialog();
  EXPECT_FALSE(p.runtime.dialogOpen());
  EXPECT_FALSE(p.runtime.soundPlaying());
  // Over: the button can be clicked again.
  site.click(site.ctl("cmdKlik"));
  EXPECT_EQ(p.platform.openDialogs.size(), 1u);
}

// A screen whose handler asks something and then changes its caption.
class AskingScreen : public Screen {
 public:
  static ScreenDef definition() {
    ScreenDef def;
    def.name = "frmVraag";
    def.controls = {kd::button("cmdVraag", "Vraag", {0, 0, 1000, 500})};
    return def;
  }
  explicit AskingScreen(Runtime& rt) : Screen(rt, definition()) {
    on(ctl("cmdVraag"), Event::Click, &AskingScreen::ask);
  }
  Task ask() {
    const int answer = co_await message("Zeker ?", mb::kYesNo);
    setCaption(answer == mb::kYes ? "ja" : "neen");
  }
};

// A handler still waiting when its screen goes is taken down with it: the
// late answer reaches nothing, and the screens take input again.
TEST(HandlersThatWait, AHandlerWhoseScreenWentIsTakenDown) {
  Program p;
  p.platform.holdDialogs = true;
  p.runtime.add(screenClass<AskingScreen>(AskingScreen::definition));
  Screen& asking = openScreen(p, "frmVraag");
  asking.click(asking.ctl("cmdVraag"));
  ASSERT_TRUE(p.runtime.dialogOpen());
  p.runtime.dispatch([&] { p.runtime.unload(asking); });
  EXPECT_FALSE(p.runtime.dialogOpen());
  p.platform.answerDialog();  // must not touch the screen that went
  Screen& first = openScreen(p, "frmKlaverdak1");
  first.click(first.ctl("cmdVolgende"));
  EXPECT_EQ(p.visible().name(), "frmKlaverdak1B");
}

// A misspelt target is no dead button: following it fails loudly.
// A handover whose screen is still being fetched (the browser) waits for it:
// the screen that asked stays, holding its input and timers as a sound does,
// and the new screen shows once, in answer to the click that asked for it.
TEST(FetchedScreens, AHandoverWaitsForItsScreenAndHoldsTheInputMeanwhile) {
  Program p;
  p.platform.doubleClickMs = 400;
  p.platform.fetchedScreens = {"frmKlaverdak1B"};
  p.advance(5000);
  Screen& first = openScreen(p, "frmKlaverdak1");
  const auto at = middleOf(first.ctl("cmdVolgende"));
  first.pressAt(at.first, at.second);
  first.releaseAt(at.first, at.second);
  EXPECT_TRUE(p.platform.logged("fetch frmKlaverdak1B"));
  EXPECT_EQ(p.visible().name(), "frmKlaverdak1");
  EXPECT_TRUE(p.runtime.soundPlaying());
  // More clicks while it comes: held for a screen that will have gone.
  p.advance(2000);
  first.pressAt(at.first, at.second);
  first.releaseAt(at.first, at.second);
  EXPECT_EQ(std::count(p.platform.log.begin(), p.platform.log.end(), "fetch frmKlaverdak1B"), 1);
  p.platform.arrive("frmKlaverdak1B");
  EXPECT_EQ(p.visible().name(), "frmKlaverdak1B");
  EXPECT_EQ(p.runtime.find("frmKlaverdak1"), nullptr);
  EXPECT_FALSE(p.runtime.soundPlaying());
  // The second click of a double click on the new screen, right after it
  // showed, is still part of the click that asked for it.
  p.advance(100);
  p.visible().pressAt(at.first, at.second);
  p.visible().releaseAt(at.first, at.second);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak1B");
  EXPECT_EQ(shownCount(p, "frmKlaverdak1B"), 1);
  p.advance(400);
  p.visible().pressAt(at.first, at.second);
  p.visible().releaseAt(at.first, at.second);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak1C");
}

// The splash hands over from inside the handler that asked the name: the
// first lesson shows once it has come, with the name kept.
TEST(FetchedScreens, TheSplashWaitsForTheFirstLesson) {
  Program p;
  p.platform.inputAnswers.push_back("Jan");
  p.platform.fetchedScreens = {"frmKlaverdak1"};
  p.runtime.start();
  p.advance(3000);
  EXPECT_EQ(p.visible().name(), "frmIntro");
  EXPECT_EQ(p.runtime.gebruikersNaam, "Jan");
  p.advance(10000);
  EXPECT_EQ(p.platform.inputs.size(), 1u);
  p.platform.arrive("frmKlaverdak1");
  EXPECT_EQ(p.visible().name(), "frmKlaverdak1");
  EXPECT_EQ(p.runtime.find("frmIntro"), nullptr);
}

// Nothing is shown for a fetch that ends after the program did.
TEST(FetchedScreens, AScreenArrivingAfterTheEndShowsNothing) {
  Program p;
  p.platform.fetchedScreens = {"frmKlaverdak1B"};
  Screen& first = openScreen(p, "frmKlaverdak1");
  first.click(first.ctl("cmdVolgende"));
  p.runtime.endProgram();
  p.platform.arrive("frmKlaverdak1B");
  EXPECT_FALSE(p.platform.logged("show frmKlaverdak1B"));
  EXPECT_TRUE(p.platform.quitCalled);
}

TEST(ScreenRegistry, AnUnknownTargetOrRowFailsLoudly) {
  Program p;
  ScreenDef def;
  def.name = "frmProefDoel";
  def.controls = {button("cmdVolgende", "Volgende", {0, 0, 1000, 500})};
  def.flow = {flowTo("cmdVolgende", "frmKlaverdakNergens")};
  p.runtime.add({[def] { return def; }, [def](Runtime& rt) { return std::make_unique<Screen>(rt, def); }});
  Screen& s = openScreen(p, "frmProefDoel");
  EXPECT_THROW(s.click(s.ctl("cmdVolgende")), std::logic_error);
  EXPECT_THROW(p.runtime.add({[def] { return def; }, [def](Runtime& rt) { return std::make_unique<Screen>(rt, def); }}),
               std::logic_error);
}

}  // namespace
}  // namespace kd::test
