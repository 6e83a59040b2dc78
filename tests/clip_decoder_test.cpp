// The desktop's clip decoders: our own reader's pictures against FFmpeg's
// on the kit's clips, which files each decoder gets, and the player.
#include "platform/qt/clip_decoder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "avi_fixture.h"
#include "clip_fixture.h"
#include "fake_platform.h"
#include "gui_app.h"
#include "platform/qt/clip_player.h"

namespace kd::media {
namespace {

using namespace std::chrono_literals;
using test::AviSpec;
using test::buildAvi;
using Bytes = std::vector<std::uint8_t>;

const QString kKit = QStringLiteral(KLAVERDAK_ASSETS "/Beeld2");

std::vector<std::string> kitClips() {
  std::vector<std::string> paths;
  for (const QString& name : QDir(kKit).entryList({"*.avi"}, QDir::Files, QDir::Name))
    paths.push_back(QDir(kKit).filePath(name).toStdString());
  return paths;
}

// The pictures a decoder hands out over a whole run, each with its moment.
struct Shown {
  std::int64_t atMs;
  QImage picture;
};

std::vector<Shown> playThrough(ClipDecoder& decoder, int runs) {
  std::vector<Shown> shown;
  decoder.startRun(runs);
  std::int64_t now = 0;
  for (int step = 0; step < 10000; ++step) {
    EXPECT_TRUE(decoder.waitFilled(10s));
    DueFrames due = decoder.takeDue(now);
    if (!due.latest.isNull()) shown.push_back({now, due.latest});
    if (due.ended) return shown;
    now = due.nextDueMs ? *due.nextDueMs : now + decoder.frameMs();
  }
  ADD_FAILURE() << "the run never ended";
  return shown;
}

// How many pixels differ, ignoring the unused alpha byte.
int differingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int differ = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differ += (a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff);
  return differ;
}

// --- the kit's clips ---

// Our reader and FFmpeg show the same pictures at the same moments, over
// two passes so that the loop back to the first picture counts too.
TEST(AviRleKit, EveryClipPlaysAsFfmpegPlaysIt) {
  test::ensureGuiApp();
  const auto clips = kitClips();
  ASSERT_EQ(clips.size(), 10u);
  for (const std::string& path : clips) {
    SCOPED_TRACE(path);
    auto ours = openClipDecoder(path, false);
    ASSERT_NE(dynamic_cast<AviRleClipDecoder*>(ours.get()), nullptr) << "not read by our own reader";
    auto ffmpeg = openFfmpegClipDecoder(path, false);
    ASSERT_NE(ffmpeg, nullptr);
    EXPECT_EQ(ours->frameMs(), ffmpeg->frameMs());
    const auto expected = playThrough(*ffmpeg, 2);
    const auto got = playThrough(*ours, 2);
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_EQ(got.size() % 2, 0u);
    EXPECT_GE(got.size(), 72u);
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].atMs, expected[i].atMs) << "picture " << i;
      EXPECT_EQ(differingPixels(got[i].picture, expected[i].picture), 0) << "picture " << i;
    }
  }
}

// The reader does not hand the kit to FFmpeg, but whatever it leaves alone
// still plays: the film, and a clip in another codec.
TEST(AviRleKit, OpenClipDecoderKeepsFfmpegForOtherFiles) {
  test::ensureGuiApp();
  for (const std::string& path : kitClips())
    EXPECT_NE(dynamic_cast<AviRleClipDecoder*>(openClipDecoder(path, false).get()), nullptr) << path;

  const std::string film = QDir(kKit).filePath("botnetfilm_nl.wmv").toStdString();
  auto filmDecoder = openClipDecoder(film, true);
  ASSERT_NE(filmDecoder, nullptr);
  EXPECT_EQ(dynamic_cast<AviRleClipDecoder*>(filmDecoder.get()), nullptr);
  EXPECT_NE(filmDecoder->sound(), nullptr);

  QTemporaryDir dir;
  const std::string mpeg4 = dir.filePath("mpeg4.avi").toStdString();
  test::ClipSpec spec;
  spec.video = AV_CODEC_ID_MPEG4;
  ASSERT_TRUE(test::writeClip(mpeg4, spec, [](QImage& image, int) { image.fill(Qt::red); }));
  auto other = openClipDecoder(mpeg4, false);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(dynamic_cast<AviRleClipDecoder*>(other.get()), nullptr);

  // A clip of ours that cannot be played stays black: FFmpeg is not asked.
  const std::string broken = dir.filePath("broken.avi").toStdString();
  AviSpec noPalette;
  noPalette.paletteEntries = 0;
  noPalette.frames = {{4, 0, 0, 1}};
  QFile file(QString::fromStdString(broken));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const Bytes bytes = buildAvi(noPalette);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  file.close();
  EXPECT_EQ(openClipDecoder(broken, false), nullptr);
  EXPECT_EQ(openClipDecoder(dir.filePath("missing.avi").toStdString(), false), nullptr);
}

// The menu's clip through the player: twelve pictures a second, four
// seconds a pass, standing still on the last picture after the last pass.
TEST(AviRleKit, ThePlayerLoopsAKitClipOnTime) {
  test::ensureGuiApp();
  test::VirtualClock clock;
  ClipPlayer player(clock);
  int changes = 0;
  QObject::connect(&player, &ClipPlayer::frameChanged, [&] { ++changes; });
  player.setPlayCount(2);
  player.setFileName(QDir(kKit).filePath("extract3.avi").toStdString());
  ASSERT_EQ(player.playState(), MediaPlayer::kPlaying);
  clock.advance(0);
  EXPECT_EQ(player.currentFrame().size(), QSize(112, 84));
  EXPECT_EQ(changes, 1);
  for (int ms = 0; ms < 7990; ms += 10) clock.advance(10);
  EXPECT_EQ(player.playState(), MediaPlayer::kPlaying);
  EXPECT_EQ(changes, 96);
  clock.advance(10);
  EXPECT_EQ(player.playState(), MediaPlayer::kStopped);
  EXPECT_EQ(changes, 96);
  EXPECT_EQ(clock.pending(), 0u);
}

}  // namespace
}  // namespace kd::media
