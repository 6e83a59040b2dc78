// The program left running on the virtual clock: walks from the main menu
// that follow every flow row of every screen they can reach, and a thousand
// hours of running timers. Nothing may pile up (screens, hidden windows,
// timers) and no handler may throw.
#include <gtest/gtest.h>

#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fake_platform.h"

namespace kd::test {
namespace {

constexpr const char* kMenu = "frmKlaverdakMenu";
constexpr int kWalks = 100;
constexpr int kLongestWalk = 80;           // rows followed before a walk gives up
constexpr std::int64_t kLookAroundMs = 2500;  // a pupil reads the screen first
constexpr std::int64_t kWaitForTimersMs = 60'000;

struct Level {
  size_t screens = 0;  // alive: loaded or about to be
  size_t hidden = 0;   // loaded but not visible
  size_t timers = 0;   // callbacks waiting on the clock
  bool operator==(const Level&) const = default;
};

Level levelOf(const Program& p) {
  Level level;
  for (Screen* s : p.runtime.screens()) {
    ++level.screens;
    if (s->isLoaded() && !s->isVisible()) ++level.hidden;
  }
  level.timers = p.platform.virtualClock.pending();
  return level;
}

std::ostream& operator<<(std::ostream& out, const Level& l) {
  return out << l.screens << " screens, " << l.hidden << " hidden, " << l.timers << " timers";
}

using RowKey = std::pair<std::string, std::string>;  // screen, control

// The flow rows of every screen, read once from fresh instances.
std::map<std::string, std::vector<FlowRow>> flowTable() {
  Program p;
  std::map<std::string, std::vector<FlowRow>> table;
  for (const std::string& name : p.runtime.screenNames()) {
    std::vector<FlowRow>& rows = table[name];
    for (const FlowRow& row : p.runtime.newInstance(name).definition().flow)
      if (p.runtime.knows(row.target)) rows.push_back(row);
  }
  return table;
}

// The rows to follow from the menu to reach `goal`'s screen, then `goal`
// itself; empty when the flow rows never lead there.
std::vector<RowKey> pathTo(const std::map<std::string, std::vector<FlowRow>>& table, const RowKey& goal) {
  std::map<std::string, RowKey> cameBy;
  std::deque<std::string> queue{kMenu};
  std::set<std::string> seen{kMenu};
  while (!queue.empty() && !seen.contains(goal.first) ) {
    const std::string at = queue.front();
    queue.pop_front();
    for (const FlowRow& row : table.at(at)) {
      if (!seen.insert(row.target).second) continue;
      cameBy[row.target] = {at, row.control};
      queue.push_back(row.target);
    }
  }
  if (!seen.contains(goal.first)) return {};
  std::vector<RowKey> path{goal};
  for (std::string at = goal.first; at != kMenu; at = cameBy.at(at).first)
    path.insert(path.begin(), cameBy.at(at));
  return path;
}

// The screens find the media kit, so their animations and timers run.
void onTheKit(Program& p) {
  p.platform.programFolderValue = KLAVERDAK_ASSETS;
  p.platform.currentDirectoryValue = KLAVERDAK_ASSETS;
}

class Walker {
 public:
  explicit Walker(const std::map<std::string, std::vector<FlowRow>>& table) : table_(table) { restart(); }

  // One walk from the menu: first along `plan`, then always the row of the
  // visible screen followed least so far, until the menu shows again.
  // Returns false when the program ended or got stuck on the way.
  bool walk(std::vector<RowKey> plan) {
    for (int step = 0; step < kLongestWalk; ++step) {
      program_->advance(kLookAroundMs);
      if (ended()) return false;
      Screen& at = program_->visible();
      if (step > 0 && at.name() == kMenu) return true;
      std::optional<RowKey> next;
      if (!plan.empty() && plan.front().first == at.name()) {
        next = plan.front();
        plan.erase(plan.begin());
      } else {
        plan.clear();
        next = leastFollowedRow(at.name());
      }
      if (!next) {
        // No row to follow: a button's own handler may lead on, or the
        // screen's timers (or they end the program).
        if (clickButtonsUntilAnotherShows(at)) continue;
        program_->advance(kWaitForTimersMs);
        if (ended()) return false;
        if (&program_->visible() == &at) return false;  // stuck
        continue;
      }
      follow(at, *next);
    }
    return false;
  }

  void restart() {
    program_ = std::make_unique<Program>();
    onTheKit(*program_);
    program_->runtime.dispatch([&] { program_->runtime.show(program_->runtime.shared(kMenu)); });
  }

  bool ended() const { return program_->runtime.ended() || program_->platform.quitCalled; }
  Program& program() { return *program_; }
  const std::map<RowKey, int>& followed() const { return followed_; }

 private:
  std::optional<RowKey> leastFollowedRow(const std::string& screen) const {
    std::optional<RowKey> best;
    int fewest = 0;
    for (const FlowRow& row : table_.at(screen)) {
      const RowKey key{screen, row.control};
      const int count = followed_.contains(key) ? followed_.at(key) : 0;
      if (!best || count < fewest) {
        best = key;
        fewest = count;
      }
    }
    return best;
  }

  bool clickButtonsUntilAnotherShows(Screen& at) {
    const std::vector<Control*> controls = at.zOrder();
    for (Control* control : controls) {
      if (control->kind() != Kind::Button || !control->visible() || !control->enabled()) continue;
      at.click(*control);
      if (ended() || &program_->visible() != &at) return true;
    }
    return false;
  }

  void follow(Screen& at, const RowKey& row) {
    ++followed_[row];
    Control& control = at.ctl(row.second);
    if (control.kind() == Kind::Timer) {
      program_->advance(control.interval());
    } else if (bringOn(*program_, at, control)) {
      at.click(control);
    }
  }

  const std::map<std::string, std::vector<FlowRow>>& table_;
  std::unique_ptr<Program> program_;
  std::map<RowKey, int> followed_;
};

TEST(Soak, HundredWalksFollowEveryReachableRowAndComeBackToTheSameLevel) {
  const auto table = flowTable();
  Walker walker(table);
  std::optional<Level> atMenu;
  int returned = 0, ended = 0;
  for (int walk = 0; walk < kWalks; ++walk) {
    SCOPED_TRACE("walk " + std::to_string(walk));
    // Aim at the first row no walk has followed yet, if the rows lead there.
    std::vector<RowKey> plan;
    for (const auto& [screen, rows] : table) {
      for (const FlowRow& row : rows) {
        const RowKey key{screen, row.control};
        if (!plan.empty() || walker.followed().contains(key)) continue;
        plan = pathTo(table, key);
      }
    }
    bool back = false;
    try {
      back = walker.walk(plan);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "a handler threw: " << error.what();
      walker.restart();
      continue;
    }
    if (!back) {
      ASSERT_TRUE(walker.ended()) << "stuck on " << walker.program().visible().name();
      ++ended;
      walker.restart();
      continue;
    }
    ++returned;
    const Level level = levelOf(walker.program());
    if (!atMenu) atMenu = level;
    EXPECT_EQ(level, *atMenu) << "after walk " << walk;
  }
  EXPECT_GT(returned, 0);

  // Every row of every screen the rows lead to from the menu was followed.
  int rows = 0, reachable = 0;
  for (const auto& [screen, screenRows] : table) {
    for (const FlowRow& row : screenRows) {
      ++rows;
      const RowKey key{screen, row.control};
      if (pathTo(table, key).empty()) continue;
      ++reachable;
      EXPECT_TRUE(walker.followed().contains(key)) << screen << " " << row.control;
    }
  }
  std::cout << "[ soak ] " << kWalks << " walks: " << returned << " back at the menu, " << ended
            << " ended the program; " << walker.followed().size() << " of " << reachable
            << " reachable rows followed (" << rows << " rows in all); level at the menu: "
            << (atMenu ? *atMenu : Level{}) << "\n";
}

// A thousand hours of the main menu with its animation and music timers
// running (a hundred of each introduction screen with an animation): the
// screens, hidden windows and waiting timers stay as they were.
TEST(Soak, AThousandHoursOfTimers) {
  for (const char* name : {kMenu, "frmKlaverdak1B", "frmKlaverdak1C"}) {
    SCOPED_TRACE(name);
    Program p;
    onTheKit(p);
    if (!p.runtime.knows(name)) continue;
    p.runtime.dispatch([&] { p.runtime.show(p.runtime.shared(name)); });
    p.advance(60'000);
    const Level before = levelOf(p);
    constexpr std::int64_t kHour = 3'600'000;
    const std::int64_t hours = std::string(name) == kMenu ? 1000 : 100;
    for (std::int64_t hour = 0; hour < hours; ++hour) {
      ASSERT_NO_THROW(p.advance(kHour)) << "hour " << hour;
      ASSERT_EQ(levelOf(p), before) << "hour " << hour;
    }
    EXPECT_EQ(p.visible().name(), name);
  }
}

}  // namespace
}  // namespace kd::test
