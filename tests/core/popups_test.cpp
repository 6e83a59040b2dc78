// Chapter "pop-ups": the appearing scene, the hub and its three
// demonstrations, on the virtual clock. Controls are clicked where they lie,
// so what lies in front of what counts too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_platform.h"

namespace kd::test {
namespace {

// Plays the pop-ups chapter on a virtual clock, pressing controls and then checking the visible
// screen, its controls and the platform's log. The hub unloads itself when it opens a
// demonstration, and the ways back have to bring it up again as it first looked. A click may
// therefore end the screen it lands on, so tests ask for the visible screen again, or check its
// name, before they press once more. Times in the tables count from the clock's start, and the log
// shows in which order screens went and came.
constexpr const char* kHubName = "frmKlaverdak3C";

// A click in the middle of the control, as the pupil's mouse would land.
// The screen may be gone afterwards.
void press(Screen& s, const char* control) {
  // Taken before the click, in window coordinates, so a control lying in front at that point
  // receives the click instead.
  const Rect r = s.ctl(control).windowRect();
  s.clickAt(r.left + r.width / 2, r.top + r.height / 2);
}

// Goes to a moment on the clock, not by a duration, so ms must not lie before the present time.
void advanceTo(Program& p, std::int64_t ms) { p.advance(ms - p.platform.virtualClock.nowMs()); }

// Counts entries equal to the whole text, not those that merely contain it.
int count(const Program& p, const std::string& entry) {
  return static_cast<int>(std::count(p.platform.log.begin(), p.platform.log.end(), entry));
}

// ---- the appearing scene ----------------------------------------------------

TEST(AppearingScene, EachTimerShowsItsItemsAtItsTimeAndNothingHidesAgain) {
  Program p;
  Screen& s = openScreen(p, "frmKlaverdak3");
  // In order of appearance, so the number shown says which are visible: with 4, the first four are
  // and the last two are not.
  const char* const items[] = {"lblInfo1", "lblInfo2", "lblInfo3", "img03", "lblInfo4", "img02"};
  const char* const timers[] = {"tmrTijd1", "tmrTijd2", "tmrTijd3", "tmrTijd4"};
  auto expectShown = [&](size_t shown) {
    for (size_t i = 0; i < std::size(items); ++i) EXPECT_EQ(s.ctl(items[i]).visible(), i < shown) << items[i];
    for (const char* always : {"Label2", "img01", "MediaPlayer4", "imgScherm"}) EXPECT_TRUE(s.ctl(always).visible());
  };
  struct Step {
    std::int64_t at;
    size_t shown;  // items visible from then on
  };
  // The steps lie 3000 ms apart. The first two timers show one item each, the last two show two
  // each, which gives 1, 2, 4 and 6.
  const Step steps[] = {{2400, 1}, {5400, 2}, {8400, 4}, {11400, 6}};
  size_t before = 0;
  for (size_t k = 0; k < std::size(steps); ++k) {
    SCOPED_TRACE(steps[k].at);
    // One millisecond early nothing may have changed and this timer must still be on. At its
    // moment it switches itself off and the next one on.
    advanceTo(p, steps[k].at - 1);
    expectShown(before);
    EXPECT_TRUE(s.ctl(timers[k]).enabled());
    advanceTo(p, steps[k].at);
    expectShown(steps[k].shown);
    EXPECT_FALSE(s.ctl(timers[k]).enabled());
    if (k + 1 < std::size(timers)) {
      EXPECT_TRUE(s.ctl(timers[k + 1]).enabled());
    }
    before = steps[k].shown;
  }
  p.advance(60000);
  expectShown(std::size(items));
  EXPECT_EQ(p.platform.virtualClock.pending(), 1u);  // only the title still scrolls
  EXPECT_EQ(p.visible().name(), "frmKlaverdak3");
}

TEST(AppearingScene, TheForwardButtonLeavesAtAnyMomentStoppingTheClockAndEveryTimer) {
  // Leaves before the first item, between the first and second, between the third and fourth, and
  // after the last.
  for (std::int64_t leaveAt : {0, 3000, 9000, 12000}) {
    SCOPED_TRACE(leaveAt);
    Program p;
    Screen& s = openScreen(p, "frmKlaverdak3");
    auto& clock = static_cast<FakeMediaPlayer&>(*s.ctl("MediaPlayer4").player());
    EXPECT_EQ(clock.fileName(), "/opt/klaverdak/Beeld2/fast clock.avi");
    EXPECT_EQ(clock.playCount(), 1);
    advanceTo(p, leaveAt);
    press(s, "lblVolgende");
    EXPECT_EQ(p.visible().name(), "frmKlaverdak3B");
    const int stop = p.platform.logIndex("clip stop");
    // A missing entry gives a negative index, which would pass the comparison below, so it is
    // ruled out first.
    ASSERT_GE(stop, 0);
    EXPECT_LT(stop, p.platform.logIndex("show frmKlaverdak3B"));
    EXPECT_EQ(count(p, "clip play"), 0);  // the clock is never started again
    // Twenty seconds outlast the whole scene, so a timer still running would have had its turn and
    // could show up in the log.
    const size_t logged = p.platform.log.size();
    p.advance(20000);
    EXPECT_EQ(p.platform.virtualClock.pending(), 1u);  // the next screen's title, nothing of the scene
    EXPECT_EQ(p.platform.log.size(), logged);
    EXPECT_EQ(p.visible().name(), "frmKlaverdak3B");
  }
}

// ---- the demonstrations -----------------------------------------------------

// frmKlaverdak3D: when the screen closes after a script of clicks.
TEST(HonestPopup, ClosesThreeSecondsAfterNeenOrAtTheCrossAndNeverAfterJaAlone) {
  struct Click {
    std::int64_t at;
    const char* control;
  };
  struct Case {
    const char* what;
    std::vector<Click> clicks;
    std::int64_t closesAt;  // -1: never
  };
  // Neen starts the three seconds and a second Neen does not start them again: pressed at 0 and
  // 2000, the screen closes at 3000 and not at 5000. Neen at 500 closes it at 3500.
  const Case cases[] = {
      {"Neen then Ja", {{0, "cmdNeen"}, {1000, "cmdJa"}}, 3000},
      {"Neen twice", {{0, "cmdNeen"}, {2000, "cmdNeen"}}, 3000},
      {"Ja then Neen", {{0, "cmdJa"}, {500, "cmdNeen"}}, 3500},
      {"Neen then the cross", {{0, "cmdNeen"}, {1000, "img05"}}, 1000},
      {"the cross alone", {{700, "img05"}}, 700},
      {"Ja alone", {{0, "cmdJa"}, {2000, "cmdJa"}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Program p;
    Screen& s = openScreen(p, "frmKlaverdak3D");
    for (const Click& click : c.clicks) {
      advanceTo(p, click.at);
      // The reference s is usable only while its screen exists, so the name is checked before each
      // press.
      if (p.visible().name() == "frmKlaverdak3D") press(s, click.control);
    }
    if (c.closesAt < 0) {
      p.advance(60000);
      EXPECT_EQ(p.visible().name(), "frmKlaverdak3D");
      continue;
    }
    // The cross closes the screen at the click itself. The clock then already stands at closesAt,
    // and there is no moment before it left to check.
    if (c.closesAt > p.platform.virtualClock.nowMs()) {
      advanceTo(p, c.closesAt - 1);
      EXPECT_EQ(p.visible().name(), "frmKlaverdak3D");
      advanceTo(p, c.closesAt);
    }
    EXPECT_EQ(p.visible().name(), kHubName);
    // The demonstration goes first, then the hub shows, once.
    EXPECT_LT(p.platform.logIndex("unload frmKlaverdak3D"), p.platform.logIndex("show frmKlaverdak3C"));
    // Long enough for a countdown left behind to run out: with Neen at 0 and the cross at 1000 it
    // would end at 3000 and could show the hub a second time.
    p.advance(10000);
    EXPECT_EQ(count(p, "show frmKlaverdak3C"), 1);
    EXPECT_EQ(p.visible().name(), kHubName);
  }
}

TEST(HonestPopup, JaAfterNeenShowsThePrizeWhileTheCountdownRuns) {
  Program p;
  Screen& s = openScreen(p, "frmKlaverdak3D");
  EXPECT_FALSE(s.ctl("img06").visible());
  EXPECT_FALSE(s.ctl("img06").picture());  // empty until an answer
  press(s, "cmdNeen");
  // Neen sets the picture and shows its own pair of labels; Ja a second later must replace both.
  EXPECT_EQ(s.ctl("img06").picture()->source, "/opt/klaverdak/Beeld/popup6.gif");
  EXPECT_TRUE(s.ctl("lblInfo7").visible() && s.ctl("lblInfo8").visible());
  p.advance(1000);
  press(s, "cmdJa");
  EXPECT_TRUE(s.ctl("img06").visible());
  EXPECT_EQ(s.ctl("img06").picture()->source, "/opt/klaverdak/Beeld/popup5.gif");
  EXPECT_TRUE(s.ctl("lblInfo2").visible() && s.ctl("lblInfo3").visible());
  EXPECT_FALSE(s.ctl("lblInfo7").visible() || s.ctl("lblInfo8").visible());
  // One of the three seconds has gone by, and Ja has not stopped the countdown.
  EXPECT_TRUE(s.ctl("tmrTijd").enabled());
}

TEST(InstallingPopup, AlternatingAnswersSwapThePairsInTheirPlacesAndTheIcon) {
  Program p;
  Screen& s = openScreen(p, "frmKlaverdak3E");
  // The pairs share their places, so if both were visible they would cover each other.
  EXPECT_EQ(s.ctl("lblInfo2").rect().top, s.ctl("lblInfo7").rect().top);
  EXPECT_EQ(s.ctl("lblInfo3").rect().top, s.ctl("lblInfo8").rect().top);
  // Ja, Neen, Ja, Neen, Ja: the swap is tried twice in each direction, so a label that is shown
  // but not hidden again is noticed.
  for (int i = 0; i < 5; ++i) {
    const bool ja = i % 2 == 0;
    SCOPED_TRACE(ja ? "Ja" : "Neen");
    press(s, ja ? "cmdJa" : "cmdNeen");
    EXPECT_TRUE(s.ctl("img06").visible() && s.ctl("img08").visible());
    EXPECT_EQ(s.ctl("img08").picture()->source,
              std::string("/opt/klaverdak/Beeld/") + (ja ? "softOK.wmf" : "tong.gif"));
    for (const char* name : {"lblInfo2", "lblInfo3"}) EXPECT_EQ(s.ctl(name).visible(), ja) << name;
    for (const char* name : {"lblInfo7", "lblInfo8"}) EXPECT_EQ(s.ctl(name).visible(), !ja) << name;
  }
  EXPECT_TRUE(p.platform.messages.empty());
  EXPECT_TRUE(p.platform.soundsPlayed.empty());
}

TEST(VirusPopup, EveryAnswerInfectsAndOnlyTheColourTellsWhichAndTheCrossClosesNothing) {
  Program p;
  Screen& s = openScreen(p, "frmKlaverdak3F");
  struct Case {
    const char* control;
    Color color;
  };
  // The cross comes back at the end to show that its colour is set anew after another answer, not
  // just left from the start.
  const Case cases[] = {{"img05", 0x00000040}, {"cmdJa", 0x000000C0}, {"cmdNeen", 0x00004080}, {"img05", 0x00000040}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    press(s, c.control);
    EXPECT_EQ(p.visible().name(), "frmKlaverdak3F");
    for (const char* name : {"img06", "img08", "lblInfo7", "lblInfo8", "lblInfo9"}) EXPECT_TRUE(s.ctl(name).visible()) << name;
    EXPECT_EQ(s.ctl("img08").picture()->source, "/opt/klaverdak/Beeld/softFOUT.wmf");
    EXPECT_EQ(s.ctl("lblInfo7").foreColor(), c.color);
    EXPECT_EQ(s.ctl("lblInfo8").foreColor(), c.color);
    // The same after every answer, unlike the two labels above.
    EXPECT_EQ(s.ctl("lblInfo9").foreColor(), 0x000000C0u);
  }
  p.advance(60000);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak3F");
  EXPECT_TRUE(p.platform.messages.empty());
  EXPECT_TRUE(p.platform.soundsPlayed.empty());
}

// ---- back to the hub ----------------------------------------------------------

// The hub looks as its definition says: every control's visibility and text.
void expectFirstVisitHub(Screen& hub) {
  EXPECT_TRUE(hub.isVisible());
  // Compares with the screen's definition and not with a list of its own, so the test follows when
  // the definition changes.
  for (const ControlDef& row : hub.definition().controls) {
    // Rows with an index are passed over, as the lookup below goes by name alone.
    if (row.index >= 0) continue;
    EXPECT_EQ(hub.ctl(row.name).visible(), row.visible) << row.name;
    EXPECT_EQ(hub.ctl(row.name).caption(), row.caption) << row.name;
  }
  EXPECT_TRUE(hub.ctl("imgScherm").picture());
}

TEST(PopupHub, EveryWayBackShowsTheHubAsOnItsFirstVisitAndItOpensDemonstrationsAgain) {
  struct Case {
    const char* button;  // on the hub
    const char* demonstration;
    std::vector<const char*> wayBack;  // clicked on the demonstration; none: its timer after "Neen"
    // Whether the hub that returns is the runtime's shared one. In the cases below it is after the
    // cross or the countdown, and it is not after the forward button.
    bool sharedHub;
  };
  const Case cases[] = {
      {"cmdTonen1", "frmKlaverdak3D", {"lblVolgende"}, false},
      {"cmdTonen1", "frmKlaverdak3D", {"img05"}, true},
      {"cmdTonen1", "frmKlaverdak3D", {"cmdNeen"}, true},
      {"cmdTonen1", "frmKlaverdak3D", {"cmdNeen", "lblVolgende"}, false},  // the countdown goes with the screen
      {"cmdTonen2", "frmKlaverdak3E", {"lblVolgende"}, false},
      {"cmdTonen2", "frmKlaverdak3E", {"cmdNeen", "img05"}, true},
      {"cmdTonen3", "frmKlaverdak3F", {"img05", "lblVolgende"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.demonstration) + " via " + c.wayBack.back());
    Program p;
    Screen& hub = openScreen(p, kHubName);
    press(hub, c.button);
    Screen& demonstration = p.visible();
    ASSERT_EQ(demonstration.name(), c.demonstration);
    // From here on the reference hub must not be used.
    EXPECT_EQ(p.runtime.find(kHubName), nullptr);  // the hub unloaded itself
    // Stops pressing once the demonstration has gone. The cross on frmKlaverdak3F closes nothing,
    // so there the forward button still follows.
    for (const char* control : c.wayBack)
      if (p.visible().name() == c.demonstration) press(demonstration, control);
    // Lets the countdown finish where Neen is the way back. Where the forward button cut it short,
    // this is when it would have shown a third hub.
    p.advance(3000);
    ASSERT_EQ(p.visible().name(), kHubName);
    EXPECT_EQ(count(p, "show frmKlaverdak3C"), 2);  // the first visit and this one
    Screen& back = p.visible();
    expectFirstVisitHub(back);
    EXPECT_EQ(&back == &p.runtime.shared(kHubName), c.sharedHub);
    // Once more through the hub that came back, out by the cross.
    press(back, "cmdTonen2");
    ASSERT_EQ(p.visible().name(), "frmKlaverdak3E");
    press(p.visible(), "img05");
    ASSERT_EQ(p.visible().name(), kHubName);
    expectFirstVisitHub(p.visible());
    int loadedHubs = 0;
    // A screen may be listed without being loaded, so both name and state decide; the bool adds 0
    // or 1.
    for (Screen* s : p.runtime.screens()) loadedHubs += s->name() == kHubName && s->isLoaded();
    EXPECT_EQ(loadedHubs, 1);
  }
}

// ---- the whole chapter ----------------------------------------------------------

TEST(PopupsChapter, FromTheMenuThroughEveryDemonstrationAndBack) {
  Program p;
  // Both folders point at the kit itself, so the walk runs with its real files.
  p.platform.programFolderValue = KLAVERDAK_ASSETS;
  p.platform.currentDirectoryValue = KLAVERDAK_ASSETS;
  openScreen(p, "frmKlaverdakMenu");
  // The first name in each row is the screen that must be showing; the rest are pressed on it in
  // turn. Just the last press may leave the screen, because one reference serves the whole row.
  const std::vector<std::vector<const char*>> walk = {
      {"frmKlaverdakMenu", "cmdPopups"},
      {"frmKlaverdak3", "lblVolgende"},
      {"frmKlaverdak3B", "lblVolgende"},
      {kHubName, "cmdTonen1"},
      {"frmKlaverdak3D", "cmdJa", "lblVolgende"},
      {kHubName, "cmdTonen2"},
      {"frmKlaverdak3E", "cmdNeen", "img05"},
      {kHubName, "cmdTonen3"},
      {"frmKlaverdak3F", "cmdJa", "img05", "lblVolgende"},
      {kHubName, "lblVolgende"},
      {"frmKlaverdak3G", "cmdVolgende"},
  };
  for (const auto& step : walk) {
    ASSERT_EQ(p.visible().name(), step[0]);
    Screen& s = p.visible();
    for (size_t i = 1; i < step.size(); ++i) press(s, step[i]);
    p.advance(1000);
  }
  EXPECT_EQ(p.visible().name(), "frmKlaverdakMenu");
  // Looks for a name that starts with frmKlaverdak3, which takes in the hub and the demonstrations
  // but not the menu.
  for (Screen* s : p.runtime.screens())
    EXPECT_FALSE(s->isLoaded() && s->name().rfind("frmKlaverdak3", 0) == 0) << s->name();
  EXPECT_TRUE(p.platform.messages.empty());
  EXPECT_EQ(p.platform.soundsPlayed.size(), 1u);  // the menu's click, nothing in the chapter
}

}  // namespace
}  // namespace kd::test
