// A stand-in face shows bold and italic only where it has them drawn: the
// renderer's made-up bold and slant smear a script into illegibility.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "gui_app.h"
#include "platform/qt/fonts.h"

namespace kd::test {
namespace {

// The font database's name of the style a font was found in: fontconfig may
// name it with its width first ("Condensed Bold Oblique" for "Bold Oblique").
QString databaseStyle(const QFontInfo& shown) {
  QString found;
  for (const QString& style : QFontDatabase::styles(shown.family()))
    if (shown.styleName().endsWith(style) && style.size() > found.size()) found = style;
  return found;
}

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
      {"Mistral", true, true, true, false},             // Yanone Kaffeesatz: bold, no italic
      {"Gigi", true, true, true, false},                // Dancing Script: bold, no italic
      {"Jokerman", true, true, true, true},             // Comic Neue has every style
      {"Jokerman", true, false, true, false},
      {"Tahoma", true, true, true, true},               // DejaVu Sans Condensed: its slant is oblique
      {"Tahoma", false, true, false, true},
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
    const QString style = databaseStyle(shown);
    ASSERT_FALSE(style.isEmpty()) << shown.styleName().toStdString();
    EXPECT_EQ(isDrawnSlanted(shown.family(), style), c.shownItalic) << style.toStdString();
    EXPECT_EQ(QFontDatabase::weight(shown.family(), style) >= QFont::Bold, c.shownBold) << style.toStdString();
  }
}

}  // namespace
}  // namespace kd::test
