// The screens as a pupil who hears them or uses only the keyboard meets them,
// without a toolkit: the order they are read in, what the keyboard reaches,
// and what a reader calls each control. The desktop and the browser both
// read the screens this way.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "chapters/links/link_addresses.h"
#include "lesson/reading_order.h"
#include "lesson/scene.h"
#include "model/screen.h"

namespace kd::test {
namespace {

// A program that shows the kit's own pictures at their own size: where the
// mock browsers' pictured buttons lie depends on it.
struct KitProgram : Program {
  KitProgram() {
    platform.picturesFromDisk = true;
    platform.programFolderValue = KLAVERDAK_ASSETS;
  }
};

// "name", or "name(index)" for an element of a control array.
std::string nameOf(const Control& c) {
  return c.index() < 0 ? c.name() : c.name() + "(" + std::to_string(c.index()) + ")";
}

std::vector<std::string> namesInReadingOrder(const Screen& s) {
  std::vector<std::string> names;
  for (const Control* c : readingOrder(s)) names.push_back(nameOf(*c));
  return names;
}

// The picture, made first, is read where its top lies: after the texts above
// it, before those below; the button, a real widget, is read among the
// painted controls, and the hidden hand picture too.
TEST(ReadingOrder, GoesByTopThenLeftWhateverTheOrderTheControlsWereMadeIn) {
  Program p;
  const Screen& s = openScreen(p, "frmKlaverdak1");
  EXPECT_EQ(namesInReadingOrder(s),
            (std::vector<std::string>{"Label1", "Label2", "Label5", "lblNaam", "img01", "Label3", "Label4",
                                      "cmdVolgende", "curHand"}));
}

// On the quiz, the squares lie a little higher than their links and the
// links stand in two columns: each square is read right after its link,
// the left column first, then the right one, not row by row across both.
// What lies below (the check button) comes after them.
TEST(ReadingOrder, ReadsEachSquareAfterItsLinkOneColumnAfterTheOther) {
  Program p;
  const Screen& s = openScreen(p, "frmKlaverdak2C");
  const std::vector<std::string> names = namesInReadingOrder(s);
  const auto first = std::find(names.begin(), names.end(), "lblKOLDAM(0)") - names.begin();
  ASSERT_LE(first + 21, std::ssize(names));
  std::vector<std::string> wanted;
  for (int i = 0; i < 10; ++i) {
    wanted.push_back("lblKOLDAM(" + std::to_string(i) + ")");
    wanted.push_back((i < 9 ? "cmd0" : "cmd") + std::to_string(i + 1));
  }
  wanted.push_back("cmdControleer");
  EXPECT_EQ(std::vector<std::string>(names.begin() + first, names.begin() + first + 21), wanted);
}

// A quiz square is read by the address of its link and what its colour
// says, as it changes.
TEST(ReadingOrder, AQuizSquareIsReadByItsAddressAndItsState) {
  Program p;
  Screen& s = openScreen(p, "frmKlaverdak2C");
  const std::string speelzolder = links::address("links_speelzolder"), gedichten = links::address("links_gedichten");
  const auto reads = [&](const char* control) { return sceneOf(s).element(control).readerName; };
  EXPECT_EQ(reads("cmd01"), speelzolder + ": niet aangeklikt");
  EXPECT_EQ(reads("cmd02"), gedichten + ": niet aangeklikt");
  EXPECT_EQ(sceneOf(s).element("lblKOLDAM", 0).readerName, "Speelzolder");
  // The information bar is a status bar: a reader hears the address it
  // shows while the pointer (or the keyboard) is on a link.
  EXPECT_EQ(sceneOf(s).element("lblInfoBalk").role, ReaderRole::Status);
  s.mouseMove(s.arr("lblKOLDAM")[0]);
  EXPECT_TRUE(sceneOf(s).element("lblInfoBalk").visible);
  EXPECT_EQ(sceneOf(s).element("lblInfoBalk").readerName, speelzolder);
  s.click(s.ctl("cmd01"));  // a link that fits
  s.click(s.ctl("cmd02"));  // one that does not
  EXPECT_EQ(reads("cmd01"), speelzolder + ": groen, juist");
  EXPECT_EQ(reads("cmd02"), gedichten + ": rood, fout");
  // Not all right: the squares turn grey again, and say so.
  s.click(s.ctl("cmdControleer"));
  EXPECT_EQ(reads("cmd01"), speelzolder + ": niet aangeklikt");
  EXPECT_EQ(reads("cmd02"), gedichten + ": niet aangeklikt");
}

// A control read after another follows it, and the one read after that
// one in turn, wherever they lie; a chain that goes round is still read.
ScreenDef chainDefinition(bool round) {
  ScreenDef def;
  def.name = "frmKetting";
  def.controls = {
      label("lblEen", "een", {0, 0, 600, 300}).readAfter(round ? "lblDrie" : ""),
      label("lblTwee", "twee", {0, 600, 600, 300}),
      label("lblDrie", "drie", {0, 1200, 600, 300}).readAfter("cmdVier"),
      button("cmdVier", "vier", {0, 1800, 600, 300}).readAfter("lblEen"),
      label("lblVijf", "vijf", {0, 2400, 600, 300}),
  };
  return def;
}

TEST(ReadingOrder, AControlReadAfterAnotherFollowsIt) {
  for (const bool round : {false, true}) {
    SCOPED_TRACE(round ? "round" : "a chain");
    Program p;
    const Screen s(p.runtime, chainDefinition(round));
    const std::vector<std::string> names = namesInReadingOrder(s);
    if (!round)
      EXPECT_EQ(names, (std::vector<std::string>{"lblEen", "cmdVier", "lblDrie", "lblTwee", "lblVijf"}));
    else
      EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 5u);
  }
}

// Labels, pictures and real widgets are read, hidden or not; shapes,
// timers, menus and the hidden link host are not.
TEST(ReadingOrder, ReadsTextsPicturesAndWidgetsOnly) {
  const struct {
    const char* screen;
    const char* control;
    bool read;
  } cases[] = {
      {"frmKlaverdak1", "curHand", true},        // a hidden picture
      {"frmKlaverdak2C", "txtTotaal", true},     // a hidden text box
      {"frmKlaverdak4", "lstPrinter", true},     // a list
      {"frmKlaverdak3", "MediaPlayer4", true},   // a clip player
      {"frmKlaverdak1", "tmrTitel", false},
      {"frmKlaverdak2", "shp05", false},
      {"frmKlaverdak2C", "mnuMenu", false},
      {"frmKlaverdak1C", "wbWebsite", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.control);
    Program p;
    const Screen& s = openScreen(p, c.screen);
    const std::vector<Control*> order = readingOrder(s);
    EXPECT_EQ(std::count(order.begin(), order.end(), &s.ctl(c.control)), c.read ? 1 : 0);
  }
}

TEST(ReadingOrder, TheKeyboardReachesPaintedControlsThatAnswerThePupil) {
  enum class Change { None, Hide, Disable };
  const struct {
    const char* screen;
    const char* control;
    Change change;
    bool reachable;
  } cases[] = {
      {"frmKlaverdak1C", "lblWebsite", Change::None, true},   // a link: it answers a click
      {"frmKlaverdak1C", "lbl01", Change::None, true},        // a word that explains itself and opens a page
      {"frmKlaverdak2", "img05", Change::None, true},         // a hover circle: it answers pointing only
      {"frmKlaverdak1C", "lblWebsite", Change::Hide, false},
      {"frmKlaverdak1C", "lblWebsite", Change::Disable, false},
      {"frmKlaverdak2", "img05", Change::Disable, false},
      {"frmKlaverdak1", "Label1", Change::None, false},       // plain text
      {"frmKlaverdak1", "img01", Change::None, false},        // a picture to look at
      {"frmKlaverdak1", "cmdVolgende", Change::None, false},  // a real widget, reached as one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.control);
    Program p;
    Control& control = openScreen(p, c.screen).ctl(c.control);
    if (c.change == Change::Hide) control.setVisible(false);
    if (c.change == Change::Disable) control.setEnabled(false);
    EXPECT_EQ(reachable(control), c.reachable);
  }
}

// A control without words stands for the button pictured under it (wherever
// the label over it got its name), else what it explains, else the text on
// its left; nothing when none of these is there.
TEST(ReadingOrder, ANamelessControlIsCalledByWhatItStandsFor) {
  const struct {
    const char* screen;
    const char* control;
    const char* name;  // how it starts
  } cases[] = {
      {"frmKlaverdak2C", "lblVolgende", "Volgende"},  // a transparent label over the browser's button
      {"frmKlaverdak2E1", "lblVorige", "Vorige"},
      {"frmKlaverdak3D", "lblVolgende", "Vorige"},    // the popups' browser: its back button
      {"frmKlaverdak2", "img01", "Vorige"},           // the pictured button before the explanation
      {"frmKlaverdak2", "img05", "In de TITELBALK vind je (meestal) de NAAM"},
      {"frmKlaverdak2", "img04", "In de INFORMATIEBALK zie je berichten"},
      {"frmKlaverdak2C", "cmd01", "Speelzolder"},     // a quiz square: the link on its left
      {"frmKlaverdak2C", "cmd10", "Bibliotheek"},
      {"frmKlaverdak2C", "lblInfoBalk", ""},          // the browser's status text: none of these
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.control);
    KitProgram p;
    const std::string name = standInName(openScreen(p, c.screen).ctl(c.control));
    if (*c.name)
      EXPECT_TRUE(name.starts_with(c.name)) << name;
    else
      EXPECT_EQ(name, "");
  }
}

// A control over a mock browser's pictured button stands for the whole
// button: where a reader and the focus frame show it covers the button's
// picture and caption (below the picture's menu row), and its own box.
TEST(ReadingOrder, AControlOverAPicturedButtonCoversTheWholeButton) {
  const struct {
    const char* screen;
    const char* control;
    int width, height;  // the pictured button's, in design pixels
  } cases[] = {
      {"frmKlaverdak3", "lblVolgende", 70, 40},
      {"frmKlaverdak2E1", "lblVorige", 62, 40},
      {"frmKlaverdak3D", "lblVolgende", 62, 40},  // over the popups' back button
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.control);
    KitProgram p;
    const Screen& s = openScreen(p, c.screen);
    const std::optional<Rect> button = picturedButtonPlace(s.ctl(c.control));
    ASSERT_TRUE(button.has_value());
    EXPECT_EQ(button->width, c.width);
    EXPECT_EQ(button->height, c.height);
    const Rect own = paintedPixels(s.ctl(c.control)), shown = sceneOf(s).element(c.control).bounds;
    for (const Rect& r : {own, *button}) {
      EXPECT_TRUE(shown.contains(r.left, r.top) && shown.contains(r.left + r.width - 1, r.top + r.height - 1))
          << r.left << "," << r.top << " " << r.width << "x" << r.height;
    }
  }
  // Elsewhere nothing is pictured under a control.
  KitProgram p;
  EXPECT_FALSE(picturedButtonPlace(openScreen(p, "frmKlaverdak2C").ctl("cmd01")).has_value());
}

TEST(ReadingOrder, AReaderReadsTextsPicturesAndButtonsByTheirWords) {
  const struct {
    const char* screen;
    const char* control;
    const char* name;  // how it starts; "" for none
  } cases[] = {
      {"frmKlaverdak1", "Label1", "Surfen op het internet : we doen het graag en we leren ervan bij."},
      {"frmKlaverdak1", "img01", "Een kind dat op een golf over het internet surft"},
      {"frmKlaverdak1", "cmdVolgende", "Volgende"},
      {"frmKlaverdak1C", "lbl02", "- pop-up"},
      {"frmKlaverdak2", "imgScherm1", "De bovenkant van een browservenster"},
      // Without words of their own, a reachable picture, a label and a
      // square are read by what they stand for.
      {"frmKlaverdak2", "img02", "In de ADRESBALK vind je het ADRES"},
      {"frmKlaverdak2C", "lblVolgende", "Volgende"},
      {"frmKlaverdak2C", "cmd06", "http://www.kleurplaten.example: niet aangeklikt"},
      // An empty text that answers nothing is not read by the word on its
      // left; a text box's contents are read, not as its name.
      {"frmKlaverdak1C", "lblInfo", ""},
      {"frmKlaverdak2C", "txtTotaal", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.control);
    KitProgram p;
    const std::string name = readerName(openScreen(p, c.screen).ctl(c.control));
    if (*c.name)
      EXPECT_TRUE(name.starts_with(c.name)) << name;
    else
      EXPECT_EQ(name, "");
  }
}

}  // namespace
}  // namespace kd::test
