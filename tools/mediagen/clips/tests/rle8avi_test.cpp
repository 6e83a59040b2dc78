#include "mediaprobe.h"
#include "rle8avi.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

namespace clips {
namespace {

constexpr QSize kSize{40, 30};

// A flat background with a blue square moving over it and a strip of many
// shades at the bottom: more colours than a palette holds.
QImage picture(int index) {
  QImage image(kSize, QImage::Format_RGB32);
  image.fill(QColor(250, 240, 200));
  QPainter p(&image);
  p.fillRect(QRect(3 * index, 4, 10, 10), QColor(20, 60, 230));
  p.end();
  for (int y = 24; y < 30; ++y)
    for (int x = 0; x < kSize.width(); ++x) image.setPixel(x, y, qRgb(x * 6, (y - 24) * 40, index * 20));
  return image;
}

TEST(Rle8Avi, PaletteKeepsTheFlatColoursExactly) {
  std::vector<QImage> frames;
  for (int i = 0; i < 10; ++i) frames.push_back(picture(i));
  const QList<QRgb> palette = paletteFor(frames);
  EXPECT_LE(palette.size(), 256);
  EXPECT_GT(palette.size(), 200);
  EXPECT_TRUE(palette.contains(qRgb(250, 240, 200)));
  EXPECT_TRUE(palette.contains(qRgb(20, 60, 230)));
  const QImage indexed = toIndexed(frames[3], palette);
  EXPECT_EQ(indexed.pixel(0, 0), qRgb(250, 240, 200));
  EXPECT_EQ(indexed.pixel(12, 8), qRgb(20, 60, 230));

  // Few colours stay as they are.
  QImage red(kSize, QImage::Format_RGB32);
  red.fill(Qt::red);
  EXPECT_EQ(paletteFor({red}), QList<QRgb>{qRgb(255, 0, 0)});
}

// FFmpeg's own decoder reads the written file back: codec, pixels, rate,
// frame count, and pictures built up from changes over the first one.
TEST(Rle8Avi, FfmpegReadsTheClipBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::vector<QImage> frames;
  for (int i = 0; i < 10; ++i) frames.push_back(picture(i));
  const QList<QRgb> palette = paletteFor(frames);
  for (QImage& frame : frames) frame = toIndexed(frame, palette);
  const QString path = dir.filePath("clip.avi");
  QString error;
  ASSERT_TRUE(writeRle8Avi(path, frames, 12, &error)) << error.toStdString();
  const auto info = probeMedia(path, true, &error);
  ASSERT_TRUE(info.has_value()) << error.toStdString();
  EXPECT_EQ(info->container, "avi");
  EXPECT_EQ(info->videoCodec, "msrle");
  EXPECT_EQ(info->pixelFormat, "pal8");
  EXPECT_EQ(info->size, kSize);
  EXPECT_NEAR(info->fps, 12, 0.01);
  EXPECT_EQ(info->frameCount, 10);
  ASSERT_EQ(info->frames.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    QImage grey(kSize, QImage::Format_Grayscale8);
    for (int y = 0; y < kSize.height(); ++y)
      for (int x = 0; x < kSize.width(); ++x) grey.scanLine(y)[x] = uchar(qGray(frames[i].pixel(x, y)));
    EXPECT_EQ(meanDifference(info->frames[i], grey), 0.0) << "frame " << i;
  }
  EXPECT_FALSE(writeRle8Avi(dir.filePath("none.avi"), {}, 12, &error));
}

}  // namespace
}  // namespace clips
