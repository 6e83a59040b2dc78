// The glyph table the shared layout reads is what the installed fonts give
// as the desktop paints them: a font package that changed a width is
// caught here, and ./klaverdak.sh glyph-table measures the table again.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gui_app.h"
#include "lesson/glyph_metrics.h"
#include "platform/qt/fonts.h"
#include "platform/qt/glyph_measure.h"

namespace kd::test {
namespace {

std::string describe(const MeasuredFace& m) {
  char name[96];
  std::snprintf(name, sizeof name, "%s %.2f%s%s", m.face, m.centipoints / 100.0, m.bold ? " bold" : "",
                m.italic ? " italic" : "");
  return name;
}

TEST(GlyphTable, IsWhatTheInstalledFontsMeasure) {
  ensureGuiApp();
  installFontSubstitutions();
  const auto characters = glyphCharacters();
  ASSERT_FALSE(measuredFaces().empty());
  std::string faults;
  for (const MeasuredFace& m : measuredFaces()) {
    const FaceMeasurement now = measureFace({m.face, m.centipoints, m.bold, m.italic}, characters);
    if (now.ascent != m.ascent || now.descent != m.descent)
      faults += describe(m) + ": ascent and descent " + std::to_string(now.ascent) + ", " +
                std::to_string(now.descent) + " now; ";
    for (std::size_t i = 0; i < characters.size(); ++i)
      if (now.advances[i] != m.advances[i] || now.overhangs[i] != m.overhangs[i]) {
        faults += describe(m) + ": U+" + std::to_string(characters[i]) + " advances " +
                  std::to_string(now.advances[i]) + " (was " + std::to_string(m.advances[i]) + "); ";
        break;
      }
  }
  EXPECT_EQ(faults, "") << "the installed fonts measure otherwise: ./klaverdak.sh glyph-table";
}

// The table's source is what the tool writes for these measurements, so a
// table written by hand or by an older tool shows up too.
TEST(GlyphTable, ItsSourceIsTheToolsOutput) {
  ensureGuiApp();
  installFontSubstitutions();
  std::vector<FaceMeasurement> faces;
  for (const MeasuredFace& m : measuredFaces()) {
    FaceMeasurement f{{m.face, m.centipoints, m.bold, m.italic}, m.ascent, m.descent, {}, {}};
    f.advances.assign(m.advances, m.advances + glyphCharacters().size());
    f.overhangs.assign(m.overhangs, m.overhangs + glyphCharacters().size());
    faces.push_back(std::move(f));
  }
  FILE* file = std::fopen(KLAVERDAK_ASSETS "/../src/lesson/glyph_metrics_table.cpp", "rb");
  ASSERT_NE(file, nullptr);
  std::string committed;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) committed.append(buffer, n);
  std::fclose(file);
  EXPECT_TRUE(committed == glyphTableSource(glyphCharacters(), faces)) << "./klaverdak.sh glyph-table writes it anew";
}

}  // namespace
}  // namespace kd::test
