// Chapter "spyware": the facts page as the pupil sees it (the name row, the
// facts read at Load and placed after their texts, the process list behind
// "Welke ?", the clips), and the closing page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "chapters/spyware/facts_page.h"
#include "chapters/spyware/probe/fill_steps.h"
#include "fake_platform.h"

namespace kd::test {
namespace {

// A Linux computer in Belgium with a printer and three programs running.
void belgianLinuxComputer(FakeFacts& facts) {
  facts.system = {"Linux", "Debian GNU/Linux", {6, 1}};
  facts.processor = 586;
  facts.memoryBytes = 1ull << 30;
  facts.browser = {"Firefox", probe::VersionNumber{115, 3}};
  facts.language = "English";
  facts.country = "Belgium";
  facts.name = "klaslokaal-3";
  facts.driveList = {probe::Drive{probe::DriveType::Fixed, 30e9, 80e9, "/"}};
  facts.display = probe::DisplayMode{1280, 1024, 24};
  facts.printer = "Laser 1,HP LaserJet,usb://HP/LaserJet";
  facts.processes = {"systemd", "bash", "klaverdak"};
  facts.homepage = "https://www.example.org/";
}

// A browser on a Chromebook in Belgium, as a web page sees it: no computer
// name, disks, printer, start page or programs, no processor type nor system
// version, the memory the browser rounds.
void belgianChromebookAsAWebPageSeesIt(FakeFacts& facts) {
  facts.unseen = {probe::Fact::ComputerName, probe::Fact::ProcessorType, probe::Fact::ExactMemory,
                  probe::Fact::Drives,       probe::Fact::Printer,       probe::Fact::SystemVersion,
                  probe::Fact::StartPage,    probe::Fact::Processes};
  facts.system = {"Chrome OS", "Chrome OS", {}};
  facts.memoryBytes = 4ull << 30;
  facts.processors = 8;
  facts.browser = {"Chrome", probe::VersionNumber{150, 0}};
  facts.language = "Nederlands";
  facts.country = "België";
  facts.display = probe::DisplayMode{1366, 768, 24};
  facts.zone = "Europe/Brussels";
}

// The width the fake platform gives an auto-sized label's caption.
int measured(Program& p, const Control& label) {
  return p.platform.measureText(label.caption(), label.font()).width;
}

TEST(SpywareFactsPage, TheNameRowShowsTheNameOrSaysItWasNotGiven) {
  struct Case {
    std::optional<std::string> name;
    std::string shown;
  };
  const Case cases[] = {
      {"Lotte", "Lotte"},
      {"iemand", kNoNameGiven},        // the default answer, kept
      {"", kNoNameGiven},              // the question was cancelled
      {std::nullopt, kNoNameGiven},    // never asked
      {"Iemand", "Iemand"},            // the comparison is exact
      {" Lotte ", " Lotte "},          // shown as typed
  };
  for (const Case& c : cases) {
    Program p;
    p.runtime.gebruikersNaam = c.name;
    Screen& s = openScreen(p, "frmKlaverdak4");
    EXPECT_EQ(s.ctl("lblNaam").caption(), c.shown) << c.name.value_or("(none)");
  }
}

// What the page says when it becomes visible.
struct CaptionsAtShow : ViewObserver {
  std::map<std::string, std::string> captions;
  void screenShown(Screen& s) override {
    if (s.name() != "frmKlaverdak4") return;
    for (const char* label : {"lblLand", "lblTaal", "lblPCNaam", "lblProcessor", "lblGeheugen", "lblROM",
                              "lblResolutie", "lblPrinter", "lblPrinter2", "lblPrinter3", "Label12",
                              "lblWindows", "lblBuild", "lblBrowser", "lblStartpagina", "lblProcessen"})
      captions[label] = s.ctl(label).caption();
  }
  void screenHidden(Screen&) override {}
  void screenUnloaded(Screen&) override {}
  void screenChanged(Screen&) override {}
};

TEST(SpywareFactsPage, TheFactsAreOnThePageWhenItShows) {
  Program p;
  belgianLinuxComputer(p.facts);
  CaptionsAtShow view;
  p.runtime.setObserver(&view);
  openScreen(p, "frmKlaverdak4");
  const std::map<std::string, std::string> expected = {
      {"lblLand", "België"},
      {"lblTaal", "English"},
      {"lblPCNaam", "klaslokaal-3"},
      {"lblProcessor", "Intel Pentium"},
      {"lblGeheugen", "1,05 Gb"},
      {"lblROM", "74.65 Gb"},
      {"lblResolutie", "1280 x 1024 - hoogste kleurenkwaliteit"},
      {"lblPrinter", "een"},
      {"lblPrinter2", "printer, namelijk een"},
      {"lblPrinter3", "Laser 1"},
      {"Label12", "Je versie van Linux :"},
      {"lblWindows", "Debian GNU/Linux "},
      {"lblBuild", "6.1"},
      {"lblBrowser", "Firefox 115.3"},
      {"lblStartpagina", "https://www.example.org/"},
      {"lblProcessen", "3"},  // as many as the list holds
  };
  EXPECT_EQ(view.captions, expected);
  p.runtime.setObserver(nullptr);
}

TEST(SpywareFactsPage, NoDesignCaptionStaysWhenNothingIsKnown) {
  Program p;  // a fact source that knows nothing
  Screen& s = openScreen(p, "frmKlaverdak4");
  for (const ControlDef& row : s.definition().controls) {
    if (row.kind != Kind::Label || row.foreColor != kDarkRed || row.name == "lblNaam") continue;
    EXPECT_NE(s.ctl(row.name).caption(), row.caption) << row.name;
  }
  EXPECT_EQ(s.ctl("lblPrinter").caption(), "geen");
  EXPECT_EQ(s.ctl("lblPrinter2").caption(), "printer");
  EXPECT_EQ(s.ctl("lblProcessen").caption(), "0");
  EXPECT_EQ(s.ctl("lblResolutie").caption(), "de pc vindt het niet !");
}

TEST(SpywareFactsPage, LabelsFollowTheTextBeforeThemOnceItHasSizedItself) {
  for (bool printer : {true, false}) {
    Program p;
    belgianLinuxComputer(p.facts);
    if (!printer) p.facts.printer = "";
    Screen& s = openScreen(p, "frmKlaverdak4");
    struct Follows {
      const char* label;
      const char* after;
      int gap;
    };
    std::vector<Follows> rows = {
        {"lblPCNaam2", "lblTaal", 120}, {"lblPCNaam", "lblPCNaam2", 120}, {"lblROM2", "lblROM", 120},
        {"lblBuild2", "lblWindows", 400}, {"lblBuild", "lblBuild2", 120}, {"lblBrowser2", "lblBrowser", 120},
        {"Label14", "lblProcessen", 120},
    };
    if (printer) rows.push_back({"lblPrinter3", "lblPrinter2", 120});
    for (const Follows& f : rows) {
      const Control& after = s.ctl(f.after);
      ASSERT_EQ(after.width(), measured(p, after)) << f.after;  // sized to its new caption
      EXPECT_EQ(s.ctl(f.label).left(), after.left() + after.width() + f.gap) << f.label << " " << printer;
    }
    // "English" is narrower than the design's "Nederlands": the name moves left.
    EXPECT_EQ(s.ctl("lblPCNaam2").left(), 3240 + measured(p, s.ctl("lblTaal")) + 120);
    EXPECT_LT(s.ctl("lblPCNaam2").left(), 3240 + p.platform.measureText("Nederlands", s.ctl("lblTaal").font()).width + 120);
    EXPECT_EQ(s.ctl("lblPrinter2").left(), printer ? 2160 : 2280);
    if (!printer) {
      EXPECT_EQ(s.ctl("lblPrinter3").left(), 3840);  // empty, and left where it was
      EXPECT_EQ(s.ctl("lblPrinter3").caption(), "");
    }
    // The count keeps its place; the text after it follows it.
    EXPECT_EQ(s.ctl("lblProcessen").left(), 3180);
  }
}

TEST(SpywareFactsPage, TheCountStandsBeforeItsTextWhateverItsDigits) {
  for (int count : {7, 86, 144, 5121, 123456}) {
    Program p;
    p.facts.processes.assign(static_cast<std::size_t>(count), "bash");
    Screen& s = openScreen(p, "frmKlaverdak4");
    const Control& number = s.ctl("lblProcessen");
    ASSERT_EQ(number.caption(), std::to_string(count));
    ASSERT_EQ(number.width(), measured(p, number));
    EXPECT_EQ(s.ctl("Label14").left(), number.left() + number.width() + 120) << count;
  }
}

TEST(SpywareFactsPage, AFactTheComputerDoesNotGiveReadsUnknown) {
  Program p;  // LANG=C, no browser, no host name
  belgianLinuxComputer(p.facts);
  p.facts.language = p.facts.country = p.facts.name = p.facts.homepage = "";
  p.facts.browser = {};
  Screen& s = openScreen(p, "frmKlaverdak4");
  for (const char* label : {"lblLand", "lblTaal", "lblPCNaam", "lblBrowser", "lblStartpagina"})
    EXPECT_EQ(s.ctl(label).caption(), "(onbekend)") << label;
  // The text after an unknown fact still follows it.
  const Control& browser = s.ctl("lblBrowser");
  EXPECT_EQ(s.ctl("lblBrowser2").left(), browser.left() + measured(p, browser) + 120);
}

// A value as long as a computer may give it stays within the lesson area: it
// keeps its start and ends in "…", the row's last value first; the page's
// own words stay whole, and short values are shown whole.
TEST(SpywareFactsPage, ALongValueEndsInAnEllipsisWithinTheLessonArea) {
  constexpr int kRowEnd = 12750 - 240;  // the page's right margin as wide as its left one
  const std::string host64 = "leerling-pc-van-de-derde-klas-in-de-school-aan-de-kerkstraat-17";
  const std::string longAddress = "https://www.leesplezier.example/" + std::string(160, 'b') + "/start.html";
  struct Case {
    const char* what;
    std::function<void(Program&)> computer;
    std::vector<const char*> shortened;  // the values that end in "…"
  };
  const Case cases[] = {
      {"short values", [](Program&) {}, {}},
      {"a host name of 64 characters", [&](Program& p) { p.facts.name = host64 + "x"; }, {"lblPCNaam"}},
      {"a start page of 200 characters", [&](Program& p) { p.facts.homepage = longAddress; }, {"lblStartpagina"}},
      {"a printer with a long name",
       [](Program& p) { p.facts.printer = "Kleurenlaserprinter-van-het-secretariaat-eerste-verdieping,HP,usb://HP"; },
       {"lblPrinter3"}},
      {"a pupil's long name", [](Program& p) { p.runtime.gebruikersNaam = std::string(90, 'L'); }, {"lblNaam"}},
      // The version row's last value gives way first, then the one before it.
      {"a long system name before its version",
       [](Program& p) { p.facts.system = {"Linux", "Debian-GNU/Linux-voor-scholen-met-een-heel-lange-naam", {6, 1}}; },
       {"lblWindows", "lblBuild"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Program p;
    belgianLinuxComputer(p.facts);
    p.runtime.gebruikersNaam = "Lotte";
    c.computer(p);
    Program whole;  // the same computer on a page as wide as it needs
    belgianLinuxComputer(whole.facts);
    whole.runtime.gebruikersNaam = "Lotte";
    c.computer(whole);
    const probe::FactsPage read = probe::readFactsPage(whole.facts, belgianNumbers());
    std::map<std::string, std::string> full;
    for (const probe::LabelText& t : probe::captions(read)) full[t.label] = t.text;
    full["lblNaam"] = *whole.runtime.gebruikersNaam;

    Screen& s = openScreen(p, "frmKlaverdak4");
    // No label of the page runs past its right margin.
    for (const Control* c : s.zOrder())
      if (c->kind() == Kind::Label && c->visible() && !c->caption().empty())
        EXPECT_LE(c->left() + c->width(), kRowEnd) << c->name() << ": " << c->caption();
    for (const auto& [label, text] : full) {
      const std::string shown = s.ctl(label).caption();
      const bool wanted = std::count(c.shortened.begin(), c.shortened.end(), label) > 0;
      if (!wanted) {
        EXPECT_EQ(shown, text) << label;
        continue;
      }
      ASSERT_TRUE(shown.ends_with("\u2026")) << label << ": " << shown;
      const std::string kept = shown.substr(0, shown.size() - 3);
      EXPECT_EQ(text.substr(0, kept.size()), kept) << label;
      EXPECT_LT(kept.size(), text.size()) << label;
    }
    // As much of the last value is kept as fits: one more character would not.
    if (!c.shortened.empty()) {
      const Control& last = s.ctl(c.shortened.front());
      const std::string& text = full[last.name()];
      const std::string longer = text.substr(0, last.caption().size() - 3 + 1) + "\u2026";
      int rowEnd = 0;
      for (const Control* c : s.zOrder())
        if (c->kind() == Kind::Label && c->visible() && c->top() == last.top() && !c->caption().empty())
          rowEnd = std::max(rowEnd, c->left() + c->width());
      EXPECT_GT(rowEnd - measured(p, last) + p.platform.measureText(longer, last.font()).width, kRowEnd) << longer;
    }
  }
}

TEST(SpywareFactsPage, TheProcessListShowsOneLinePerProgramAndNothingActs) {
  Program p;
  p.facts.processes = {"twee\nregels", "\u202Egpj.exe", std::string(100, 'p')};
  Screen& s = openScreen(p, "frmKlaverdak4");
  const std::vector<ListItem> items = {{"first0", "twee\uFFFDregels"},
                                       {"first1", "\uFFFDgpj.exe"},
                                       {"first2", std::string(63, 'p') + "\u2026"}};
  EXPECT_EQ(s.ctl("lvwProcessen").items(), items);
  EXPECT_EQ(s.ctl("lblProcessen").caption(), "3");
}

TEST(SpywareFactsPage, TheScratchControlsHoldWhatTheStepsLeftThere) {
  Program p;
  belgianLinuxComputer(p.facts);
  Screen& s = openScreen(p, "frmKlaverdak4");
  EXPECT_EQ(s.ctl("txtGeheugen").caption(), "1048576");
  EXPECT_EQ(s.ctl("txtPrinter").caption(), "Laser 1");
  const std::vector<ListItem> pieces = {{"", "Laser 1"}, {"", "HP LaserJet"}, {"", "usb://HP/LaserJet"}};
  EXPECT_EQ(s.ctl("lstPrinter").items(), pieces);
  for (const char* scratch : {"txtGeheugen", "txtPrinter", "lstPrinter"}) EXPECT_FALSE(s.ctl(scratch).visible());
}

// Each facts row as the pupil reads it: the visible labels at the row's top,
// left to right, each without its outer blanks.
std::map<int, std::string> rowsAsRead(const Screen& s) {
  std::map<int, std::vector<const Control*>> rows;
  for (const Control* c : s.zOrder())
    if (c->kind() == Kind::Label && c->visible() && !c->caption().empty() && c->top() >= 840 && c->top() <= 6120)
      rows[c->top()].push_back(c);
  std::map<int, std::string> read;
  for (auto& [top, labels] : rows) {
    std::sort(labels.begin(), labels.end(), [](const Control* a, const Control* b) { return a->left() < b->left(); });
    std::string line;
    for (const Control* label : labels) {
      const std::string& text = label->caption();
      const auto first = text.find_first_not_of(' ');
      if (!line.empty()) line += ' ';
      line += text.substr(first, text.find_last_not_of(' ') - first + 1);
    }
    read[top] = line;
  }
  return read;
}

// One facts page, whoever reads the facts: a program on the computer shows
// the lesson's sentences, a web page shows what the browser tells and says
// what it cannot see, with the reason behind "Welke ?".
TEST(SpywareFactsPage, EachRowReadsAsTheSourceSeesTheComputer) {
  struct Case {
    const char* what;
    void (*computer)(FakeFacts&);
    std::map<int, std::string> rows;
    std::vector<std::string> behindWelke;
    // Fact labels that follow a reworded lead-in rather than keep their place.
    std::vector<std::pair<const char*, const char*>> follows;
  };
  const Case cases[] = {
      {"a program on a Linux computer", belgianLinuxComputer,
       {{840, "Je naam : Lotte"},
        {1320, "Je pc komt uit België"},
        {1800, "De taal van je pc is English en zijn naam is klaslokaal-3"},
        {2280, "Je computer (processor) is een Intel Pentium"},
        {2760, "Het RAM-geheugen van je pc bedraagt 1,05 Gb"},
        {3240, "Je pc heeft een totaal van 74.65 Gb ROM-geheugen"},
        {3720, "De resolutie van je beeldscherm is 1280 x 1024 - hoogste kleurenkwaliteit"},
        {4200, "Je hebt een printer, namelijk een Laser 1"},
        {4680, "Je versie van Linux : Debian GNU/Linux versie : 6.1"},
        {5160, "Om op internet te surfen heb je Firefox 115.3 op je pc"},
        {5640, "Je startpagina als je gaat surfen is https://www.example.org/"},
        {6120, "Op je pc zijn er nu 3 programma's bezig >>>>"}},
       {"systemd", "bash", "klaverdak"},
       {}},
      {"a web page on a Chromebook", belgianChromebookAsAWebPageSeesIt,
       {{840, "Je naam : Lotte"},
        {1320, "Je pc komt uit België (tijdzone Europe/Brussels)"},
        {1800, "De taal van je pc is Nederlands en zijn naam is geheim voor een webpagina"},
        {2280, "Je computer heeft 8 processors"},
        {2760, "Het RAM-geheugen van je pc bedraagt ongeveer 4,19 Gb"},
        {3240, "Het ROM-geheugen van je pc is geheim voor een webpagina"},
        {3720, "De resolutie van je beeldscherm is 1366 x  768 - hoogste kleurenkwaliteit"},
        {4200, "Of je een printer hebt, is geheim voor een webpagina"},
        {4680, "Je pc werkt met Chrome OS"},
        {5160, "Om op internet te surfen heb je Chrome 150.0 op je pc"},
        {5640, "Je startpagina als je gaat surfen is geheim voor een webpagina"},
        {6120, "Je programma's zijn geheim >>>>"}},
       {"Een webpagina ziet niet welke programma's op je pc bezig zijn.", "Maar spyware zit op je pc zelf.",
        "Spyware ziet ze dus wel, allemaal!"},
       {{"lblProcessor", "Label1"}, {"lblROM", "Label17"}, {"lblPrinter", "Label11"},
        {"lblWindows", "Label12"}, {"lblProcessen", "Label7"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Program p;
    p.runtime.gebruikersNaam = "Lotte";
    c.computer(p.facts);
    Screen& s = openScreen(p, "frmKlaverdak4");
    EXPECT_EQ(rowsAsRead(s), c.rows);
    for (const auto& [label, leadIn] : c.follows) {
      const Control& before = s.ctl(leadIn);
      EXPECT_EQ(s.ctl(label).left(), before.left() + measured(p, before) + 120) << label;
    }
    const Control& rowEnd = s.ctl("Label14");
    EXPECT_LT(rowEnd.left() + measured(p, rowEnd), s.ctl("cmdProcessen").left()) << "the programs row runs under \"Welke ?\"";
    std::vector<std::string> lines;
    for (const ListItem& item : s.ctl("lvwProcessen").items()) lines.push_back(item.text);
    EXPECT_EQ(lines, c.behindWelke);
    s.clickAt(7700, 6200);
    EXPECT_TRUE(s.ctl("lvwProcessen").visible());
  }
}

class ProcessList : public ::testing::Test {
 protected:
  void SetUp() override {
    belgianLinuxComputer(p.facts);
    page = &openScreen(p, "frmKlaverdak4");
  }
  bool listShown() const {
    const bool shown = page->ctl("lvwProcessen").visible();
    // The two buttons share their place and are never visible together.
    EXPECT_NE(page->ctl("cmdProcessen").visible(), shown);
    EXPECT_EQ(page->ctl("cmdSluiten").visible(), shown);
    return shown;
  }
  // Clicks where the two buttons lie, as the pupil does.
  void clickTheButton() { page->clickAt(7700, 6200); }

  Program p;
  Screen* page = nullptr;
};

TEST_F(ProcessList, OneColumnOfTheProgramsReadAtLoad) {
  const Control& list = page->ctl("lvwProcessen");
  const std::vector<ListColumn> columns = {{"first", "Processen", 9255 * 3 / 4}};
  EXPECT_EQ(list.columns(), columns);
  const std::vector<ListItem> items = {{"first0", "systemd"}, {"first1", "bash"}, {"first2", "klaverdak"}};
  EXPECT_EQ(list.items(), items);
  EXPECT_EQ(page->ctl("lblProcessen").caption(), "3");
}

TEST_F(ProcessList, WelkeAndSluitenToggleTheListWithTheButtonsOnTop) {
  EXPECT_FALSE(listShown());
  const std::vector<ListItem> first = page->ctl("lvwProcessen").items();
  p.facts.processes = {"other"};  // the list is not read again
  for (bool shown : {true, false, true, false, true}) {
    clickTheButton();
    EXPECT_EQ(listShown(), shown);
    EXPECT_EQ(page->ctl("lvwProcessen").items(), first);
    EXPECT_EQ(page->ctl("lblProcessen").caption(), "3");
  }
  EXPECT_EQ(p.facts.asked["processes"], 1);
  // The list covers the facts rows; the buttons lie above it.
  const auto& z = page->zOrder();
  const auto at = [&](const char* name) { return std::find(z.begin(), z.end(), &page->ctl(name)) - z.begin(); };
  EXPECT_LT(at("lvwProcessen"), at("cmdProcessen"));
  EXPECT_LT(at("lvwProcessen"), at("cmdSluiten"));
  EXPECT_EQ(page->hitTest(1000, 1000), &page->ctl("lvwProcessen"));
}

TEST_F(ProcessList, ASecondVisitStartsHiddenAndReadsTheFactsAfresh) {
  clickTheButton();
  ASSERT_TRUE(listShown());
  p.facts.name = "andere-pc";
  p.facts.processes = {"init"};
  page->click(page->ctl("cmdVolgende"));
  Screen& closing = p.visible();
  ASSERT_EQ(closing.name(), "frmKlaverdak4B");
  closing.click(closing.ctl("cmdVolgende"));
  Screen& menu = p.visible();
  ASSERT_EQ(menu.name(), "frmKlaverdakMenu");
  menu.click(menu.ctl("cmdSpyware"));
  page = &p.visible();
  ASSERT_EQ(page->name(), "frmKlaverdak4");
  EXPECT_FALSE(listShown());
  EXPECT_EQ(page->ctl("lblPCNaam").caption(), "andere-pc");
  EXPECT_EQ(page->ctl("lblProcessen").caption(), "1");
  EXPECT_EQ(p.facts.asked["processes"], 2);
  EXPECT_EQ(p.facts.asked["name"], 2);
}

// A clip player that says which control it belongs to when it stops.
struct NamedPlayer : MediaPlayer {
  NamedPlayer(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
  void setFileName(const std::string& path) override { log.push_back(name + " file " + path); state = kPlaying; }
  void play() override {}
  void stop() override { log.push_back(name + " stop"); state = kStopped; }
  int playState() const override { return state; }
  void setPlayCount(int) override {}
  std::vector<std::string>& log;
  std::string name;
  int state = kStopped;
};

TEST(SpywareFactsPage, FourClipsPlayUntilVolgendeStopsThemInOrder) {
  Program p;
  Screen& page = p.runtime.newInstance("frmKlaverdak4");
  std::vector<std::string>& log = p.platform.log;
  const char* players[] = {"MediaPlayer1", "MediaPlayer2", "MediaPlayer3", "MediaPlayer4"};
  for (const char* player : players) page.ctl(player).setPlayer(std::make_unique<NamedPlayer>(log, player));
  p.runtime.dispatch([&] { p.runtime.show(page); });
  const std::vector<std::string> clips = {
      "MediaPlayer1 file /opt/klaverdak/Beeld2/copypc-to-pc.avi",
      "MediaPlayer2 file /opt/klaverdak/Beeld2/search internet.avi",
      "MediaPlayer3 file /opt/klaverdak/Beeld2/findcomp.avi",
      "MediaPlayer4 file /opt/klaverdak/Beeld2/findfile.avi",
  };
  std::vector<std::string> loaded;
  for (const std::string& entry : log)
    if (entry.find(" file ") != std::string::npos && entry.rfind("MediaPlayer", 0) == 0) loaded.push_back(entry);
  EXPECT_EQ(loaded, clips);
  for (const char* player : players) {
    EXPECT_EQ(page.ctl(player).player()->playState(), MediaPlayer::kPlaying) << player;
    EXPECT_EQ(page.ctl(player).props().playCount, 50) << player;
  }

  log.clear();
  page.click(page.ctl("cmdVolgende"));
  // Stopped before anything of the next page happens.
  ASSERT_GE(log.size(), 4u);
  const std::vector<std::string> first(log.begin(), log.begin() + 4);
  const std::vector<std::string> expected = {"MediaPlayer1 stop", "MediaPlayer2 stop", "MediaPlayer3 stop",
                                             "MediaPlayer4 stop"};
  EXPECT_EQ(first, expected);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak4B");
  // The page has been unloaded and is gone (so `page` may no longer be used).
  for (Screen* s : p.runtime.screens()) EXPECT_NE(s->name(), "frmKlaverdak4");
}

TEST(SpywareClosingPage, ItsClipPlaysAndSluitenStopsItForANewMainMenu) {
  Program p;
  Screen& closing = openScreen(p, "frmKlaverdak4B");
  EXPECT_TRUE(p.platform.logged("clip file /opt/klaverdak/Beeld2/mouse.avi"));
  EXPECT_EQ(closing.ctl("MediaPlayer2").props().playCount, 50);
  // The five file-sharing icons, left to right, are the pictures stored with the program.
  const std::pair<const char*, const char*> icons[] = {
      {"Image2", ":/fileshare1.gif"}, {"Image4", ":/fileshare2.gif"}, {"Image3", ":/fileshare3.gif"},
      {"Image1", ":/fileshare4.gif"}, {"Image5", ":/fileshare5.gif"}};
  int left = 0;
  for (const auto& [image, picture] : icons) {
    const Control& icon = closing.ctl(image);
    ASSERT_TRUE(icon.picture()) << image;
    EXPECT_EQ(icon.picture()->source, picture);
    EXPECT_GT(icon.left(), left) << image;
    left = icon.left();
  }
  closing.click(closing.ctl("cmdVolgende"));
  EXPECT_EQ(p.visible().name(), "frmKlaverdakMenu");
  const int stop = p.platform.logIndex("clip stop");
  ASSERT_GE(stop, 0);
  EXPECT_LT(stop, p.platform.logIndex("show frmKlaverdakMenu"));
}

}  // namespace
}  // namespace kd::test
