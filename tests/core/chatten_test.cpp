// Chapter "chatten": the way through it, the reporting links, the mock chat
// page that explains its parts and the family of rules screens.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapters/chatten/chat_page.h"
#include "fake_platform.h"
#include "model/settings.h"

namespace kd::test {
namespace {

// An entry has to match a log line whole, so counting "show frmKlaverdak6C" leaves out "show
// frmKlaverdak6C2".
int count(const Program& p, const std::string& entry) {
  return static_cast<int>(std::count(p.platform.log.begin(), p.platform.log.end(), entry));
}

// Clicks a button on the visible screen and expects the named screen to be the visible one
// afterwards, so a run of calls walks through the chapter.
void press(Program& p, const char* button, const char* expected) {
  Screen& from = p.visible();
  from.click(from.ctl(button));
  // A failed ASSERT in a helper returns from the helper only. The calling test goes on with
  // whatever screen is visible, and the message names the step that went astray.
  ASSERT_EQ(p.visible().name(), expected) << "after " << button << " on " << from.name();
}

TEST(ChattenChapter, FromTheMenuThroughEveryScreenAndBack) {
  Program p;
  openScreen(p, "frmKlaverdakMenu");
  press(p, "cmdChatten", "frmKlaverdak6");
  press(p, "cmdVolgende", "frmKlaverdak6B");
  press(p, "cmdVolgende", "frmKlaverdak6B2");
  press(p, "cmdVolgende", "frmKlaverdak6C");
  // Back and forth to the side screen: rule 1 comes back afresh each time.
  for (int visit = 0; visit < 2; ++visit) {
    press(p, "cmdInfo", "frmKlaverdak6C2");
    press(p, "cmdVolgende", "frmKlaverdak6C");
  }
  // 6C is first shown from 6B2 and then once on each return from the side screen, which makes 1 +
  // 2 = 3 shows. It is unloaded on each of the two visits to 6C2. These counts must be taken
  // before the walk goes on to 6D.
  EXPECT_EQ(count(p, "unload frmKlaverdak6C"), 2);
  EXPECT_EQ(count(p, "show frmKlaverdak6C"), 3);
  for (const char* next : {"frmKlaverdak6D", "frmKlaverdak6E", "frmKlaverdak6F", "frmKlaverdak6G", "frmKlaverdak6H"})
    press(p, "cmdVolgende", next);
  press(p, "cmdVolgende", "frmKlaverdakMenu");
  EXPECT_EQ(count(p, "show frmKlaverdakMenu"), 2);  // a new main menu
  // Besides the new menu no screen may remain visible, not even the menu the walk started from.
  int shown = 0;
  for (Screen* s : p.runtime.screens()) shown += s->isVisible() ? 1 : 0;
  EXPECT_EQ(shown, 1);
}

TEST(ChattenChapter, EachReportingLinkOpensItsAddressOnEveryClick) {
  Program p;
  Screen& s = openScreen(p, "frmKlaverdak6B");
  // The expected addresses come from the settings in force, not from literals, so the labels and
  // the opened addresses are held to the same source.
  const std::pair<const char*, std::string> links[] = {{"lblURL1", settings().policeReportSite},
                                                       {"lblURL2", settings().childFocusReportSite}};
  for (const auto& [name, address] : links) {
    SCOPED_TRACE(name);
    EXPECT_EQ(s.ctl(name).caption(), address);
    // Remembering the log's length lets the check below look only at what these two clicks add.
    const size_t before = p.platform.log.size();
    s.click(s.ctl(name));
    s.click(s.ctl(name));
    const std::vector<std::string> opened(p.platform.log.begin() + static_cast<long>(before), p.platform.log.end());
    // Comparing the whole slice proves two things: the second click opens the address again, and
    // neither click logs anything else.
    EXPECT_EQ(opened, std::vector<std::string>(2, "open " + address));
    // Opening an address leaves the pupil on the same screen.
    EXPECT_EQ(&p.visible(), &s);
  }
  // The settings the tests run with still hold the built-in police address; the lines after it
  // show that a line of settings text replaces such an address.
  EXPECT_EQ(settings().policeReportSite, Settings{}.policeReportSite);
  EXPECT_EQ(parseSettings("police_report_site = https://politie.example/meld\n", {}).policeReportSite,
            "https://politie.example/meld");
  EXPECT_EQ(parseSettings("child_focus_report_site = https://cf.example\n", {}).childFocusReportSite,
            "https://cf.example");
}

// Googletest builds a new fixture for each test, so each one starts with its own program and a
// freshly opened chat page.
class ChatPage : public ::testing::Test {
 protected:
  void SetUp() override { page = &openScreen(p, "frmKlaverdak6B2"); }
  // Returns a reference to the label's caption, which changes as the mouse moves. A test that
  // compares before and after has to copy it into a string first, as the ones below do.
  const std::string& info() const { return page->ctl("lblInfo").caption(); }
  Program p;
  Screen* page = nullptr;
};

// Every part: where its hot spot and ring lie (the room list's ring wider than
// its hot spot, the buttons' rings 120 twips beyond them) and what it explains.
TEST_F(ChatPage, EveryHotSpotExplainsItsPartAndTheBareBackgroundClearsIt) {
  struct Row {
    const char* hotSpot;
    Rect spot;
    const char* ring;
    ShapeKind shape;
    Rect ringRect;
    const char* opening;
  };
  // Rectangles are left, top, width, height in twips. For cmd01 the ring starts at 10200 - 120 =
  // 10080 and 1800 - 120 = 1680, and measures 975 + 240 = 1215 by 375 + 240 = 615. For img11 only
  // the sides are widened: 9240 - 120 = 9120 and 1695 + 240 = 1935, with the height left at 2295.
  const Row rows[] = {
      {"img01", {120, 0, 495, 495}, "shp01", ShapeKind::Circle, {120, 0, 495, 495}, "In de TITELBALK"},
      {"img02", {480, 1200, 495, 495}, "shp02", ShapeKind::Circle, {480, 1200, 495, 495}, "In de ADRESBALK"},
      {"img03", {0, 1680, 1095, 495}, "shp03", ShapeKind::Oval, {0, 1680, 1095, 495}, "De TIJD"},
      {"img04", {1560, 1680, 735, 495}, "shp04", ShapeKind::Oval, {1560, 1680, 735, 495}, "Als je een KAMER"},
      {"img05", {960, 2040, 615, 495}, "shp05", ShapeKind::Oval, {960, 2040, 615, 495}, "De MODERATOR"},
      {"img06", {6600, 4080, 495, 495}, "shp06", ShapeKind::Circle, {6600, 4080, 495, 495}, "Op de CHAT-PAGINA"},
      {"img07", {4320, 6960, 495, 495}, "shp07", ShapeKind::Circle, {4320, 6960, 495, 495}, "In dit vak"},
      {"img08", {9360, 2760, 1695, 495}, "shp08", ShapeKind::Oval, {9360, 2760, 1695, 495}, "De naam van DEZE KAMER"},
      {"img09", {9720, 3600, 735, 495}, "shp09", ShapeKind::Oval, {9720, 3600, 735, 495}, "De NAMEN"},
      {"img10", {4080, 7680, 495, 495}, "Shape1", ShapeKind::Circle, {4080, 7680, 495, 495}, "In de INFORMATIEBALK"},
      {"img11", {9240, 4320, 1695, 2295}, "Shape2", ShapeKind::Oval, {9120, 4320, 1935, 2295}, "De overige"},
      {"cmd01", {10200, 1800, 975, 375}, "shp11", ShapeKind::Oval, {10080, 1680, 1215, 615}, "Als je wil STOPPEN"},
      {"cmd02", {120, 7440, 1215, 375}, "shp10", ShapeKind::Oval, {0, 7320, 1455, 615}, "Door op de knop"},
  };
  EXPECT_EQ(info(), "");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hotSpot);
    const Control& spot = page->ctl(row.hotSpot);
    const Control& ring = page->ctl(row.ring);
    EXPECT_EQ(spot.rect(), row.spot);
    EXPECT_EQ(ring.rect(), row.ringRect);
    EXPECT_EQ(ring.props().shape, row.shape);
    EXPECT_EQ(ring.props().borderColor, kRed);
    EXPECT_EQ(ring.props().borderWidth, 5);
    // A ring lies over or around its hot spot, so if it took mouse input it would keep moves from
    // reaching the hot spot or the picture beneath.
    EXPECT_FALSE(ring.takesMouseInput());
    EXPECT_FALSE(spot.picture());
    EXPECT_TRUE(spot.mouseIcon()) << "the hand cursor";
    // A button gets the move directly, at a point of its own. The other hot spots are reached
    // through the screen's coordinates at their centre, for img01 at (367, 247), so those rows
    // also prove that nothing in front of them catches the mouse.
    if (spot.kind() == Kind::Button)
      page->mouseMove(page->ctl(row.hotSpot), 10, 10);
    else
      page->mouseMoveAt(row.spot.left + row.spot.width / 2, row.spot.top + row.spot.height / 2);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the opening.
    EXPECT_EQ(info().rfind(row.opening, 0), 0u) << info();
    // Clearing after each part also makes sure that the next row's text comes from its own hot
    // spot and is not left over from this one.
    page->mouseMoveAt(6000, 8600);  // below the status bar
    EXPECT_EQ(info(), "");
  }
}

TEST_F(ChatPage, ChatLinesInsideAHotSpotReachTheHotSpot) {
  const struct {
    const char* line;
    const char* hotSpot;
  } cases[] = {{"Label10", "img03"}, {"Label12", "img05"}, {"Label11", "img04"}, {"Label16", "img08"},
               {"Label25", "img09"}, {"Label28", "img11"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Rect line = page->ctl(c.line).rect();
    const Rect spot = page->ctl(c.hotSpot).rect();
    // A point of the line inside the hot spot.
    const int x = std::max(line.left, spot.left) + 30, y = std::max(line.top, spot.top) + 30;
    // The larger of the two left edges and of the two tops is the corner where line and spot begin
    // to overlap. The point 30 twips further in must lie in both, or the hit test would say
    // nothing about which of them wins.
    ASSERT_TRUE(line.contains(x, y) && spot.contains(x, y));
    EXPECT_EQ(page->hitTest(x, y), &page->ctl(c.hotSpot));
  }
}

TEST_F(ChatPage, PicturesAndTextsKeepTheExplanation) {
  // The point lies in img11, which runs from 9240 to 10935 across and from 4320 to 6615 down.
  page->mouseMoveAt(9500, 4500);  // the room list
  const std::string rooms = info();
  ASSERT_EQ(rooms.rfind("De overige", 0), 0u);
  struct Place {
    const char* control;
    int x, y;
  };
  // The last point, 9150, lies between the ring's left edge at 9120 and the hot spot's at 9240.
  // The ring lets the mouse through, so the picture behind it is hit and the text stays.
  const Place places[] = {{"imgScherm3", 9000, 7500}, {"imgScherm1", 6000, 600}, {"imgScherm2", 9000, 7950},
                          {"Label18", 2000, 3200},    {"Label9", 3000, 6500},    {"lblInfo", 5000, 5000},
                          {"imgScherm3", 9150, 5000}};  // the last one inside the room list's ring only
  for (const Place& place : places) {
    SCOPED_TRACE(place.control);
    // Without this check a place that had slipped onto another control could pass for the wrong
    // reason.
    ASSERT_EQ(page->hitTest(place.x, place.y), &page->ctl(place.control));
    page->mouseMoveAt(place.x, place.y);
    EXPECT_EQ(info(), rooms);
  }
}

TEST_F(ChatPage, ClickingTheChatButtonsAndHotSpotsDoesNothing) {
  // This point lies in img02, so there is an explanation on show that a click could disturb.
  page->mouseMoveAt(700, 1400);
  const std::string shown = info();
  const size_t logged = p.platform.log.size();
  for (const ChatPart& part : kChatParts) page->click(page->ctl(part.hotSpot));
  EXPECT_EQ(p.platform.log.size(), logged);
  EXPECT_EQ(&p.visible(), page);
  EXPECT_EQ(info(), shown);
}

TEST_F(ChatPage, TheExplanationLiesBehindTheHotSpotsAndOverlapsNone) {
  const Rect info = page->ctl("lblInfo").rect();
  // The comparisons are strict, so rectangles that merely touch do not overlap: one ending at 495
  // and one starting at 495 give 495 < 495, which is false.
  auto overlaps = [](const Rect& a, const Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
  };
  const auto& order = page->zOrder();
  // The position in the z-order, where a higher number lies nearer the front.
  auto depth = [&](const char* name) { return std::find(order.begin(), order.end(), &page->ctl(name)) - order.begin(); };
  for (const ChatPart& part : kChatParts) {
    SCOPED_TRACE(part.hotSpot);
    EXPECT_FALSE(overlaps(info, page->ctl(part.hotSpot).rect()));
    EXPECT_GT(depth(part.hotSpot), depth("lblInfo"));
    EXPECT_GT(depth(part.hotSpot), depth("Label12"));
    EXPECT_GT(depth(part.ring), depth("imgScherm3"));
  }
}

// The rules family: each member's texts (names in reading order and how the
// first begins), pictures, animation and where its button leads.
TEST(ChatRules, EachMemberShowsItsTextsAndPicturesAndLeadsOn) {
  struct Member {
    const char* screen;
    std::vector<std::string> labels;
    const char* opening;
    std::vector<std::pair<std::string, std::string>> pictures;  // control, file in \Beeld
    const char* animation;
    const char* button;
    const char* target;
  };
  const Member members[] = {
      {"frmKlaverdak6C", {"Label1", "Label2", "Label5", "Label4"}, "Gebruik de volgende tips",
       {{"img01", "chatten2.gif"}}, "", "Volgende", "frmKlaverdak6D"},
      {"frmKlaverdak6C2", {"Label2", "Label4", "Label5", "Label1"}, "Soms vraagt men je",
       {{"img01", "registreren.gif"}}, "", "Sluiten", "frmKlaverdak6C"},
      {"frmKlaverdak6D", {"Label8", "Label6", "Label7", "Label5"}, "2. Veel kinderwebsites",
       {{"img01", "kluis.gif"}}, "", "Volgende", "frmKlaverdak6E"},
      {"frmKlaverdak6E", {"Label8", "Label1", "Label6", "Label7", "Label5", "Label3", "Label4", "Label2"},
       "3. Bezoek enkel", {}, "educator.gif", "Volgende", "frmKlaverdak6F"},
      {"frmKlaverdak6F", {"Label8", "Label6", "Label7", "Label5"}, "4. Blijf altijd fatsoenlijk",
       {{"img01", "kinderen2.gif"}}, "cyberhate.gif", "Volgende", "frmKlaverdak6G"},
      {"frmKlaverdak6G", {"Label8", "Label7"}, "5. Als je met iemand", {{"img01", "chatkamer2.gif"}}, "",
       "Volgende", "frmKlaverdak6H"},
      {"frmKlaverdak6H", {"Label8", "Label6", "Label7", "Label5"}, "6. Bedenk dat",
       {{"img02", "webcam2.jpg"}, {"img01", "webcam1.jpg"}, {"img03", "webcam3.gif"}}, "", "Sluiten",
       "frmKlaverdakMenu"},
  };
  // A program of its own for each member keeps the screens and log of one row out of the next.
  for (const Member& m : members) {
    SCOPED_TRACE(m.screen);
    Program p;
    Screen& s = openScreen(p, m.screen);
    // Starting at -1 lets a first label at top 0 pass. From then on each label must start strictly
    // lower than the one before, so two labels on one row would fail.
    int previousTop = -1;
    for (const std::string& name : m.labels) {
      EXPECT_GT(s.ctl(name).top(), previousTop) << name;
      previousTop = s.ctl(name).top();
      EXPECT_FALSE(s.ctl(name).caption().empty()) << name;
    }
    EXPECT_EQ(s.ctl(m.labels.front()).caption().rfind(m.opening, 0), 0u);
    for (const auto& [control, file] : m.pictures) {
      ASSERT_TRUE(s.ctl(control).picture()) << control;
      EXPECT_EQ(s.ctl(control).picture()->source, "/opt/klaverdak/Beeld/" + file);
    }
    EXPECT_EQ(s.has("txtAnimGif"), *m.animation != '\0');
    if (*m.animation) {
      EXPECT_EQ(s.ctl("txtAnimGif").caption(), std::string("/opt/klaverdak/Beeld2/") + m.animation);
      EXPECT_TRUE(s.arr("imgAnimGif")[0].props().border);
    }
    Control& next = s.ctl("cmdVolgende");
    EXPECT_EQ(next.caption(), m.button);
    EXPECT_TRUE(next.mouseIcon());
    s.click(next);
    EXPECT_EQ(p.visible().name(), m.target);
  }
}

TEST(ChatRules, TheFormsSmallLabelsLieOnThePicturedForm) {
  Program p;
  Screen& s = openScreen(p, "frmKlaverdak6C2");
  const Rect form = s.ctl("img01").rect();
  const auto& order = s.zOrder();
  const auto picture = std::find(order.begin(), order.end(), &s.ctl("img01"));
  int fields = 0;
  // The walk covers the whole z-order, not just what lies in front of the picture, so a field
  // label that slipped behind the form is found and fails.
  for (auto it = order.begin(); it != order.end(); ++it) {
    const Control& c = **it;
    if (c.kind() != Kind::Label || c.font().size != 9) continue;
    SCOPED_TRACE(c.caption());
    ++fields;
    EXPECT_GT(it, picture) << "in front of the form";
    EXPECT_TRUE(form.contains(c.left(), c.top()));
    // The last twip a label covers is left + width - 1: one at 100 that is 50 wide ends at 149.
    EXPECT_TRUE(form.contains(c.left() + c.width() - 1, c.top() + c.height() - 1));
  }
  // The count keeps the loop from passing without having looked at the labels, for instance after
  // a change of their font size.
  EXPECT_EQ(fields, 16);
  EXPECT_EQ(s.arr("Label8").count(), 5);
  EXPECT_TRUE(s.ctl("cmdVolgende").mouseIcon());
}

}  // namespace
}  // namespace kd::test
