// The cursor, icon and bitmap writers: the directory and bitmap headers, and
// Qt's own readers get back the pixels that went in.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>

#include "winicon.h"

namespace {

// The casts to unsigned matter: where char is signed, a byte of 0x80 or more would otherwise
// extend its sign into the high bits. The caller makes sure that at + 1 is within the data.
uint16_t le16(const QByteArray& b, qsizetype at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
// The upper half is widened before the shift, so it cannot overflow a signed int.
uint32_t le32(const QByteArray& b, qsizetype at) { return le16(b, at) | (uint32_t{le16(b, at + 2)} << 16); }

// Naming the format picks the decoder instead of leaving it to detection. Undecodable data gives a
// null image, which the size assertions catch.
QImage readBack(const QByteArray& data, const char* format) {
  QBuffer buffer;
  buffer.setData(data);
  QImageReader reader(&buffer, format);
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// A 32 x 32 test picture: transparent left half, white, black and red blocks.
QImage sample() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < 32; ++y) {
    for (int x = 16; x < 32; ++x) {
      // Rows 0 to 9 are white, 10 to 19 black and 20 to 31 red. The red is slightly off pure, so
      // rounding to a palette shows.
      image.setPixel(x, y, y < 10 ? qRgb(255, 255, 255) : y < 20 ? qRgb(0, 0, 0) : qRgb(250, 10, 5));
    }
  }
  return image;
}

TEST(WinIcon, CursorCarriesHotSpotPaletteAndMask) {
  const QByteArray cur = picsa::cursorFile(sample(), QPoint(13, 5));
  EXPECT_EQ(le16(cur, 2), 2) << "type: cursor";
  EXPECT_EQ(le16(cur, 4), 1);
  EXPECT_EQ(static_cast<uint8_t>(cur[6]), 32);
  EXPECT_EQ(static_cast<uint8_t>(cur[7]), 32);
  EXPECT_EQ(static_cast<uint8_t>(cur[8]), 16) << "16 colours";
  EXPECT_EQ(le16(cur, 10), 13) << "hot spot x";
  EXPECT_EQ(le16(cur, 12), 5) << "hot spot y";
  // The entry gives the length and start of the image data: 22 + 744 = 766 bytes for the whole
  // file.
  const uint32_t size = le32(cur, 14), offset = le32(cur, 18);
  EXPECT_EQ(offset, 22u);
  EXPECT_EQ(offset + size, static_cast<uint32_t>(cur.size()));
  // BITMAPINFOHEADER: doubled height (colours + mask), 4 bits per pixel.
  EXPECT_EQ(le32(cur, 22), 40u);
  EXPECT_EQ(le32(cur, 26), 32u);
  EXPECT_EQ(le32(cur, 30), 64u);
  EXPECT_EQ(le16(cur, 36), 4);
  // Header 40, palette 64, then 32 rows of 16 bytes at 4 bits per pixel and 32 mask rows of 4
  // bytes: 744 in all.
  EXPECT_EQ(size, 40u + 16 * 4 + 32 * 16 + 32 * 4);

  const QImage back = readBack(cur, "cur");
  ASSERT_EQ(back.size(), QSize(32, 32));
  EXPECT_EQ(qAlpha(back.pixel(3, 3)), 0) << "masked pixels show the screen";
  EXPECT_EQ(back.pixel(20, 5), qRgb(255, 255, 255));
  EXPECT_EQ(back.pixel(20, 15), qRgb(0, 0, 0));
  EXPECT_EQ(back.pixel(20, 25), qRgb(255, 0, 0)) << "nearest colour of the 16";
}

// The red next to the changed pixel must return as (250, 10, 5), where the cursor rounds it to
// (255, 0, 0).
TEST(WinIcon, IconKeepsItsAlpha) {
  QImage image = sample();
  image.setPixel(20, 25, qRgba(0, 128, 0, 255));
  const QByteArray ico = picsa::iconFile(image);
  EXPECT_EQ(le16(ico, 2), 1) << "type: icon";
  // An icon entry keeps its bit count in the two bytes where a cursor entry keeps the hot spot's
  // y.
  EXPECT_EQ(le16(ico, 12), 32) << "bits per pixel";
  const QImage back = readBack(ico, "ico");
  ASSERT_EQ(back.size(), QSize(32, 32));
  EXPECT_EQ(qAlpha(back.pixel(3, 3)), 0);
  EXPECT_EQ(back.pixel(20, 25), qRgb(0, 128, 0));
  EXPECT_EQ(back.pixel(21, 25), qRgb(250, 10, 5));
}

TEST(WinIcon, BitmapIs24BitWithPaddedRows) {
  // 5 pixels of 3 bytes make 15 bytes a row, padded to 16.
  QImage image(5, 3, QImage::Format_RGB32);
  // Red follows x, green follows y and blue is constant, so flipped rows or swapped channels would
  // show. Pixel (1, 2) is (50, 200, 7).
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) image.setPixel(x, y, qRgb(x * 50, y * 100, 7));
  const QByteArray bmp = picsa::bitmapFile(image);
  EXPECT_EQ(bmp.left(2), QByteArray("BM"));
  EXPECT_EQ(le32(bmp, 2), static_cast<uint32_t>(bmp.size()));
  // The 14-byte file header and the 40-byte info header put the pixels at 54; with three 16-byte
  // rows the file is 102 bytes.
  EXPECT_EQ(le32(bmp, 10), 54u);
  EXPECT_EQ(le16(bmp, 28), 24);
  EXPECT_EQ(bmp.size(), 54 + 3 * 16);
  const QImage back = readBack(bmp, "bmp");
  ASSERT_EQ(back.size(), image.size());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(back.pixel(x, y), image.pixel(x, y)) << x << "," << y;
}

}  // namespace
