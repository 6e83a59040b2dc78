/*
 * Checks the sheet's building blocks one by one: thumbnail sizes, blank detection, the middle
 * time, page layout and the three loaders. Most tests walk a table of cases and print the case's
 * name or input on failure. The layout test works on plain numbers and needs no images, while the
 * loader tests write small files into a temporary folder that disappears with the test. Those
 * loader tests call app() first, so that Qt's application object exists before a file is read.
 */
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cards.h"
#include "decode.h"
#include "sheet.h"

using namespace contactsheet;

namespace {

// Qt's font and image machinery wants an application object.
QGuiApplication& app() {
  // QGuiApplication keeps references to argc and argv, so these must live as long as it does; a
  // local variable would be gone after the first call. Being static, the object is made once and
  // shared by the tests that ask for it.
  static int argc = 1;
  static char name[] = "contact_sheet_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication instance(argc, argv);
  return instance;
}

// `tiny` is the longest side up to which a picture is doubled, and `factor` is the scale from
// `picture` to `shown`.
struct ThumbCase {
  QSize picture;
  QSize box;
  int tiny;
  QSize shown;
  double factor;
};

TEST(ThumbnailSize, ShrinksToFitDoublesTinyAndKeepsTheRest) {
  // The wide picture shrinks by 420 / 800 = 0.525, and its height of 110 * 0.525 = 57.75 rounds to
  // 58. Doubling needs both sides within the limit: 65x40 and 256x60 stay as they are although
  // twice their size would fit the box. An empty picture keeps factor 1, so nothing is divided by
  // zero.
  const ThumbCase cases[] = {
      {{32, 32}, {420, 300}, 64, {64, 64}, 2.0},
      {{64, 64}, {420, 300}, 64, {128, 128}, 2.0},       // the limit itself is tiny
      {{65, 40}, {420, 300}, 64, {65, 40}, 1.0},
      {{800, 110}, {420, 300}, 64, {420, 58}, 0.525},    // too wide
      {{300, 600}, {420, 300}, 64, {150, 300}, 0.5},     // too tall
      {{420, 300}, {420, 300}, 64, {420, 300}, 1.0},     // exactly fits
      {{60, 60}, {100, 100}, 64, {60, 60}, 1.0},         // doubled would not fit
      {{110, 106}, {560, 420}, 160, {220, 212}, 2.0},    // small clip
      {{256, 60}, {560, 420}, 160, {256, 60}, 1.0},
      {{0, 0}, {420, 300}, 64, {0, 0}, 1.0},
  };
  for (const ThumbCase& c : cases) {
    // Starts at a value no case expects, so a path that forgets to set the factor fails.
    double factor = -1;
    const QSize shown = thumbnailSize(c.picture, c.box, factor, c.tiny);
    EXPECT_EQ(shown, c.shown) << c.picture.width() << "x" << c.picture.height();
    EXPECT_DOUBLE_EQ(factor, c.factor) << c.picture.width() << "x" << c.picture.height();
  }
}

// Valid pixels run from (0, 0) to (3, 2); the tests below set single ones within that range.
QImage filled(QColor colour) {
  QImage image(4, 3, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

TEST(IsBlank, OnlyPicturesOfOneColourOrFullyTransparent) {
  struct Case {
    const char* name;
    QImage image;
    bool blank;
  };
  QImage dot = filled(Qt::black);
  // The very last pixel, so a scan that stops one row or column early would wrongly call the
  // picture blank.
  dot.setPixelColor(3, 2, Qt::white);
  QImage clear = filled(Qt::transparent);
  clear.setPixel(1, 1, qRgba(200, 10, 10, 0));  // different colour, still invisible
  QImage spot = filled(Qt::transparent);
  spot.setPixel(2, 0, qRgba(200, 10, 10, 255));
  // Here pixels are stored as indices into a colour table, not as colours, which takes a different
  // way of reading them.
  QImage indexed = filled(Qt::red).convertToFormat(QImage::Format_Indexed8);
  // A null image is expected to be blank, so a caller that wants to tell "nothing decoded" from
  // "one colour" has to test isNull first, as the main program does.
  const Case cases[] = {
      {"black", filled(Qt::black), true},
      {"one white pixel", dot, false},
      {"transparent", clear, true},
      {"one opaque pixel", spot, false},
      {"indexed, one colour", indexed, true},
      {"null", QImage(), true},
  };
  for (const Case& c : cases) EXPECT_EQ(isBlank(c.image), c.blank) << c.name;
}

TEST(MiddleTime, HalfOfTheContainerDurationElseTheStream) {
  struct Case {
    double container, stream, middle;
  };
  // The container wins when both are known: 10 and 8 give 5. A duration of -1 counts as unknown
  // just like 0, so -1 and 6 give 3, and with neither known the result is 0.
  const Case cases[] = {{10, 0, 5}, {0, 8, 4}, {10, 8, 5}, {0, 0, 0}, {-1, 6, 3}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(middleTime(c.container, c.stream), c.middle) << c.container << " " << c.stream;
}

struct LayoutCase {
  const char* name;
  std::vector<QSize> sizes;
  std::vector<int> perSection;
  std::vector<bool> full;
  std::vector<Placement> expected;  // all cards, section after section
  int pages;
  std::vector<SectionStart> headings;  // all headings, section after section
};

TEST(LayOut, RowsWrapPagesBreakAndHeadingsFollow) {
  // Small numbers that can be followed by hand: cards may run from x = 10 to 390 and down to y =
  // 190, and the first row starts at 10 + 20 = 30.
  PageStyle style;
  style.width = 400;
  style.maxHeight = 200;
  style.margin = 10;
  style.gap = 10;
  style.headingHeight = 20;
  const QSize small(100, 50), flat(100, 30), wide(200, 50), band(380, 100);
  // Rows of 30 high lie 40 apart, hence 30, 70 and 110. A second band would end at 140 + 100 =
  // 240, past 190, so it moves to the next page under a repeated heading. In the last case the
  // second section starts at y = 170, where its heading alone would still fit; heading and card
  // together reach 290, so both move, and the heading is not marked as continued.
  const LayoutCase cases[] = {
      {"one row",
       {small, small, small},
       {3},
       {false, false, false},
       {{0, 10, 30}, {0, 120, 30}, {0, 230, 30}},
       1,
       {{0, 10, false}}},
      {"wraps when the next card would cross the margin",
       {wide, wide},
       {2},
       {false, false},
       {{0, 10, 30}, {0, 10, 90}},
       1,
       {{0, 10, false}}},
      {"a full-width card takes a row alone",
       {flat, flat, flat},
       {3},
       {false, true, false},
       {{0, 10, 30}, {0, 10, 70}, {0, 10, 110}},
       1,
       {{0, 10, false}}},
      {"rows that do not fit start a page with the heading repeated",
       {band, band, band},
       {3},
       {false, false, false},
       {{0, 10, 30}, {1, 10, 30}, {2, 10, 30}},
       3,
       {{0, 10, false}, {1, 10, true}, {2, 10, true}}},
      {"a heading does not stay behind without its first row",
       {QSize(380, 120), band},
       {1, 1},
       {false, false},
       {{0, 10, 30}, {1, 10, 30}},
       2,
       {{0, 10, false}, {1, 10, false}}},
  };
  for (const LayoutCase& c : cases) {
    const Layout layout = layOut(c.sizes, c.perSection, c.full, style, 0);
    std::vector<Placement> got;
    // Flattens the placements in the order of `expected`, so one index serves both lists.
    for (const auto& section : layout.cards) got.insert(got.end(), section.begin(), section.end());
    // Stops the test on a difference in length, because the loop below would otherwise read past
    // the end of the expected list.
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].page, c.expected[i].page) << c.name << " card " << i;
      EXPECT_EQ(got[i].x, c.expected[i].x) << c.name << " card " << i;
      EXPECT_EQ(got[i].y, c.expected[i].y) << c.name << " card " << i;
    }
    EXPECT_EQ(int(layout.pageHeights.size()), c.pages) << c.name;
    std::vector<SectionStart> headings;
    for (const auto& section : layout.headings)
      headings.insert(headings.end(), section.begin(), section.end());
    ASSERT_EQ(headings.size(), c.headings.size()) << c.name;
    for (std::size_t i = 0; i < headings.size(); ++i) {
      EXPECT_EQ(headings[i].page, c.headings[i].page) << c.name << " heading " << i;
      EXPECT_EQ(headings[i].y, c.headings[i].y) << c.name << " heading " << i;
      EXPECT_EQ(headings[i].continued, c.headings[i].continued) << c.name << " heading " << i;
    }
  }
}

// Width and height differ so that a swap of the two would be noticed.
QByteArray pngBytes() {
  QImage image(5, 4, QImage::Format_RGB32);
  image.fill(Qt::green);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

TEST(LoadStill, ReportsWhatTheContentIsAndWhatFails) {
  // Made before the loader runs, as it may need Qt's image plugins.
  app();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* file;
    QByteArray bytes;
    QString format;  // of the first image; empty when none decodes
    QSize size;
    bool error;
  };
  // The Aldus key followed by nothing the metafile reader can use.
  const QByteArray brokenMetafile = QByteArray::fromHex("d7cdc69a") + QByteArray(18, '\0');
  // Two kinds of failure are told apart. Noise gives no image at all, while the broken metafile is
  // recognised by its key and comes back as an entry with format "wmf" and a null image of size
  // 0x0, next to the error. The PNG named .gif must load without an error: a wrong name is for the
  // caller to report.
  const Case cases[] = {
      {"plain.png", pngBytes(), "png", {5, 4}, false},
      {"named.gif", pngBytes(), "png", {5, 4}, false},  // the content decides
      {"noise.jpg", QByteArray("not a picture at all"), "", {}, true},
      {"broken.wmf", brokenMetafile, "wmf", {0, 0}, true},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.file));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.bytes);
    // Closing writes out what is still buffered; without it loadStill could find an empty file.
    out.close();
    const StillFile still = loadStill(path);
    EXPECT_EQ(!still.error.isEmpty(), c.error) << c.file << ": " << still.error.toStdString();
    // With no image expected there is no front() to look at, so the remaining checks are skipped.
    if (c.format.isEmpty()) {
      EXPECT_TRUE(still.images.empty()) << c.file;
      continue;
    }
    ASSERT_FALSE(still.images.empty()) << c.file;
    EXPECT_EQ(still.images.front().format, c.format) << c.file;
    EXPECT_EQ(still.images.front().image.size(), c.size) << c.file;
  }
  // A path that does not exist must give an error as well, not just an empty list.
  EXPECT_FALSE(loadStill(dir.filePath("absent.gif")).error.isEmpty());
}

TEST(LoadAnimationAndClip, FilesThatAreNotMediaComeBackWithAnError) {
  app();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString noise = dir.filePath("noise.avi");
  QFile out(noise);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(QByteArray(300, 'x'));
  out.close();
  // Both loaders get the same two paths: a file that exists but holds 300 times the letter x, and
  // one that was never written. That covers failing to recognise the content as well as failing to
  // open it.
  const struct {
    QString path;
  } cases[] = {{noise}, {dir.filePath("absent.avi")}};
  for (const auto& c : cases) {
    const Animation animation = loadAnimation(c.path);
    EXPECT_TRUE(animation.frames.empty()) << c.path.toStdString();
    EXPECT_FALSE(animation.error.isEmpty()) << c.path.toStdString();
    const ClipFrames clip = loadClip(c.path);
    EXPECT_TRUE(clip.first.isNull()) << c.path.toStdString();
    EXPECT_FALSE(clip.error.isEmpty()) << c.path.toStdString();
  }
}

}  // namespace
