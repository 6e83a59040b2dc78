// Chapter "foute links": the link-check quiz. Exactly the seven fitting
// links must be marked; a square counts once until the quiz starts afresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapters/links/link_addresses.h"
#include "chapters/links/mock_browser.h"
#include "chapters/links/quiz_screen.h"
#include "links_fixture.h"

namespace kd::test {
namespace {

using links::kQuizLinks;

// The lowest byte of a colour is its red part and the next one its green part, so 0x000000FF is
// red and 0x0000C000 green.
constexpr Color kGrey = 0x00C0C0C0;
constexpr Color kGreen = 0x0000C000;
constexpr Color kRedSquare = 0x000000FF;
const std::string kFailText = "Je antwoorden zijn niet allemaal juist !\r\nProbeer het eens opnieuw.";

// GoogleTest builds this fixture anew for every TEST_F, so each test starts with an untouched quiz
// and a total of 0.
class Quiz : public ::testing::Test {
 protected:
  // Links count from 0 but the squares' names from 01 with two digits: link 0 is cmd01, link 8 is
  // cmd09 and link 9 is cmd10.
  Control& square(int link) { return s.ctl((link < 9 ? "cmd0" : "cmd") + std::to_string(link + 1)); }
  void mark(const std::vector<int>& links) {
    for (int link : links) s.click(square(link));
  }
  void check() { s.click(s.ctl("cmdControleer")); }
  bool allGrey() {
    for (int i = 0; i < 10; ++i)
      if (square(i).backColor() != kGrey) return false;
    return true;
  }

  LinksProgram p;
  // Must stay below `p`: members are initialised in the order of declaration, and this one opens
  // its screen in that program.
  Screen& s = p.open("frmKlaverdak2C");
};

TEST_F(Quiz, OnlyExactlyTheSevenFittingLinksPass) {
  struct Case {
    const char* what;
    std::vector<int> clicks;
    const char* total;
    bool passes;
  };
  // A fitting link adds 1, another takes 1 off, and a repeated click counts for nothing. All ten
  // give 7 - 3 = 4, and the seven with link 8 give 7 - 1 = 6. Since a wrong mark lowers the total,
  // 7 is reached only by exactly the seven fitting links.
  const Case cases[] = {
      {"nothing marked", {}, "0", false},
      {"all ten", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "4", false},
      {"the seven fitting ones", {0, 2, 3, 5, 6, 7, 9}, "7", true},
      {"six fitting ones, one of them twice", {0, 2, 3, 5, 6, 6, 7}, "6", false},
      {"all ten, then three fitting ones again", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 2, 3}, "4", false},
      {"the seven and one that does not fit", {0, 2, 3, 5, 6, 7, 9, 8}, "6", false},
      {"the seven, each twice", {0, 0, 2, 2, 3, 3, 5, 5, 6, 6, 7, 7, 9, 9}, "7", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an untouched quiz, so it opens its own and leaves the fixture's alone.
    LinksProgram program;
    Screen& quiz = program.open("frmKlaverdak2C");
    for (int link : c.clicks) quiz.click(quiz.ctl((link < 9 ? "cmd0" : "cmd") + std::to_string(link + 1)));
    // Read before the check, because a failed check sets the total back to 0.
    EXPECT_EQ(quiz.ctl("txtTotaal").caption(), c.total);
    quiz.click(quiz.ctl("cmdControleer"));
    ASSERT_EQ(program.platform.messages.size(), 1u);
    const auto& message = program.platform.messages[0];
    // The squares have played their own sounds by now, so only the last entry belongs to the
    // verdict.
    EXPECT_EQ(program.played().back(), c.passes ? "applaus2.wav" : "uhoh.wav");
    EXPECT_EQ(message.text, c.passes ? "Je hebt alles JUIST !" : kFailText);
    EXPECT_EQ(message.flags, c.passes ? mb::kInformation : mb::kExclamation);
    EXPECT_EQ(message.title, c.passes ? "PROFICIAT !" : "OEPS ! FOUTJES !");
    EXPECT_EQ(quiz.ctl("cmdControleer").visible(), !c.passes);
    EXPECT_EQ(quiz.ctl("cmdControleer").enabled(), !c.passes);
    EXPECT_EQ(quiz.ctl("lblVolgende2").visible(), c.passes);
    EXPECT_EQ(quiz.ctl("imgVolgende").visible(), c.passes);
    EXPECT_EQ(quiz.ctl("txtTotaal").caption(), c.passes ? "7" : "0");
  }
}

TEST_F(Quiz, ASquareTakesItsColourAndSoundEveryTimeButCountsOnce) {
  mark({0, 1});
  EXPECT_EQ(square(0).backColor(), kGreen);
  EXPECT_EQ(square(1).backColor(), kRedSquare);
  EXPECT_EQ(square(2).backColor(), kGrey);
  mark({1, 0});
  EXPECT_EQ(square(0).backColor(), kGreen);
  EXPECT_EQ(square(1).backColor(), kRedSquare);
  EXPECT_EQ(p.played(), (std::vector<std::string>{"goed.wav", "fout2.wav", "fout2.wav", "goed.wav"}));
  // Link 0 gave +1 and link 1 gave -1; the second click on each still coloured and sounded but
  // left the sum at 0.
  EXPECT_EQ(s.ctl("txtTotaal").caption(), "0");
}

TEST_F(Quiz, AFailedCheckStartsAfreshAndAFreshSeriesIsScored) {
  // Link 9 is missing, so the total is 6 and the check fails.
  mark({0, 2, 3, 5, 6, 7});
  check();
  EXPECT_TRUE(allGrey());
  EXPECT_EQ(s.ctl("txtTotaal").caption(), "0");
  mark({0, 2, 3, 5, 6, 7, 9});  // counted again after the reset
  check();
  EXPECT_EQ(p.platform.messages.back().title, "PROFICIAT !");
  // Passed: the squares still answer, but nothing reads the total any more.
  mark({1});
  EXPECT_EQ(square(1).backColor(), kRedSquare);
  // Passing does not clear the marks. Link 1 had not been clicked since the reset, so it still
  // counts once: 7 - 1 = 6.
  EXPECT_EQ(s.ctl("txtTotaal").caption(), "6");
}

TEST_F(Quiz, ALinkShowsItsAddressUntilTheBarePage) {
  Control& bar = s.ctl("lblInfoBalk");
  EXPECT_FALSE(bar.visible());
  for (int i = 0; i < 10; ++i) {
    Control& link = s.arr("lblKOLDAM")[i];
    pointAt(s, link);
    EXPECT_EQ(link.foreColor(), links::kLinkBlue);
    EXPECT_TRUE(bar.visible());
    EXPECT_EQ(bar.caption(), links::address(kQuizLinks[i].addressKey));
  }
  pointAt(s, square(3));
  // Pointing at a square leaves the bar alone, so it still shows link 9, the last one pointed at.
  EXPECT_EQ(bar.caption(), links::address(kQuizLinks[9].addressKey));
  // Links passed over stay blue together; only the bare page turns them all red again.
  EXPECT_EQ(s.arr("lblKOLDAM")[0].foreColor(), links::kLinkBlue);
  pointAtBarePage(s);
  EXPECT_FALSE(bar.visible());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s.arr("lblKOLDAM")[i].foreColor(), links::kLinkRed);
}

TEST_F(Quiz, ForwardWorksAfterPassingToo) {
  mark({0, 2, 3, 5, 6, 7, 9});
  check();
  s.clickAt(1200 + 200, 720 + 200);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak2D");
}

}  // namespace
}  // namespace kd::test
