// The program left running on the virtual clock: walks from the main menu
// that follow every flow row of every screen they can reach, and a thousand
// hours of running timers. Nothing may pile up (screens, hidden windows,
// timers) and no handler may throw. The same walks on media that is
// missing, cut short, garbage or not a file: every screen still shows.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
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
void onTheKit(Program& p, const std::string& folder = KLAVERDAK_ASSETS) {
  p.platform.programFolderValue = folder;
  p.platform.currentDirectoryValue = folder;
}

class Walker {
 public:
  explicit Walker(const std::map<std::string, std::vector<FlowRow>>& table, std::string mediaFolder = KLAVERDAK_ASSETS)
      : table_(table), mediaFolder_(std::move(mediaFolder)) {
    restart();
  }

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
    if (program_)
      for (const auto& m : program_->platform.messages) messages_.insert(m.text);
    program_ = std::make_unique<Program>();
    onTheKit(*program_, mediaFolder_);
    program_->platform.picturesFromDisk = true;
    program_->runtime.dispatch([&] { program_->runtime.show(program_->runtime.shared(kMenu)); });
  }

  bool ended() const { return program_->runtime.ended() || program_->platform.quitCalled; }
  Program& program() { return *program_; }
  const std::map<RowKey, int>& followed() const { return followed_; }
  // Every message box text shown so far, in this program and the ones before.
  std::set<std::string> messages() const {
    std::set<std::string> all = messages_;
    for (const auto& m : program_->platform.messages) all.insert(m.text);
    return all;
  }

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
  std::string mediaFolder_;
  std::unique_ptr<Program> program_;
  std::map<RowKey, int> followed_;
  std::set<std::string> messages_;
};

// The next walk's plan: the way to the first row no walk has followed yet,
// if the rows lead there.
std::vector<RowKey> planForUnfollowedRow(const std::map<std::string, std::vector<FlowRow>>& table,
                                         const Walker& walker) {
  for (const auto& [screen, rows] : table) {
    for (const FlowRow& row : rows) {
      const RowKey key{screen, row.control};
      if (walker.followed().contains(key)) continue;
      if (std::vector<RowKey> plan = pathTo(table, key); !plan.empty()) return plan;
    }
  }
  return {};
}

TEST(Soak, HundredWalksFollowEveryReachableRowAndComeBackToTheSameLevel) {
  const auto table = flowTable();
  Walker walker(table);
  std::optional<Level> atMenu;
  int returned = 0, ended = 0;
  for (int walk = 0; walk < kWalks; ++walk) {
    SCOPED_TRACE("walk " + std::to_string(walk));
    const std::vector<RowKey> plan = planForUnfollowedRow(table, walker);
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

// A copy of the media kit's three folders, spoilt file by file.
class SpoiltKit {
 public:
  explicit SpoiltKit(const std::function<void(const std::filesystem::path&)>& spoil) {
    namespace fs = std::filesystem;
    folder_ = fs::temp_directory_path() / ("klaverdak-spoilt-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const char* media : {"Beeld", "Beeld2", "Geluid"}) {
      fs::copy(fs::path(KLAVERDAK_ASSETS) / media, folder_ / media, fs::copy_options::recursive);
      for (const auto& entry : fs::directory_iterator(folder_ / media)) spoil(entry.path());
    }
  }
  ~SpoiltKit() { std::filesystem::remove_all(folder_); }
  std::string folder() const { return folder_.string(); }

 private:
  std::filesystem::path folder_;
};

void cutShort(const std::filesystem::path& file) { std::filesystem::resize_file(file, 300); }

void garbage(const std::filesystem::path& file) {
  std::vector<char> bytes(2000);
  std::uint32_t state = 2463534242u;
  for (char& b : bytes) {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    b = static_cast<char>(state);
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A named pipe with nobody writing: opened the plain way it would hang.
void namedPipe(const std::filesystem::path& file) {
  std::filesystem::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
}

void missing(const std::filesystem::path& file) { std::filesystem::remove(file); }

// Walks until every row the menu leads to has been followed, on media
// spoilt in one way: no handler throws, each walk comes back to the menu
// (or ends the program, as some screens do), and the only messages beyond
// the lessons' own are the animation's defined ones.
TEST(Soak, EveryChapterWalksOnSpoiltMedia) {
  const auto table = flowTable();
  constexpr int kMostWalks = 100;

  // The lessons' own messages, shown on the intact kit.
  std::set<std::string> lessonMessages;
  {
    Walker walker(table);
    for (int walk = 0; walk < kMostWalks; ++walk) {
      const std::vector<RowKey> plan = planForUnfollowedRow(table, walker);
      if (plan.empty() && walk > 0) break;
      if (!walker.walk(plan)) walker.restart();
    }
    lessonMessages = walker.messages();
  }
  const std::regex mediaMessage(
      "Het bestand .* werd niet gevonden\\.|Fout Nr\\. [0-9]+ bij het openen van het bestand\\.|"
      "Dit bestand is geen \\*\\.gif bestand\\.");

  const struct {
    const char* name;
    void (*spoil)(const std::filesystem::path&);
  } cases[] = {
      {"every media file missing", missing},
      {"every media file cut to 300 bytes", cutShort},
      {"every media file 2000 bytes of garbage", garbage},
      {"every media file a named pipe", namedPipe},
  };
  for (const auto& spoilt : cases) {
    SCOPED_TRACE(spoilt.name);
    const SpoiltKit kit(spoilt.spoil);
    Walker walker(table, kit.folder());
    int walks = 0;
    for (; walks < kMostWalks; ++walks) {
      const std::vector<RowKey> plan = planForUnfollowedRow(table, walker);
      if (plan.empty() && walks > 0) break;
      bool back = false;
      try {
        back = walker.walk(plan);
      } catch (const std::exception& error) {
        ADD_FAILURE() << "a handler threw: " << error.what();
      }
      if (!back) {
        ASSERT_TRUE(walker.ended()) << "stuck on " << walker.program().visible().name();
        walker.restart();
      }
    }
    EXPECT_LT(walks, kMostWalks) << "some rows were never followed";
    std::set<std::string> mediaMessages;
    for (const std::string& message : walker.messages()) {
      if (lessonMessages.contains(message)) continue;
      EXPECT_TRUE(std::regex_match(message, mediaMessage)) << message;
      mediaMessages.insert(message.substr(0, message.find(' ', 12)));
    }
    std::cout << "[ spoilt ] " << spoilt.name << ": " << walks << " walks, " << walker.followed().size()
              << " rows followed; messages beyond the lessons':";
    for (const std::string& m : mediaMessages) std::cout << " \"" << m << "...\"";
    std::cout << "\n";
  }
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
