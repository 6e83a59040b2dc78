// The faces of the mock sites each come out in the free font chosen for
// them, so the fourteen sites look different from each other; a face the
// computer lacks still gives a font.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <set>

#include "gui_app.h"
#include "platform/qt/fonts.h"

namespace kd::test {
namespace {

TEST(SiteFonts, EachFaceComesOutInItsOwnFreeFont) {
  ensureGuiApp();
  installFontSubstitutions();
  struct Case {
    const char* face;
    const char* shownAs;
  };
  const Case cases[] = {
      {"Arial", "Liberation Sans"},         {"MS Sans Serif", "Liberation Sans"},
      {"Tahoma", "DejaVu Sans Condensed"},          {"Script MT Bold", "Lobster Two"},
      {"Gigi", "Dancing Script"},           {"Castellar", "Linux Libertine Display O"},
      {"Jokerman", "Comic Neue"},           {"Bradley Hand ITC", "Breip"},
      {"Pristina", "Z003"},                 {"Mistral", "Yanone Kaffeesatz"},
  };
  std::set<QString> siteFaces;
  for (const Case& c : cases) {
    const QFont font = toQFont({c.face, 27.75, true, true, false});
    // A family that two foundries install is named with its foundry: "Z003 [urw]".
    const QString family = QFontInfo(font).family().section(" [", 0, 0);
    EXPECT_EQ(family, QString(c.shownAs)) << c.face;
    if (QString(c.face) != "Arial" && QString(c.face) != "MS Sans Serif") siteFaces.insert(family);
  }
  EXPECT_EQ(siteFaces.size(), 8u);  // no two faces of the sites look alike
  EXPECT_EQ(toQFont({"Castellar", 18, true, true, false}).capitalization(), QFont::SmallCaps);
  EXPECT_FALSE(QFontInfo(toQFont({"Geen Zulke Letter", 12, true, false, false})).family().isEmpty());
}

}  // namespace
}  // namespace kd::test
