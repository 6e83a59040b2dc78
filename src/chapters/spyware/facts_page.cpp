// The facts page: row by row, what the probe read about this computer when
// the page loaded, and the running programs behind "Welke ?".
#include "chapters/spyware/facts_page.h"

#include "chapters/spyware/probe/fill_steps.h"
#include "chapters/start/start_and_end.h"
#include "lesson/lesson_pieces.h"
#include "lesson/lesson_screen.h"
#include "model/lesson_placement.h"
#include "model/runtime.h"

namespace kd {

namespace {

constexpr Color kMagenta = 0x00FF00FF;
// Colours are laid out as 0x00BBGGRR: here blue and green are full and red is zero. Read as RGB,
// the same number would be yellow.
constexpr Color kCyan = 0x00FFFF00;

// The page's labels size themselves to their captions; the fill steps move
// the ones that follow a text of variable length.
ControlDef pageLabel(std::string name, std::string caption, int left, int top, Color color) {
  return label(std::move(name), std::move(caption), {left, top, 0, 0})
      .transparent()
      .arial(15.75)
      .color(color)
      .autosized();
}
// Takes top before left, the reverse of fact() below, because left is usually the default margin
// of 240. Both are plain ints, so a swapped pair still compiles: leadIn("lblPCNaam2", ..., 1800,
// 5040) means top 1800, left 5040.
ControlDef leadIn(std::string name, std::string caption, int top, int left = 240) {
  return pageLabel(std::move(name), std::move(caption), left, top, kDarkBlue);
}
ControlDef fact(std::string name, std::string caption, int left, int top) {
  return pageLabel(std::move(name), std::move(caption), left, top, kDarkRed);
}

// The labels that show what was read of the computer (and the pupil's
// name), as opposed to the page's own words around them.
constexpr const char* kReadValues[] = {
    "lblNaam",     "lblLand",    "lblTaal",  "lblPCNaam",  "lblProcessor", "lblGeheugen",   "lblROM",
    "lblResolutie", "lblPrinter3", "lblWindows", "lblBuild", "lblBrowser", "lblStartpagina",
};
// The page's right margin is as wide as its left one.
constexpr int kRowEnd = LessonPlacement::kLessonArea.width - 240;
constexpr const char* kEllipsis = "\u2026";

ControlDef listButton(std::string name, std::string caption, Rect rect, Color back) {
  return button(std::move(name), std::move(caption), rect).arial(18, false).handPointer().coloured(back);
}

ControlDef frameLine(std::string name, int x1, int y1, int x2, int y2) {
  return line(std::move(name), x1, y1, x2, y2).outline(kMagenta, 5);
}

// The clip strip: a left frame from 840 to 4680 around three small players
// on a magenta ground, a right frame from 7680 to 11520 around a wide one.
std::vector<ControlDef> clipFrames() {
  constexpr int top = 7080, bottom = 7920;
  // The ground spans 840 to 4695 and 7080 to 7935, slightly past the frame's right and bottom
  // coordinates of 4680 and 7920, so it reaches under those thick lines.
  std::vector<ControlDef> rows{shape("Shape1", ShapeKind::Rectangle, {840, 7080, 3855, 855})
                                   .outline(kMagenta)
                                   .fill(kMagenta)};
  // Not reset between the two frames, which keeps the control names unique: Line1 to Line4 form
  // the left frame, Line5 to Line8 the right one.
  int n = 1;
  for (auto [left, right] : {std::pair{840, 4680}, std::pair{7680, 11520}}) {
    rows.push_back(frameLine("Line" + std::to_string(n++), left, top, right, top));
    rows.push_back(frameLine("Line" + std::to_string(n++), left, bottom, right, bottom));
    rows.push_back(frameLine("Line" + std::to_string(n++), left, top, left, bottom));
    rows.push_back(frameLine("Line" + std::to_string(n++), right, top, right, bottom));
  }
  return rows;
}

// Builds the page without any facts in it. A caption given here stays on screen unless loaded()
// replaces it, and the left of a label that follows a variable text is only a starting position.
LessonDef factsPageDefinition() {
  // Names are looked up as strings, by the class members below and by the probe's captions and
  // placements, so renaming a control here means renaming it there too.
  std::vector<ControlDef> rows{
      pageLabel("Label5", "Van je pc verkregen we de volgende gegevens :", 240, 240, kDarkOlive)
          .arial(18)
          .underline(),
      leadIn("Label2", "Je naam :", 840),
      fact("lblNaam", kNoNameGiven, 1800, 840),
      leadIn("Label8", "Je pc komt uit", 1320),
      fact("lblLand", "we weten het niet", 2520, 1320),
      leadIn("Label9", "De taal van je pc is", 1800).element(0),
      fact("lblTaal", "Nederlands", 3240, 1800),
      leadIn("lblPCNaam2", "en zijn naam is", 1800, 5040),
      fact("lblPCNaam", "Nederlands", 7440, 1800),
      leadIn("Label1", "Je computer (processor) is een", 2280),
      fact("lblProcessor", "we weten het niet", 5160, 2280),
      leadIn("Label4", "Het RAM-geheugen van je pc bedraagt", 2760),
      fact("lblGeheugen", "we weten het niet", 6240, 2760),
      leadIn("Label17", "Je pc heeft een totaal van", 3240),
      fact("lblROM", "? ? ? ?", 4320, 3240),
      leadIn("lblROM2", "ROM-geheugen", 3240, 5520),
      leadIn("Label10", "De resolutie van je beeldscherm is", 3720),
      fact("lblResolutie", "we weten het niet", 5520, 3720),
      leadIn("Label11", "Je hebt ", 4200),
      fact("lblPrinter", "een", 1440, 4200),
      leadIn("lblPrinter2", "printer", 4200, 2160),
      fact("lblPrinter3", "we weten het niet", 3840, 4200),
      leadIn("Label12", "Je versie van Windows :", 4680),
      fact("lblWindows", "we weten het niet", 4080, 4680),
      leadIn("lblBuild2", "versie :", 4680, 6840),
      fact("lblBuild", "we weten het niet", 8160, 4680),
      leadIn("Label3", "Om op internet te surfen heb je ", 5160),
      fact("lblBrowser", "we weten het niet", 5040, 5160),
      leadIn("lblBrowser2", "op je pc", 5160, 7800),
      leadIn("Label15", "Je startpagina als je gaat surfen is", 5640),
      fact("lblStartpagina", "we weten het niet", 5520, 5640),
      leadIn("Label7", "Op je pc zijn er nu", 6120),
      fact("lblProcessen", "00", 3180, 6120).align(Align::Right),
      leadIn("Label14", "programma's bezig >>>> ", 6120, 3720),
      lessonText("Label6", "Met SPYWARE worden deze gegevens doorgestuurd naar andere computers.",
                 kDarkOlive, {240, 6600, 11760, 480}),
      // Over the facts rows when shown; the buttons defined after it stay on top.
      listView("lvwProcessen", {240, 120, 9255, 6495}).hidden(),
      listButton("cmdProcessen", "Welke ?", {7560, 6000, 1575, 555}, kYellow),
      listButton("cmdSluiten", "Sluiten", {7680, 6000, 1455, 555}, kCyan).hidden(),
      // Loaded and stopped in this order.
      clipPlayer("MediaPlayer1", {7680, 7080, 3825, 885}, 50).clip("copypc-to-pc.avi"),
      clipPlayer("MediaPlayer2", {960, 7080, 795, 885}, 50).clip("search internet.avi"),
      clipPlayer("MediaPlayer3", {2400, 7080, 825, 885}, 50).clip("findcomp.avi"),
      clipPlayer("MediaPlayer4", {3840, 7080, 825, 765}, 50).clip("findfile.avi"),
      volgendeButton("Volgende", 5160, 7200, 2055),
      // Scratch controls of the memory and printer steps, never shown.
      listBox("lstPrinter", {480, 8880, 2295, 450}).hidden(),
      textBox("txtPrinter", "", {480, 9480, 1095, 375}).hidden(),
      textBox("txtGeheugen", "", {3000, 8880, 1095, 375}).hidden(),
  };
  // Windowless, so below the players whatever their place in the table.
  for (ControlDef& row : clipFrames()) rows.push_back(std::move(row));
  return lessonScreen("frmKlaverdak4", std::move(rows),
                      {flowTo("cmdVolgende", "frmKlaverdak4B").stoppingClips()});
}

class FrmKlaverdak4 : public LessonScreen {
 public:
  FrmKlaverdak4(Runtime& runtime, const SystemFacts& facts)
      : LessonScreen(runtime, factsPageDefinition()),
        facts_(facts) {
    on(cmdProcessen, Event::Click, &FrmKlaverdak4::showProcesses);
    on(cmdSluiten, Event::Click, &FrmKlaverdak4::hideProcesses);
  }

 protected:
  // The facts are read here, once per visit, before the page shows.
  void loaded() override {
    // The name comes from the runtime, not from the probe. value_or gives nameGiven a string to
    // test even when no name was ever set, and nameGiven alone decides whether kNoNameGiven is
    // shown.
    const std::string name = runtime().gebruikersNaam.value_or("");
    lblNaam->setCaption(nameGiven(name) ? name : kNoNameGiven);
    showFacts(probe::readFactsPage(facts_.source, facts_.numbers));
  }

 private:
  void showFacts(const probe::FactsPage& page) {
    for (const probe::LabelText& caption : probe::captions(page)) ctl(caption.label).setCaption(caption.text);
    txtGeheugen->setCaption(page.computer.txtGeheugen);

    std::vector<ListItem> pieces;
    for (const std::string& piece : page.printer.lstPrinter) pieces.push_back({"", piece});
    lstPrinter->setItems(std::move(pieces));
    txtPrinter->setCaption(page.printer.txtPrinter);
    lblPrinter2->setLeft(page.printer.lblPrinter2Left);

    // Only now have the labels sized themselves to their new captions.
    const std::vector<probe::Placement> placements = probe::labelPlacements(page);
    placeFollowers(placements);
    keepRowsInTheLessonArea(placements);

    lvwProcessen->setColumns({{probe::kProcessColumnKey, probe::kProcessColumnHeader,
                              probe::processColumnWidth(lvwProcessen->width())}});
    std::vector<ListItem> processes;
    processes.reserve(page.processen.items.size());
    for (const probe::ProcessItem& item : page.processen.items) processes.push_back({item.key, item.text});
    lvwProcessen->setItems(std::move(processes));
  }

  void placeFollowers(const std::vector<probe::Placement>& placements) {
    for (const probe::Placement& p : placements) {
      const Control& after = ctl(p.after);
      ctl(p.label).setLeft(probe::placeAfter(after.left(), after.width(), p.gap));
    }
  }

  // A value as long as a computer may give it (a host name of 64
  // characters, a start page's address) would run off the lesson area. Each
  // row has one line's room, the next row lying a line below, so the row's
  // values are shortened with "…", its last value first, until the row ends
  // within the page's right margin; the page's own words stay whole.
  void keepRowsInTheLessonArea(const std::vector<probe::Placement>& placements) {
    for (const char* value : kReadValues) {
      const int top = ctl(value).top();
      while (rowEnd(top) > kRowEnd) {
        Control* last = lastValueOnRow(top);
        if (!last) break;
        shortenToFit(*last, std::max(last->width() - (rowEnd(top) - kRowEnd), 0));
        placeFollowers(placements);
      }
    }
  }

  // Where the page's labels on the row at `top` end.
  int rowEnd(int top) const {
    int end = 0;
    for (const Control* c : zOrder())
      if (c->kind() == Kind::Label && c->visible() && c->top() == top && !c->caption().empty())
        end = std::max(end, c->left() + c->width());
    return end;
  }
  // The value furthest right on the row at `top` that can still be
  // shortened; null when there is none.
  Control* lastValueOnRow(int top) {
    Control* last = nullptr;
    for (const char* name : kReadValues) {
      Control& c = ctl(name);
      if (c.top() != top || !c.visible() || c.caption().empty() || c.caption() == kEllipsis) continue;
      if (!last || c.left() > last->left()) last = &c;
    }
    return last;
  }

  // The list as it was read at Load; it is not read again.
  void showProcesses() {
    // The list covers 240 to 9495 across and 120 to 6615 down, which includes both buttons. They
    // trade places at its lower right corner, sharing the right edge 9135 (7560 + 1575 and 7680 +
    // 1455), so one of them is visible at a time.
    lvwProcessen->setVisible(true);
    cmdProcessen->setVisible(false);
    cmdSluiten->setVisible(true);
  }

  // Restores the visibility set in the definition. The items stay in the hidden list, so opening
  // it again shows the same programs.
  void hideProcesses() {
    lvwProcessen->setVisible(false);
    cmdSluiten->setVisible(false);
    cmdProcessen->setVisible(true);
  }

  SystemFacts facts_;
  // These handles are looked up by name while the members initialise. That works because the
  // LessonScreen base, built first, has already received the definition, and it lets the
  // constructor body use the buttons straight away.
  Label lblNaam{label("lblNaam")};
  Label lblPrinter2{label("lblPrinter2")};
  ListView lvwProcessen{get<Kind::ListView>("lvwProcessen")};
  Button cmdProcessen{button("cmdProcessen")};
  Button cmdSluiten{button("cmdSluiten")};
  ListBox lstPrinter{get<Kind::ListBox>("lstPrinter")};
  TextBox txtPrinter{textBox("txtPrinter")};
  TextBox txtGeheugen{textBox("txtGeheugen")};
};

}  // namespace

// The lambda captures facts by value and the screen keeps its own copy, so the caller's
// SystemFacts object need not outlive this call.
ScreenEntry factsPageScreen(const SystemFacts& facts) {
  // Builds a whole definition just to read its screen name, before any screen exists.
  // factsPageDefinition() therefore has to work without a runtime or facts and give the same name
  // each time.
  return {[] { return factsPageDefinition().screen; },
          [facts](Runtime& runtime) -> std::unique_ptr<Screen> { return std::make_unique<FrmKlaverdak4>(runtime, facts); }};
}

}  // namespace kd
