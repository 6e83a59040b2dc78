#include "platform/qt/avi_rle_decoder.h"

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

// The picture as letters, top row first: R G B W for the palette's colours,
// K for black, ? for anything else.
std::vector<std::string> letters(const QImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) {
      switch (image.pixel(x, y) & 0xffffff) {
        case 0xff0000: row += 'R'; break;
        case 0x00ff00: row += 'G'; break;
        case 0x0000ff: row += 'B'; break;
        case 0xffffff: row += 'W'; break;
        case 0x000000: row += 'K'; break;
        default: row += '?';
      }
    }
    rows.push_back(row);
  }
  return rows;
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
    ASSERT_NE(dynamic_cast<AviRleDecoder*>(ours.get()), nullptr) << "not read by our own reader";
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
    EXPECT_NE(dynamic_cast<AviRleDecoder*>(openClipDecoder(path, false).get()), nullptr) << path;

  const std::string film = QDir(kKit).filePath("botnetfilm_nl.wmv").toStdString();
  auto filmDecoder = openClipDecoder(film, true);
  ASSERT_NE(filmDecoder, nullptr);
  EXPECT_EQ(dynamic_cast<AviRleDecoder*>(filmDecoder.get()), nullptr);
  EXPECT_NE(filmDecoder->sound(), nullptr);

  QTemporaryDir dir;
  const std::string mpeg4 = dir.filePath("mpeg4.avi").toStdString();
  test::ClipSpec spec;
  spec.video = AV_CODEC_ID_MPEG4;
  ASSERT_TRUE(test::writeClip(mpeg4, spec, [](QImage& image, int) { image.fill(Qt::red); }));
  auto other = openClipDecoder(mpeg4, false);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(dynamic_cast<AviRleDecoder*>(other.get()), nullptr);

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

// --- the pictures of hand-made files ---

struct PictureCase {
  const char* name;
  std::uint32_t compression;
  std::uint16_t bits;
  std::vector<Bytes> frames;
  std::vector<std::string> expected;  // the last picture, top row first
};

class AviRlePictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(AviRlePictures, DrawWhatTheDataSaysAndNothingOutside) {
  test::ensureGuiApp();
  const PictureCase& c = GetParam();
  AviSpec spec;
  spec.compression = c.compression;
  spec.bits = c.bits;
  spec.frames = c.frames;
  AviRleClip clip;
  const Bytes bytes = buildAvi(spec);
  ASSERT_EQ(readAviRle(bytes, clip), AviVerdict::Ok);
  AviRleDecoder decoder(bytes, clip);
  ASSERT_EQ(decoder.frameCount(), c.frames.size());
  EXPECT_EQ(letters(decoder.frameAt(c.frames.size() - 1)), c.expected);
}

const Bytes kAllWhite = {4, 3, 0, 0, 4, 3, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, AviRlePictures,
    ::testing::Values(
        PictureCase{"RunsAndALiteralBottomRowFirst", 1, 8, {{2, 0, 2, 1, 0, 0, 0, 4, 2, 3, 0, 1, 0, 1}}, {"BWRG", "RRGG"}},
        PictureCase{"OddLiteralIsPadded", 1, 8, {{0, 3, 2, 2, 2, 0, 1, 3, 0, 0, 4, 1, 0, 1}}, {"GGGG", "BBBW"}},
        PictureCase{"RunPastTheRowEndStopsAtTheRow", 1, 8, {{255, 2, 0, 0, 1, 1, 0, 1}}, {"GKKK", "BBBB"}},
        PictureCase{"LiteralPastTheRowEndStopsAtTheRow", 1, 8, {{0, 6, 0, 1, 2, 3, 0, 1, 0, 0, 1, 2, 0, 1}}, {"BKKK", "RGBW"}},
        PictureCase{"LinesPastTheTopAreLeftOut", 1, 8, {{4, 0, 0, 0, 4, 1, 0, 0, 4, 2, 0, 0, 4, 3}}, {"GGGG", "RRRR"}},
        PictureCase{"MovePastTheTopEndsThePicture", 1, 8, {{0, 2, 0, 5, 4, 1}}, {"KKKK", "KKKK"}},
        PictureCase{"LiteralLongerThanTheDataEndsThePicture", 1, 8, {{2, 3, 0, 8, 1, 1}}, {"KKKK", "WWKK"}},
        PictureCase{"IndexPastThePaletteIsBlack", 1, 8, {{2, 200, 2, 3}}, {"KKKK", "KKWW"}},
        PictureCase{"LaterPictureDrawsOverTheOneBefore", 1, 8, {kAllWhite, {0, 2, 1, 1, 2, 0, 0, 1}}, {"WRRW", "WWWW"}},
        PictureCase{"EmptyChunkKeepsThePicture", 1, 8, {kAllWhite, {}}, {"WWWW", "WWWW"}},
        PictureCase{"PlainIndexedRowsPadded", 0, 8, {{0, 1, 2, 3, 3, 2, 1, 0}}, {"WBGR", "RGBW"}},
        PictureCase{"PlainIndexedTooShortKeepsThePicture", 0, 8, {{0, 1, 2, 3, 3, 2, 1, 0}, {0, 0}}, {"WBGR", "RGBW"}},
        PictureCase{"PlainBgr", 0, 24, {{0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255,  //
                                         0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 255}},
                    {"KKRR", "RGBW"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- damaged and foreign files ---

struct FileCase {
  const char* name;
  std::function<Bytes()> bytes;
  AviVerdict verdict;
  std::size_t frames = 0;  // when Ok
};

Bytes fromSpec(const std::function<void(AviSpec&)>& change) {
  AviSpec spec;
  spec.frames = {kAllWhite, {0, 2, 1, 1, 2, 0, 0, 1}, {0, 1}};
  change(spec);
  return buildAvi(spec);
}
Bytes cut(Bytes bytes, std::size_t size) {
  bytes.resize(std::min(size, bytes.size()));
  return bytes;
}
// Overwrites four bytes where `tag` occurs for the `nth` time.
Bytes patchAfter(Bytes bytes, const std::string& tag, int nth, std::size_t skip, std::uint32_t value) {
  for (std::size_t at = 0; at + tag.size() <= bytes.size(); ++at) {
    if (!std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at)) || nth-- > 0) continue;
    for (int i = 0; i < 4; ++i) bytes[at + skip + i] = static_cast<std::uint8_t>(value >> (8 * i));
    break;
  }
  return bytes;
}
std::size_t moviAt(const Bytes& bytes) {
  const std::string movi = "movi";
  return static_cast<std::size_t>(std::search(bytes.begin(), bytes.end(), movi.begin(), movi.end()) - bytes.begin());
}

class AviRleFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(AviRleFiles, AreRefusedOrPlayWhatIsThere) {
  test::ensureGuiApp();
  const FileCase& c = GetParam();
  const Bytes bytes = c.bytes();
  AviRleClip clip;
  ASSERT_EQ(readAviRle(bytes, clip), c.verdict);
  if (c.verdict != AviVerdict::Ok) return;
  ASSERT_EQ(clip.frames.size(), c.frames);
  AviRleDecoder decoder(bytes, clip);
  for (std::size_t i = 0; i < decoder.frameCount(); ++i)
    EXPECT_EQ(decoder.frameAt(i).size(), QSize(clip.width, clip.height));
  const auto shown = playThrough(decoder, 1);
  EXPECT_EQ(shown.size(), c.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AviRleFiles,
    ::testing::Values(
        FileCase{"Whole", [] { return fromSpec([](AviSpec&) {}); }, AviVerdict::Ok, 3},
        FileCase{"NotRiff", [] { return Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}; }, AviVerdict::Foreign},
        FileCase{"Empty", [] { return Bytes{}; }, AviVerdict::Foreign},
        FileCase{"AnotherCodec", [] { return fromSpec([](AviSpec& s) { s.compression = 0x44495658; s.bits = 12; }); },
                 AviVerdict::Foreign},
        FileCase{"CutInTheHeaders", [] { return cut(fromSpec([](AviSpec&) {}), 100); }, AviVerdict::Damaged},
        FileCase{"CutAfterTheHeaders", [] { const Bytes b = fromSpec([](AviSpec&) {}); return cut(b, moviAt(b)); },
                 AviVerdict::Damaged},
        FileCase{"CutInTheSecondPicture", [] { const Bytes b = fromSpec([](AviSpec&) {}); return cut(b, moviAt(b) + 24); },
                 AviVerdict::Ok, 1},
        FileCase{"HugeWidth", [] { return fromSpec([](AviSpec& s) { s.width = 100000; }); }, AviVerdict::Damaged},
        FileCase{"HugeHeight", [] { return fromSpec([](AviSpec& s) { s.height = 5000; }); }, AviVerdict::Damaged},
        FileCase{"NoWidth", [] { return fromSpec([](AviSpec& s) { s.width = 0; }); }, AviVerdict::Damaged},
        FileCase{"TopDownRunLength", [] { return fromSpec([](AviSpec& s) { s.height = -2; }); }, AviVerdict::Damaged},
        FileCase{"ZeroRate",
                 [] { return fromSpec([](AviSpec& s) { s.scale = s.rate = s.microsPerFrame = 0; }); }, AviVerdict::Damaged},
        FileCase{"RateOnlyInTheMainHeader", [] { return fromSpec([](AviSpec& s) { s.rate = 0; }); }, AviVerdict::Ok, 3},
        FileCase{"NoPalette", [] { return fromSpec([](AviSpec& s) { s.paletteEntries = 0; }); }, AviVerdict::Damaged},
        FileCase{"PaletteShorterThanSaid", [] { return fromSpec([](AviSpec& s) { s.coloursUsed = 200; }); },
                 AviVerdict::Ok, 3},
        FileCase{"PictureChunkBeyondTheFile",
                 [] { return patchAfter(fromSpec([](AviSpec&) {}), "00dc", 0, 4, 0xfffffff0u); }, AviVerdict::Damaged},
        FileCase{"LastChunkBeyondTheFile",
                 [] { return patchAfter(fromSpec([](AviSpec& s) { s.index = false; }), "00dc", 2, 4, 0x7fffffffu); },
                 AviVerdict::Ok, 2},
        FileCase{"IndexPointsNowhere", [] { return fromSpec([](AviSpec& s) { s.indexOffsetShift = 3; }); },
                 AviVerdict::Ok, 3},
        FileCase{"NoIndex", [] { return fromSpec([](AviSpec& s) { s.index = false; }); }, AviVerdict::Ok, 3},
        FileCase{"RiffSizeBeyondTheFile", [] { return patchAfter(fromSpec([](AviSpec&) {}), "RIFF", 0, 4, 0xffffffffu); },
                 AviVerdict::Ok, 3},
        FileCase{"ListSizeBeyondTheFile", [] { return patchAfter(fromSpec([](AviSpec&) {}), "hdrl", 0, -4, 0xfffffff0u); },
                 AviVerdict::Damaged},
        FileCase{"WithSound", [] { return fromSpec([](AviSpec& s) { s.sound = true; }); }, AviVerdict::Ok, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Frame times follow the stream's rate, and a run of several passes ends
// after the last picture's time of the last pass.
TEST(AviRleTiming, PicturesAreDueAtTheStreamsRate) {
  test::ensureGuiApp();
  AviSpec spec;
  spec.scale = 2;
  spec.rate = 25;  // 12.5 pictures a second: 80 ms each
  spec.frames = {kAllWhite, {0, 1}, {0, 1}};
  const Bytes bytes = buildAvi(spec);
  AviRleClip clip;
  ASSERT_EQ(readAviRle(bytes, clip), AviVerdict::Ok);
  AviRleDecoder decoder(bytes, clip);
  EXPECT_EQ(decoder.frameMs(), 80);
  std::vector<std::int64_t> moments;
  for (const Shown& s : playThrough(decoder, 3)) moments.push_back(s.atMs);
  EXPECT_EQ(moments, (std::vector<std::int64_t>{0, 80, 160, 240, 320, 400, 480, 560, 640}));
  EXPECT_TRUE(decoder.takeDue(10000).latest.isNull()) << "nothing after the run ended";

  decoder.startRun(1);
  DueFrames late = decoder.takeDue(5000);
  EXPECT_FALSE(late.latest.isNull()) << "the last picture, shown before the end";
  EXPECT_TRUE(late.ended);
  decoder.startRun(1);
  decoder.stopRun();
  EXPECT_TRUE(decoder.takeDue(0).latest.isNull());
}

}  // namespace
}  // namespace kd::media
