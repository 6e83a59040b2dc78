// The shared text layout against Qt's own: every label's designed caption
// breaks into the lines QTextLayout gives it at the label's width, as the
// desktop laid text out before the layout was shared, and each line the
// layout gives is as wide as Qt paints it.
#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QTextLayout>
#include <QTextOption>
#include <span>
#include <string>
#include <vector>

#include "chapters/screen_definitions.h"
#include "gui_app.h"
#include "lesson/text_layout.h"
#include "platform/qt/fonts.h"
#include "platform/qt/twips_mapping.h"

namespace kd::test {
namespace {

// Qt breaking `text` as a label's text did before the layout was shared:
// kerned, as Qt kerns by default, or not, as the shared layout and its
// painter do.
std::vector<std::string> qtLines(const std::string& text, const Font& font, double width, bool wrap, bool kerned) {
  QFont f = paintingFont(font);
  f.setKerning(kerned);
  QString s = QString::fromStdString(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  s.replace(QChar('\n'), QChar::LineSeparator);
  QTextLayout layout(s, f);
  QTextOption option;
  option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(width);
  layout.endLayout();
  std::vector<std::string> lines;
  for (int i = 0; i < layout.lineCount(); ++i) {
    QString piece = s.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength());
    if (piece.endsWith(QChar::LineSeparator)) piece.chop(1);
    lines.push_back(piece.toStdString());
  }
  return lines;
}

std::vector<std::string> sharedLines(const std::string& text, const Font& font, double width, bool wrap) {
  std::vector<std::string> lines;
  for (const TextLine& line : layOutText(text, font, width, Align::Left, wrap).lines) lines.push_back(line.text);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "[" + l + "]";
  return out;
}

struct Changed {
  const char* screen;
  const char* label;
  const char* why;
};
// Where the shared layout breaks otherwise than Qt, on purpose.
const Changed kUnkerned[] = {
    {"frmKlaverdak2", "lblNaam", "unkerned, \"(net\" no longer fits the first line"},
    {"frmKlaverdak6C2", "Label5", "unkerned, \"eerst\" no longer fits the first line"},
};
const Changed kBlanksPush[] = {
    {"frmEinde", "Label1",
     "Qt hung each run of blanks past the line's end; the blanks that do not fit push the next sentence to a "
     "line of its own"},
};

const Changed* listed(std::span<const Changed> rows, const std::string& screen, const std::string& label) {
  for (const Changed& row : rows)
    if (screen == row.screen && label == row.label) return &row;
  return nullptr;
}

// Unkerned, as it paints, Qt breaks every caption where the shared layout
// does, but where blanks push a sentence along (Qt hung them past the line's
// end). The layout also keeps a closing mark with its word where Qt would
// start a line with it; no caption needs that now (tested on its own).
TEST(TextLayoutAgainstQt, EveryDesignedCaptionBreaksAsQtBreaksIt) {
  ensureGuiApp();
  installFontSubstitutions();
  for (bool kerned : {false, true})
    for (const ScreenDef& screen : allScreenDefinitions())
      for (const ControlDef& c : screen.controls) {
        if (c.kind != Kind::Label || c.caption.empty()) continue;
        SCOPED_TRACE(screen.name + " " + c.name + (kerned ? " kerned" : ""));
        const double width = TwipsMapping::designRect(c.rect).width();
        const std::string shared = joined(sharedLines(c.caption, c.font, width, !c.autoSize));
        const std::string qt = joined(qtLines(c.caption, c.font, width, !c.autoSize, kerned));
        const Changed* changed = listed(kBlanksPush, screen.name, c.name);
        if (!changed && kerned) changed = listed(kUnkerned, screen.name, c.name);
        if (changed)
          EXPECT_NE(shared, qt) << "breaks as Qt now; take it off the list: " << changed->why;
        else
          EXPECT_EQ(shared, qt);
      }
}

// Each line paints as wide as the layout says, exactly, in the faces that
// set each glyph alone. The script faces join letters (ligatures,
// connecting forms), which moves a line's end by some pixels: there the
// painted line still stays within its label.
TEST(TextLayoutAgainstQt, EachLinePaintsAsWideAsLaidOut) {
  ensureGuiApp();
  installFontSubstitutions();
  for (const ScreenDef& screen : allScreenDefinitions())
    for (const ControlDef& c : screen.controls) {
      if (c.kind != Kind::Label || c.caption.empty()) continue;
      SCOPED_TRACE(screen.name + " " + c.name);
      const double labelWidth = TwipsMapping::designRect(c.rect).width();
      const TextLayout layout = layOutText(c.caption, c.font, labelWidth, c.alignment, !c.autoSize);
      const bool joins = c.font.face != "Arial" && c.font.face != "Tahoma" && c.font.face != "MS Sans Serif";
      for (const TextLine& line : layout.lines) {
        QString text = QString::fromStdString(line.text);
        while (text.endsWith(' ')) text.chop(1);
        QTextLayout painted(text, paintingFont(c.font));
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        painted.setTextOption(option);
        painted.beginLayout();
        const QTextLine paintedLine = painted.createLine();
        painted.endLayout();
        const double width = paintedLine.naturalTextWidth();
        // A ligature ("fi" of DejaVu's oblique) sets two letters as one
        // glyph, which may move the line's end by a pixel: within the two an
        // autosized label keeps.
        qsizetype glyphs = 0;
        for (const QGlyphRun& run : paintedLine.glyphRuns()) glyphs += run.glyphIndexes().size();
        const bool ligated = glyphs != text.size();
        if (!joins && !ligated)
          EXPECT_EQ(width, line.width) << line.text;
        else if (!joins)
          EXPECT_NEAR(width, line.width, 1) << line.text;
        else if (!c.autoSize)
          EXPECT_LE(line.x + width, labelWidth) << line.text;
      }
    }
}

}  // namespace
}  // namespace kd::test
