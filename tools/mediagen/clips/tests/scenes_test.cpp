/*
 * Draws the clip and film scenes and judges them by their pictures, without encoding anything.
 * Clips are checked for their file names, size, length, movement and a seamless loop; film scenes
 * for legible captions and movement between two moments. Movement and loops are measured with
 * colourDifference, where 0 means equal pictures and 255 is the maximum.
 */
#include "clipscenes.h"
#include "film.h"
#include "filmscenes.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cmath>

namespace clips {
namespace {

// Mean absolute difference over the colour channels of two pictures.
double colourDifference(const QImage& a, const QImage& b) {
  // A size mismatch counts as the largest possible difference, which also keeps the loop from
  // reading outside the smaller picture.
  if (a.size() != b.size()) return 255.0;
  double total = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  // Averaged over three channels: a change of 30 in red alone, over the whole picture, gives 10.
  return total / (3.0 * a.width() * a.height());
}

TEST(ClipScenes, AreTheTenClipsTheScreensLoad) {
  QSet<QString> names;
  // A set ignores the order of the scenes and merges repeated names, so just the distinct names
  // are compared.
  for (const ClipScene& scene : clipScenes()) names.insert(scene.fileName);
  const QSet<QString> expected = {"copypc-to-pc.avi", "examine certificate.avi", "extract3.avi", "fast clock.avi",
                                  "filemove.avi",     "findcomp.avi",            "findfile.avi", "iftwtoweb.avi",
                                  "mouse.avi",        "search internet.avi"};
  EXPECT_EQ(names, expected);
}

// Every clip is drawn at an even size the encoder accepts, lasts 2 to 6
// seconds, moves, and comes back to its first picture so that it loops
// without a jump.
TEST(ClipScenes, MoveAndLoopWithoutAJump) {
  for (const ClipScene& scene : clipScenes()) {
    SCOPED_TRACE(scene.fileName.toStdString());
    const QSize size = scene.videoSize();
    EXPECT_EQ(size.width() % 2, 0);
    EXPECT_EQ(size.height() % 2, 0);
    EXPECT_GE(size.width(), scene.player.width());
    EXPECT_GE(size.height(), scene.player.height());
    // The cast keeps the fraction: 30 frames at 12 per second are 2.5 seconds, where integer
    // division would give 2.
    const double seconds = double(scene.frames) / scene.fps;
    EXPECT_GE(seconds, 2.0);
    EXPECT_LE(seconds, 6.0);

    const QImage first = scene.frame(0);
    EXPECT_EQ(first.size(), size);
    // The largest change between neighbouring frames is the yardstick for the loop: the step from
    // the last frame to the first may exceed it by at most a quarter.
    double largestStep = 0;
    QImage previous = first;
    for (int i = 1; i < scene.frames; ++i) {
      const QImage next = scene.frame(i);
      largestStep = std::max(largestStep, colourDifference(previous, next));
      previous = next;
    }
    EXPECT_GT(largestStep, 0.2) << "nothing moves";
    // One step past the last frame is the first frame again.
    EXPECT_LT(colourDifference(scene.frame(scene.frames), first), 0.05);
    // After the loop, `previous` holds the last frame of the clip.
    EXPECT_LE(colourDifference(previous, first), largestStep * 1.25);
  }
}

TEST(FilmScenes, CaptionsStayLargeAndScenesMove) {
  const auto& scenes = filmScenes();
  ASSERT_GE(scenes.size(), 8u);
  for (size_t s = 0; s < scenes.size(); ++s) {
    SCOPED_TRACE("scene " + std::to_string(s + 1));
    ASSERT_FALSE(scenes[s].lines.empty());
    for (const QString& line : scenes[s].lines) EXPECT_GE(captionPixelSize(line), 18) << line.toStdString();
    Moment moment;
    moment.length = 6;
    // The two line starts put the pictures drawn below at 1.0 and 4.5 seconds into different
    // lines.
    moment.lineStarts = {0.5, 3.0};
    auto draw = [&](qreal seconds) {
      QImage image(kStage.size().toSize(), QImage::Format_RGB32);
      // A new QImage has undefined pixels; without the fill, areas a scene leaves unpainted could
      // differ by chance and pass for movement.
      image.fill(Qt::black);
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      moment.seconds = seconds;
      scenes[s].draw(p, moment);
      return image;
    };
    const QImage early = draw(1.0), late = draw(4.5);
    EXPECT_GT(colourDifference(early, late), 0.1) << "the picture stands still";
  }
}

TEST(FilmCaptions, ShrinkOnlyWhenTheyWouldNotFit) {
  EXPECT_EQ(captionPixelSize("Veilig surfen!"), kCaptionLargest);
  const QString tooLong = QString("Dit is een veel te lange zin. ").repeated(8);
  EXPECT_EQ(captionPixelSize(tooLong), kCaptionSmallest);
  // Four repeats must land strictly between the two limits, which shows that the size shrinks in
  // steps and does not jump straight to the smallest.
  const QString fourLines = QString("Een zin die net te lang is. ").repeated(4);
  const int size = captionPixelSize(fourLines);
  EXPECT_LT(size, kCaptionLargest);
  EXPECT_GT(size, kCaptionSmallest);
}

}  // namespace
}  // namespace clips
