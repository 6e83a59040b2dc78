// The media kit converted for the browser edition (tools/webmedia), run on a
// small kit made here from the real one: a metafile, a tune and a GIF, and a
// film of two seconds made here (converting the kit's film takes most of
// half a minute).
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui_app.h"
#include "media/media_files.h"
#include "platform/qt/audio_engine.h"
#include "platform/qt/midi_player.h"
#include "platform/qt/qt_platform.h"

namespace {

namespace fs = std::filesystem;
using kd::media::AudioSource;

const fs::path kAssets = KLAVERDAK_ASSETS;
constexpr const char* kPicture = "Beeld/spook.wmf";
constexpr const char* kTune = "Geluid/ballet.mid";
constexpr const char* kGif = "Beeld/sluiten.gif";
constexpr const char* kFilm = "Beeld2/proef.wmv";

// mkdtemp fills in the six X's within the string itself, so the pattern is a mutable copy, and
// afterwards it names the new folder. The caller has to remove that folder.
fs::path makeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "klaverdak-webmedia-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temp folder");
  return pattern;
}

// A file that cannot be opened reads as empty; nothing is thrown.
std::vector<std::uint8_t> readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Finished {
  int exitCode;
  QString output;  // standard output and error together
};

// With standardOutput given, the two channels stay apart: the program's data goes there and
// Finished::output holds only its error messages. An exit code of -1 stands for a program that did
// not start or that crashed.
Finished run(const QString& program, const QStringList& arguments, QByteArray* standardOutput = nullptr) {
  QProcess process;
  if (standardOutput == nullptr) process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  process.waitForFinished(120000);
  const QByteArray out = process.readAllStandardOutput();
  if (standardOutput != nullptr) *standardOutput = out;
  // A program that never started still reports NormalExit, so the error has to be looked at as
  // well.
  const bool ran = process.exitStatus() == QProcess::NormalExit && process.error() != QProcess::FailedToStart;
  return {ran ? process.exitCode() : -1, QString::fromLocal8Bit(standardOutput ? process.readAllStandardError() : out)};
}

Finished convert(const fs::path& in, const fs::path& out) {
  return run(KLAVERDAK_WEBMEDIA, {QString::fromStdString(in.string()), QString::fromStdString(out.string())});
}

// Interleaved channels count together as one row of samples. No samples give 0 instead of a
// division by zero.
double rms(const float* samples, std::size_t count) {
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += double{samples[i]} * samples[i];
  return count == 0 ? 0 : std::sqrt(sum / static_cast<double>(count));
}

class WebMediaTest : public ::testing::Test {
 protected:
  // One conversion for all the checks.
  static void SetUpTestSuite() {
    kd::test::ensureGuiApp();
    folder = makeTempFolder();
    for (const char* name : {kPicture, kTune, kGif}) {
      fs::create_directories((folder / "in" / name).parent_path());
      fs::copy_file(kAssets / name, folder / "in" / name);
    }
    // A film as the kit's: WMV at 400x300, 15 frames a second, mono sound.
    fs::create_directories((folder / "in" / kFilm).parent_path());
    filmMade = run("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=400x300:rate=15:duration=2", "-f",
                              "lavfi", "-i", "sine=frequency=440:duration=2:sample_rate=44100", "-c:v", "wmv2", "-c:a",
                              "wmav2", "-ac", "1", QString::fromStdString((folder / "in" / kFilm).string())})
                   .exitCode == 0;
    conversion = convert(folder / "in", folder / "out");
  }
  static void TearDownTestSuite() { fs::remove_all(folder); }

  // Results keep their folder and full name with a suffix added, as in Beeld/spook.wmf.png.
  static fs::path out(const std::string& name) { return folder / "out" / name; }

  static inline fs::path folder;
  static inline Finished conversion;
  static inline bool filmMade = false;
};

TEST_F(WebMediaTest, ConvertsTheKitAndNamesWhatItMade) {
  ASSERT_EQ(conversion.exitCode, 0) << conversion.output.toStdString();
  EXPECT_TRUE(conversion.output.contains("Beeld/spook.wmf -> spook.wmf.png")) << conversion.output.toStdString();
  EXPECT_TRUE(conversion.output.contains("Geluid/ballet.mid -> ballet.mid.opus")) << conversion.output.toStdString();
  EXPECT_TRUE(conversion.output.contains("Beeld2/proef.wmv -> proef.wmv.webm")) << conversion.output.toStdString();
  EXPECT_TRUE(conversion.output.contains("1 pictures, 1 tunes, 1 films converted; 1 files copied"))
      << conversion.output.toStdString();
  // Only what the browser edition loads: the metafile and the tune are not copied.
  EXPECT_FALSE(fs::exists(out(kPicture)));
  EXPECT_FALSE(fs::exists(out(kTune)));
  EXPECT_FALSE(fs::exists(out(kFilm)));
}

TEST_F(WebMediaTest, AMetafileBecomesPngsOfItsNaturalSizeAndTwiceIt) {
  // The expected size comes from the program's own decoder reading the original asset, so no pixel
  // counts are written down here.
  const QImage natural =
      kd::imageOf(kd::decodePictureBytes(readAll(kAssets / kPicture), kPicture));
  ASSERT_FALSE(natural.isNull());
  const struct {
    const char* suffix;
    int scale;
  } pngs[] = {{".png", 1}, {"@2x.png", 2}};
  for (const auto& png : pngs) {
    SCOPED_TRACE(png.suffix);
    const QImage image(QString::fromStdString(out(std::string(kPicture) + png.suffix).string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), natural.size() * png.scale);
    // Drawn, not just an empty canvas: a good part differs from the corner.
    const QRgb background = image.pixel(0, 0);
    // More than a twentieth must differ: a 40 x 30 image has 1200 pixels and needs over 60.
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != background;
    EXPECT_GT(drawn, image.width() * image.height() / 20);
  }
}

TEST_F(WebMediaTest, ATuneBecomesOpusAndAacAsLongAndAsLoudAsThePlayerPlaysIt) {
  // The tune as the program's player renders it.
  kd::media::MidiPlayer player(nullptr);
  ASSERT_TRUE(player.hasSoundfont());
  player.setPlayCount(1);
  player.setFileName((kAssets / kTune).string());
  constexpr int kBlock = 4096;
  std::vector<float> played;
  while (player.playState() == kd::MediaPlayer::kPlaying && played.size() < 2u * 600 * AudioSource::kSampleRate) {
    played.resize(played.size() + 2 * kBlock);
    player.render(played.data() + played.size() - 2 * kBlock, kBlock);
  }
  const double seconds = static_cast<double>(played.size()) / 2 / AudioSource::kSampleRate;
  ASSERT_GT(seconds, 10);

  // Opus for most browsers, AAC in MP4 for Safari: each as long and as loud.
  const struct {
    const char* suffix;
    const char* codec;
  } copies[] = {{".opus", "opus"}, {".m4a", "aac"}};
  for (const auto& copy : copies) {
    SCOPED_TRACE(copy.suffix);
    const QString file = QString::fromStdString(out(std::string(kTune) + copy.suffix).string());
    QByteArray probed;
    ASSERT_EQ(run("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,channels:format=duration", "-of",
                              "default=nw=1", file},
                  &probed)
                  .exitCode,
              0);
    EXPECT_TRUE(probed.contains(QByteArray("codec_name=") + copy.codec + "\n")) << probed.toStdString();
    EXPECT_TRUE(probed.contains("channels=2\n")) << probed.toStdString();
    const double duration = probed.mid(probed.indexOf("duration=") + 9).trimmed().toDouble();
    EXPECT_NEAR(duration, seconds, seconds / 10) << probed.toStdString();

    // As loud as played: within the 6 dB tools/tunecheck allows another font,
    // and in fact much closer, since only the encoding stands between them.
    QByteArray decoded;
    ASSERT_EQ(run("ffmpeg", {"-v", "error", "-i", file, "-f", "f32le", "-ar",
                             QString::number(AudioSource::kSampleRate), "-ac", "2", "pipe:1"},
                  &decoded)
                  .exitCode,
              0);
    const double ratio = rms(reinterpret_cast<const float*>(decoded.constData()), decoded.size() / sizeof(float)) /
                         rms(played.data(), played.size());
    EXPECT_NEAR(ratio, 1.0, 0.1);
  }
}

// The film as VP9 and Opus in WebM, and as H.264 (Main profile, level 3.0,
// what the page's type for it names) and AAC in an MP4 whose index comes
// first, so that Safari starts it while the rest arrives.
TEST_F(WebMediaTest, TheFilmBecomesWebmAndAnMp4ThatSafariPlays) {
  ASSERT_TRUE(filmMade) << "ffmpeg made no test film";
  const struct {
    const char* suffix;
    std::vector<const char*> facts;
  } copies[] = {
      {".webm", {"codec_name=vp9\n", "codec_name=opus\n", "width=400\n", "height=300\n"}},
      {".mp4", {"codec_name=h264\n", "profile=Main\n", "level=30\n", "codec_name=aac\n", "width=400\n"}},
  };
  for (const auto& copy : copies) {
    SCOPED_TRACE(copy.suffix);
    const QString file = QString::fromStdString(out(std::string(kFilm) + copy.suffix).string());
    QByteArray probed;
    ASSERT_EQ(run("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,profile,level,width,height:format=duration",
                              "-of", "default=nw=1", file},
                  &probed)
                  .exitCode,
              0);
    for (const char* fact : copy.facts) EXPECT_TRUE(probed.contains(fact)) << fact << " in " << probed.toStdString();
    const double duration = probed.mid(probed.indexOf("duration=") + 9).trimmed().toDouble();
    EXPECT_NEAR(duration, 2.0, 0.2) << probed.toStdString();
  }
  const std::vector<std::uint8_t> mp4 = readAll(out(std::string(kFilm) + ".mp4"));
  const std::string bytes(mp4.begin(), mp4.end());
  ASSERT_NE(bytes.find("moov"), std::string::npos);
  EXPECT_LT(bytes.find("moov"), bytes.find("mdat")) << "the index after the film";
}

TEST_F(WebMediaTest, OtherFilesAreCopiedAsTheyAre) {
  EXPECT_EQ(readAll(out(kGif)), readAll(kAssets / kGif));
}

// Uses its own folder and run, since the conversion shared by the fixture has to succeed.
TEST(WebMedia, AFileThatCannotBeConvertedIsNamedAndFailsTheRun) {
  const fs::path folder = makeTempFolder();
  fs::create_directories(folder / "in" / "Beeld");
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // converter starts.
  std::ofstream(folder / "in" / "Beeld" / "kapot.wmf") << "no metafile at all";
  const Finished conversion = convert(folder / "in", folder / "out");
  fs::remove_all(folder);
  // Exactly 1, not just any failure: a crashed converter would give -1.
  EXPECT_EQ(conversion.exitCode, 1);
  EXPECT_TRUE(conversion.output.contains("FAILED Beeld/kapot.wmf")) << conversion.output.toStdString();
}

}  // namespace
