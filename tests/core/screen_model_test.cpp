// The screen model: hit testing, timers, control arrays, the scrolling title
// and the handover.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_platform.h"
#include "gif_fixture.h"
#include "lesson/lesson_screen.h"

namespace kd::test {
namespace {

// A small screen with overlapping controls of every kind that matters.
ScreenDef overlapDefinition() {
  ScreenDef def;
  def.name = "frmProef";
  def.caption = "proef";
  // Rows stand from bottom to top within a layer: a later windowless row covers an earlier one,
  // but a button lies above labels and images wherever its row stands. The hit tests and the patch
  // tests both lean on these rectangles (x, y, width, height), so moving one changes their
  // expected answers.
  def.controls = {
      image("imgOnder", {0, 0, 3000, 3000}),
      label("lblDoorzichtig", "tekst", {1000, 1000, 2000, 1000}).transparent(),
      shape("shpKader", ShapeKind::Rectangle, {0, 0, 6000, 6000}),
      line("linSchuin", 0, 0, 6000, 6000),
      label("lblVerborgen", "weg", {0, 0, 6000, 6000}).hidden(),
      button("cmdKnop", "knop", {2500, 1500, 1000, 1000}),
      label("lblBoven", "boven", {2500, 1500, 1000, 1000}),
      timer("tmrTel", 100),
  };
  return def;
}

// Writes down what reaches it, in order: a bare control name for a mouse move, "click " plus the
// name for a click, "background" for a move over no control that takes the mouse. The shape, the
// line and the hidden label get no handler.
class ProefScherm : public Screen {
 public:
  explicit ProefScherm(Runtime& rt) : Screen(rt, overlapDefinition()) {
    for (const char* name : {"imgOnder", "lblDoorzichtig", "cmdKnop", "lblBoven"}) {
      // The captured name points at a string literal, so it stays valid after the loop has ended.
      on(ctl(name), Event::MouseMove, [this, name](int, const MouseArgs&) { events.push_back(name); });
      on(ctl(name), Event::Click, [this, name](int, const MouseArgs&) { events.push_back(std::string("click ") + name); });
    }
    onBackgroundMouseMove([this](int, const MouseArgs&) { events.push_back("background"); });
    on(ctl("tmrTel"), Event::Timer, [this](int, const MouseArgs&) {
      ++ticks;
      // The count goes up before the comparison, so with stopAfter 3 the third tick is still
      // counted and then switches the timer off from inside its own handler.
      if (ticks == stopAfter) ctl("tmrTel").setEnabled(false);
    });
  }
  std::vector<std::string> events;
  int ticks = 0;
  int stopAfter = 3;
};

struct ProefProgram : Program {
  ProefProgram() {
    runtime.add(screenClass<ProefScherm>(overlapDefinition));
  }
  // The cast holds because "frmProef" was registered with ProefScherm as its class. The test
  // definition must keep that name, or newInstance would look for a screen nobody added.
  ProefScherm& open() {
    auto& s = static_cast<ProefScherm&>(runtime.newInstance("frmProef"));
    runtime.dispatch([&] { runtime.show(s); });
    return s;
  }
};

TEST(HitTest, MouseGoesToTheTopMostControlThatTakesIt) {
  struct Case {
    int x, y;
    std::string expected;
  };
  // The image covers 0 to 3000 both ways, the transparent label 1000 to 3000 by 1000 to 2000, the
  // button 2500 to 3500 by 1500 to 2500. Point (2600, 1600) therefore lies in all three and in
  // lblBoven as well, whose row comes after the button's, and still the button must win.
  const Case cases[] = {
      {1500, 1200, "lblDoorzichtig"},  // a transparent label still takes the mouse
      {500, 500, "imgOnder"},          // through the shape, the line and the hidden label
      {4000, 4000, "background"},      // only a shape and a line: the bare background
      {2600, 1600, "cmdKnop"},         // windowed controls lie above windowless ones
      {-15, 10, "background"},
  };
  for (const Case& c : cases) {
    // A fresh program for each point, so the list holds just the one move under test.
    ProefProgram p;
    ProefScherm& s = p.open();
    s.mouseMoveAt(c.x, c.y);
    ASSERT_EQ(s.events.size(), 1u) << c.x << "," << c.y;
    EXPECT_EQ(s.events[0], c.expected) << c.x << "," << c.y;
  }
}

TEST(HitTest, ClickGoesToTheControlUnderTheMouse) {
  ProefProgram p;
  ProefScherm& s = p.open();
  s.clickAt(1500, 1200);
  s.clickAt(4000, 4000);  // the background has no click
  // Comparing the whole list also shows that clickAt leaves no mouse move entry behind.
  EXPECT_EQ(s.events, std::vector<std::string>{"click lblDoorzichtig"});
}

TEST(Timers, FireEveryIntervalUntilTheHandlerStopsThem) {
  ProefProgram p;
  ProefScherm& s = p.open();
  p.advance(99);
  EXPECT_EQ(s.ticks, 0);
  p.advance(1);
  EXPECT_EQ(s.ticks, 1);
  // At 100 ms a tick there is room for ten more, but the handler stops the timer at 300 ms, two
  // ticks after the first.
  p.advance(1000);
  EXPECT_EQ(s.ticks, 3);  // disabled itself on the third tick
}

TEST(Timers, IntervalZeroNeverFiresAndUnloadStopsEverything) {
  ProefProgram p;
  ProefScherm& s = p.open();
  s.ctl("tmrTel").setInterval(0);
  p.advance(1000);
  EXPECT_EQ(s.ticks, 0);
  // A new interval starts counting from the moment it is set: the clock stands at 1000, so the
  // single tick is due at 1050.
  s.ctl("tmrTel").setInterval(50);
  p.advance(50);
  EXPECT_EQ(s.ticks, 1);
  // One tick of the three has passed, so the timer is still running here; an empty clock
  // afterwards means that unloading took its callback away.
  p.runtime.dispatch([&] { p.runtime.unload(s); });
  EXPECT_EQ(p.platform.virtualClock.pending(), 0u);
}

TEST(ControlArrays, NewElementsCopyElementZeroAndStartHidden) {
  Program p;
  Screen& s = p.runtime.newInstance("frmKlaverdak1B");
  ControlArray& frames = s.arr("imgAnimGif");
  ASSERT_EQ(frames.count(), 1);
  Control& second = frames.load(1);
  EXPECT_FALSE(second.visible());
  EXPECT_EQ(second.rect(), frames[0].rect());
  EXPECT_EQ(second.index(), 1);
  // Only elements 0 and 1 exist at this point; index 5 must be refused rather than create a stray
  // element.
  EXPECT_THROW(frames.load(5), std::logic_error);
  // The argument is the first index to go: that element and the ones after it are unloaded, and
  // element 0 stays.
  frames.unloadFrom(1);
  EXPECT_EQ(frames.count(), 1);
}

// A loaded element lies just above the array's last one, in the layer of
// its kind: below every windowed control, above what was defined before it.
TEST(ControlArrays, LoadedElementsKeepTheirPlaceInTheZOrder) {
  Program p;
  ScreenDef def;
  def.name = "frmLagen";
  def.controls = {
      image("imgOnder", {0, 0, 100, 100}),
      image("imgFrame", {0, 0, 100, 100}).element(0),
      button("cmdKnop", "knop", {0, 0, 100, 100}),
      label("lblBoven", "boven", {0, 0, 100, 100}),
  };
  // Built directly from its table, without being registered with the runtime; the z-order needs no
  // shown screen.
  Screen s{p.runtime, def};
  ControlArray& frames = s.arr("imgFrame");
  const auto order = [&] {
    std::vector<std::string> names;
    // Array elements get their index behind the name, such as "imgFrame2"; a control outside an
    // array has a negative index and keeps its bare name.
    for (const Control* c : s.zOrder()) names.push_back(c->name() + (c->index() >= 0 ? std::to_string(c->index()) : ""));
    return names;
  };
  frames.load(1);
  frames.load(2);
  EXPECT_EQ(order(), (std::vector<std::string>{"imgOnder", "imgFrame0", "imgFrame1", "imgFrame2", "lblBoven", "cmdKnop"}));
  // Loading an element again must put it back behind imgFrame1, not on top of lblBoven.
  frames.unloadFrom(2);
  frames.load(2);
  EXPECT_EQ(order(), (std::vector<std::string>{"imgOnder", "imgFrame0", "imgFrame1", "imgFrame2", "lblBoven", "cmdKnop"}));
  frames.unloadFrom(1);
  EXPECT_EQ(order(), (std::vector<std::string>{"imgOnder", "imgFrame0", "lblBoven", "cmdKnop"}));
}

TEST(Controls, UnknownNamesFailLoudly) {
  Program p;
  Screen& s = p.runtime.newInstance("frmKlaverdak1");
  EXPECT_THROW(s.ctl("cmdBestaatNiet"), std::logic_error);
  EXPECT_THROW(s.arr("img01"), std::logic_error);
}

// A typed look-up checks the row's kind, whatever the name suggests.
TEST(Controls, ATypedLookUpTakesTheKindFromTheRow) {
  ProefProgram p;
  ProefScherm& s = p.open();
  // Compares addresses: the typed look-up must lead to the very control that ctl returns, not to a
  // copy.
  EXPECT_EQ(&*s.label("lblBoven"), &s.ctl("lblBoven"));
  EXPECT_EQ(&*s.button("cmdKnop"), &s.ctl("cmdKnop"));
  EXPECT_EQ(&*s.get<Kind::Shape>("shpKader"), &s.ctl("shpKader"));
  try {
    (void)s.timer("lblBoven");
    FAIL() << "a label taken for a timer";
  } catch (const std::logic_error& e) {
    // The message is compared in full, since screen, control, actual kind and wanted kind together
    // tell where the slip is.
    EXPECT_STREQ(e.what(), "frmProef.lblBoven is a Label, not a Timer");
  }
  EXPECT_THROW((void)s.image("cmdKnop"), std::logic_error);
  EXPECT_THROW((void)s.label("lblNergens"), std::logic_error);
}

TEST(ScrollingTitle, RotatesOneCharacterPerTickAndComesBackAfter42) {
  struct Case {
    int ticks;
    std::string caption;
  };
  const std::string klaverdak = "   KLAVERDAK";
  // Before the first tick the caption is the bare 12-character title. From then on it is a ring of
  // 42 characters, 30 spaces and the title, whose first character moves to the end at each tick.
  // After 12 ticks 18 spaces are left in front and 12 stand behind; after 42 the ring is round.
  const Case cases[] = {
      {0, klaverdak},
      {1, std::string(29, ' ') + klaverdak + " "},
      {12, std::string(18, ' ') + klaverdak + std::string(12, ' ')},
      {42, std::string(30, ' ') + klaverdak},
  };
  for (const Case& c : cases) {
    Program p;
    Screen& s = p.runtime.newInstance("frmKlaverdak1");
    p.runtime.dispatch([&] { p.runtime.show(s); });
    // The title timer ticks every 600 ms, so the last case runs 25,200 ms.
    p.advance(600 * c.ticks);
    EXPECT_EQ(s.caption(), c.caption) << c.ticks << " ticks";
  }
}

TEST(Handover, NextScreenIsShownBeforeTheOldOneUnloads) {
  Program p;
  Screen& first = p.runtime.newInstance("frmKlaverdak1");
  p.runtime.dispatch([&] { p.runtime.show(first); });
  first.click(first.ctl("cmdVolgende"));
  EXPECT_EQ(p.visible().name(), "frmKlaverdak1B");
  // Compares places in the platform's log: the other order would leave a moment without a screen.
  EXPECT_LT(p.platform.logIndex("show frmKlaverdak1B"), p.platform.logIndex("unload frmKlaverdak1"));
}

// A family member is its template with one row patched, not a copy.
TEST(ScreenDefinitions, APatchChangesOneRowOfTheTemplate) {
  ScreenDef def = overlapDefinition();
  // row hands out the row itself, so the chained setters change def in place.
  def.row("lblBoven").at(120, 120).size(5055, 495).color(kRed);
  def.row("imgOnder").hidden();
  EXPECT_EQ(def.row("lblBoven").rect, (Rect{120, 120, 5055, 495}));
  EXPECT_EQ(def.row("lblBoven").foreColor, kRed);
  EXPECT_FALSE(def.row("imgOnder").visible);
  // Compared with a newly made definition, to show that the rows beside the patched ones kept
  // their values.
  EXPECT_EQ(def.row("lblDoorzichtig").rect, overlapDefinition().row("lblDoorzichtig").rect);
  EXPECT_THROW(def.row("lblNergens"), std::logic_error);
}

// Flow rows are bound by the screen itself; a row naming no control is a
// slip in the table and fails when the screen is built.
TEST(ScreenDefinitions, FlowRowsAreBoundAndCheckedWhenTheScreenIsBuilt) {
  Program p;
  ScreenDef def = overlapDefinition();
  def.name = "frmMetRij";
  def.flow = {flowTo("cmdKnop", "frmKlaverdak1")};
  // Both functions hold their own copy of def: one gives the table, the other builds a screen from
  // it.
  p.runtime.add({[def] { return def; }, [def](Runtime& rt) { return std::make_unique<Screen>(rt, def); }});
  Screen& withRow = p.runtime.newInstance("frmMetRij");
  p.runtime.dispatch([&] { p.runtime.show(withRow); });
  // The test attaches no handler to cmdKnop, so only the flow row can lead on to the next screen.
  withRow.click(withRow.ctl("cmdKnop"));
  EXPECT_EQ(p.visible().name(), "frmKlaverdak1");

  ScreenDef broken = overlapDefinition();
  broken.flow = {flowTo("cmdNergens", "frmKlaverdak1")};
  EXPECT_THROW(Screen(p.runtime, broken), std::logic_error);
}

TEST(Furniture, ChapterOneHasNoMenuBarAndTheMenuHasTheMusicMenu) {
  Program p;
  for (const char* name : {"frmKlaverdak1", "frmKlaverdak1B", "frmKlaverdak1C"})
    EXPECT_FALSE(p.runtime.newInstance(name).hasMenuBar()) << name;
  Screen& menu = p.runtime.newInstance("frmKlaverdakMenu");
  ASSERT_TRUE(menu.hasMenuBar());
  EXPECT_EQ(menu.ctl("mnuMenu").caption(), "Menu : KLAVERDAK  gebruiken");
}

TEST(Furniture, ClickableControlsGetTheHandCursor) {
  Program p;
  Screen& s = p.runtime.newInstance("frmKlaverdak1");
  p.runtime.dispatch([&] { p.runtime.show(s); });
  const Control& button = s.ctl("cmdVolgende");
  EXPECT_EQ(button.props().mousePointer, kPointerCustom);
  // Must stop the test on a null icon, because the next line reads through it.
  ASSERT_TRUE(button.mouseIcon());
  EXPECT_EQ(button.mouseIcon()->source, kHandCursor);
}

}  // namespace
}  // namespace kd::test
