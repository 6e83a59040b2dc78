// A stand-in face shows bold and italic only where it has them drawn: the
// renderer's made-up bold and slant smear a script into illegibility.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "gui_app.h"
#include "platform/qt/fonts.h"

namespace kd::test {
namespace {

TEST(StandInStyles, BoldAndItalicOnlyWhereTheFaceHasThem) {
  ensureGuiApp();
  installFontSubstitutions();
  struct Case {
    const char* face;
    bool bold, italic;            // asked for
    bool shownBold, shownItalic;  // what the stand-in has drawn
  };
  const Case cases[] = {
      {"Arial", true, true, true, true},                // Liberation Sans has every style
      {"Arial", true, false, true, false},
      {"Script MT Bold", true, false, true, false},     // Lobster Two Bold, upright as 2E11 asks
      {"Script MT Bold", true, true, true, true},
      {"Bradley Hand ITC", true, true, false, false},   // Breip: one style only
      {"Mistral", true, false, false, true},            // Kristi: one style only, drawn slanted
      {"Gigi", true, true, true, false},                // Dancing Script: bold, no italic
      {"Jokerman", true, true, true, false},            // Cabin Sketch: bold, no italic
      {"Pristina", true, false, false, true},           // Z003: a chancery italic only
      {"Castellar", true, true, false, false},          // Linux Libertine Display: one style only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
    const QFont font = toQFont({c.face, 27.75, c.bold, c.italic, false});
    EXPECT_EQ(font.bold(), c.shownBold);
    EXPECT_EQ(font.italic(), c.shownItalic);
    // The face found is one drawn in that style, not one the renderer bends.
    const QFontInfo shown(font);
    EXPECT_EQ(QFontDatabase::italic(shown.family(), shown.styleName()), c.shownItalic) << shown.styleName().toStdString();
    EXPECT_EQ(QFontDatabase::weight(shown.family(), shown.styleName()) >= QFont::Bold, c.shownBold)
        << shown.styleName().toStdString();
  }
}

}  // namespace
}  // namespace kd::test
