// Every text a label can show fits it in the real fonts, laid out as the
// painter lays it out: no word broken inside, no line wider than the label,
// and every line within its height. The captions as each screen shows them
// once loaded, and what its handlers put into its labels: the hover
// explanations, what a pointer over any control shows, the download
// example's steps, the pupil's name.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "chapters/all_screens.h"
#include "chapters/spyware/spyware_screens.h"
#include "fake_facts.h"
#include "fake_platform.h"
#include "gui_app.h"
#include "lesson/text_layout.h"
#include "model/lesson_placement.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/twips_mapping.h"

namespace kd::test {
namespace {

// A line's bottom pixel row may fall outside the label: the screens give a
// one-line label of Arial 15.75 bold 345 twips (23 px) for its 24 px line,
// and the original cut that row too.
constexpr int kBottomRowSlack = 1;

struct Exempt {
  const char* screen;
  const char* label;
  const char* reason;
};
const Exempt kCannotHold[] = {
    {"frmKlaverdak7B2", "lblInfo", "the designed caption never shows: each step sets its own, checked below"},
};

const Exempt* exemption(std::string_view screen, std::string_view label) {
  for (const Exempt& e : kCannotHold)
    if (screen == e.screen && label == e.label) return &e;
  return nullptr;
}

// What does not fit of `caption` in a label of `rect` (twips); empty when all does.
std::string overflow(const std::string& caption, const Font& font, const Rect& rect, Align align) {
  const QRect r = TwipsMapping::designRect(rect);
  const LaidOutText text(caption, font, r.width(), align);
  std::string faults;
  // A word wider than the label would be broken inside.
  for (const QString& word : QString::fromStdString(caption).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
    if (const double w = LaidOutText(word.toStdString(), font, 0, Align::Left, false).size().width(); w > r.width())
      faults += "word '" + word.toStdString() + "' is " + std::to_string(w) + " px; ";
  for (int i = 0; i < text.lineCount(); ++i)
    if (text.lineWidth(i) > r.width()) faults += "line " + std::to_string(i) + " is " + std::to_string(text.lineWidth(i)) + " px; ";
  if (text.lineCount() * text.pitch() > r.height() + kBottomRowSlack)
    faults += std::to_string(text.lineCount()) + " lines of " + std::to_string(text.pitch()) + " px in " +
              std::to_string(r.height()) + " px; ";
  return faults;
}

// The screens measure their texts (a label that sizes itself, a name that
// must fit) with the shared layout, as both editions do.
class LaidOutPlatform : public FakePlatform {
 public:
  Size measureText(const std::string& text, const Font& font) override {
    return measuredTextSize(text, font, twipsPerPixelX(), twipsPerPixelY());
  }
};

struct FitProgram {
  LaidOutPlatform platform;
  FakeFacts facts;
  Runtime runtime{platform};
  FitProgram() {
    ensureGuiApp();
    installFontSubstitutions();
    registerAllScreens(runtime, SystemFacts{facts, belgianNumbers()});
  }
  Screen& open(std::string_view name) {
    Screen& s = runtime.newInstance(name);
    runtime.dispatch([&] { runtime.show(s); });
    return s;
  }
};

// What does not fit of a live label's text; empty when all does, and for a
// label that sizes itself, which takes the size the layout measures.
std::string overflowOf(const Control& c) {
  if (c.kind() != Kind::Label || c.props().autoSize || c.caption().empty()) return {};
  return overflow(c.caption(), c.font(), c.rect(), c.props().alignment);
}

// Every label of `s` that does not hold its text, with why.
std::string labelsThatOverflow(const Screen& s) {
  std::string faults;
  for (const Control* c : s.zOrder())
    if (const std::string f = overflowOf(*c); !f.empty() && !exemption(s.name(), c->name()))
      faults += c->name() + ": " + f;
  return faults;
}

// As each screen shows its captions once loaded (the splash sets its name
// smaller until it fits), shown or still hidden. Autosized labels are left
// out: they take the size measureText gives, which lays out with the same
// code (checked below).
TEST(LabelFit, EveryDesignedCaptionFitsItsLabel) {
  FitProgram p;
  int checked = 0;
  for (const std::string& name : p.runtime.screenNames()) {
    const Screen& s = p.open(name);
    for (const Control* c : s.zOrder()) {
      if (c->kind() != Kind::Label || c->props().autoSize || c->caption().empty()) continue;
      SCOPED_TRACE(name + " " + c->name());
      const std::string faults = overflowOf(*c);
      if (const Exempt* e = exemption(name, c->name()))
        EXPECT_NE(faults, "") << "fits now; remove it from the list: " << e->reason;
      else
        EXPECT_EQ(faults, "");
      ++checked;
    }
  }
  EXPECT_GT(checked, 300);
}

// The hover explanations show in the screen's lblInfo, or where the row
// says; the download example's steps each set the text beneath the picture.
TEST(LabelFit, EveryCaptionSetWhileShowingFits) {
  FitProgram p;
  int checked = 0;
  for (const std::string& name : p.runtime.screenNames()) {
    const ScreenDef def = p.runtime.definitionOf(name);
    for (const ControlDef& row : def.controls) {
      if (row.explanation.empty()) continue;
      SCOPED_TRACE(name + " " + row.name);
      const auto info = std::ranges::find(def.controls, std::string("lblInfo"), &ControlDef::name);
      ASSERT_NE(info, def.controls.end());
      const std::string faults =
          overflow(row.explanation, info->font, row.explanationPlace.value_or(info->rect), info->alignment);
      if (const Exempt* e = exemption(name, row.name))
        EXPECT_NE(faults, "") << "fits now; remove it from the list: " << e->reason;
      else
        EXPECT_EQ(faults, "");
      ++checked;
    }
  }
  EXPECT_GT(checked, 10);

  Screen& s = p.open("frmKlaverdak7B2");
  for (const char* step : {"lblLink1", "cmdVerder1", "cmdVerder2", "cmdVerder3"}) {
    SCOPED_TRACE(step);
    s.click(s.ctl(step));
    const Control& info = s.ctl("lblInfo");
    ASSERT_TRUE(info.visible());
    EXPECT_EQ(overflowOf(info), "");
  }
}

// Whatever a pointer over a control makes a screen show (an explanation, a
// link's address in the status bar, a picture's caption) fits where it shows.
TEST(LabelFit, WhatAPointerOverAnyControlShowsFits) {
  FitProgram p;
  for (const std::string& name : p.runtime.screenNames()) {
    Screen& s = p.open(name);
    if (p.runtime.visibleScreen() != &s) continue;  // a hidden host, or one that hands over at once
    const std::vector<Control*> controls = s.zOrder();
    for (Control* c : controls) {
      if (!c->visible() || !takesMouse(c->kind())) continue;
      s.mouseMove(*c);
      ASSERT_EQ(p.runtime.visibleScreen(), &s) << name << ": a pointer over " << c->name() << " left the screen";
      EXPECT_EQ(labelsThatOverflow(s), "") << name << ", the pointer over " << c->name();
    }
  }
}

// A pupil's name can be long: the closing screen shows it whole, beside its
// thanks, on one line.
TEST(LabelFit, ALongNameFitsTheClosingScreen) {
  for (const char* name : {"Jan", "Anne-Sophie Vandenbroucke", "Maximiliaan Alexander de Wilde-Van Steenbergen"}) {
    SCOPED_TRACE(name);
    FitProgram p;
    p.runtime.gebruikersNaam = name;
    const Screen& s = p.open("frmEinde");
    const Control& shown = s.ctl("lblNaam");
    EXPECT_EQ(shown.caption(), name);
    EXPECT_EQ(overflowOf(shown), "");
    EXPECT_EQ(layOutText(name, shown.font(), TwipsMapping::designRect(shown.rect()).width()).lines.size(), 1u);
    EXPECT_LE(shown.left() + shown.width(), LessonPlacement::kLessonArea.width);
    EXPECT_GE(shown.font().size, 8);
  }
}

// On an untrustworthy site two labels fill the verdict's gaps with "NIET":
// each sits in its run of blanks, clear of the words either side.
TEST(LabelFit, TheVerdictsNietSitsInItsGap) {
  FitProgram p;
  int sites = 0;
  for (const std::string& name : p.runtime.screenNames()) {
    const ScreenDef def = p.runtime.definitionOf(name);
    auto row = [&](const char* label) { return std::ranges::find(def.controls, std::string(label), &ControlDef::name); };
    if (!name.starts_with("frmKlaverdak2E") || row("Label6") == def.controls.end()) continue;
    SCOPED_TRACE(name);
    const ControlDef& verdict = *row("Label3");
    auto width = [&](const std::string& s) { return LaidOutText(s, verdict.font, 0, Align::Left, false).size().width(); };
    const double left = TwipsMapping::designPixels(verdict.rect.left);
    const std::string& text = verdict.caption;
    const auto firstGap = text.find("  "), secondGap = text.find("  ", text.find("overeen"));
    const std::pair<double, double> gaps[] = {
        {left + width(text.substr(0, firstGap)), left + width(text.substr(0, text.find("overeen")))},
        {left + width(text.substr(0, secondGap)), left + width(text.substr(0, text.find("TE VERTROUWEN")))},
    };
    const char* niets[] = {"Label1", "Label6"};
    for (int i = 0; i < 2; ++i) {
      const ControlDef& niet = *row(niets[i]);
      const double right = TwipsMapping::designPixels(niet.rect.left + niet.rect.width);
      EXPECT_GE(right - width(niet.caption), gaps[i].first) << niets[i];
      EXPECT_LE(right, gaps[i].second) << niets[i];
    }
    ++sites;
  }
  EXPECT_EQ(sites, 5);
}

// Autosizing measures what the label paints: lines the font's height apart
// (24 px for Arial 15.75 bold) and its widest line, two pixels to spare.
TEST(LabelFit, MeasuringAgreesWithPainting) {
  ensureGuiApp();
  QtPlatform platform;
  struct Case {
    const char* text;
    Font font;
    int pitch;
  };
  const Case cases[] = {
      {"DIKKE PECH VOOR JOU - HAHAHA", {"Arial", 15.75, true, false, true}, 24},
      {"Gratis bellen ?", {"Arial", 12, true, false, false}, 18},
      {"twee\r\nregels", {"Arial", 15.75, true, false, false}, 24},
      {"Hallo. Ik ben Sofieke.", {"Bradley Hand ITC", 27.75, true, true, false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LaidOutText text(c.text, c.font, 0, Align::Left, false);
    if (c.pitch) EXPECT_EQ(text.pitch(), c.pitch);
    const Size measured = platform.measureText(c.text, c.font);
    EXPECT_EQ(measured.width, (static_cast<int>(std::ceil(text.size().width())) + 2) * 15);
    EXPECT_EQ(measured.height, text.lineCount() * text.pitch() * 15);
  }
  EXPECT_EQ(LaidOutText("twee\r\nregels", {"Arial", 15.75, true, false, false}, 0, Align::Left, false).lineCount(), 2);
}

}  // namespace
}  // namespace kd::test
