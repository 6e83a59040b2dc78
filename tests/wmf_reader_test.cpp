#include "platform/qt/wmf_reader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include <initializer_list>
#include <string>
#include <vector>

#include "gui_app.h"
#include "platform/qt/wmf_records.h"

namespace kd::media {
namespace {

using namespace wmf;

// A placeable metafile put together word by word.
class Wmf {
 public:
  explicit Wmf(int width = 40, int height = 30, int unitsPerInch = 96)
      : width_(width), height_(height), unitsPerInch_(unitsPerInch) {}

  Wmf& add(std::uint16_t function, std::initializer_list<int> params) {
    return addWords(function, std::vector<int>(params));
  }
  Wmf& addWords(std::uint16_t function, const std::vector<int>& params) {
    put32(records_, static_cast<std::uint32_t>(3 + params.size()));
    put16(records_, function);
    for (int p : params) put16(records_, static_cast<std::uint16_t>(p));
    return *this;
  }
  // Colours as COLORREF words: 0x00BBGGRR, low word first.
  static int lo(QColor c) { return c.red() | (c.green() << 8); }
  static int hi(QColor c) { return c.blue(); }
  Wmf& solidBrush(QColor c) { return add(kCreateBrushIndirect, {0, lo(c), hi(c), 0}); }
  Wmf& hatchBrush(QColor c, int hatch) { return add(kCreateBrushIndirect, {2, lo(c), hi(c), hatch}); }
  Wmf& nullPen() { return add(kCreatePenIndirect, {5, 0, 0, 0, 0}); }
  Wmf& nullBrush() { return add(kCreateBrushIndirect, {1, 0, 0, 0}); }
  Wmf& pen(QColor c, int width) { return add(kCreatePenIndirect, {0, width, 0, lo(c), hi(c)}); }
  Wmf& select(int index) { return add(kSelectObject, {index}); }
  Wmf& rectangle(int l, int t, int r, int b) { return add(kRectangle, {b, r, t, l}); }
  Wmf& ellipse(int l, int t, int r, int b) { return add(kEllipse, {b, r, t, l}); }
  // How many object slots the header asks for.
  Wmf& objects(int count) {
    objects_ = count;
    return *this;
  }

  std::vector<std::uint8_t> bytes(bool withEnd = true) const {
    std::vector<std::uint8_t> out;
    put32(out, 0x9AC6CDD7);
    put16(out, 0);
    for (int v : {0, 0, width_, height_, unitsPerInch_}) put16(out, static_cast<std::uint16_t>(v));
    put32(out, 0);
    put16(out, 0);  // checksum: not looked at
    for (int v : {1, 9, 0x0300}) put16(out, static_cast<std::uint16_t>(v));
    put32(out, 0);  // file size: not looked at
    put16(out, static_cast<std::uint16_t>(objects_));
    put32(out, 0);
    put16(out, 0);
    out.insert(out.end(), records_.begin(), records_.end());
    if (withEnd) {
      put32(out, 3);
      put16(out, kEof);
    }
    return out;
  }

 private:
  static void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(v & 0xFF);
    out.push_back(v >> 8);
  }
  static void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
  }
  int width_, height_, unitsPerInch_;
  int objects_ = 2;
  std::vector<std::uint8_t> records_;
};

const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kBlack(0, 0, 0),
    kYellow(255, 255, 0);

// Object slots: the red brush takes 0, the null pen 1.
Wmf redRectangleAndBlueEllipse() {
  Wmf wmf;
  wmf.solidBrush(kRed).select(0).nullPen().select(1).rectangle(2, 2, 18, 28);
  wmf.solidBrush(kBlue).select(2).add(kDeleteObject, {0}).ellipse(22, 5, 38, 25);
  return wmf;
}

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
bool transparentAt(const QImage& image, int x, int y) { return image.pixelColor(x, y).alpha() == 0; }

class WmfReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ensureGuiApp(); }
};

TEST_F(WmfReaderTest, DrawsFilledShapesOnATransparentGround) {
  const QImage image = renderWmf(redRectangleAndBlueEllipse().bytes());
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(40, 30));
  EXPECT_EQ(at(image, 10, 15), kRed);
  EXPECT_EQ(at(image, 2, 2), kRed);
  EXPECT_EQ(at(image, 17, 27), kRed);
  EXPECT_EQ(at(image, 30, 15), kBlue);
  EXPECT_TRUE(transparentAt(image, 20, 15)) << "between the shapes";
  EXPECT_TRUE(transparentAt(image, 19, 15)) << "the right edge is not part of the box";
  EXPECT_TRUE(transparentAt(image, 23, 6)) << "the ellipse's box corner";
  EXPECT_TRUE(transparentAt(image, 0, 0));
}

TEST_F(WmfReaderTest, TakesItsSizeFromTheBoundingBoxAtScreenResolution) {
  struct Case {
    int width, height, unitsPerInch;
    QSize pixels;
  };
  for (const Case c : {Case{40, 30, 96, {40, 30}}, Case{1440, 720, 1440, {96, 48}},
                       Case{2000, 1000, 1000, {192, 96}}}) {
    Wmf wmf(c.width, c.height, c.unitsPerInch);
    // Fill the whole box: it must cover the whole image, whatever the units.
    wmf.solidBrush(kRed).select(0).nullPen().select(1).rectangle(0, 0, c.width, c.height);
    const QImage image = renderWmf(wmf.bytes());
    ASSERT_EQ(image.size(), c.pixels) << c.width << " units at " << c.unitsPerInch;
    EXPECT_EQ(at(image, 0, 0), kRed);
    EXPECT_EQ(at(image, c.pixels.width() - 1, c.pixels.height() - 1), kRed);
  }
}

TEST_F(WmfReaderTest, MapsTheWindowOntoTheBoundingBox) {
  // A window of 400 x 300 units from (100, 100) on a 40 x 30 picture: ten
  // units a pixel.
  Wmf wmf;
  wmf.add(kSetWindowOrg, {100, 100}).add(kSetWindowExt, {300, 400});
  wmf.solidBrush(kGreen).select(0).nullPen().select(1).rectangle(100, 100, 300, 250);
  const QImage image = renderWmf(wmf.bytes());
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(at(image, 0, 0), kGreen);
  EXPECT_EQ(at(image, 19, 14), kGreen);
  EXPECT_TRUE(transparentAt(image, 21, 5));
  EXPECT_TRUE(transparentAt(image, 5, 16));
}

TEST_F(WmfReaderTest, ObjectsTakeTheLowestFreeSlotAndStatesCanBeSaved) {
  struct Case {
    const char* what;
    Wmf wmf;
    QColor expected;
  };
  Wmf reuse;  // pen 0, red 1, green 2; red goes and blue takes its slot
  reuse.nullPen().solidBrush(kRed).solidBrush(kGreen).select(0);
  reuse.add(kDeleteObject, {1}).solidBrush(kBlue).select(1);
  Wmf placeholders;  // a region takes a slot too, so the brush lands in slot 2
  placeholders.nullPen().select(0).add(kCreateRegion, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  placeholders.solidBrush(kYellow).select(2);
  Wmf saved;  // red is saved, green selected, then the saved state comes back
  saved.nullPen().select(0).solidBrush(kRed).select(1).add(kSaveDc, {});
  saved.solidBrush(kGreen).select(2).add(kRestoreDc, {static_cast<std::uint16_t>(-1)});
  Wmf unknownIndex;  // selecting an empty slot keeps the brush
  unknownIndex.nullPen().select(0).solidBrush(kGreen).select(1).select(7);
  const Case cases[] = {{"reuse", reuse, kBlue},
                        {"placeholders", placeholders, kYellow},
                        {"saved", saved, kRed},
                        {"unknown index", unknownIndex, kGreen}};
  for (Case c : cases) {
    c.wmf.rectangle(0, 0, 40, 30);
    const QImage image = renderWmf(c.wmf.bytes());
    ASSERT_FALSE(image.isNull()) << c.what;
    EXPECT_EQ(at(image, 20, 15), c.expected) << c.what;
  }
}

TEST_F(WmfReaderTest, FillModeDecidesWhetherAnInnerRingIsAHole) {
  // Two squares, one inside the other, both drawn the same way round.
  const std::vector<int> rings = {2, 4, 4, 2, 2, 38, 2, 38, 28, 2, 28,
                                  10, 10, 30, 10, 30, 20, 10, 20};
  for (const auto& [mode, holeFilled] : {std::pair{1, false}, std::pair{2, true}}) {
    Wmf wmf;
    wmf.nullPen().select(0).solidBrush(kBlue).select(1).add(kSetPolyFillMode, {mode});
    wmf.addWords(kPolyPolygon, rings);
    const QImage image = renderWmf(wmf.bytes());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(at(image, 5, 15), kBlue) << "mode " << mode;
    EXPECT_EQ(!transparentAt(image, 20, 15), holeFilled) << "mode " << mode;
  }
}

TEST_F(WmfReaderTest, CurvesRunCounterClockwiseFromStartToEnd) {
  // On the circle in (0,0)-(40,40): from the ray to the right to the ray
  // upwards is the top-right quarter.
  struct Case {
    std::uint16_t function;
    bool centreSideFilled;  // a pie reaches the centre, a chord only the chord
  };
  for (const Case c : {Case{kPie, true}, Case{kChord, false}}) {
    Wmf wmf(40, 40);
    wmf.nullPen().select(0).solidBrush(kRed).select(1);
    wmf.add(c.function, {0, 20, 20, 40, 40, 40, 0, 0});  // end (20,0), start (40,20), box
    const QImage image = renderWmf(wmf.bytes());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(at(image, 32, 8), kRed) << "top right, near the rim";
    EXPECT_TRUE(transparentAt(image, 8, 8)) << "top left";
    EXPECT_TRUE(transparentAt(image, 32, 32)) << "bottom right";
    EXPECT_EQ(!transparentAt(image, 23, 17), c.centreSideFilled) << "beside the centre";
  }
  Wmf arc(40, 40);  // an arc is a line only
  arc.pen(kBlack, 2).select(0).solidBrush(kRed).select(1);
  arc.add(kArc, {0, 20, 20, 40, 40, 40, 0, 0});
  const QImage image = renderWmf(arc.bytes());
  ASSERT_FALSE(image.isNull());
  EXPECT_GT(at(image, 34, 6).alpha(), 128) << "on the rim";
  EXPECT_TRUE(transparentAt(image, 30, 10)) << "inside stays empty";
  EXPECT_TRUE(transparentAt(image, 6, 6)) << "the rest of the circle is not drawn";
}

TEST_F(WmfReaderTest, DrawsLinesWithThePen) {
  Wmf wmf;
  wmf.pen(kGreen, 4).select(0).add(kMoveTo, {5, 0}).add(kLineTo, {5, 40});    // across at y 5
  wmf.addWords(kPolyline, {3, 10, 12, 10, 28, 30, 28});                        // down, then right
  const QImage image = renderWmf(wmf.bytes());
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(at(image, 20, 5), kGreen);
  EXPECT_EQ(at(image, 10, 20), kGreen);
  EXPECT_EQ(at(image, 20, 28), kGreen);
  EXPECT_TRUE(transparentAt(image, 20, 18)) << "a polyline is not filled";
}

// Drawn larger for a fitted lesson, a thin pen keeps its share of the
// picture: a pen of width 0 or 1 covers one natural pixel at any scale.
TEST_F(WmfReaderTest, ThinPensWidenWithTheDrawing) {
  for (const int width : {0, 1}) {
    SCOPED_TRACE(width);
    Wmf wmf;
    wmf.pen(kGreen, width).select(0).add(kMoveTo, {10, 0}).add(kLineTo, {10, 40});  // across at y 10
    for (const int scale : {1, 2, 4}) {
      const QImage image = renderWmf(wmf.bytes(), scale);
      ASSERT_EQ(image.height(), 30 * scale);
      double ink = 0;  // the line's thickness down one column, smoothed edges counted in part
      for (int y = 0; y < image.height(); ++y) ink += image.pixelColor(20 * scale, y).alphaF();
      EXPECT_NEAR(ink, scale, 0.1) << "at scale " << scale;
    }
  }
}

TEST_F(WmfReaderTest, HatchedBrushesShowTheBackgroundOnlyWhenOpaque) {
  for (const bool opaque : {true, false}) {
    Wmf wmf;
    wmf.nullPen().select(0).hatchBrush(kBlue, 4).select(1);  // a cross hatch
    wmf.add(kSetBkColor, {Wmf::lo(kYellow), Wmf::hi(kYellow)}).add(kSetBkMode, {opaque ? 2 : 1});
    wmf.rectangle(0, 0, 40, 30);
    const QImage image = renderWmf(wmf.bytes());
    ASSERT_FALSE(image.isNull());
    int hatch = 0, ground = 0, clear = 0;
    for (int y = 4; y < 26; ++y)
      for (int x = 4; x < 36; ++x) {
        const QColor c = at(image, x, y);
        hatch += c == kBlue;
        ground += c == kYellow;
        clear += c.alpha() == 0;
      }
    EXPECT_GT(hatch, 20) << opaque;
    EXPECT_EQ(ground > 0, opaque);
    EXPECT_EQ(clear > 0, !opaque);
  }
}

TEST_F(WmfReaderTest, WritesTextWhereItsAlignmentSays) {
  auto textAt = [](int align) {
    Wmf wmf(200, 60);
    // Arial 30 units high, bold, with its face name after the fixed part.
    wmf.add(kCreateFontIndirect, {-30, 0, 0, 0, 700, 0, 0, 0, 0x2200, 'A' | 'r' << 8,
                                  'i' | 'a' << 8, 'l'});
    wmf.select(0).add(kSetTextColor, {Wmf::lo(kBlack), Wmf::hi(kBlack)});
    wmf.add(kSetBkMode, {1}).add(kSetTextAlign, {align});
    wmf.add(kTextOut, {4, 'W' | 'W' << 8, 'W' | 'W' << 8, 30, 100});  // "WWWW" at (100, 30)
    return renderWmf(wmf.bytes());
  };
  auto inkIn = [](const QImage& image, QRect area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) ink += image.pixelColor(x, y).alpha() > 128;
    return ink;
  };
  const QImage leftTop = textAt(0), rightBottom = textAt(2 | 8), centred = textAt(6 | 24);
  ASSERT_FALSE(leftTop.isNull());
  ASSERT_FALSE(rightBottom.isNull());
  ASSERT_FALSE(centred.isNull());
  const QRect belowRight(100, 31, 100, 29), aboveLeft(0, 0, 100, 29);
  EXPECT_GT(inkIn(leftTop, belowRight), 100);
  EXPECT_EQ(inkIn(leftTop, aboveLeft), 0);
  EXPECT_GT(inkIn(rightBottom, aboveLeft), 100);
  EXPECT_EQ(inkIn(rightBottom, belowRight), 0);
  EXPECT_GT(inkIn(centred, QRect(60, 0, 40, 29)), 50) << "left of the anchor, above the baseline";
  EXPECT_GT(inkIn(centred, QRect(100, 0, 40, 29)), 50) << "right of it";
}

TEST_F(WmfReaderTest, StepsOverRecordsItDoesNotDraw) {
  Wmf wmf;
  wmf.add(0x0103, {8});                       // SetMapMode
  wmf.add(0x0F43, {1, 2, 3, 4, 5, 6, 7, 8});  // StretchDIB, not drawn here
  wmf.solidBrush(kRed).select(0).nullPen().select(1).rectangle(0, 0, 40, 30);
  const QImage image = renderWmf(wmf.bytes());
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(at(image, 20, 15), kRed);
}

TEST_F(WmfReaderTest, ADamagedFileGivesNoPicture) {
  const std::vector<std::uint8_t> good = redRectangleAndBlueEllipse().bytes();
  ASSERT_FALSE(renderWmf(good).isNull());
  auto patched = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    std::vector<std::uint8_t> copy = good;
    for (std::uint8_t b : bytes) copy.at(at++) = b;
    return copy;
  };
  auto withRecord = [](std::uint16_t function, std::vector<int> params) {
    Wmf wmf;
    wmf.addWords(function, params);
    return wmf.bytes();
  };
  constexpr std::size_t kFirstRecord = 40;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"wrong key", patched(0, {0xD7, 0xCD, 0xC6, 0x9B})},
      {"cut in the header", {good.begin(), good.begin() + 30}},
      {"cut in a record", {good.begin(), good.end() - 10}},
      {"no end record", redRectangleAndBlueEllipse().bytes(false)},
      {"record of size zero", patched(kFirstRecord, {0, 0, 0, 0})},
      {"record smaller than its header", patched(kFirstRecord, {2, 0, 0, 0})},
      {"record longer than the file", patched(kFirstRecord, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"empty bounding box", patched(10, {0, 0})},
      {"no units per inch", patched(14, {0, 0})},
      {"huge bounding box", patched(10, {0xFF, 0x7F})},
      {"odd header size", patched(24, {7, 0})},
      {"polygon counting more points than it has", withRecord(kPolygon, {30000, 1, 2, 3, 4})},
      {"negative polygon count", withRecord(kPolyline, {-3, 1, 2, 3, 4})},
      {"polypolygon counting too many", withRecord(kPolyPolygon, {2, 2, 65535, 0, 0, 1, 1})},
      {"polypolygon counting too many rings", withRecord(kPolyPolygon, {40000, 1})},
      {"text longer than its record", withRecord(kTextOut, {5000, 'a', 1, 1})},
      {"rectangle missing a corner", withRecord(kRectangle, {1, 2, 3})},
      {"pen cut short", withRecord(kCreatePenIndirect, {0, 1})},
      {"font cut short", withRecord(kCreateFontIndirect, {-12, 0, 0})},
      {"pie cut short", withRecord(kPie, {1, 2, 3, 4, 5, 6, 7})},
      {"saving without end", [] {
         Wmf wmf;
         for (int i = 0; i < 5000; ++i) wmf.add(kSaveDc, {});
         return wmf.bytes();
       }()},
  };
  for (const Case& c : cases) EXPECT_TRUE(renderWmf(c.bytes).isNull()) << c.what;
}

TEST_F(WmfReaderTest, SurvivesAnyDamage) {
  // Bytes overwritten and files cut at random places: never a crash or an
  // endless walk, and a picture that does come out has the promised size.
  Wmf wmf;
  wmf.solidBrush(kRed).select(0).pen(kBlack, 2).select(1).rectangle(2, 2, 18, 28);
  wmf.addWords(kPolyPolygon, {2, 3, 3, 1, 1, 9, 1, 5, 9, 20, 20, 30, 20, 25, 29});
  wmf.add(kCreateFontIndirect, {-12, 0, 0, 0, 400, 0, 0, 0, 0, 'A' | 'r' << 8, 'i' | 'a' << 8, 'l'});
  wmf.select(2).add(kTextOut, {2, 'o' | 'k' << 8, 10, 10}).add(kPie, {0, 20, 20, 40, 30, 40, 0, 0});
  const std::vector<std::uint8_t> good = wmf.bytes();
  std::uint32_t random = 2024;
  auto next = [&](std::size_t below) {
    random = random * 1664525u + 1013904223u;
    return static_cast<std::size_t>(random >> 8) % below;
  };
  for (int round = 0; round < 1000; ++round) {
    std::vector<std::uint8_t> damaged = good;
    for (int hits = 1 + static_cast<int>(next(4)); hits > 0; --hits)
      damaged[22 + next(damaged.size() - 22)] = static_cast<std::uint8_t>(next(256));
    if (round % 3 == 0) damaged.resize(next(damaged.size()));
    const QImage image = renderWmf(damaged);
    if (!image.isNull()) {
      EXPECT_EQ(image.size(), QSize(40, 30)) << "round " << round;
    }
  }
}

// Painting has a budget: a small file of many full-canvas shapes on the
// largest canvas is refused (as a damaged file is) instead of holding the
// screens for seconds; the same shapes on a small canvas, or a few on the big
// one, are drawn. A caller may give a smaller budget.
TEST_F(WmfReaderTest, PaintingWithinABudget) {
  struct Case {
    const char* what;
    int side;
    int ellipses;
    double budget;
    bool drawn;
  };
  const Case cases[] = {
      {"1000 full ellipses on 4000 x 4000", 4000, 1000, kWmfPaintBudgetPixels, false},
      {"2 full ellipses on 4000 x 4000", 4000, 2, kWmfPaintBudgetPixels, true},
      {"1000 full ellipses on 60 x 60", 60, 1000, kWmfPaintBudgetPixels, true},
      {"1000 full ellipses on 60 x 60, budget of 100 canvases", 60, 1000, 100.0 * 60 * 60, false},
      {"10 full ellipses on 60 x 60, budget of 100 canvases", 60, 10, 100.0 * 60 * 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Wmf wmf(c.side, c.side);
    wmf.solidBrush(kRed).select(0).pen(kBlack, 1).select(1);
    for (int i = 0; i < c.ellipses; ++i) wmf.ellipse(0, 0, c.side, c.side);
    const QImage image = renderWmf(wmf.bytes(), 1.0, c.budget);
    EXPECT_EQ(!image.isNull(), c.drawn);
  }
}

// Outlines are charged along their whole length: a window that stretches
// the picture 178 times over puts an ellipse's outline millions of pixels
// past the canvas, and a pen that wide or that many such outlines are
// refused; a thin one is drawn, clipped to the picture.
TEST_F(WmfReaderTest, OutlinesFarPastThePictureCountAgainstTheBudget) {
  struct Case {
    const char* what;
    int penWidth;  // 0: one pixel, whatever the scale
    int ellipses;
    bool drawn;
  };
  const Case cases[] = {
      {"one wide dashed outline", 1, 1, false},
      {"one thin dashed outline", 0, 1, true},
      {"a hundred thin dashed outlines", 0, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Wmf wmf(178, 178);
    wmf.add(kSetWindowExt, {1, 178});  // height 1, width 178: y stretched 178 times
    wmf.nullBrush().select(0).add(kCreatePenIndirect, {1, c.penWidth, 0, Wmf::lo(kBlack), Wmf::hi(kBlack)}).select(1);
    for (int i = 0; i < c.ellipses; ++i) wmf.ellipse(112, -24576, 144, 134);
    const QImage image = renderWmf(wmf.bytes());
    EXPECT_EQ(!image.isNull(), c.drawn);
  }
}

// Objects made and deleted over and over reuse the lowest free slot, however
// many slots the header asks for.
TEST_F(WmfReaderTest, ManyObjectsMadeAndDeletedKeepTheirSlots) {
  for (int slotsAskedFor : {2, 3, 0xFFFF}) {
    SCOPED_TRACE(slotsAskedFor);
    Wmf wmf;
    wmf.objects(slotsAskedFor).nullPen().select(0);
    for (int i = 0; i < 20000; ++i) wmf.solidBrush(i % 2 ? kGreen : kBlue).add(kDeleteObject, {1});
    wmf.solidBrush(kYellow).solidBrush(kRed).select(2).add(kDeleteObject, {1}).solidBrush(kGreen);
    wmf.rectangle(0, 0, 40, 30);
    const QImage image = renderWmf(wmf.bytes());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(at(image, 20, 15), kRed);  // slot 2 kept its brush while slot 1 came and went
  }
}

TEST_F(WmfReaderTest, RendersThePicturesOfTheKit) {
  for (const char* name : {"spook.wmf", "vampier.wmf", "drankje.wmf", "softOK.wmf", "softFOUT.wmf"}) {
    SCOPED_TRACE(name);
    QFile file(QStringLiteral(KLAVERDAK_ASSETS "/Beeld/") + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.constData());
    const QImage image = renderWmf({bytes, static_cast<std::size_t>(data.size())});
    ASSERT_FALSE(image.isNull());
    // The size the header promises, at 96 dots per inch.
    auto word = [&](int at) { return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8); };
    const int unitsPerInch = static_cast<std::uint16_t>(word(14));
    EXPECT_EQ(image.width(), (word(10) - word(6)) * 96 / unitsPerInch);
    EXPECT_EQ(image.height(), (word(12) - word(8)) * 96 / unitsPerInch);
    // Drawn, not empty: a good part of the picture is covered, in several colours.
    int covered = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
      for (int x = 0; x < image.width(); x += 2) {
        const QColor c = image.pixelColor(x, y);
        if (c.alpha() == 255) {
          ++covered;
          colours.insert(c.rgb());
        }
      }
    EXPECT_GT(covered, image.width() * image.height() / 4 / 10);
    EXPECT_GE(colours.size(), 3);
  }
}

}  // namespace
}  // namespace kd::media
