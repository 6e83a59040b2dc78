/*
 * Sends drawn pictures and a sine tone through MediaWriter, reads the file back with probeMedia
 * and compares container, codecs, timing, brightness and loudness with what went in. The pictures
 * come from movingSquare, and expectedLuma works out the grey values that the decoded frames are
 * held against. A writer is driven in the order open, sound track if there is one, frames, finish.
 * Further tests check the calls a writer must refuse, the errors of the probe and the scale of
 * meanDifference.
 */
#include "mediaprobe.h"
#include "mediawriter.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

namespace clips {
namespace {

constexpr QSize kSize{64, 48};

// An orange picture with a coloured square that moves one step per frame;
// red and blue differ in luma, so swapped channels would show.
QImage movingSquare(int index, QColor square) {
  QImage image(kSize, QImage::Format_RGB32);
  image.fill(QColor(220, 140, 40));
  QPainter p(&image);
  // The left edge is (4 * index) % 48: frame 11 has it at 44 and frame 12 is back at 0. The
  // largest value, 44, puts the right edge at 60, so the square stays inside the 64 pixels.
  p.fillRect(QRect(4 * index % 48, 16, 16, 16), square);
  return image;
}

// The luma the encoder should store for a picture: BT.601, limited range.
QImage expectedLuma(const QImage& rgb) {
  QImage luma(rgb.size(), QImage::Format_Grayscale8);
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb c = rgb.pixel(x, y);
      const double full = 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
      // Limited range maps black to 16 and white to 235. The orange background has a full-range
      // luma of about 152.5 and is stored as 147.
      luma.scanLine(y)[x] = uchar(std::lround(16 + full * 219.0 / 255.0));
    }
  return luma;
}

std::vector<float> tone(double amplitude, double seconds, int rate) {
  std::vector<float> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = float(amplitude * std::sin(2 * std::numbers::pi * 440.0 * double(i) / rate));
  return samples;
}

struct RoundTrip {
  const char* name;
  const char* fileName;
  VideoFormat::Codec codec;
  bool withSound;
  const char* container;
  const char* videoCodec;
};

class MediaWriterRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Frames and sound written through the writer come back out of FFmpeg's
// demuxers and decoders as they went in.
TEST_P(MediaWriterRoundTrip, PicturesAndSoundSurviveEncoding) {
  const RoundTrip& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(c.fileName);
  // 30 frames at 15 per second last 2 seconds, the length of the tone below and the duration
  // expected from the probe.
  constexpr int kFrames = 30, kFps = 15;
  VideoFormat video;
  video.codec = c.codec;
  video.size = kSize;
  video.fps = kFps;
  video.quantizer = 2;
  video.keyInterval = 10;
  // Stays empty for a silent case; the writer then gets no audio format, and the probe must find
  // no audio codec.
  std::optional<AudioFormat> audio;
  if (c.withSound) audio = AudioFormat{44100, 64000};
  MediaWriter writer;
  ASSERT_TRUE(writer.open(path, video, audio)) << writer.error().toStdString();
  if (c.withSound) {
    // The tone comes in at 22050 Hz while the stream is opened at 44100, so the later rate and rms
    // checks also cover the conversion.
    ASSERT_TRUE(writer.setSoundTrack(tone(0.5, 2.0, 22050), 22050)) << writer.error().toStdString();
  }
  std::vector<QImage> sent;
  for (int i = 0; i < kFrames; ++i) {
    sent.push_back(movingSquare(i, i % 2 ? QColor(250, 40, 40) : QColor(20, 60, 230)));
    ASSERT_TRUE(writer.addFrame(sent.back())) << writer.error().toStdString();
  }
  ASSERT_TRUE(writer.finish()) << writer.error().toStdString();

  QString error;
  const auto info = probeMedia(path, true, &error);
  ASSERT_TRUE(info.has_value()) << error.toStdString();
  EXPECT_EQ(info->container, c.container);
  EXPECT_EQ(info->videoCodec, c.videoCodec);
  EXPECT_EQ(info->pixelFormat, "yuv420p");
  EXPECT_EQ(info->size, kSize);
  EXPECT_NEAR(info->fps, kFps, 0.01);
  EXPECT_EQ(info->frameCount, kFrames);
  EXPECT_NEAR(info->seconds, 2.0, 0.15);
  // An assertion, because the loop below indexes both lists. The codecs are lossy, so a mean error
  // below 3 grey levels counts as equal.
  ASSERT_EQ(info->frames.size(), sent.size());
  for (int i : {0, 7, kFrames - 1})
    EXPECT_LT(meanDifference(info->frames[size_t(i)], expectedLuma(sent[size_t(i)])), 3.0) << "frame " << i;
  if (c.withSound) {
    EXPECT_EQ(info->audioCodec, "wmav2");
    EXPECT_EQ(info->audioRate, 44100);
    // A sine of amplitude 0.5 has an rms of 0.5 / sqrt(2).
    EXPECT_NEAR(info->audioRms, 0.354, 0.04);
  } else {
    EXPECT_TRUE(info->audioCodec.isEmpty());
  }
}

// One case is silent and one has sound, so both branches of the audio checks run. The last
// argument makes the name field the test's suffix, which GoogleTest wants unique and without
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Containers, MediaWriterRoundTrip,
                         ::testing::Values(RoundTrip{"AviClip", "clip.avi", VideoFormat::Codec::Mpeg4, false, "avi", "mpeg4"},
                                           RoundTrip{"WmvFilm", "film.wmv", VideoFormat::Codec::Wmv2, true, "asf", "wmv2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MediaWriter, RefusesWhatItCannotWrite) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  VideoFormat video;
  video.size = kSize;

  MediaWriter unknown;
  EXPECT_FALSE(unknown.open(dir.filePath("clip.nosuchcontainer"), video));
  EXPECT_FALSE(unknown.error().isEmpty());

  MediaWriter notOpen;
  EXPECT_FALSE(notOpen.addFrame(movingSquare(0, Qt::red)));

  // The refused calls must leave the writer usable: after a frame of the wrong size and a sound
  // track without an audio format, a proper frame and finish still succeed.
  MediaWriter clip;
  ASSERT_TRUE(clip.open(dir.filePath("clip.avi"), video)) << clip.error().toStdString();
  EXPECT_FALSE(clip.addFrame(QImage(QSize(32, 32), QImage::Format_RGB32)));
  EXPECT_TRUE(clip.error().contains("size"));
  EXPECT_FALSE(clip.setSoundTrack(tone(0.5, 0.1, 22050), 22050));
  EXPECT_TRUE(clip.addFrame(movingSquare(0, Qt::red)));
  EXPECT_TRUE(clip.finish());
}

TEST(MediaProbe, ReportsFilesThatAreNoMedia) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString error;
  EXPECT_FALSE(probeMedia(dir.filePath("missing.avi"), false, &error).has_value());
  EXPECT_TRUE(error.contains("missing.avi"));
  const QString text = dir.filePath("text.avi");
  {
    // The inner scope closes the file, which flushes the text to disk before the probe opens it.
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a film at all, only words");
  }
  EXPECT_FALSE(probeMedia(text, false, &error).has_value());
}

TEST(MediaProbe, MeanDifferenceMeasuresGreyLevels) {
  QImage dark(8, 8, QImage::Format_Grayscale8), light(8, 8, QImage::Format_Grayscale8);
  dark.fill(10);
  light.fill(30);
  EXPECT_DOUBLE_EQ(meanDifference(dark, dark), 0.0);
  EXPECT_DOUBLE_EQ(meanDifference(dark, light), 20.0);
  // Pictures of different sizes count as 255, the largest difference two grey levels can have, so
  // a size mismatch cannot pass a tolerance check.
  EXPECT_DOUBLE_EQ(meanDifference(dark, QImage(4, 4, QImage::Format_Grayscale8)), 255.0);
}

}  // namespace
}  // namespace clips
