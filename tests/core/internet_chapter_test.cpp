// Chapter "internet": the three introduction screens and the seven words.
#include <gtest/gtest.h>

#include "chapters/internet/woorden_screen.h"
#include "fake_platform.h"
#include "model/settings.h"

namespace kd::test {
namespace {

TEST(InternetChapter, ScreensLoadTheirPicturesAndAnimations) {
  struct Case {
    const char* screen;
    const char* image;
    const char* picture;
    const char* animation;
  };
  const Case cases[] = {
      {"frmKlaverdak1", "img01", "surfen.gif", ""},
      {"frmKlaverdak1B", "imgInternet", "internet2.gif", "globe.gif"},
      {"frmKlaverdak1C", "imgInternet", "surfen2.gif", "book.gif"},
  };
  for (const Case& c : cases) {
    // A new Program for each row, so no screen or log entry from one case can satisfy the checks
    // of the next.
    Program p;
    Screen& s = openScreen(p, c.screen);
    // ASSERT and not EXPECT: the next line dereferences the picture, so a missing one must end the
    // test here, which also skips the remaining rows.
    ASSERT_TRUE(s.ctl(c.image).picture()) << c.screen;
    EXPECT_EQ(s.ctl(c.image).picture()->source, std::string("/opt/klaverdak/Beeld/") + c.picture);
    // An empty name means there is no animation to check, as in the frmKlaverdak1 row.
    if (*c.animation) {
      EXPECT_EQ(s.ctl("txtAnimGif").caption(), std::string("/opt/klaverdak/Beeld2/") + c.animation);
    }
  }
}

// gtest builds a new fixture for each test, so each starts with its own Program and a freshly
// opened screen. The pointer is set in SetUp, once p exists.
class WordsScreen : public ::testing::Test {
 protected:
  void SetUp() override { screen = &openScreen(p, "frmKlaverdak1C"); }
  Control& info() { return screen->ctl("lblInfo"); }
  Control& picture() { return screen->ctl("imgInternet"); }
  // Moves the mouse over the middle of a word label.
  void over(const char* name) {
    const Rect r = screen->ctl(name).rect();
    screen->mouseMoveAt(r.left + r.width / 2, r.top + r.height / 2);
  }
  Program p;
  Screen* screen = nullptr;
};

TEST_F(WordsScreen, NothingIsExplainedUntilTheMouseReachesAWord) {
  EXPECT_EQ(info().caption(), "");
  EXPECT_TRUE(picture().visible());
}

TEST_F(WordsScreen, EachWordShowsItsExplanationInPlaceOfThePicture) {
  // The expected values come from the table itself, so this checks that label, text and position
  // belong together, not the wording.
  for (const WordExplanation& word : kWordExplanations) {
    over(word.label);
    EXPECT_FALSE(picture().visible()) << word.label;
    EXPECT_EQ(info().caption(), word.text) << word.label;
    EXPECT_EQ(info().top(), word.top) << word.label;
    EXPECT_EQ(info().height(), word.height) << word.label;
    // Leaving the word restores the picture, so each pass starts from the same state as the first.
    screen->mouseMoveAt(12000, 9000);  // the bare background
    EXPECT_EQ(info().caption(), "");
    EXPECT_TRUE(picture().visible());
  }
}

TEST_F(WordsScreen, FromLinkStraightOntoChattenWithoutThePictureInBetween) {
  over("lbl03");
  // Pins the starting position, so that 2880 below proves the label moved. These are literal
  // numbers: changing the table's layout means changing them too.
  ASSERT_EQ(info().top(), 2280);
  over("lbl07");
  EXPECT_FALSE(picture().visible());
  EXPECT_EQ(info().top(), 2880);
  EXPECT_EQ(info().height(), 1215);
  // Index 6 is the seventh entry, the one for lbl07, so this relies on the table's order.
  EXPECT_EQ(info().caption(), kWordExplanations[6].text);
}

TEST_F(WordsScreen, OtherControlsKeepTheExplanationAndClickingAWordDoesNothing) {
  over("lbl05");
  const Rect button = screen->ctl("cmdVolgende").rect();
  screen->mouseMoveAt(button.left + 10, button.top + 10);
  const Rect link = screen->ctl("lblWebsite").rect();
  screen->mouseMoveAt(link.left + 10, link.top + 10);
  EXPECT_EQ(info().caption(), kWordExplanations[4].text);
  // Taken after the mouse moves, so that only what the click itself logs would count.
  const size_t logged = p.platform.log.size();
  screen->click(screen->ctl("lbl05"));
  EXPECT_EQ(p.platform.log.size(), logged);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak1C");
}

TEST_F(WordsScreen, TheDictionaryLinkOpensEveryTimeAndTheScreenStays) {
  screen->click(screen->ctl("lblWebsite"));
  screen->click(screen->ctl("lblWebsite"));
  int opened = 0;
  // The comparison yields 0 or 1, so the sum counts the entries that match in full.
  for (const std::string& entry : p.platform.log) opened += entry == "open " + settings().dictionarySite;
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(screen->ctl("lblWebsite").caption(), shownAddress(settings().dictionarySite));
}

}  // namespace
}  // namespace kd::test
