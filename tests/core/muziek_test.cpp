// The background music: the shared host, "Muziek aan / uit" and "Andere
// muziek".
#include <gtest/gtest.h>

#include "fake_platform.h"
#include "lesson/muziek.h"

namespace kd::test {
namespace {

// Clicks the menu's two music entries on a fake platform and reads the outcome from the shared
// frmMuziek screen, which carries the player and two number boxes. The constructor sets the folder
// before showing the menu, because showing it already picks and starts a tune. After a change of
// tune txtMuziek holds the new number and txtMuziek2 the one before it, while the player tells the
// file, play count and state.
struct MusicProgram : Program {
  MusicProgram() {
    platform.currentDirectoryValue = "/school";
    menu = &runtime.newInstance("frmKlaverdakMenu");
    runtime.dispatch([&] { runtime.show(*menu); });
  }
  Screen& host() { return runtime.shared("frmMuziek"); }
  FakeMediaPlayer& player() { return static_cast<FakeMediaPlayer&>(*host().ctl("MediaPlayer1").player()); }
  void menuEntry(const char* name) { menu->click(menu->ctl(name)); }
  Screen* menu = nullptr;
};

TEST(Music, TheMenuStartsTheStartTuneOnTheSharedHost) {
  MusicProgram p;
  EXPECT_EQ(p.player().fileName(), "/school/Geluid/cooleys.mid");
  EXPECT_EQ(p.player().playCount(), 1);
  EXPECT_EQ(p.player().playState(), MediaPlayer::kPlaying);
  EXPECT_EQ(p.host().ctl("txtMuziek").caption(), "7");
  EXPECT_EQ(p.host().ctl("txtMuziek2").caption(), "7");
  EXPECT_FALSE(p.host().isVisible());
}

TEST(Music, ToggleTwiceTurnsItOffAndOnWithTheSameTune) {
  MusicProgram p;
  p.menuEntry("mnuMuziek");
  EXPECT_EQ(p.player().playState(), MediaPlayer::kStopped);
  p.menuEntry("mnuMuziek");
  EXPECT_EQ(p.player().playState(), MediaPlayer::kPlaying);
  EXPECT_EQ(p.player().fileName(), "/school/Geluid/cooleys.mid");
}

TEST(Music, AToggleDoesNothingInAStateThatIsNeitherStoppedNorPlaying) {
  MusicProgram p;
  // State 3 is neither kStopped nor kPlaying, so the toggle has no branch to take and must leave
  // it as it is.
  p.player().forceState(3);
  p.menuEntry("mnuMuziek");
  EXPECT_EQ(p.player().playState(), 3);
}

TEST(Music, AnotherTuneIsNeverThePreviousOne) {
  struct Case {
    std::vector<double> draws;
    std::string chosen;
    const char* file;
  };
  // The numbers fit the whole part of 7 × draw, plus 1: 0.2 gives 1.4 and so 2, 0.75 gives 5.25
  // and so 6. Both 0.99 and 0.95 give 7, so the third case draws three times.
  const Case cases[] = {
      {{0.0}, "1", "wilucome.mid"},
      {{0.9, 0.2}, "2", "ballet.mid"},         // 7 is the previous number: drawn again
      {{0.99, 0.95, 0.75}, "6", "singingrain.mid"},
  };
  for (const Case& c : cases) {
    MusicProgram p;
    // Set after the menu has been shown, so the script is there for the click that follows.
    p.platform.randomScript = c.draws;
    p.menuEntry("mnuAndereMuziek");
    EXPECT_EQ(p.host().ctl("txtMuziek").caption(), c.chosen);
    EXPECT_EQ(p.host().ctl("txtMuziek2").caption(), "7");
    EXPECT_EQ(p.player().fileName(), std::string("/school/Geluid/") + c.file);
    EXPECT_EQ(p.player().playCount(), 50);
    EXPECT_EQ(p.player().playState(), MediaPlayer::kPlaying);
  }
}

TEST(Music, TheUnseededDrawGivesTheSameTunesInEveryRun) {
  std::vector<std::string> runs[2];
  for (auto& chosen : runs) {
    MusicProgram p;
    for (int i = 0; i < 6; ++i) {
      // Read before the click, which overwrites the box.
      const std::string before = p.host().ctl("txtMuziek").caption();
      p.menuEntry("mnuAndereMuziek");
      chosen.push_back(p.host().ctl("txtMuziek").caption());
      EXPECT_NE(chosen.back(), before);
      EXPECT_NE(chosen.back(), "8");
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(runs[0][0], "5");  // the generator's first number is 0.7055...
}

TEST(Music, AnotherTuneWhileTheMusicIsOffStartsPlaying) {
  MusicProgram p;
  p.menuEntry("mnuMuziek");
  ASSERT_EQ(p.player().playState(), MediaPlayer::kStopped);
  p.menuEntry("mnuAndereMuziek");
  EXPECT_EQ(p.player().playState(), MediaPlayer::kPlaying);
}

// Uses a bare Program, since MusicProgram would show the menu before the missing file could be
// registered.
TEST(Music, AMissingTuneLeavesTheMusicStopped) {
  Program p;
  p.platform.currentDirectoryValue = "/elders";
  p.platform.missingFiles.insert("/elders/Geluid/cooleys.mid");
  Screen& menu = p.runtime.newInstance("frmKlaverdakMenu");
  p.runtime.dispatch([&] { p.runtime.show(menu); });
  auto& player = static_cast<FakeMediaPlayer&>(*p.runtime.shared("frmMuziek").ctl("MediaPlayer1").player());
  EXPECT_EQ(player.playState(), MediaPlayer::kStopped);
  EXPECT_EQ(p.visible().name(), "frmKlaverdakMenu");
}

TEST(Music, TuneTable) {
  const char* expected[] = {"", "wilucome.mid", "ballet.mid", "highreel.mid", "furelise2.mid",
                            "duits.mid", "singingrain.mid", "pipeswed.mid", "cooleys.mid", ""};
  // Numbers 0 and 9 lie just outside the table and must give an empty name, not a null pointer.
  for (int n = 0; n <= 9; ++n) EXPECT_STREQ(tuneFile(n), expected[n]) << n;
}

}  // namespace
}  // namespace kd::test
