// The committed pictures: every file there at the size the screens expect,
// the gradient and cursor exact, and the mock browser's parts where the
// screens lay their controls over them (15 twips = 1 pixel).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>

#include "platform/qt/wmf_reader.h"
#include "pictures.h"

namespace {

// KLAVERDAK_ASSETS has to be a string literal, since it is joined to "/Beeld" at compile time. The
// tests therefore do not depend on the working directory if it is an absolute path.
const QDir kBeeld(QStringLiteral(KLAVERDAK_ASSETS "/Beeld"));
const QDir kEmbedded(QStringLiteral(KLAVERDAK_ASSETS "/embedded"));

// Metafiles go through the program's own reader, other formats through Qt. A file that cannot be
// opened or decoded by Qt gives a null image of size 0 x 0, which the callers' size checks turn
// into a failure.
QImage load(const QString& path) {
  if (path.endsWith(".wmf")) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = file.readAll();
    // The span only borrows the bytes of b, so b has to live until renderWmf returns.
    return kd::media::renderWmf(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(b.constData()), b.size()));
  }
  QImageReader reader(path);
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

struct Expected {
  const char* file;
  int width, height;
};

// Uses EXPECT rather than ASSERT, so one missing or wrongly sized picture does not hide the
// others.
TEST(Kit, EveryPictureIsThereAtItsSize) {
  const Expected beeld[] = {
      {"surfen.gif", 270, 300},      {"internet2.gif", 736, 360},   {"surfen2.gif", 478, 328},
      {"internet7.gif", 458, 314},   {"internet.gif", 316, 228},    {"internet3.jpg", 318, 248},
      {"computer.gif", 424, 278},    {"pijlU.gif", 76, 82},         {"pijlD.gif", 68, 114},
      {"schoenmaker.jpg", 264, 262}, {"schoenen.gif", 152, 132},    {"cd.gif", 152, 156},
      {"bloot2.gif", 224, 262},      {"bloot3.gif", 320, 148},      {"smiley.gif", 144, 140},
      {"sofieke.gif", 344, 262},     {"hondje.gif", 184, 132},      {"kleurplaat.gif", 416, 262},
      {"kleurplaat2.gif", 192, 132}, {"spook.wmf", 465, 464},       {"vampier.wmf", 336, 342},
      {"rekenweb.gif", 176, 172},    {"hotline.gif", 264, 262},     {"caf\u00e9.gif", 264, 262},
      {"drankje.wmf", 304, 358},     {"casino.jpg", 264, 262},      {"casino2.gif", 160, 172},
      {"boekhandel.jpg", 344, 262},  {"fietswinkel.jpg", 328, 262}, {"fietser2.gif", 248, 188},
      {"websiteA.gif", 800, 110},    {"websiteA2.gif", 800, 110},   {"websiteB.gif", 800, 24},
      {"websiteC.gif", 23, 401},     {"website.gif", 801, 537},     {"volgende.gif", 32, 32},
      {"vorige.gif", 32, 32},        {"sluiten.gif", 33, 33},
  };
  for (const Expected& e : beeld) {
    const QImage image = load(kBeeld.filePath(QString::fromUtf8(e.file)));
    EXPECT_EQ(image.size(), QSize(e.width, e.height)) << e.file;
  }
  const Expected embedded[] = {
      {"background.gif", 850, 580}, {"background.bmp", 850, 580},    {"hand.cur", 32, 32},
      {"splash.ico", 32, 32},       {"logo.gif", 360, 204},          {"police.gif", 161, 79},
      {"childprotection.jpg", 100, 90}, {"fileshare1.gif", 48, 48},  {"fileshare2.gif", 32, 32},
      {"fileshare3.gif", 44, 33},   {"fileshare4.gif", 33, 33},      {"fileshare5.gif", 32, 32},
  };
  for (const Expected& e : embedded) {
    EXPECT_EQ(load(kEmbedded.filePath(e.file)).size(), QSize(e.width, e.height)) << e.file;
  }
  for (int i = 1; i <= 10; ++i) {
    // Pads the number with zeros to two digits: 1 gives linkicon01.gif and 10 gives
    // linkicon10.gif.
    const QString name = QString("linkicon%1.gif").arg(i, 2, 10, QChar('0'));
    EXPECT_EQ(load(kEmbedded.filePath(name)).size(), QSize(32, 32)) << qPrintable(name);
  }
}

// Compares in both directions: a listed file that is missing fails, and so does a file in the
// folder that is not listed. A name listed twice fails too, because the lists then differ in
// length.
TEST(Kit, ResourceListNamesExactlyTheEmbeddedFiles) {
  QFile qrc(kEmbedded.filePath("embedded.qrc"));
  ASSERT_TRUE(qrc.open(QIODevice::ReadOnly | QIODevice::Text));
  QStringList listed;
  const QRegularExpression entry("<file>([^<]+)</file>");
  for (auto it = entry.globalMatch(QString::fromUtf8(qrc.readAll())); it.hasNext();) listed << it.next().captured(1);
  QStringList present = kEmbedded.entryList(QDir::Files);
  // The list itself lies in the same folder but is no entry of its own.
  present.removeAll("embedded.qrc");
  // The order in the list carries no meaning here, so both sides are sorted before they are
  // compared.
  listed.sort();
  present.sort();
  EXPECT_EQ(listed, present);
}

TEST(Kit, BackgroundIsTheExactGradientInBothFormats) {
  const QImage drawn = picsa::drawBackground();
  EXPECT_EQ(QColor(drawn.pixel(0, 0)), QColor(138, 185, 242));
  EXPECT_EQ(QColor(drawn.pixel(849, 579)), QColor(224, 244, 252));
  // Rows only ever get lighter, one colour across each row.
  for (int y = 1; y < drawn.height(); ++y) {
    const QColor above(drawn.pixel(0, y - 1)), here(drawn.pixel(0, y));
    // Equal neighbours must be allowed: over 580 rows red rises by only 86, green by 59 and blue
    // by 10, so many rows repeat the colour above.
    ASSERT_TRUE(here.red() >= above.red() && here.green() >= above.green() && here.blue() >= above.blue()) << y;
    ASSERT_EQ(drawn.pixel(849, y), drawn.pixel(0, y)) << y;
  }
  // The committed files hold those very pixels: nothing dithered or banded.
  for (const char* file : {"background.gif", "background.bmp"}) {
    const QImage stored = load(kEmbedded.filePath(file));
    ASSERT_EQ(stored.size(), drawn.size()) << file;
    // Samples every 17th column, 50 pixels in each of the 580 rows. The alpha byte is forced to
    // 255 on both sides so that only colour counts.
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); x += 17) differing += (stored.pixel(x, y) | 0xFF000000) != (drawn.pixel(x, y) | 0xFF000000);
    EXPECT_EQ(differing, 0) << file;
  }
}

TEST(Kit, HandCursorPointsWithItsFingerTip) {
  QFile file(kEmbedded.filePath("hand.cur"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray cur = file.readAll();
  // A 6-byte directory header and one 16-byte entry make 22 bytes. In that entry, bytes 10 and 12
  // of the file start the hot spot's x and y, low byte first.
  ASSERT_GE(cur.size(), 22);
  EXPECT_EQ(static_cast<uint8_t>(cur[10]) | (static_cast<uint8_t>(cur[11]) << 8), 13);
  EXPECT_EQ(static_cast<uint8_t>(cur[12]) | (static_cast<uint8_t>(cur[13]) << 8), 5);
  // The bitmap header follows at 22 and its bit count lies 14 bytes in, hence 36; 4 bits per pixel
  // give 16 colours.
  EXPECT_EQ(static_cast<uint8_t>(cur[36]), 4) << "16 colours";
  const QImage hand = load(kEmbedded.filePath("hand.cur"));
  ASSERT_EQ(hand.size(), QSize(32, 32));
  // The hot spot is the top of the finger: drawn itself, nothing above or beside the tip.
  EXPECT_EQ(qAlpha(hand.pixel(13, 5)), 255);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(qAlpha(hand.pixel(x, y)), 0) << x << "," << y;
  // Three pixels to either side of the hot spot must be clear, so the finger tip around x 13
  // reaches at most from 11 to 15.
  EXPECT_EQ(qAlpha(hand.pixel(10, 5)), 0);
  EXPECT_EQ(qAlpha(hand.pixel(16, 5)), 0);
  EXPECT_EQ(hand.pixel(13, 7), qRgb(255, 255, 255)) << "a white hand";
}

// How a region of a picture looks: one colour, or some share of green pixels.
int pixelsWhere(const QImage& image, QRect r, const std::function<bool(QColor)>& test) {
  // The region is not clipped, so it must lie inside the image; callers check the size first.
  // Alpha is ignored: a transparent pixel is judged by its stored colour.
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += test(QColor(image.pixel(x, y)));
  return n;
}

// Integer division drops any remainder, but the calls here pass multiples of 15: 615 becomes 41
// and 6735 becomes 449.
QRect twips(int left, int top, int width, int height) {
  return QRect(left / 15, top / 15, width / 15, height / 15);
}

// Green must lead both other channels by more than 50, which leaves out greys, white and pale
// tints: (0, 160, 0) passes, (200, 240, 200) does not.
bool green(QColor c) { return c.green() > c.red() + 50 && c.green() > c.blue() + 50; }

TEST(Kit, MockBrowserPartsLieUnderTheScreensControls) {
  for (const char* file : {"websiteA.gif", "websiteA2.gif"}) {
    const QImage top = load(kBeeld.filePath(file));
    ASSERT_EQ(top.size(), QSize(800, 110)) << file;
    // The title is written in white at 240,120: the bar under it is dark.
    EXPECT_EQ(pixelsWhere(top, twips(240, 120, 4500, 300), [](QColor c) { return c.lightness() > 140; }), 0) << file;
    // Back under 0,720 and forward under 1080,720 (615 x 615): green arrows.
    EXPECT_GT(pixelsWhere(top, twips(0, 720, 615, 615), green), 150) << file;
    EXPECT_GT(pixelsWhere(top, twips(1080, 720, 615, 615), green), 150) << file;
    // Same right edge as the check above, x 112, but starting at 80 instead of 72: the arrow must
    // have enough green without its leftmost 8 columns.
    EXPECT_GT(pixelsWhere(top, twips(1200, 720, 495, 615), green), 150) << file;
    // Covers x 48 to 63, between the back button's last column 40 and the forward button's first
    // column 72.
    EXPECT_EQ(pixelsWhere(top, twips(720, 720, 240, 615), green), 0) << file << ": nothing green between them";
    // The address is written at 960,1320 (6735 x 255): an empty white field.
    EXPECT_EQ(pixelsWhere(top, twips(960, 1320, 6735, 255), [](QColor c) { return c != QColor(Qt::white); }), 0) << file;
  }
  const QImage status = load(kBeeld.filePath("websiteB.gif"));
  ASSERT_EQ(status.size(), QSize(800, 24));
  // The sample point lies inside the region tested next, so the area may have any shade as long as
  // it is one single colour.
  const QColor face(status.pixel(100, 12));
  EXPECT_EQ(pixelsWhere(status, QRect(24, 5, 550, 14), [&](QColor c) { return c != face; }), 0)
      << "the status text area is empty from x 24";
  EXPECT_GT(pixelsWhere(status, twips(8880, 0, 495, 360), green), 20) << "the safety icon";

  const QImage window = load(kBeeld.filePath("website.gif"));
  ASSERT_EQ(window.size(), QSize(801, 537));
  // The buttons are tested over 33 x 33 pixels here, not 41 x 41, with the same minimum of green.
  EXPECT_GT(pixelsWhere(window, twips(0, 720, 495, 495), green), 150);
  EXPECT_GT(pixelsWhere(window, twips(1200, 720, 495, 495), green), 150);
  // Near-white is accepted, from lightness 240 up, so the page need not be pure white.
  EXPECT_EQ(pixelsWhere(window, QRect(20, 130, 740, 360), [](QColor c) { return c.lightness() < 240; }), 0)
      << "the page area is empty and light";
}

// Whether no pixel of r (clipped to the picture) is drawn.
bool leftClear(const QImage& image, const QRect& r) {
  const QRect inside = r.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return false;
  return true;
}

// A destination page lays a picture (rect, twips) low on the page, over the
// rows of the link clicked (top 5640) and of the address (top 6000): the
// part of the picture under the first row it reaches is left clear, with
// three pixels to spare, so the pupil reads the row on the page's colour.
TEST(Kit, DestinationPicturesLeaveThePagesRowsClear) {
  struct Case {
    const char* file;
    QRect rect;
    int rowTop;
  };
  const Case cases[] = {
      {"schoenen.gif", {6360, 3720, 2280, 1965}, 5640},  // 2E1, over "Schoenmaker Karel"
      {"hondje.gif", {7800, 4200, 2760, 1965}, 6000},    // 2E5, over the address
      {"casino2.gif", {8160, 3960, 2385, 2565}, 6000},   // 2E11, over the address
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QImage image = load(kBeeld.filePath(c.file));
    ASSERT_FALSE(image.isNull());
    const int clearFrom = (c.rowTop - 45 - c.rect.top()) * image.height() / c.rect.height();
    EXPECT_TRUE(leftClear(image, QRect(0, clearFrom, image.width(), image.height())));
    // The picture itself is still there above the row.
    EXPECT_FALSE(leftClear(image, QRect(0, 0, image.width(), clearFrom)));
  }
}

// The shoe shop's page is peach: the shoes stand on it with no box around them.
TEST(Kit, ShoesHaveNoBackgroundOfTheirOwn) {
  const QImage image = load(kBeeld.filePath("schoenen.gif"));
  ASSERT_EQ(image.size(), QSize(152, 132));
  for (const QRect& edge : {QRect(0, 0, 152, 1), QRect(0, 131, 152, 1), QRect(0, 0, 1, 132), QRect(151, 0, 1, 132)})
    EXPECT_TRUE(leftClear(image, edge)) << edge.x() << "," << edge.y();
  // Sneaker, high heel and brogue: three shoes drawn in their own colours.
  for (QPoint shoe : {QPoint(40, 36), QPoint(118, 56), QPoint(78, 92)})
    EXPECT_EQ(qAlpha(image.pixel(shoe)), 255) << shoe.x() << "," << shoe.y();
}

// On the attack screen the ghost (240,120, shown at its own size) stands
// left of "DIKKE PECH VOOR JOU - HAHAHA" (6600,2640) and of the waiting line
// (6360,4080): neither text has any of the ghost under it.
TEST(Kit, GhostLeavesTheAttackScreensWordsClear) {
  const QImage ghost = load(kBeeld.filePath("spook.wmf"));
  ASSERT_EQ(ghost.size(), QSize(465, 464));
  const QPoint origin = twips(240, 120, 0, 0).topLeft();
  for (const QRect& text : {twips(6600, 2640, 5280, 480), twips(6360, 4080, 5520, 480)}) {
    EXPECT_TRUE(leftClear(ghost, text.adjusted(-3, -3, 3, 3).translated(-origin))) << text.x() << "," << text.y();
  }
  EXPECT_EQ(qAlpha(ghost.pixel(240, 300)), 255) << "the sheet";
}

}  // namespace
