/*
 * Checks the GIF writer by round trip: pictures are made in memory, written to a temporary
 * directory, read back and decoded with Qt's GIF reader rather than with code of the writer.
 * Stills are decoded whole, while animations are first cut by splitAtFrameSeparators() and each
 * piece is decoded as a GIF of its own. Other tests give frameSplitProblem() damaged copies of a
 * good file, or give the writers input they must refuse.
 */
#include "gifwriter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

namespace {

// A file that cannot be opened gives empty bytes, so the failure shows in the checks that follow.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the first picture only. Undecodable data gives a null image, which expectSamePixels()
// reports as a size mismatch.
QImage decode(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer, "gif");
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// Compares colours of opaque pixels and requires transparency to match.
void expectSamePixels(const QImage& expected, const QImage& actual) {
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(expected.size(), actual.size());
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      const QRgb e = expected.pixel(x, y), a = actual.pixel(x, y);
      ASSERT_EQ(qAlpha(e) < 128, qAlpha(a) < 128) << x << "," << y;
      if (qAlpha(e) >= 128) {
        // Alpha is forced to opaque on both sides, so only the colour counts here.
        ASSERT_EQ(e | 0xFF000000u, a | 0xFF000000u) << x << "," << y;
      }
    }
  }
}

// Without antialiasing the picture has just three colours plus transparency, few enough to be kept
// exactly. Each step moves the red box 3 pixels right and the blue one 1 pixel down, so frames
// differ.
QImage cartoonFrame(int step) {
  QImage image(40, 30, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.fillRect(2 + step * 3, 5, 10, 10, QColor(220, 30, 30));
  p.fillRect(20, 12 + step, 12, 8, QColor(30, 90, 230));
  p.fillRect(0, 26, 40, 4, QColor(250, 220, 40));
  return image;
}

class GifWriterTest : public ::testing::Test {
 protected:
  QString file(const char* name) const { return dir.filePath(name); }
  // Each test gets a fresh fixture and so its own directory, removed with its files afterwards.
  QTemporaryDir dir;
};

TEST_F(GifWriterTest, StillWithFewColoursAndTransparencyRoundTripsExactly) {
  const QImage picture = cartoonFrame(0);
  ASSERT_TRUE(mediagen::writeGif(file("still.gif"), picture));
  expectSamePixels(picture, decode(readAll(file("still.gif"))));
}

TEST_F(GifWriterTest, StillGradientIsQuantisedCloseToTheOriginal) {
  QImage picture(200, 120, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 255 / 199, y * 2, 255 - x));
  ASSERT_TRUE(mediagen::writeGif(file("gradient.gif"), picture));
  const QImage decoded = decode(readAll(file("gradient.gif")));
  ASSERT_EQ(decoded.size(), picture.size());
  // Dithering keeps the average of every 8x8 block close to the original.
  double worst = 0;
  for (int by = 0; by < picture.height(); by += 8)
    for (int bx = 0; bx < picture.width(); bx += 8) {
      double sum[2][3] = {};
      for (int y = by; y < by + 8 && y < picture.height(); ++y)
        for (int x = bx; x < bx + 8 && x < picture.width(); ++x)
          for (int k = 0; k < 2; ++k) {
            const QRgb c = (k == 0 ? picture : decoded).pixel(x, y);
            sum[k][0] += qRed(c), sum[k][1] += qGreen(c), sum[k][2] += qBlue(c);
          }
      // Both sides divide evenly by 8, so each block has 64 pixels and this is the difference of
      // the averages.
      for (int ch = 0; ch < 3; ++ch) worst = std::max(worst, std::abs(sum[0][ch] - sum[1][ch]) / 64);
    }
  EXPECT_LT(worst, 4.0);
}

TEST_F(GifWriterTest, AnimationSplitsIntoItsFramesWithDelaysAndOffsets) {
  const std::vector<mediagen::GifFrame> frames = {
      {cartoonFrame(0), 12, 0, 0}, {cartoonFrame(1), 30, 5, 4}, {cartoonFrame(2), 7, 0, 0}, {cartoonFrame(3), 300, 10, 20}};
  const QSize screen(50, 50);
  ASSERT_TRUE(mediagen::writeAnimatedGif(file("anim.gif"), screen, frames));
  const QByteArray bytes = readAll(file("anim.gif"));
  EXPECT_EQ(mediagen::frameSplitProblem(bytes, 4), "");
  // The length is given because the literal contains zero bytes; the loop count of zero means
  // forever.
  EXPECT_TRUE(bytes.contains(QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19)));

  const std::vector<QByteArray> pieces = mediagen::splitAtFrameSeparators(bytes);
  ASSERT_EQ(pieces.size(), frames.size());
  // Counts the bytes up to and including the first 0x21, the part every piece begins with, so each
  // piece has its 0xF9 at this index.
  const qsizetype headerLength = bytes.indexOf(QByteArray("\x00\x21\xF9", 3)) + 2;
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    const QByteArray frameHeader = pieces[i].mid(headerLength, 16);
    ASSERT_EQ(uint8_t(frameHeader[0]), 0xF9);
    // Fields are little-endian. Counted from the 0xF9, the delay is at 3, the Image Descriptor
    // starts at 7, and its left and top follow at 8 and 10.
    auto word = [&](int at) { return uint8_t(frameHeader[at]) | (uint8_t(frameHeader[at + 1]) << 8); };
    EXPECT_EQ(word(3), frames[i].delayCs);
    EXPECT_EQ(word(8), frames[i].left);
    EXPECT_EQ(word(10), frames[i].top);
    QImage expected(screen, QImage::Format_ARGB32);
    expected.fill(Qt::transparent);
    QPainter(&expected).drawImage(frames[i].left, frames[i].top, frames[i].image);
    expectSamePixels(expected, decode(pieces[i]));
  }

  QImageReader reader(file("anim.gif"));
  EXPECT_EQ(reader.imageCount(), 4);
  // Qt reports endless looping as -1.
  EXPECT_EQ(reader.loopCount(), -1);
}

TEST_F(GifWriterTest, ColourTableThatWouldContainASeparatorIsReordered) {
  // Sorted, these two colours give the table bytes 10 00 21 F9 00 00.
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(qRgb(0x10, 0x00, 0x21));
  // A single differing pixel brings in the second colour. The separator would straddle the two
  // entries; swapped, they read F9 00 00 10 00 21 and hold none.
  picture.setPixel(3, 3, qRgb(0xF9, 0x00, 0x00));
  ASSERT_TRUE(mediagen::writeAnimatedGif(file("pair.gif"), picture.size(), {{picture, 10}, {picture, 10}}));
  const QByteArray bytes = readAll(file("pair.gif"));
  EXPECT_EQ(mediagen::frameSplitProblem(bytes, 2), "");
  // Decoding the pieces shows that the pixel indices followed the new palette order.
  for (const QByteArray& piece : mediagen::splitAtFrameSeparators(bytes)) expectSamePixels(picture, decode(piece));
}

TEST_F(GifWriterTest, ManyColourAnimationStaysCleanAndIsDeterministic) {
  std::vector<mediagen::GifFrame> frames;
  uint32_t seed = 12345;
  for (int f = 0; f < 6; ++f) {
    QImage noise(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
      for (int x = 0; x < noise.width(); ++x) {
        // Unsigned arithmetic wraps, and the fixed seed gives the same noise on every run. The
        // shift below leaves 24 bits, one byte per channel.
        seed = seed * 1664525u + 1013904223u;
        noise.setPixel(x, y, 0xFF000000u | (seed >> 8));
      }
    frames.push_back({noise, 10});
  }
  ASSERT_TRUE(mediagen::writeAnimatedGif(file("a.gif"), QSize(120, 90), frames));
  ASSERT_TRUE(mediagen::writeAnimatedGif(file("b.gif"), QSize(120, 90), frames));
  const QByteArray a = readAll(file("a.gif"));
  EXPECT_EQ(mediagen::frameSplitProblem(a, 6), "");
  EXPECT_EQ(a, readAll(file("b.gif")));
}

TEST_F(GifWriterTest, SplitCheckRejectsBadLayouts) {
  ASSERT_TRUE(mediagen::writeAnimatedGif(file("ok.gif"), QSize(40, 30), {{cartoonFrame(0), 10}, {cartoonFrame(1), 10}}));
  const QByteArray good = readAll(file("ok.gif"));
  ASSERT_EQ(mediagen::frameSplitProblem(good, 2), "");
  // Index of the 0x21 itself, so that inserted blocks land in front of the whole extension.
  const qsizetype firstGce = good.indexOf(QByteArray("\x00\x21\xF9", 3)) + 1;
  // Well-formed as a GIF block: label, length 3, three data bytes, terminator. Only the cutting at
  // separators trips over it.
  const QByteArray comment("\x21\xFE\x03\x00\x21\xF9\x00", 7);  // a comment holding a separator

  struct Case {
    const char* what;
    QByteArray bytes;
    int frames;
  };
  const Case cases[] = {
      {"wrong frame count", good, 3},
      {"separator inside a comment", good.left(firstGce) + comment + good.mid(firstGce), 2},
      {"comment between control extension and image",
       good.left(firstGce + 8) + QByteArray("\x21\xFE\x01x\x00", 5) + good.mid(firstGce + 8), 2},
      {"not a GIF", "PNG" + good.mid(3), 2},
      {"truncated", good.left(good.size() - 20), 2},
  };
  for (const Case& c : cases) EXPECT_NE(mediagen::frameSplitProblem(c.bytes, c.frames), "") << c.what;
}

TEST_F(GifWriterTest, RejectsFramesOutsideTheScreenAndUnwritablePaths) {
  // The frame is 40 wide on a screen of 30. An empty frame list and a folder that does not exist
  // must fail as well.
  EXPECT_FALSE(mediagen::writeAnimatedGif(file("out.gif"), QSize(30, 30), {{cartoonFrame(0), 10}}));
  EXPECT_FALSE(mediagen::writeAnimatedGif(file("none.gif"), QSize(30, 30), {}));
  EXPECT_FALSE(mediagen::writeGif(file("missing/dir/still.gif"), cartoonFrame(0)));
}

}  // namespace
