// A learning platform follows the chapter the program was opened on: its
// own screens (and the one that ends it), the link quiz's first check, the
// name it knows as the name box's suggestion, and the place a reopened
// chapter goes on at.
#include <gtest/gtest.h>

#include <stdexcept>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chapters/chapter_table.h"
#include "chapters/start/chapter_progress.h"
#include "fake_platform.h"
#include "links_fixture.h"

namespace kd::test {
namespace {

// The chapter that opens on `firstScreen`.
const Chapter& chapterAt(std::string_view firstScreen) {
  // Compares the text, since firstScreen is looked up by a string_view. The result refers to the
  // table's own entry.
  for (const Chapter& chapter : chapters())
    if (firstScreen == chapter.firstScreen) return chapter;
  // A mistyped screen name in a test stops it here instead of testing some other chapter.
  throw std::logic_error("no chapter opens on " + std::string(firstScreen));
}

// Stands at the far end of ChapterProgress and keeps what that lets through. The names are copied
// into strings, as a view need not outlive the call.
struct RecordedReport : ChapterProgress::Report {
  std::vector<std::pair<std::string, bool>> screens;
  std::vector<int> scores;
  void screenReached(std::string_view screen, bool endsChapter) override {
    screens.emplace_back(screen, endsChapter);
  }
  void quizScored(int percent) override { scores.push_back(percent); }
};

// Takes the place of ChapterProgress in the runtime, so it hears everything the runtime tells,
// with no chapter to filter it.
struct RecordedProgress : ProgressListener {
  std::vector<std::string> screens;
  std::vector<int> scores;
  void screenShown(std::string_view screen) override { screens.emplace_back(screen); }
  void quizScored(int percent) override { scores.push_back(percent); }
};

TEST(ChapterProgress, KnowsTheChaptersScreensAndTheOnesThatEndIt) {
  struct Case {
    const char* first;
    // `ends` is checked against the screens in `holds` only, so an ending screen has to be listed
    // in both.
    std::vector<const char*> holds, notHolds, ends;
  };
  const Case cases[] = {
      {"frmKlaverdak1", {"frmKlaverdak1B", "frmKlaverdak1C"}, {"frmIntro", "frmKlaverdakMenu", "frmKlaverdak2"},
       {"frmKlaverdak1C"}},
      {"frmKlaverdak2", {"frmKlaverdak2C", "frmKlaverdak2D", "frmKlaverdak2E1", "frmKlaverdak2E14", "frmKlaverdak2F"},
       {"frmKlaverdak3", "frmEinde"}, {"frmKlaverdak2F"}},
      {"frmKlaverdak3", {"frmKlaverdak3C", "frmKlaverdak3D", "frmKlaverdak3F", "frmKlaverdak3G"}, {"frmGebruik"},
       {"frmKlaverdak3G"}},
      {"frmKlaverdak5", {"frmKlaverdak5", "frmKlaverdak5B"}, {"frmKlaverdak4B", "frmKlaverdakMenu"}, {"frmKlaverdak5B"}},
      {"frmKlaverdak6", {"frmKlaverdak6C", "frmKlaverdak6C2", "frmKlaverdak6H"}, {"frmKlaverdak7"}, {"frmKlaverdak6H"}},
      {"frmKlaverdak7", {"frmKlaverdak7B2", "frmKlaverdak7C4", "frmKlaverdak7E"}, {"frmKlaverdak6H"},
       {"frmKlaverdak7E"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    Program p;
    RecordedReport report;
    ChapterProgress chapter(p.runtime, p.chapterOf, chapterAt(c.first), report);
    EXPECT_TRUE(chapter.holds(c.first));
    for (const char* screen : c.holds) EXPECT_TRUE(chapter.holds(screen)) << screen;
    for (const char* screen : c.notHolds) EXPECT_FALSE(chapter.holds(screen)) << screen;
    // Every screen in `holds` is asked, so one that wrongly claims to end the chapter fails as
    // well as one that should and does not. The string_view makes find compare text instead of
    // pointers.
    for (const char* screen : c.holds) EXPECT_EQ(chapter.ends(screen), std::find(c.ends.begin(), c.ends.end(),
                                                                        std::string_view(screen)) != c.ends.end())
        << screen;
  }
}

// What the platform kept is outside input: only a screen of this chapter is
// gone on at.
TEST(ChapterProgress, AReopenedChapterGoesOnOnlyAtOneOfItsScreens) {
  // What the platform kept, then the screen to go on at. Nothing kept, another chapter's screen,
  // the menu and plain nonsense all fall back to the chapter's first screen.
  const std::pair<const char*, const char*> cases[] = {
      {"frmKlaverdak6D", "frmKlaverdak6D"}, {"frmKlaverdak6C2", "frmKlaverdak6C2"},
      {"", "frmKlaverdak6"},                {"frmKlaverdak5B", "frmKlaverdak6"},
      {"frmKlaverdakMenu", "frmKlaverdak6"}, {"frmEinde", "frmKlaverdak6"},
      {"frmintro", "frmKlaverdak6"},        {"../../index.html", "frmKlaverdak6"},
  };
  Program p;
  RecordedReport report;
  auto chapter = std::make_unique<ChapterProgress>(p.runtime, p.chapterOf, chapterAt("frmKlaverdak6"), report);
  for (const auto& [left, resumed] : cases) EXPECT_EQ(chapter->resumeAt(left), resumed) << left;

  // The answer to the name box has to be waiting before the start.
  p.platform.inputAnswers.push_back("Lotte");
  // resumeAt has to be called before the next line, which gives the chapter away to the runtime.
  p.runtime.linkedChapter = chapter->resumeAt("frmKlaverdak6D");
  p.runtime.setProgress(std::move(chapter));
  p.runtime.start();
  p.advance(3000);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak6D");
  ASSERT_FALSE(report.screens.empty());
  // False because 6D lies inside the chapter; 6H is the one that ends it.
  EXPECT_EQ(report.screens.back(), std::make_pair(std::string("frmKlaverdak6D"), false));
}

TEST(ChapterProgress, AChapterWalkedToTheMenuAndBeyond) {
  Program p;
  RecordedReport report;
  // The listener is set before the start, so that the very first screen is reported too.
  p.runtime.setProgress(std::make_unique<ChapterProgress>(p.runtime, p.chapterOf, chapterAt("frmKlaverdak5"), report));
  p.runtime.linkedChapter = "frmKlaverdak5";
  // No answer is queued in this test, so the name checked below has to come from this suggestion.
  p.runtime.suggestedName = "Lotte";
  p.runtime.start();
  p.advance(3000);
  ASSERT_EQ(p.platform.inputs.size(), 1u);
  // The box still asks; it offers the name the platform knows.
  EXPECT_EQ(p.platform.inputs[0].defaultAnswer, "Lotte");
  EXPECT_EQ(p.runtime.gebruikersNaam, "Lotte");
  ASSERT_EQ(p.visible().name(), "frmKlaverdak5");
  p.visible().click(p.visible().ctl("cmdVolgende"));
  p.advance(100);
  ASSERT_EQ(p.visible().name(), "frmKlaverdak5B");
  p.visible().click(p.visible().ctl("cmdVolgende"));
  p.advance(100);
  ASSERT_EQ(p.visible().name(), "frmKlaverdakMenu");
  // The menu and another chapter are not this chapter's.
  p.visible().click(p.visible().ctl("cmdLinks"));
  p.advance(3000);
  ASSERT_EQ(p.visible().name(), "frmKlaverdak2");
  // The whole list is compared, so a report of the menu or of frmKlaverdak2, or a second report of
  // the same screen, would fail.
  const std::vector<std::pair<std::string, bool>> expected = {{"frmKlaverdak5", false}, {"frmKlaverdak5B", true}};
  EXPECT_EQ(report.screens, expected);
}

TEST(ChapterProgress, TheQuizScoreCountsInItsOwnChapterOnly) {
  // The quiz screen belongs to the chapter of frmKlaverdak2. With the chapter of frmKlaverdak5
  // followed, the same check has to stay unreported.
  for (const char* first : {"frmKlaverdak2", "frmKlaverdak5"}) {
    SCOPED_TRACE(first);
    LinksProgram p;
    RecordedReport report;
    p.runtime.setProgress(std::make_unique<ChapterProgress>(p.runtime, p.chapterOf, chapterAt(first), report));
    Screen& quiz = p.open("frmKlaverdak2C");
    quiz.click(quiz.ctl("cmdControleer"));
    // Nothing is marked here, and the three squares of ten that do not fit are rightly grey: 30
    // percent.
    EXPECT_EQ(report.scores, std::string_view(first) == "frmKlaverdak2" ? std::vector<int>{30} : std::vector<int>{});
  }
}

// The share of squares judged right: marked with a fitting link, or grey
// with one that does not fit. Only the first check of the quiz is told.
TEST(QuizScore, TheFirstCheckTellsTheShareOfSquaresJudgedRight) {
  struct Case {
    const char* what;
    // Link numbers from 0, in the order clicked; 1, 4 and 8 are the ones that do not fit.
    std::vector<int> clicks;
    int percent;
  };
  // Ten squares at 10 percent each. Marking 0, 2 and 3 gives three right marks plus three rightly
  // grey squares: 60. In the case with a double click, 0 is right and 4 and 8 are rightly grey,
  // which makes 30; a second click that took the mark off 1 again would have made it 40.
  const Case cases[] = {
      {"nothing marked", {}, 30},
      {"the seven fitting ones", {0, 2, 3, 5, 6, 7, 9}, 100},
      {"all ten", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 70},
      {"three fitting ones", {0, 2, 3}, 60},
      {"one of each, one twice", {0, 1, 1}, 30},
      {"only the three that do not fit", {1, 4, 8}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new program for each case, because only its first check is told.
    LinksProgram p;
    auto recorded = std::make_unique<RecordedProgress>();
    // Taken before the move below, which hands the object to the runtime; the reference is the
    // only way left to read it.
    RecordedProgress& progress = *recorded;
    p.runtime.setProgress(std::move(recorded));
    Screen& quiz = p.open("frmKlaverdak2C");
    // The controls count from 1 with two digits: link 0 is cmd01, link 8 is cmd09 and link 9 is
    // cmd10.
    for (int link : c.clicks) quiz.click(quiz.ctl((link < 9 ? "cmd0" : "cmd") + std::to_string(link + 1)));
    quiz.click(quiz.ctl("cmdControleer"));
    EXPECT_EQ(progress.scores, std::vector<int>{c.percent});
    // Later checks are the pupil practising.
    for (int link : {0, 2, 3, 5, 6, 7, 9}) quiz.click(quiz.ctl((link < 9 ? "cmd0" : "cmd") + std::to_string(link + 1)));
    quiz.click(quiz.ctl("cmdControleer"));
    // Still a single score: a second report would make the list longer even if its percentage were
    // the same.
    EXPECT_EQ(progress.scores, std::vector<int>{c.percent});
    // Marking and checking stay on the quiz's screen, so it is told once.
    EXPECT_EQ(progress.screens, std::vector<std::string>{"frmKlaverdak2C"});
  }
}

}  // namespace
}  // namespace kd::test
