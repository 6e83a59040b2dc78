// Chapter "foute links": the link page, its fourteen sites and the way back,
// and the chapter's last screen.
#include <gtest/gtest.h>

#include <string>

#include "chapters/links/chapter_close.h"
#include "chapters/links/link_addresses.h"
#include "chapters/links/link_page.h"
#include "chapters/links/mock_browser.h"
#include "chapters/links/quiz_screen.h"
#include "chapters/links/site_pages.h"
#include "links_fixture.h"
#include "model/settings.h"

namespace kd::test {
namespace {

using links::kPageLinks;
using links::kSitePages;

// The link page, then the site of link i.
Screen& followLink(LinksProgram& p, int i) {
  // The click is handled before click() returns, so the visible screen is already the site of link
  // i. `page` is not touched after the click, because opening a site may end the page it came
  // from.
  Screen& page = p.open("frmKlaverdak2D");
  page.click(page.arr("lblKOLDAM")[i]);
  return p.visible();
}

// Every link gets its own program, so the sounds and messages checked at the end come from one
// visit alone. Text, address and colour are compared with the tables and with what the link page
// showed, so a row moved in one place only makes the test fail.
TEST(LinkPage, EachSiteRepeatsItsLinkAndAddressAndGivesItsVerdictAndSound) {
  struct Expected {
    bool trusted;
    const char* sound;  // on the first tick of the animation; "" for none
  };
  // The position in this table is the link index, counted from 0: entry 2, untrusted with
  // "ohhh.wav", belongs to the screen frmKlaverdak2E3.
  const Expected expected[14] = {
      {true, ""},          {true, "intro.wav"}, {false, "ohhh.wav"}, {true, "lachen2.wav"}, {true, ""},
      {true, ""},          {false, ""},         {true, ""},          {false, "telefoon.wav"}, {true, ""},
      {false, "kassa.wav"}, {true, ""},         {false, "giddylaugh.wav"}, {true, ""},
  };
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(kPageLinks[i].text);
    LinksProgram p;
    Screen& linkPage = p.open("frmKlaverdak2D");
    pointAt(linkPage, linkPage.arr("lblKOLDAM")[i]);
    // Taken as a copy before the click, since linkPage is not used once the site has been opened.
    const std::string shownOnLinkPage = linkPage.ctl("lblInfoBalk").caption();
    linkPage.click(linkPage.arr("lblKOLDAM")[i]);
    Screen& site = p.visible();
    EXPECT_EQ(site.name(), "frmKlaverdak2E" + std::to_string(i + 1));
    EXPECT_EQ(site.ctl("lblLink").caption(), kPageLinks[i].text);
    EXPECT_EQ(site.ctl("lblAdres").caption(), shownOnLinkPage);
    EXPECT_EQ(site.ctl("lblInfo").caption(), shownOnLinkPage);
    EXPECT_EQ(site.backColor(), kSitePages[static_cast<size_t>(i)].background);
    if (expected[i].trusted) {
      EXPECT_EQ(site.ctl("Label1").caption(), "De link komt dus overeen met de informatie en is dus TE VERTROUWEN.");
      EXPECT_FALSE(site.has("Label6"));
    } else {
      EXPECT_EQ(site.ctl("Label1").caption(), "NIET");
      EXPECT_EQ(site.ctl("Label6").caption(), "NIET");
      // Only the third site places this label 120 units higher (6600 against 6720), so the index
      // decides and not the verdict.
      EXPECT_EQ(site.ctl("Label3").top(), i == 2 ? 6600 : 6720);
    }
    // 5000 ms is far more than the 300 ms that the three frames last. A sound played again on a
    // later tick would make the list longer than one entry and fail the comparison.
    p.advance(5000);
    const std::vector<std::string> sounds = p.played();
    if (*expected[i].sound)
      EXPECT_EQ(sounds, std::vector<std::string>{expected[i].sound});
    else
      EXPECT_TRUE(sounds.empty());
    // Opening a site and letting it run shows no message box; those come only from its buttons.
    EXPECT_TRUE(p.platform.messages.empty());
  }
}

// Pointing at link 3 fills the bar, then link 10 is clicked without moving the pointer there. The
// site must be number 11 (10 + 1), so the choice may not be read back from the bar.
TEST(LinkPage, TheLinkClickedCountsNotTheAddressStillShown) {
  LinksProgram p;
  Screen& page = p.open("frmKlaverdak2D");
  pointAt(page, page.arr("lblKOLDAM")[3]);
  page.click(page.arr("lblKOLDAM")[10]);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak2E11");
}

// Back from any site: a fresh link page, all red, the bar empty; the page the
// site was opened from is gone, so round trips leave nothing behind.
TEST(LinkPage, TenRoundTripsThroughEveryLinkLeaveOneScreen) {
  LinksProgram p;
  // A pointer and not a reference, because each way back yields another page object and the
  // variable has to follow it.
  Screen* page = &p.open("frmKlaverdak2D");
  for (int round = 0; round < 10; ++round) {
    for (int i = 0; i < 14; ++i) {
      pointAt(*page, page->arr("lblKOLDAM")[i]);
      page->click(page->arr("lblKOLDAM")[i]);
      Screen& site = p.visible();
      ASSERT_EQ(site.name(), "frmKlaverdak2E" + std::to_string(i + 1));
      // Lets the site's animation tick before the site is left. A timer that outlived its screen
      // would then still be counted in pending() at the end.
      p.advance(700);
      // Goes back by a place on the page; the animation test below takes the same way through the
      // control lblVorige.
      site.clickAt(200, 900);
      page = &p.visible();
      ASSERT_EQ(page->name(), "frmKlaverdak2D");
      EXPECT_FALSE(page->ctl("lblInfoBalk").visible());
      // Pointing turned link i blue on the earlier page, so all fourteen are checked for a colour
      // carried over.
      for (int k = 0; k < 14; ++k) ASSERT_EQ(page->arr("lblKOLDAM")[k].foreColor(), links::kLinkRed);
    }
  }
  // After 10 rounds of 14 links, 140 visits in all, a single leaked screen per visit would leave
  // 141 here.
  EXPECT_EQ(p.runtime.screens().size(), 1u);
  EXPECT_LE(p.platform.virtualClock.pending(), 1u);  // the link page's own title timer
  page->clickAt(1200 + 200, 720 + 200);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak2F");
}

TEST(SitePages, TheButtonShowsWhereItLeadsAndTellsItsMessage) {
  struct Case {
    // Index into kPageLinks, counted from 0, as followLink expects.
    int link;
    std::string address;
    const char* title;
    int flags;
  };
  const std::string casino = links::address("links_casino");
  const Case cases[] = {
      {1, links::address("links_muziekhoekje") + "/download", "HET MAG ( NIET ALTIJD ).", mb::kInformation},
      {2, links::address("links_bloot_meer"), "FOEI ! ! !", mb::kExclamation},
      {5, links::address("links_kleurplaatjes") + "/meer", "HET MAG.", mb::kInformation},
      {8, links::address("links_bellen_programma"), "FOEI ! ! !", mb::kExclamation},
      {10, casino + "/casino/speler/gegevens", "FOEI ! ! !", mb::kExclamation},
      {12, links::address("links_vreemde_chat") + "/chatten/gegevens", "FOEI ! ! !", mb::kExclamation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kPageLinks[c.link].text);
    LinksProgram p;
    Screen& site = followLink(p, c.link);
    Control& where = site.ctl("lblAdres2");
    // The address stays hidden until the pointer reaches the button, so it has to be checked
    // before the first move.
    EXPECT_FALSE(where.visible());
    pointAt(site, site.ctl("cmdKlik"));
    EXPECT_TRUE(where.visible());
    EXPECT_EQ(where.caption(), c.address);
    // The label and the picture beside the button do not hide the address again; only the bare
    // page does that, a few lines below.
    pointAt(site, site.ctl("lblSite2"));
    pointAt(site, site.ctl("imgScherm2"));
    EXPECT_TRUE(where.visible());
    pointAtBarePage(site);
    EXPECT_FALSE(where.visible());
    site.click(site.ctl("cmdKlik"));
    // The second click shows that the button is not used up: each click gives one message, and the
    // site stays the visible screen.
    site.click(site.ctl("cmdKlik"));
    ASSERT_EQ(p.platform.messages.size(), 2u);
    EXPECT_EQ(p.platform.messages[0].title, c.title);
    EXPECT_EQ(p.platform.messages[0].flags, c.flags);
    EXPECT_EQ(p.visible().name(), site.name());
  }
}

TEST(SitePages, MessagesKeepTheirEmptyLinesAndTheCasinoNamesItsHost) {
  LinksProgram p;
  Screen& casino = followLink(p, 10);
  casino.click(casino.ctl("cmdKlik"));
  // at(0) throws when no message was shown, which fails the test instead of reading past the end.
  // The reference stays good because no further message is added in this test.
  const std::string& text = p.platform.messages.at(0).text;
  // rfind with position 0 can only match at the very start, so this checks a prefix without
  // searching the rest of the text.
  EXPECT_EQ(text.rfind("We proberen je in KLAVERDAK te leren dat je dit NIET moet doen !\r\n\r\nKijk in de", 0), 0u);
  const std::string host = links::hostName(links::address("links_casino"));
  EXPECT_EQ(host.find('/'), std::string::npos);
  EXPECT_NE(text.find("\r\n\r\nIemand wordt zeker rijk : " + host + " en het casino !   Jij niet !"),
            std::string::npos);
  // "Jij niet !" is 10 characters long, so the text must end exactly there, without a trailing
  // line break.
  EXPECT_EQ(text.substr(text.size() - 10), "Jij niet !");
}

TEST(SitePages, TheSoftwareSiteWarnsAfterTheSoundWhateverTheAnswer) {
  // Slot 0 keeps the warning after Yes, slot 1 the one after No. They are compared after the loop,
  // when both programs are gone, hence the copies.
  std::string warnings[2];
  for (int answer : {mb::kYes, mb::kNo}) {
    LinksProgram p;
    Screen& site = followLink(p, 6);
    // The answer has to be queued before the click, since the question is asked and answered while
    // the click is being handled.
    p.platform.messageAnswers.push_back(answer);
    site.click(site.ctl("cmdKlik"));
    ASSERT_EQ(p.platform.messages.size(), 2u);
    EXPECT_EQ(p.platform.messages[0].text, "Ben je zeker dat je deze software wil downloaden ?");
    EXPECT_EQ(p.platform.messages[0].flags, mb::kYesNo);
    EXPECT_EQ(p.platform.messages[0].title, "DIKKE PECH VOOR JOU.");
    EXPECT_EQ(p.platform.messages[1].title, "FOEI ! ! !");
    // The log entry of a sound carries its size in bytes. Each sound file of the fixture holds its
    // own name, and "ohno.wav" has 8 characters, hence "sound 8". Renaming the sound changes this
    // number.
    EXPECT_LT(p.platform.logIndex("message " + p.platform.messages[0].text), p.platform.logIndex("sound 8"));
    EXPECT_LT(p.platform.logIndex("sound 8"), p.platform.logIndex("message " + p.platform.messages[1].text));
    EXPECT_EQ(p.played(), std::vector<std::string>{"ohno.wav"});
    warnings[answer == mb::kYes ? 0 : 1] = p.platform.messages[1].text;
  }
  EXPECT_EQ(warnings[0], warnings[1]);
}

TEST(SitePages, ThePrintButtonOnlyApologises) {
  LinksProgram p;
  Screen& site = followLink(p, 5);
  // Counted after the site has opened, so that only what the click itself adds is measured.
  const size_t logged = p.platform.log.size();
  site.click(site.ctl("cmdPrint"));
  ASSERT_EQ(p.platform.messages.size(), 1u);
  EXPECT_EQ(p.platform.messages[0].title, "SORRY.");
  EXPECT_EQ(p.platform.log.size(), logged + 1);  // the message and nothing else
}

TEST(SitePages, TheStrangersAnimationStopsAfterSixTicksAndStartsAgainOnANewVisit) {
  LinksProgram p;
  for (int visit = 0; visit < 2; ++visit) {
    Screen& site = followLink(p, 12);
    // Casting to a reference throws std::bad_cast if the site is not a LessonScreen, so a wrong
    // screen type fails here and not at animation().
    auto& lesson = dynamic_cast<LessonScreen&>(site);
    // Ticks fall every 100 ms. After 550 ms five have passed, and at 650 ms the sixth; stopping
    // halfway between two ticks keeps the counts clear of the boundary.
    p.advance(550);
    EXPECT_EQ(lesson.animation()->ticks(), 5);
    p.advance(100);
    EXPECT_EQ(lesson.animation()->ticks(), 6);
    const int frame = lesson.animation()->frameNr();
    p.advance(3000);
    // Another 3000 ms would bring 30 more ticks if the animation were still running. The frame
    // must stand still as well as the counter.
    EXPECT_EQ(lesson.animation()->ticks(), 6);
    EXPECT_EQ(lesson.animation()->frameNr(), frame);
    // Both visits share one program, so the list grows: one sound after the first visit, two after
    // the second. A sound repeated within a visit would show up here.
    EXPECT_EQ(p.played().size(), static_cast<size_t>(visit + 1));
    EXPECT_EQ(p.played().back(), "giddylaugh.wav");
    site.click(site.ctl("lblVorige"));
    ASSERT_EQ(p.visible().name(), "frmKlaverdak2D");
    // Removes the link page that the way back opened, so the second visit starts from a page of
    // its own. It runs inside dispatch, as show does in the fixture.
    p.runtime.dispatch([&] { p.runtime.unload(p.visible()); });
  }
}

TEST(ChapterClose, TextButtonAndPictureOfARowShowTheSameAddress) {
  LinksProgram p;
  Screen& s = p.open("frmKlaverdak2F");
  Control& bar = s.ctl("lblInfoBalk");
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(links::kCloseRows[i].text);
    pointAt(s, s.arr("lblKOLDAM")[i]);
    // Copied, because the bar is hidden and filled again before the comparisons below.
    const std::string address = bar.caption();
    EXPECT_EQ(s.arr("lblKOLDAM")[i].foreColor(), links::kLinkBlue);
    pointAtBarePage(s);
    EXPECT_FALSE(bar.visible());
    for (const char* other : {"cmdKlik", "imgKlik"}) {
      pointAt(s, s.arr(other)[i]);
      EXPECT_TRUE(bar.visible());
      EXPECT_EQ(bar.caption(), address) << other;
      // Only pointing at the text itself turns it blue; its button and picture fill the bar but
      // leave the text red.
      EXPECT_EQ(s.arr("lblKOLDAM")[i].foreColor(), links::kLinkRed) << other;
    }
  }
  // The same sites as the quiz, now under fitting texts; another chat site; the maker's own.
  for (int row : {0, 1, 2, 3, 4, 5, 6, 9}) {
    pointAt(s, s.arr("cmdKlik")[row]);
    EXPECT_EQ(bar.caption(), links::address(links::kQuizLinks[row].addressKey));
  }
  // Rows 7 and 8 are left out of the loop above: 7 leads to another address than quiz link 7, and
  // 8 to the site from the settings.
  pointAt(s, s.arr("cmdKlik")[7]);
  EXPECT_NE(bar.caption(), links::address(links::kQuizLinks[7].addressKey));
  pointAt(s, s.arr("imgKlik")[8]);
  EXPECT_EQ(bar.caption(), settings().makerSite);
  // Clicks on links, buttons, pictures and the pictured forward button stay.
  s.click(s.arr("lblKOLDAM")[2]);
  s.click(s.arr("cmdKlik")[2]);
  s.click(s.arr("imgKlik")[2]);
  // The same place leads onward on the link page and in the quiz; here the click must change
  // nothing.
  s.clickAt(1200 + 200, 720 + 200);
  EXPECT_EQ(p.visible().name(), "frmKlaverdak2F");
}

TEST(LinkAddresses, MadeUpUnderTheReservedDomainAndOverridable) {
  for (int i = 0; i < links::kAddressCount; ++i) {
    const std::string host = links::hostName(links::kAddressDefaults[i].url);
    EXPECT_TRUE(host.ends_with(".example")) << host;
    EXPECT_EQ(std::string(links::kAddressDefaults[i].url).rfind("http://", 0), 0u) << host;
  }
  // An unknown key throws and does not give an empty address, so a misspelt key is noticed at its
  // first use.
  EXPECT_THROW(links::address("links_nowhere"), std::logic_error);
  FakePlatform school;
  school.addFile("/etc/klaverdak/klaverdak.conf", "links_ketnet = http://www.ketnet.school.example\n");
  loadSettings(school);
  EXPECT_EQ(links::address("links_ketnet"), "http://www.ketnet.school.example");
  // A key the file does not mention keeps its default, next to one that is overridden.
  EXPECT_EQ(links::address("links_kidcity"), "http://www.kidcity.example");
  // The loaded settings are shared by the whole process. Loading an empty file brings the defaults
  // back, so tests that run afterwards do not see the school's address.
  FakePlatform none;
  none.addFile("/etc/klaverdak/klaverdak.conf", "");
  loadSettings(none);
  EXPECT_EQ(links::address("links_ketnet"), "http://www.ketnet.example");
}

}  // namespace
}  // namespace kd::test
