// Going round the program many times leaves nothing behind: after each
// round trip from the main menu through a chapter and back, the same
// screens are loaded and the same timers wait. Covers every chapter that is
// built into the program, walking it by the flow rows of its screens.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "chapters/chapter_table.h"
#include "fake_platform.h"

namespace kd::test {
namespace {

constexpr const char* kMenu = "frmKlaverdakMenu";
constexpr int kRoundTrips = 20;

// What a round trip could leave behind.
struct Footprint {
  size_t screens = 0;
  size_t loaded = 0;
  size_t timers = 0;
  bool operator==(const Footprint&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Footprint& f) {
  return out << f.screens << " screens, " << f.loaded << " loaded, " << f.timers << " timers";
}

struct RoundTripProgram : Program {
  RoundTripProgram() {
    platform.programFolderValue = KLAVERDAK_ASSETS;
    platform.currentDirectoryValue = KLAVERDAK_ASSETS;
    Screen& menu = runtime.newInstance(kMenu);
    runtime.dispatch([&] { runtime.show(menu); });
  }

  Footprint footprint() const {
    Footprint f;
    for (Screen* s : runtime.screens()) {
      ++f.screens;
      if (s->isLoaded()) ++f.loaded;
    }
    f.timers = platform.virtualClock.pending();
    return f;
  }

  // Walks from the visible screen to the main menu: on each screen the first
  // flow row that leads somewhere not seen on this trip yet (or, failing
  // that, anywhere), then timers. Empty when it got there, else where it
  // got stuck.
  std::string walkToMenu() {
    std::set<std::string> seen;
    for (int step = 0; step < 500; ++step) {
      Screen& screen = visible();
      if (screen.name() == kMenu) return "";
      seen.insert(screen.name());
      if (!leave(screen, seen)) return "stuck on " + screen.name();
    }
    return "no way back to the menu";
  }

  // Tries the screen's flow rows, new targets first, then lets its timers
  // run; true when another screen shows.
  bool leave(Screen& screen, const std::set<std::string>& seen) {
    std::vector<const FlowRow*> rows;
    for (bool wantNew : {true, false})
      for (const FlowRow& row : screen.definition().flow)
        if (runtime.knows(row.target) && seen.contains(row.target) != wantNew) rows.push_back(&row);
    for (const FlowRow* row : rows) {
      Control& control = screen.ctl(row->control);
      if (control.kind() != Kind::Timer && !bringOn(*this, screen, control) && &visible() != &screen) return true;
      if (control.kind() != Kind::Timer) screen.click(control);
      if (&visible() != &screen) return true;
    }
    for (int wait = 0; wait < 12 && &visible() == &screen; ++wait) advance(5000);
    return &visible() != &screen;
  }
};

TEST(RoundTrips, EveryChapterAndBackLeavesNothingBehind) {
  RoundTripProgram p;
  std::vector<const char*> buttons;
  for (const Chapter& chapter : chapters())
    if (chapter.menuButton && p.runtime.knows(chapter.firstScreen)) buttons.push_back(chapter.menuButton);
  // The first chapter starts before the menu and ends on it: it goes round too.
  auto chapterOne = [&] {
    Screen& menu = p.visible();
    p.runtime.dispatch([&] {
      p.runtime.show(p.runtime.newInstance("frmKlaverdak1"));
      p.runtime.unload(menu);
    });
  };
  ASSERT_TRUE(p.runtime.knows("frmKlaverdak1"));

  Footprint first;
  for (int trip = 1; trip <= kRoundTrips; ++trip) {
    chapterOne();
    ASSERT_EQ(p.walkToMenu(), "") << "chapter 1, trip " << trip;
    for (const char* button : buttons) {
      Screen& menu = p.visible();
      menu.click(menu.ctl(button));
      ASSERT_NE(&p.visible(), &menu) << button;
      ASSERT_EQ(p.walkToMenu(), "") << button << ", trip " << trip;
    }
    if (trip == 1) {
      first = p.footprint();
    } else {
      ASSERT_EQ(p.footprint(), first) << "after trip " << trip;
    }
  }
}

}  // namespace
}  // namespace kd::test
