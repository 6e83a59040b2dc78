// Where the keyboard focus goes when the control that has it hides itself:
// to the one that takes its place, else on in reading order, never back to
// the top of the screen. Both editions move the focus as the scene's
// changes say. Without a toolkit, on the fake platform and the virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "lesson/scene.h"
#include "model/screen.h"

namespace kd::test {
namespace {

// The name of the element with `key` in either scene; "" for key 0.
std::string nameOfKey(const SceneTracker& tracker, int key) {
  if (!key) return "";
  for (const Scene* scene : {&tracker.scene(), &tracker.previous()})
    for (const Element& e : scene->elements)
      if (e.key == key) return e.name;
  return "?";
}

// Each move of a refresh as "from>to".
std::vector<std::string> movesOf(const SceneTracker& tracker, const SceneChanges& changes) {
  std::vector<std::string> moves;
  for (const FocusMove& m : changes.focusMoves)
    moves.push_back(nameOfKey(tracker, m.from) + ">" + nameOfKey(tracker, m.to));
  return moves;
}

TEST(FocusFollow, GoesToWhatTakesThePlaceOfAControlThatHidItself) {
  using Steps = std::function<void(Program&, Screen&)>;
  const auto click = [](const char* name) { return [name](Program&, Screen& s) { s.click(s.ctl(name)); }; };
  const struct {
    const char* screen;
    std::vector<Steps> before;  // what happens first, the scene refreshed after it
    Steps act;
    std::vector<std::string> moves;
  } cases[] = {
      // The file has come: "Versturen" shows where "Downloaden" was.
      {"frmKlaverdak7B", {click("cmdDownload")}, [](Program& p, Screen&) { p.advance(1800); },
       {"cmdDownload>cmdVersturen"}},
      // The link and the address beside it go; the first "Verder" comes.
      {"frmKlaverdak7B2", {}, click("lblLink1"), {"lblLink1>cmdVerder1", "lblLink2>cmdVerder1"}},
      {"frmKlaverdak7B2", {click("lblLink1")}, click("cmdVerder1"), {"cmdVerder1>cmdVerder2"}},
      {"frmKlaverdak7B2", {click("lblLink1"), click("cmdVerder1"), click("cmdVerder2")}, click("cmdVerder3"),
       {"cmdVerder3>cmdVolgende"}},
      // Nothing takes over while the attack runs...
      {"frmKlaverdak7C3", {}, click("cmdKlik"), {"cmdKlik>"}},
      // ... until "Volgende" shows when it is over.
      {"frmKlaverdak7C3", {click("cmdKlik")}, [](Program& p, Screen&) { p.advance(12000); },
       {"cmdKlik>cmdVolgende"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " after " + std::to_string(c.before.size()) + " steps");
    Program p;
    Screen& s = openScreen(p, c.screen);
    SceneTracker tracker(s);
    tracker.refresh();
    for (const Steps& step : c.before) {
      step(p, s);
      tracker.refresh();
    }
    c.act(p, s);
    EXPECT_EQ(movesOf(tracker, tracker.refresh()), c.moves);
    // Told once: the next refresh moves nothing.
    EXPECT_TRUE(tracker.refresh().focusMoves.empty());
  }
}

// A row of buttons that hide or disable themselves, with nothing coming in
// their place: the focus goes on to the next, the last one back to the one
// before it.
ScreenDef rowDefinition() {
  ScreenDef def;
  def.name = "frmRij";
  def.caption = "Rij";
  def.controls = {
      button("cmdEen", "Een", {0, 0, 1200, 450}),
      label("lblUitleg", "Gewoon tekst", {1500, 0, 1200, 450}),
      button("cmdTwee", "Twee", {3000, 0, 1200, 450}),
      button("cmdDrie", "Drie", {4500, 0, 1200, 450}),
  };
  return def;
}

class Rij : public Screen {
 public:
  explicit Rij(Runtime& rt) : Screen(rt, rowDefinition()) {}
};

struct RowProgram : Program {
  RowProgram() { runtime.add(screenClass<Rij>(rowDefinition)); }
};

TEST(FocusFollow, GoesOnInReadingOrderWhenNothingTakesThePlace) {
  const struct {
    std::vector<const char*> hidden;  // hidden before
    std::vector<const char*> hide;    // hidden now
    bool disable;                     // disabled instead of hidden
    std::vector<std::string> moves;
  } cases[] = {
      {{}, {"cmdEen"}, false, {"cmdEen>cmdTwee"}},  // the text between is not reached
      {{}, {"cmdTwee"}, false, {"cmdTwee>cmdDrie"}},
      {{}, {"cmdTwee"}, true, {"cmdTwee>cmdDrie"}},
      {{}, {"cmdDrie"}, false, {"cmdDrie>cmdTwee"}},  // the last: the nearest before it
      {{"cmdTwee"}, {"cmdDrie"}, false, {"cmdDrie>cmdEen"}},
      {{}, {"cmdEen", "cmdTwee", "cmdDrie"}, false, {"cmdEen>", "cmdTwee>", "cmdDrie>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hide.front()) + (c.disable ? " disabled" : " hidden"));
    RowProgram p;
    Screen& s = openScreen(p, "frmRij");
    for (const char* name : c.hidden) s.ctl(name).setVisible(false);
    SceneTracker tracker(s);
    tracker.refresh();
    for (const char* name : c.hide) {
      if (c.disable)
        s.ctl(name).setEnabled(false);
      else
        s.ctl(name).setVisible(false);
    }
    EXPECT_EQ(movesOf(tracker, tracker.refresh()), c.moves);
  }
}

// One that none could take over from waits for the next control that
// shows, not for one that showed all along.
TEST(FocusFollow, AWaitingMoveGoesToTheFirstControlThatShowsAnew) {
  RowProgram p;
  Screen& s = openScreen(p, "frmRij");
  SceneTracker tracker(s);
  tracker.refresh();
  for (const char* name : {"cmdEen", "cmdTwee", "cmdDrie"}) s.ctl(name).setVisible(false);
  tracker.refresh();
  s.ctl("lblUitleg").setCaption("Anders");  // a change that shows nothing new
  EXPECT_TRUE(tracker.refresh().focusMoves.empty());
  s.ctl("cmdTwee").setVisible(true);
  EXPECT_EQ(movesOf(tracker, tracker.refresh()),
            (std::vector<std::string>{"cmdEen>cmdTwee", "cmdDrie>cmdTwee"}));
}

// A control that blinks on its own waits once: back, it waits no more;
// gone again, it waits again, once.
TEST(FocusFollow, ABlinkingControlWaitsOnce) {
  RowProgram p;
  Screen& s = openScreen(p, "frmRij");
  s.ctl("cmdTwee").setVisible(false);
  s.ctl("cmdDrie").setVisible(false);
  SceneTracker tracker(s);
  tracker.refresh();
  Control& blinking = s.ctl("cmdEen");
  for (int blink = 0; blink < 3; ++blink) {
    SCOPED_TRACE(blink);
    blinking.setVisible(false);
    EXPECT_EQ(movesOf(tracker, tracker.refresh()), (std::vector<std::string>{"cmdEen>"}));
    blinking.setVisible(true);
    EXPECT_TRUE(tracker.refresh().focusMoves.empty());
  }
  blinking.setVisible(false);
  tracker.refresh();
  s.ctl("cmdTwee").setVisible(true);
  EXPECT_EQ(movesOf(tracker, tracker.refresh()), (std::vector<std::string>{"cmdEen>cmdTwee"}));
}

}  // namespace
}  // namespace kd::test
