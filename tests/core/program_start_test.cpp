// The start both editions share, a teacher's --chapter on the desktop's
// command line, and the chapter table the menu, the start and the site's
// tools read.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "chapters/chapter_table.h"
#include "chapters/program_start.h"
#include "fake_platform.h"
#include "lesson/screen_check.h"

namespace kd::test {
namespace {

TEST(CommandLine, ReadsTheProgramsOwnOptions) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<std::string_view> arguments;
    Action action;
    const char* chapter;  // the chapter to open, for a start
    const char* says;     // a piece of what the program says, for help and refusals
  };
  const Case cases[] = {
      {{}, Action::Start, nullptr, nullptr},
      {{"--chapter", "spyware"}, Action::Start, "spyware", nullptr},
      {{"--chapter=cookies"}, Action::Start, "cookies", nullptr},
      {{"--chapter", "internet"}, Action::Start, "internet", nullptr},
      // The toolkit's own options are left to it.
      {{"-platform", "offscreen", "--chapter", "links"}, Action::Start, "links", nullptr},
      {{"--check"}, Action::Check, nullptr, nullptr},
      {{"--chapter"}, Action::Refuse, nullptr, "--chapter needs the name of a chapter: internet, links,"},
      {{"--chapter="}, Action::Refuse, nullptr, "there is no chapter \"\""},
      {{"--chapter", "nope"}, Action::Refuse, nullptr,
       "there is no chapter \"nope\"; the chapters are: internet, links, popups, spyware, cookies, chatten, "
       "downloaden\n"},
      // Names are exact, as in the browser's links.
      {{"--chapter", "Spyware"}, Action::Refuse, nullptr, "there is no chapter \"Spyware\""},
      {{"--chapter", "frmKlaverdak4"}, Action::Refuse, nullptr, "there is no chapter \"frmKlaverdak4\""},
      {{"--help"}, Action::Help, nullptr, "usage: klaverdak [--chapter NAME]"},
      {{"-h"}, Action::Help, nullptr, "usage: klaverdak [--chapter NAME]"},
      {{"--chapter", "links", "--help"}, Action::Help, nullptr, "--check"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (std::string_view a : c.arguments) shown += std::string(a) + " ";
    SCOPED_TRACE(shown);
    const CommandLine line = readCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action);
    if (c.action == Action::Start || c.action == Action::Check) {
      ASSERT_EQ(line.start.chapter != nullptr, c.chapter != nullptr);
      if (c.chapter) EXPECT_STREQ(line.start.chapter->name, c.chapter);
      EXPECT_EQ(line.said, "");
    } else {
      EXPECT_NE(line.said.find(c.says), std::string::npos) << line.said;
      // A refusal and the help both end with the usage, which lists every chapter.
      EXPECT_NE(line.said.find("usage: klaverdak"), std::string::npos);
      for (const Chapter& chapter : chapters()) {
        EXPECT_NE(line.said.find(std::string(" ") + chapter.name + " "), std::string::npos) << chapter.name;
        EXPECT_NE(line.said.find(chapter.title), std::string::npos) << chapter.title;
      }
    }
  }
}

// A program on the fake platform, started as the editions start it.
struct StartedProgram {
  FakePlatform platform;
  RecordingView view{platform};
  FakeFacts facts;
  Runtime runtime{platform};
  std::vector<std::optional<ScreenScale>> placements;

  bool start(const StartOptions& options) {
    const Edition edition{
        .view = view,
        .placeLessons = [this](std::optional<ScreenScale> scale) { placements.push_back(scale); },
        .facts = SystemFacts{facts, belgianNumbers()},
    };
    return startProgram(runtime, edition, options);
  }
  Screen& visible() const { return *runtime.visibleScreen(); }
};

// The splash and the name box as always, then the chapter the teacher named
// (the facts page for "spyware"), or the first lesson without one.
TEST(ProgramStart, GoesFromTheSplashThroughTheNameBoxToTheChapterAsked) {
  std::vector<const Chapter*> starts = {nullptr};
  for (const Chapter& chapter : chapters()) starts.push_back(&chapter);
  for (const Chapter* chapter : starts) {
    SCOPED_TRACE(chapter ? chapter->name : "no chapter");
    StartedProgram p;
    p.platform.inputAnswers.push_back("Lotte");
    ASSERT_TRUE(p.start({.chapter = chapter}));
    EXPECT_EQ(p.placements, std::vector<std::optional<ScreenScale>>{settings().scale});
    ASSERT_NE(p.runtime.visibleScreen(), nullptr);
    EXPECT_EQ(p.visible().name(), "frmIntro");
    EXPECT_TRUE(p.platform.logged("show frmIntro"));
    p.platform.virtualClock.advance(2999);
    EXPECT_TRUE(p.platform.inputs.empty());
    EXPECT_EQ(p.visible().name(), "frmIntro");
    p.platform.virtualClock.advance(1);
    ASSERT_EQ(p.platform.inputs.size(), 1u);
    EXPECT_EQ(p.platform.inputs[0].title, "HALLO ... Beginnen we met KLAVERDAK ?");
    EXPECT_EQ(p.runtime.gebruikersNaam, "Lotte");
    EXPECT_EQ(p.visible().name(), chapter ? chapter->firstScreen : "frmKlaverdak1");
    EXPECT_EQ(p.runtime.find("frmIntro"), nullptr);
  }
  StartedProgram spyware;
  ASSERT_TRUE(spyware.start({.chapter = chapterNamed("spyware")}));
  spyware.platform.virtualClock.advance(3000);
  // The facts page: what the program read of this computer.
  EXPECT_EQ(spyware.visible().ctl("Label5").caption(), "Van je pc verkregen we de volgende gegevens :");
}

// The browser shows the splash's picture while the program loads: the 3 s
// count from when the pupil first saw it, and a splash seen for 3 s or
// longer asks the name as soon as the program runs, once.
TEST(ProgramStart, TheSplashCountsFromWhenThePupilFirstSawIt) {
  struct Case {
    std::optional<std::int64_t> seenAtMs;  // on the clock, which reads 0 at the start
    std::int64_t askedAtMs;                // after the program started
  };
  const Case cases[] = {{std::nullopt, 3000}, {0, 3000}, {50, 3000}, {-1, 2999}, {-2600, 400},
                        {-2999, 1},           {-3000, 0}, {-9000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seenAtMs ? std::to_string(*c.seenAtMs) : "not seen");
    StartedProgram p;
    ASSERT_TRUE(p.start({.splashSeenAtMs = c.seenAtMs}));
    EXPECT_EQ(p.visible().name(), "frmIntro");
    if (c.askedAtMs > 0) {
      p.platform.virtualClock.advance(c.askedAtMs - 1);
      EXPECT_TRUE(p.platform.inputs.empty());
      EXPECT_EQ(p.visible().name(), "frmIntro");
    }
    p.platform.virtualClock.advance(c.askedAtMs > 0 ? 1 : 0);
    ASSERT_EQ(p.platform.inputs.size(), 1u);
    EXPECT_EQ(p.visible().name(), "frmKlaverdak1");
    p.platform.virtualClock.advance(10000);
    EXPECT_EQ(p.platform.inputs.size(), 1u);
  }
}

// A chapter holds the screens its first screen leads to, and its screens lead
// to no other chapter's (only back to the program's own screens, the menu):
// the packer puts their files into the chapter's pack.
TEST(ChapterTable, EachChapterHoldsTheScreensItsFirstScreenLeadsTo) {
  FakePlatform platform;
  FakeFacts facts;
  Runtime runtime(platform);
  const ChapterOfScreen chapterOf = registerAllScreens(runtime, SystemFacts{facts, belgianNumbers()});
  const std::vector<ScreenDef> screens = screenDefinitions(runtime);
  std::map<std::string, const ScreenDef*, std::less<>> byName;
  for (const ScreenDef& screen : screens) byName[screen.name] = &screen;
  EXPECT_EQ(chapterOf.size(), screens.size());
  for (const Chapter& chapter : chapters()) {
    SCOPED_TRACE(chapter.name);
    std::set<std::string> registered;
    for (const auto& [screen, owner] : chapterOf)
      if (owner == &chapter) registered.insert(screen);
    std::set<std::string> reached;
    std::vector<std::string> next = {chapter.firstScreen};
    while (!next.empty()) {
      const std::string name = next.back();
      next.pop_back();
      const auto owner = chapterOf.find(name);
      if (owner == chapterOf.end() || owner->second != &chapter || !reached.insert(name).second) continue;
      for (const FlowRow& row : byName.at(name)->flow) next.push_back(row.target);
    }
    EXPECT_TRUE(std::includes(registered.begin(), registered.end(), reached.begin(), reached.end()));
    EXPECT_TRUE(reached.contains(chapter.firstScreen));
    for (const std::string& name : registered)
      for (const FlowRow& row : byName.at(name)->flow) {
        const auto target = chapterOf.find(row.target);
        ASSERT_NE(target, chapterOf.end()) << name << " -> " << row.target;
        EXPECT_TRUE(target->second == &chapter || target->second == nullptr) << name << " -> " << row.target;
      }
  }
  // The program's own screens belong to no chapter.
  for (const char* own : {"frmIntro", "frmKlaverdakMenu", "frmEinde", "frmGebruik", "frmMuziek"}) {
    ASSERT_TRUE(chapterOf.contains(own)) << own;
    EXPECT_EQ(chapterOf.at(own), nullptr) << own;
  }
}

// The menu has a button for every chapter but the first, and it opens that
// chapter's first screen; the first chapter follows the splash.
TEST(ChapterTable, TheMenuOpensEachChapterFromItsButton) {
  Program p;
  const ScreenDef menu = p.runtime.definitionOf("frmKlaverdakMenu");
  const ScreenDef splash = p.runtime.definitionOf("frmIntro");
  ASSERT_EQ(chapters().front().menuButton, nullptr);
  ASSERT_NE(splash.flowRow("Timer1"), nullptr);
  EXPECT_EQ(splash.flowRow("Timer1")->target, chapters().front().firstScreen);
  for (const Chapter& chapter : chapters().subspan(1)) {
    SCOPED_TRACE(chapter.name);
    ASSERT_NE(chapter.menuButton, nullptr);
    const FlowRow* row = menu.flowRow(chapter.menuButton);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->target, chapter.firstScreen);
    Program clicked;
    Screen& shown = openScreen(clicked, "frmKlaverdakMenu");
    shown.click(shown.ctl(chapter.menuButton));
    clicked.advance(5000);
    EXPECT_EQ(clicked.visible().name(), chapter.firstScreen);
  }
}

}  // namespace
}  // namespace kd::test
