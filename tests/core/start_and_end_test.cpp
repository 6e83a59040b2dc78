// The splash asks the name once, and the closing screen thanks the pupil and
// ends the program.
#include <gtest/gtest.h>

#include "fake_platform.h"
#include "chapters/chapter_table.h"
#include "chapters/start/start_and_end.h"

namespace kd::test {
namespace {

// The fake platform's clock moves when the test advances it, so the wait is pinned to the
// millisecond: after 2999 no question has been asked, and one more brings it.
TEST(Splash, AsksTheNameOnceAfterThreeSeconds) {
  Program p;
  p.runtime.start();
  EXPECT_EQ(p.visible().name(), "frmIntro");
  p.advance(2999);
  EXPECT_TRUE(p.platform.inputs.empty());
  p.advance(1);
  // Asserted rather than expected, because the lines below index the first input and would read
  // past the end of an empty list.
  ASSERT_EQ(p.platform.inputs.size(), 1u);
  EXPECT_EQ(p.platform.inputs[0].prompt, "Vul even je naam in a.u.b.");
  EXPECT_EQ(p.platform.inputs[0].title, "HALLO ... Beginnen we met KLAVERDAK ?");
  EXPECT_EQ(p.platform.inputs[0].defaultAnswer, "iemand");
  EXPECT_EQ(p.visible().name(), "frmKlaverdak1");
  EXPECT_EQ(p.runtime.find("frmIntro"), nullptr);
  // A timer left running at the same three-second pace would fire three more times in these ten
  // seconds, so a count still at one shows that the question does not come back.
  p.advance(10000);
  EXPECT_EQ(p.platform.inputs.size(), 1u);
}

TEST(Splash, StoresTheAnswerUnchanged) {
  // The empty answer must be stored as well: an optional holding "" is a question answered with
  // nothing, while one without a value is a question never asked. The blanks around "Jan" stay
  // too.
  for (std::string answer : {"iemand", "Iemand", "  Jan  ", ""}) {
    Program p;
    p.platform.inputAnswers.push_back(answer);
    p.runtime.start();
    p.advance(3000);
    ASSERT_TRUE(p.runtime.gebruikersNaam.has_value());
    EXPECT_EQ(*p.runtime.gebruikersNaam, answer);
  }
}

TEST(Splash, ShowsTheNextScreenBeforeUnloadingItself) {
  Program p;
  p.runtime.start();
  p.advance(3000);
  const int shown = p.platform.logIndex("show frmKlaverdak1");
  const int unloaded = p.platform.logIndex("unload frmIntro");
  // A negative index would slip through the less-than check below, so the show entry has to be in
  // the log before the order means anything.
  ASSERT_GE(shown, 0);
  EXPECT_LT(shown, unloaded);
}

// A teacher's link names a chapter: after the name the program opens that
// chapter's first screen instead of the first lesson; a name it does not
// know opens nothing of its own.
TEST(Splash, ATeachersLinkOpensItsChapterAfterTheName) {
  struct Case {
    const char* link;
    std::optional<std::string_view> firstScreen;
  };
  const Case cases[] = {
      {"internet", "frmKlaverdak1"}, {"links", "frmKlaverdak2"},    {"popups", "frmKlaverdak3"},
      {"spyware", "frmKlaverdak4"},  {"cookies", "frmKlaverdak5"},  {"chatten", "frmKlaverdak6"},
      {"downloaden", "frmKlaverdak7"}, {"Links", std::nullopt},     {"", std::nullopt},
      {"frmKlaverdak4", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    const Chapter* chapter = chapterNamed(c.link);
    // Names match exactly: "Links" with a capital finds no chapter, and neither does a screen's
    // own name. The pointer is tested before its first screen is read, so an unknown link compares
    // as no value.
    ASSERT_EQ(chapter ? std::optional<std::string_view>(chapter->firstScreen) : std::nullopt, c.firstScreen);
    if (!c.firstScreen) continue;
    Program p;
    p.platform.inputAnswers.push_back("Jan");
    // The runtime is handed the name of the chapter's first screen, not the word in the link: for
    // "popups" it gets "frmKlaverdak3".
    p.runtime.linkedChapter = std::string(*c.firstScreen);
    p.runtime.start();
    p.advance(2999);
    // A link does not shorten the splash; the name is still asked at three seconds, and once.
    EXPECT_EQ(p.visible().name(), "frmIntro");
    p.advance(1);
    EXPECT_EQ(p.platform.inputs.size(), 1u);
    EXPECT_EQ(p.runtime.gebruikersNaam, "Jan");
    EXPECT_EQ(p.visible().name(), *c.firstScreen);
    EXPECT_EQ(p.runtime.find("frmIntro"), nullptr);
  }
}

// The product name shows whole on one line: its size steps down until it
// fits the label, in the same face and colour.
TEST(Splash, TheTitleFitsItsLabel) {
  Program p;
  p.runtime.start();
  const Control& title = p.visible().ctl("Label1");
  EXPECT_EQ(title.caption(), "Klaverdak");
  EXPECT_EQ(title.font().face, "Arial");
  EXPECT_LE(p.platform.measureText(title.caption(), title.font()).width, title.width());
  // Both bounds are strict: a title left at 32.25 fails, and so does one shrunk to 20 or below,
  // even though it would fit the label.
  EXPECT_LT(title.font().size, 32.25);
  EXPECT_GT(title.font().size, 20);
}

TEST(ClosingScreen, NameRules) {
  struct Case {
    std::optional<std::string> name;
    std::string shown;
  };
  // Only the exact default, an empty answer and a missing one turn into "vriendje". A capital
  // letter or a name of blanks counts as a name, and 10000 characters must come back uncut, unlike
  // on the facts page, where a long name ends in an ellipsis.
  const Case cases[] = {
      {"iemand", "vriendje"}, {"", "vriendje"}, {std::nullopt, "vriendje"},
      {"Iemand", "Iemand"},   {"  Jan  ", "  Jan  "}, {std::string(10000, 'x'), std::string(10000, 'x')},
      {"\xF0\x9F\x98\x80 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xF0\x9F\x98\x80 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
      {"   ", "   "},
      // Markup, percent signs and control characters are shown as typed.
      {"<b>x</b> 100% %s %n\t\x01\x1B[2J", "<b>x</b> 100% %s %n\t\x01\x1B[2J"},
  };
  for (const Case& c : cases) {
    Program p;
    p.runtime.gebruikersNaam = c.name;
    Screen& einde = p.runtime.newInstance("frmEinde");
    p.runtime.dispatch([&] { p.runtime.show(einde); });
    EXPECT_EQ(einde.ctl("lblNaam").caption(), c.shown);
    EXPECT_EQ(einde.ctl("Label2").caption(), "Bedankt,");
    ASSERT_TRUE(einde.ctl("imgGalgje").picture());
    EXPECT_EQ(einde.ctl("imgGalgje").picture()->source, "/opt/klaverdak/Beeld/internet2.gif");
  }
}

TEST(ClosingScreen, EndsTheProgramAfterThreeAndAHalfSecondsWhateverThePupilDoes) {
  Program p;
  Screen& einde = p.runtime.newInstance("frmEinde");
  p.runtime.dispatch([&] { p.runtime.show(einde); });
  p.advance(1000);
  einde.clickAt(5000, 6500);
  einde.mouseMoveAt(100, 100);
  // The click and the mouse move came at 1000, so this reaches 3499 and the next step 3500. Had
  // either restarted the wait, the end would come at 4500; had either cut it short, the program
  // would have quit already.
  p.advance(2499);
  EXPECT_FALSE(p.platform.quitCalled);
  p.advance(1);
  EXPECT_TRUE(p.platform.quitCalled);
  EXPECT_TRUE(p.runtime.ended());
  EXPECT_EQ(p.runtime.visibleScreen(), nullptr);
}

}  // namespace
}  // namespace kd::test
