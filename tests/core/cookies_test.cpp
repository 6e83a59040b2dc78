// Chapter "cookies": the two screens, their clips, the six sample records and
// the strokes under the parts that give a site away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>


#include "chapters/all_screens.h"
#include "chapters/cookies/cookie_samples.h"
#include "fake_platform.h"
#include "lesson/text_layout.h"

namespace kd::test {
namespace {

// Top to bottom on both screens: the label and the part its stroke marks.
struct Marked {
  const char* label;
  const char* stroke;
  int strokeIndex;
  const char* part;    // what the stroke lies under
  const char* domain;  // the site the conclusions name
};
const Marked kMarked[] = {
    {"Label1", "Line5", -1, "tuinadvies.be", "tuinadvies.be"},
    {"Label3", "Line4", -1, "languagenlfortis.be", "fortis.be"},
    {"Label2", "Line3", 0, "tavimo.be", "tavimo.be"},
    {"Label5", "Line2", -1, "gezondheid.be", "gezondheid.be"},
    {"Label4", "Line1", -1, "advertising.com", "advertising.com"},
    {"Label6", "Line6", -1, "ebay.be", "ebay.be"},
};

TEST(CookieScreens, BothScreensShowTheSameRecordsInTheSameOrder) {
  Program p;
  Screen& intro = openScreen(p, "frmKlaverdak5");
  Screen& marked = openScreen(p, "frmKlaverdak5B");
  for (size_t i = 0; i < std::size(kMarked); ++i) {
    SCOPED_TRACE(kMarked[i].label);
    const Control& a = intro.ctl(kMarked[i].label);
    const Control& b = marked.ctl(kMarked[i].label);
    EXPECT_EQ(a.caption(), b.caption());
    EXPECT_EQ(a.top(), 4320 + 480 * static_cast<int>(i));
    EXPECT_EQ(b.top(), 120 + 480 * static_cast<int>(i));
    // A record of the cookie file: the domain with its path, then flags and
    // time stamps, and the closing "*".
    const std::string& text = a.caption();
    const size_t domain = text.find(std::string(kMarked[i].domain) + "/");
    ASSERT_NE(domain, std::string::npos);
    EXPECT_GT(domain, 0u) << "the cookie's name and value come first";
    EXPECT_EQ(text.back(), '*');
    const std::string tail = text.substr(domain + std::string(kMarked[i].domain).size() + 1);
    EXPECT_EQ(tail.find_first_not_of("0123456789"), tail.size() - 1) << tail;
    EXPECT_GE(tail.size(), 30u) << "flags and time stamps";
    EXPECT_EQ(a.font(), sampleFont());
    EXPECT_EQ(a.width(), 11340);
  }
  EXPECT_EQ(marked.ctl("Label3").caption().rfind("languagenlfortis.be/", 0), 0u);
}

// Clips start at Load and every one is stopped before the next screen shows.
TEST(CookieScreens, ClipsPlayUntilTheButtonStopsThemAll) {
  struct Case {
    const char* screen;
    std::vector<std::string> clips;  // in the order they get their files
    const char* target;
  };
  const Case cases[] = {
      {"frmKlaverdak5", {"iftwtoweb.avi", "filemove.avi"}, "frmKlaverdak5B"},
      {"frmKlaverdak5B", {"examine certificate.avi"}, "frmKlaverdakMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Program p;
    Screen& s = openScreen(p, c.screen);
    int previous = -1;
    for (const std::string& clip : c.clips) {
      const int at = p.platform.logIndex("clip file /opt/klaverdak/Beeld2/" + clip);
      EXPECT_GT(at, previous) << clip;
      previous = at;
    }
    const size_t clicked = p.platform.log.size();
    s.click(s.ctl("cmdVolgende"));
    ASSERT_EQ(p.visible().name(), c.target);
    size_t stops = 0;
    for (size_t i = clicked; i < p.platform.log.size(); ++i) {
      if (p.platform.log[i] == std::string("show ") + c.target) break;
      stops += p.platform.log[i] == "clip stop";
    }
    EXPECT_EQ(stops, c.clips.size());
  }
}

TEST(CookieScreens, FromTheMenuThroughTheChapterAndBack) {
  Program p;
  Screen& menu = openScreen(p, "frmKlaverdakMenu");
  menu.click(menu.ctl("cmdCookies"));
  ASSERT_EQ(p.visible().name(), "frmKlaverdak5");
  p.visible().click(p.visible().ctl("cmdVolgende"));
  ASSERT_EQ(p.visible().name(), "frmKlaverdak5B");
  p.visible().click(p.visible().ctl("cmdVolgende"));
  EXPECT_EQ(p.visible().name(), "frmKlaverdakMenu");
  EXPECT_EQ(std::count(p.platform.log.begin(), p.platform.log.end(), "show frmKlaverdakMenu"), 2);  // a new one
}

// Glyphs of uneven width, so a stroke placed by counting characters, or
// under the wrong part, misses.
struct UnevenPlatform : FakePlatform {
  static int glyph(char c) {
    if (c >= '0' && c <= '9') return 111;
    if (c >= 'a' && c <= 'z') return 97 + (c - 'a') * 5;
    return 57;
  }
  Size measureText(const std::string& text, const Font&) override {
    int width = 30;  // a margin, as the real platform adds one
    for (char c : text) width += glyph(c);
    return {width, 330};
  }
};

// The marked screen on a platform of its own, loaded.
template <class P>
struct MarkedScreen {
  P platform;
  Runtime runtime{platform};
  FakeFacts facts;
  Screen* screen = nullptr;
  MarkedScreen() {
    registerAllScreens(runtime, SystemFacts{facts, belgianNumbers()});
    screen = &runtime.newInstance("frmKlaverdak5B");
    runtime.dispatch([&] { runtime.show(*screen); });
  }
  const ControlDef& stroke(const Marked& m) {
    return m.strokeIndex < 0 ? screen->ctl(m.stroke).props() : screen->arr(m.stroke)[m.strokeIndex].props();
  }
};

TEST(CookieStrokes, EachStrokeLiesJustUnderItsMarkedPart) {
  MarkedScreen<UnevenPlatform> m;
  for (const Marked& row : kMarked) {
    SCOPED_TRACE(row.label);
    const Control& sample = m.screen->ctl(row.label);
    const ControlDef& stroke = m.stroke(row);
    const std::string& text = sample.caption();
    const size_t at = text.find(row.part);
    ASSERT_NE(at, std::string::npos);
    int from = sample.left();
    for (size_t i = 0; i < at; ++i) from += UnevenPlatform::glyph(text[i]);
    int to = from;
    for (const char c : std::string(row.part)) to += UnevenPlatform::glyph(c);
    EXPECT_EQ(stroke.x1, from);
    EXPECT_EQ(stroke.x2, to);
    EXPECT_EQ(stroke.y1, sample.top() + sample.height());
    EXPECT_EQ(stroke.y2, stroke.y1);
    EXPECT_EQ(stroke.borderColor, kRed);
    EXPECT_EQ(stroke.borderWidth, 3);
  }
}

// The fake platform measuring as both editions do, with the glyph widths
// of the program's own fonts.
struct RealFontPlatform : FakePlatform {
  Size measureText(const std::string& text, const Font& font) override {
    return measuredTextSize(text, font, 15, 15);
  }
};

// With the real font every record fits its one line, and each stroke starts
// and ends where the font draws the marked part (within a pixel).
TEST(CookieStrokes, RealFontRecordsFitAndStrokesFollowTheGlyphs) {
  MarkedScreen<RealFontPlatform> m;
  // Measured as the label lays its text out.
  auto twips = [](const std::string& s) {
    return static_cast<int>(std::ceil(layOutText(s, sampleFont(), 0, Align::Left, false).width())) * 15;
  };
  for (const Marked& row : kMarked) {
    SCOPED_TRACE(row.label);
    const Control& sample = m.screen->ctl(row.label);
    const std::string& text = sample.caption();
    EXPECT_LE(twips(text), sample.width());
    const ControlDef& stroke = m.stroke(row);
    const size_t at = text.find(row.part);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NEAR(stroke.x1, sample.left() + twips(text.substr(0, at)), 15);
    EXPECT_NEAR(stroke.x2, sample.left() + twips(text.substr(0, at) + row.part), 15);
  }
}

}  // namespace
}  // namespace kd::test
