// Fitted to a large window the lesson is painted larger as a whole: borders,
// outlines and lines widen with it, and nothing reaches past the lesson area
// into the margins.
#include <gtest/gtest.h>

#include <QImage>

#include "fake_platform.h"
#include "gui_app.h"
#include "platform/qt/control_painter.h"
#include "platform/qt/fonts.h"
#include "platform/qt/twips_mapping.h"

namespace kd::test {
namespace {

constexpr Color kInk = 0x00000000;
constexpr Color kGround = 0x00FFFFFF;

// Across at y 100 px: a picture's frame, a rectangle's outline and a line,
// each a pixel wide at natural size; a text that runs past the right edge.
ScreenDef strokesDefinition() {
  ScreenDef def;
  def.name = "frmStreken";
  def.backColor = kGround;
  def.controls = {
      image("imgKader", {1500, 1500, 1500, 1500}).framed(),
      shape("shpRand", ShapeKind::Rectangle, {4500, 1500, 1500, 1500}).outline(kInk, 1),
      line("linLijn", 7500, 1500, 9000, 1500).outline(kInk, 1),
      label("lblLang", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", {11250, 3000, 6000, 600}).arial(15.75).color(kInk).transparent(),
  };
  return def;
}

// The dark rows down column `x` of the image, from `y` on for `span` rows.
int inkRows(const QImage& image, int x, int y, int span) {
  int rows = 0;
  for (int i = y; i < y + span; ++i) rows += qGray(image.pixel(x, i)) < 128;
  return rows;
}

TEST(FitPainting, StrokesWidenWithTheLessonAndStayInsideIt) {
  ensureGuiApp();
  installFontSubstitutions();
  Program p;
  const ScreenDef def = strokesDefinition();
  p.runtime.add({[def] { return def; }, [def](Runtime& rt) { return std::make_unique<Screen>(rt, def); }});
  Screen& s = openScreen(p, "frmStreken");
  // Twice the lesson's height, wider still: margins of 150 px left and right.
  const QSize window(2000, 1160);
  const TwipsMapping fit = TwipsMapping::fit(window);
  ASSERT_EQ(fit.scale(), 2.0);
  ASSERT_EQ(fit.offset().x(), 150.0);
  const QImage natural = renderScreen(s, QSize(850, 580));
  const QImage fitted = renderScreen(s, window, fit);

  const struct {
    const char* control;
    int x;  // design pixels, across the stroke at y 100
  } strokes[] = {{"imgKader", 150}, {"shpRand", 350}, {"linLijn", 550}};
  for (const auto& stroke : strokes) {
    SCOPED_TRACE(stroke.control);
    EXPECT_EQ(inkRows(natural, stroke.x, 90, 20), 1);
    EXPECT_EQ(inkRows(fitted, 150 + 2 * stroke.x, 180, 40), 2);
  }
  // The long text is cut at the lesson's right edge: the margin stays bare.
  EXPECT_GT(inkRows(fitted, 150 + 2 * 845, 390, 60), 0);
  for (int x = 150 + 2 * 850; x < window.width(); ++x)
    ASSERT_EQ(inkRows(fitted, x, 0, window.height()), 0) << "margin column " << x;
}

}  // namespace
}  // namespace kd::test
