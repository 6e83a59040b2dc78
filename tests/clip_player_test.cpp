/*
 * Plays clips on a virtual clock and checks which picture is shown at which moment. The decoder
 * works in real time on its own, so the fixture waits for it before each step of the clock; that
 * order makes the timing exact and repeatable. Most clips are painted in a known series of
 * colours, and the colour at a frame's centre tells its number again. Around this core the tests
 * vary the play count, replace, cut and damage files, and follow the sound to the mixer and the
 * picture to the widget.
 */
#include "platform/qt/clip_player.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "clip_fixture.h"
#include "fake_platform.h"
#include "gui_app.h"
#include "platform/qt/audio_engine.h"
#include "platform/qt/clip_widget.h"

namespace kd::media {
namespace {

using namespace std::chrono_literals;

// One colour per picture, far enough apart to survive lossy coding.
const std::array<QColor, 10> kColours = {
    QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(0, 0, 255),     QColor(255, 255, 0),
    QColor(0, 255, 255), QColor(255, 0, 255), QColor(255, 255, 255), QColor(0, 0, 0),
    QColor(255, 128, 0), QColor(128, 0, 255)};

// Numbers wrap after ten, so picture 14 looks like picture 4 and longer clips are compared modulo
// ten.
void paintNumbered(QImage& image, int index) { image.fill(kColours[index % kColours.size()]); }

// Which picture a frame shows: the nearest colour at its centre; -1 for none.
int pictureOf(const QImage& frame) {
  if (frame.isNull()) return -1;
  const QColor c = frame.pixelColor(frame.width() / 2, frame.height() / 2);
  // Squared distance in red, green and blue. A red that came out as (250, 10, 5) lies 150 from
  // pure red but 13974 from the orange, its closest neighbour in the table, so coding losses do
  // not change the answer.
  auto distance = [&](const QColor& k) {
    const int r = c.red() - k.red(), g = c.green() - k.green(), b = c.blue() - k.blue();
    return r * r + g * g + b * b;
  };
  const auto best = std::min_element(kColours.begin(), kColours.end(),
                                     [&](auto& a, auto& b) { return distance(a) < distance(b); });
  return static_cast<int>(best - kColours.begin());
}

// The pictures expected from whole passes: repeated(2, 3) gives 0, 1, 2, 0, 1, 2.
std::vector<int> repeated(int count, int pictures = 10) {
  std::vector<int> sequence;
  for (int pass = 0; pass < count; ++pass)
    for (int i = 0; i < pictures; ++i) sequence.push_back(i);
  return sequence;
}

// Offers temporary files and a single clock to the players of one test. The clock is not set back
// between players, so tests that run several measure from a start time of their own.
class ClipPlayerTest : public ::testing::Test {
 protected:
  std::string path(const char* name) const { return dir.filePath(name).toStdString(); }

  // Without a spec the clip has ten pictures in one second. A failed write is reported but does
  // not stop the test.
  std::string makeClip(const char* name, test::ClipSpec spec = {},
                       const test::PaintFrame& paint = paintNumbered) {
    const std::string file = path(name);
    EXPECT_TRUE(test::writeClip(file, spec, paint)) << file;
    return file;
  }

  // Lets the decoder catch up, then moves the virtual clock on.
  void advance(ClipPlayer& player, std::int64_t ms) {
    // The ten seconds are real time and only a limit on the wait; the step after it is virtual and
    // takes none.
    ASSERT_TRUE(player.waitForDecoder(10s));
    clock.advance(ms);
  }

  // Plays in 10 ms steps until the player stops or `limitMs` has passed.
  void playOut(ClipPlayer& player, std::int64_t limitMs) {
    // The limit ends the loop for a player that never stops, so callers still have to check the
    // state afterwards. The clock is looked at before each step, which may thus run a little past
    // the limit.
    const std::int64_t end = clock.nowMs() + limitMs;
    while (player.playState() == MediaPlayer::kPlaying && clock.nowMs() < end)
      advance(player, 10);
  }

  // The picture shown at each frameChanged, in order.
  void recordPictures(ClipPlayer& player) {
    // The connection and the fixture share ownership of the list. A second call starts a new list
    // for another player, while an earlier player's connection keeps writing to the list it was
    // given.
    auto shown = std::make_shared<std::vector<int>>();
    QObject::connect(&player, &ClipPlayer::frameChanged,
                     [shown, &player] { shown->push_back(pictureOf(player.currentFrame())); });
    shown_ = shown;
  }
  // Valid only after recordPictures has been called; until then there is no list to refer to.
  const std::vector<int>& shown() const { return *shown_; }

  QTemporaryDir dir;
  test::VirtualClock clock;

 private:
  std::shared_ptr<std::vector<int>> shown_;
};

struct ClipKind {
  AVCodecID codec;
  int width, height;
};

class ClipCodecTest : public ClipPlayerTest, public ::testing::WithParamInterface<ClipKind> {};

// Tries both sides of each change: picture i is due at i * 100 ms, so 1 ms earlier picture i - 1
// must still be there. With fixed 100 ms steps, a player that was up to a step early or late could
// go unnoticed.
TEST_P(ClipCodecTest, ShowsEachPictureOnTimeThenStandsStillOnTheLast) {
  test::ClipSpec spec;
  spec.video = GetParam().codec;
  spec.width = GetParam().width;
  spec.height = GetParam().height;
  const std::string file = makeClip("ten.avi", spec);
  ClipPlayer player(clock);
  player.setFileName(file);
  EXPECT_EQ(player.playState(), MediaPlayer::kPlaying);
  // Opening a file starts the player but shows nothing yet; the first picture comes with the
  // clock's next move, even one of 0 ms.
  EXPECT_TRUE(player.currentFrame().isNull());

  advance(player, 0);
  EXPECT_EQ(pictureOf(player.currentFrame()), 0);
  EXPECT_EQ(player.currentFrame().size(), QSize(spec.width, spec.height));
  for (int i = 1; i < 10; ++i) {  // 10 pictures a second
    advance(player, 99);
    EXPECT_EQ(pictureOf(player.currentFrame()), i - 1) << "too early at " << clock.nowMs();
    advance(player, 1);
    EXPECT_EQ(pictureOf(player.currentFrame()), i) << "at " << clock.nowMs();
    EXPECT_EQ(player.playState(), MediaPlayer::kPlaying);
  }
  // The last picture gets its full 100 ms too: it appears at 900, the player is still running at
  // 999 and stops at 1000.
  advance(player, 99);
  EXPECT_EQ(player.playState(), MediaPlayer::kPlaying);
  advance(player, 1);
  EXPECT_EQ(player.playState(), MediaPlayer::kStopped);
  EXPECT_EQ(pictureOf(player.currentFrame()), 9);
  EXPECT_EQ(clock.pending(), 0u) << "a stopped player keeps no timer";
}

// A width that is no multiple of eight makes the converter's rows ragged.
INSTANTIATE_TEST_SUITE_P(Codecs, ClipCodecTest,
                         ::testing::Values(ClipKind{AV_CODEC_ID_MJPEG, 32, 24},
                                           ClipKind{AV_CODEC_ID_MPEG4, 32, 24},
                                           ClipKind{AV_CODEC_ID_MPEG4, 90, 50}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, for instance "mpeg4_90x50".
                           return std::string(avcodec_get_name(info.param.codec)) + "_" +
                                  std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// The count is given before the file in some cases and after it in others, since it must also
// apply to a clip that has already started.
TEST_F(ClipPlayerTest, PlaysTheClipAsManyTimesAsItsPlayCount) {
  struct Case {
    int count;
    bool countBeforeFile;
  };
  const std::string file = makeClip("count.avi");
  for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{0, true}}) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << (c.countBeforeFile ? " before" : " after"));
    ClipPlayer player(clock);
    recordPictures(player);
    if (c.countBeforeFile) player.setPlayCount(c.count);
    // Earlier cases have moved the shared clock on, so the duration is taken as a difference.
    const std::int64_t startMs = clock.nowMs();
    player.setFileName(file);
    if (!c.countBeforeFile) player.setPlayCount(c.count);
    playOut(player, 10'000);
    const int runs = std::max(c.count, 1);  // a count below one still plays once
    EXPECT_EQ(player.playState(), MediaPlayer::kStopped);
    EXPECT_EQ(shown(), repeated(runs));
    // Ten pictures of 100 ms make 1000 ms a pass. The exact product also shows that no gap opens
    // between two passes: three take 3000 ms.
    EXPECT_EQ(clock.nowMs() - startMs, runs * 1000);
  }
}

TEST_F(ClipPlayerTest, StopHaltsAtOnceAndPlayStartsOver) {
  const std::string file = makeClip("stop.avi");
  ClipPlayer player(clock);
  recordPictures(player);
  // Enough passes that the clip cannot end of its own accord during the test; what halts it is
  // stop().
  player.setPlayCount(50);
  player.setFileName(file);
  advance(player, 0);
  // Picture 2 stands from 200 to 299 ms, so 250 is well inside it.
  advance(player, 250);
  ASSERT_EQ(pictureOf(player.currentFrame()), 2);

  player.stop();
  EXPECT_EQ(player.playState(), MediaPlayer::kStopped);
  EXPECT_EQ(clock.pending(), 0u);
  EXPECT_TRUE(player.waitForDecoder(10s)) << "the worker goes idle";
  // Keeps the number of pictures so far; two more virtual seconds must add none, although many
  // passes were left.
  const std::size_t before = shown().size();
  for (int i = 0; i < 20; ++i) advance(player, 100);
  EXPECT_EQ(shown().size(), before) << "no picture after stop";
  EXPECT_EQ(pictureOf(player.currentFrame()), 2) << "the last picture stays";

  player.play();
  EXPECT_EQ(player.playState(), MediaPlayer::kPlaying);
  advance(player, 0);
  // Play after stop begins a new run at picture 0 instead of going on with picture 3.
  EXPECT_EQ(pictureOf(player.currentFrame()), 0);
  advance(player, 100);
  EXPECT_EQ(pictureOf(player.currentFrame()), 1);
}

TEST_F(ClipPlayerTest, ANewFileReplacesTheOldOne) {
  const std::string first = makeClip("first.avi");
  // Shifted by five, so the two clips cannot be confused: its first picture has colour 5 and its
  // last, 9 + 5 = 14, has colour 4.
  const std::string second =
      makeClip("second.avi", {}, [](QImage& image, int i) { paintNumbered(image, i + 5); });
  ClipPlayer player(clock);
  player.setFileName(first);
  advance(player, 0);
  advance(player, 300);
  ASSERT_EQ(pictureOf(player.currentFrame()), 3);

  player.setFileName(second);
  // Checked before the clock moves: the old picture goes with the call itself, not when the new
  // clip's first picture arrives.
  EXPECT_TRUE(player.currentFrame().isNull()) << "the old clip's picture goes";
  EXPECT_EQ(player.playState(), MediaPlayer::kPlaying);
  advance(player, 0);
  EXPECT_EQ(pictureOf(player.currentFrame()), 5);
  playOut(player, 5000);
  EXPECT_EQ(pictureOf(player.currentFrame()), 4);  // the second clip's last picture
}

TEST_F(ClipPlayerTest, AFileThatCannotBePlayedShowsNothingAndStops) {
  const std::string good = makeClip("good.avi");
  QFile goodFile(QString::fromStdString(good));
  ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
  const QByteArray clip = goodFile.readAll();

  QByteArray noise(4096, '\0');
  // A fixed start value gives the same noise on each run, so a failure can be repeated. The top
  // byte is taken because the low bits of such a generator follow short cycles.
  std::uint32_t state = 12345;
  for (char& b : noise) b = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
  // The first twelve bytes are the RIFF header with its AVI mark, so the file passes for an AVI
  // and reading fails further in.
  QByteArray riffThenNoise = clip.left(12) + noise;

  struct Case {
    const char* name;
    std::optional<QByteArray> bytes;  // none: the file does not exist
  };
  // The last two cases cut the file inside its header and directly behind the "movi" mark, where
  // the pictures would begin: the description of the clip is then complete, but no picture
  // follows.
  const Case cases[] = {{"missing", std::nullopt},
                        {"empty", QByteArray()},
                        {"noise", noise},
                        {"avi header then noise", riffThenNoise},
                        {"cut in the header", clip.left(64)},
                        {"cut after the header", clip.left(clip.indexOf("movi") + 4)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = path(c.name);
    // The file object lives in this block only; leaving it closes the file, so the bytes are on
    // disk before the player opens it.
    if (c.bytes) {
      QFile out(QString::fromStdString(file));
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(*c.bytes);
    }
    ClipPlayer player(clock);
    recordPictures(player);
    // A high count shows that passes still to go do not keep a player busy when there is nothing
    // to show.
    player.setPlayCount(50);
    player.setFileName(file);
    playOut(player, 5000);
    EXPECT_EQ(player.playState(), MediaPlayer::kStopped);
    EXPECT_TRUE(player.currentFrame().isNull());
    EXPECT_TRUE(shown().empty());
    player.play();  // trying again changes nothing
    playOut(player, 5000);
    EXPECT_EQ(player.playState(), MediaPlayer::kStopped);
    EXPECT_TRUE(player.currentFrame().isNull());
  }
}

TEST_F(ClipPlayerTest, AClipCutShortPlaysWhatItHasAndStops) {
  test::ClipSpec spec;
  spec.frames = 40;
  const std::string whole = makeClip("whole.avi", spec);
  QFile in(QString::fromStdString(whole));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  const std::string cut = path("cut.avi");
  QFile out(QString::fromStdString(cut));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // Half the bytes leave the header and a number of pictures, but not the index an AVI carries at
  // its end.
  out.write(bytes.left(bytes.size() / 2));
  out.close();

  ClipPlayer player(clock);
  recordPictures(player);
  player.setPlayCount(2);
  player.setFileName(cut);
  playOut(player, 20'000);
  EXPECT_EQ(player.playState(), MediaPlayer::kStopped);
  // How many pictures survive depends on their coded sizes, so the number is taken from the
  // result. The bounds show that something was played and something was lost; the comparison below
  // then demands the same pictures in both passes. With 18 a pass, each would read 0 to 9, then 0
  // to 7.
  const int perPass = static_cast<int>(shown().size()) / 2;
  ASSERT_GT(perPass, 5);
  ASSERT_LT(perPass, 40);
  std::vector<int> expected;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < perPass; ++i) expected.push_back(i % 10);
  EXPECT_EQ(shown(), expected);
}

// What the container says of a clip, read without the player: its pictures
// (one packet each in these files), their size and the file's length.
struct ClipFacts {
  // The fields stay zero when the file cannot be read, so callers have to check `pictures` before
  // relying on the rest.
  int pictures = 0;
  QSize size;
  std::int64_t durationMs = 0;
};
ClipFacts factsOf(const std::string& file) {
  ClipFacts facts;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) return facts;
  if (avformat_find_stream_info(format, nullptr) >= 0) {
    const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video >= 0) {
      facts.size = QSize(format->streams[video]->codecpar->width,
                         format->streams[video]->codecpar->height);
      // FFmpeg gives the file's length in microseconds.
      facts.durationMs = format->duration / 1000;
      AVPacket* packet = av_packet_alloc();
      while (av_read_frame(format, packet) >= 0) {
        // The comparison adds 1 for a packet of the video stream and 0 for any other, so sound
        // does not count.
        facts.pictures += packet->stream_index == video;
        // The packet is used again for each read; its data has to be released first.
        av_packet_unref(packet);
      }
      av_packet_free(&packet);
    }
  }
  avformat_close_input(&format);
  return facts;
}

TEST_F(ClipPlayerTest, PlaysEveryClipOfTheKitThroughTwice) {
  const QDir folder(QStringLiteral(KLAVERDAK_ASSETS "/Beeld2"));
  const QStringList clips = folder.entryList({QStringLiteral("*.avi")}, QDir::Files);
  ASSERT_FALSE(clips.isEmpty());
  for (const QString& name : clips) {
    SCOPED_TRACE(name.toStdString());
    const std::string file = folder.filePath(name).toStdString();
    const ClipFacts facts = factsOf(file);
    ASSERT_GT(facts.pictures, 0);
    ClipPlayer player(clock);
    recordPictures(player);
    player.setPlayCount(2);
    const std::int64_t startMs = clock.nowMs();
    player.setFileName(file);
    // Twice the time two passes should take, plus a second: a slow player gets to finish and is
    // then caught by the duration check.
    playOut(player, 4 * facts.durationMs + 1000);
    EXPECT_EQ(player.playState(), MediaPlayer::kStopped);
    EXPECT_EQ(static_cast<int>(shown().size()), 2 * facts.pictures);
    EXPECT_EQ(player.currentFrame().size(), facts.size);
    // Leaves room for the 10 ms steps and for a stated length that does not match the pictures to
    // the millisecond.
    EXPECT_NEAR(clock.nowMs() - startMs, 2 * facts.durationMs, 100);
  }
}

TEST_F(ClipPlayerTest, TheKitsFilmStartsWithPicturesAndSound) {
  const std::string film = KLAVERDAK_ASSETS "/Beeld2/botnetfilm_nl.wmv";
  const ClipFacts facts = factsOf(film);
  // Declared before the player, so that it is destroyed after it and outlives its user.
  AudioEngine engine;
  ClipPlayer player(clock, &engine);
  recordPictures(player);
  player.setFileName(film);
  ASSERT_NE(player.soundSource(), nullptr);
  for (int i = 0; i < 200; ++i) advance(player, 10);  // the first two seconds
  EXPECT_EQ(player.playState(), MediaPlayer::kPlaying);
  EXPECT_EQ(player.currentFrame().size(), facts.size);
  // The average rate over the whole film: 300 pictures in 12000 ms would be 25 a second, so 50 are
  // expected in two seconds, give or take two.
  const double perSecond = facts.pictures * 1000.0 / static_cast<double>(facts.durationMs);
  EXPECT_NEAR(static_cast<double>(shown().size()), 2 * perSecond, 2);
}

TEST_F(ClipPlayerTest, ADamagedClipNeverHangsOrCrashes) {
  test::ClipSpec spec;
  spec.frames = 40;
  spec.video = AV_CODEC_ID_MPEG4;
  QFile in(QString::fromStdString(makeClip("sound.avi", spec)));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray whole = in.readAll();
  // Fixed like the noise above, so each round damages the same bytes on each run.
  std::uint32_t random = 77;
  auto next = [&](qsizetype below) {
    random = random * 1664525u + 1013904223u;
    return static_cast<qsizetype>(random >> 8) % below;
  };
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    QByteArray damaged = whole;
    for (int hit = 0; hit < 30; ++hit) damaged[next(damaged.size())] = static_cast<char>(next(256));
    const std::string file = path("damaged.avi");
    QFile out(QString::fromStdString(file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(damaged);
    out.close();
    ClipPlayer player(clock);
    recordPictures(player);
    player.setPlayCount(2);
    player.setFileName(file);
    playOut(player, 60'000);
    EXPECT_EQ(player.playState(), MediaPlayer::kStopped);
    // Two passes of forty pictures at most: damage may cost pictures but must not add any.
    EXPECT_LE(shown().size(), 80u);
  }
}

TEST_F(ClipPlayerTest, GoingAwayNeverWaitsForTheClip) {
  test::ClipSpec spec;
  spec.frames = 200;
  const std::string file = makeClip("long.avi", spec);
  // The first round destroys the player straight after opening the file. The second lets the
  // decoder fill up first, so that it must be woken from its wait to end.
  for (bool letDecoderFill : {false, true}) {
    SCOPED_TRACE(letDecoderFill ? "decoder waiting on a full queue" : "decoder busy");
    const auto before = std::chrono::steady_clock::now();
    {
      // The inner block makes the destructor run before the time is taken. The clip lasts twenty
      // seconds, so a player that waited for its end would be far over the limit.
      ClipPlayer player(clock);
      player.setFileName(file);
      if (letDecoderFill) advance(player, 0);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
  }
}

TEST_F(ClipPlayerTest, TheFilmsSoundGoesToTheMixerWithThePictures) {
  test::ClipSpec spec;
  spec.width = 64;
  spec.height = 48;
  spec.frames = 20;
  spec.video = AV_CODEC_ID_WMV2;
  spec.sound = AV_CODEC_ID_WMAV2;
  spec.container = "asf";
  const std::string film = makeClip("film.wmv", spec);

  {  // without a mixer the film still plays its pictures
    ClipPlayer player(clock);
    recordPictures(player);
    player.setFileName(film);
    EXPECT_EQ(player.soundSource(), nullptr);
    playOut(player, 5000);
    EXPECT_EQ(shown(), repeated(2));  // twenty pictures, numbered modulo ten
  }

  AudioEngine engine;
  ClipPlayer player(clock, &engine);
  player.setFileName(film);
  // Kept for the rest of the test: the same source must fall silent on stop and sound again on the
  // next play.
  const auto sound = player.soundSource();
  ASSERT_NE(sound, nullptr);
  // Room for 1024 samples on each of two channels, interleaved.
  std::vector<float> mix(2 * 1024, 0.0f);
  auto loudest = [&] {
    // Cleared before each call, so the peak found comes from this call and not from an earlier
    // one.
    std::fill(mix.begin(), mix.end(), 0.0f);
    sound->mixInto(mix.data(), 1024);
    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::abs(v));
    return peak;
  };
  EXPECT_EQ(loudest(), 0.0f) << "silent until the film is under way";
  advance(player, 0);
  advance(player, 100);  // the film's first picture comes a little after its sound
  ASSERT_EQ(pictureOf(player.currentFrame()), 0);
  // The coder's start-up makes the first few milliseconds quiet; the tone
  // (amplitude 0.5) is there within the first tenth of a second.
  auto peakOfTheFirstTenth = [&] {
    float peak = 0;
    // Four calls ask for 4096 samples in a row, which at 44100 a second would be about 93 ms. The
    // loudest of them counts, so the quiet start does not matter.
    for (int i = 0; i < 4; ++i) peak = std::max(peak, loudest());
    return peak;
  };
  // The limit lies below the tone's 0.5 because coding changes the level a little.
  EXPECT_GT(peakOfTheFirstTenth(), 0.4f) << "the tone plays once the film does";
  player.stop();
  EXPECT_EQ(loudest(), 0.0f) << "stopping silences it at once";

  player.play();  // from the start again, sound and all
  advance(player, 0);
  advance(player, 100);
  EXPECT_EQ(pictureOf(player.currentFrame()), 0);
  EXPECT_GT(peakOfTheFirstTenth(), 0.4f) << "the tone plays again";
}

TEST_F(ClipPlayerTest, TheWidgetStretchesThePictureOverItselfOrShowsBlack) {
  test::ensureGuiApp();
  const std::string file = makeClip("widget.avi");
  ClipPlayer player(clock);
  ClipWidget widget(&player);
  widget.resize(96, 72);

  // Renders the widget anew on each call, so it shows the player's present state without running
  // the event loop.
  auto colourAt = [&](int x, int y) { return widget.grab().toImage().pixelColor(x, y); };
  EXPECT_EQ(colourAt(48, 36), QColor(Qt::black)) << "no clip yet";

  player.setFileName(file);
  advance(player, 0);
  // Each point lies one pixel in from the edges of the 96 by 72 widget. The clip is only 32 by 24,
  // so red in all four corners means that it was stretched over the full area. Coding blurs the
  // colour, hence limits instead of exact values.
  for (const QPoint corner : {QPoint(1, 1), QPoint(94, 1), QPoint(1, 70), QPoint(94, 70)}) {
    const QColor c = colourAt(corner.x(), corner.y());
    EXPECT_GT(c.red(), 200) << corner.x() << "," << corner.y();
    EXPECT_LT(c.green() + c.blue(), 80) << corner.x() << "," << corner.y();
  }

  // The clock is not moved after this: the red picture has to go at once, even though the new file
  // does not exist.
  player.setFileName(path("gone.avi"));
  EXPECT_EQ(colourAt(48, 36), QColor(Qt::black)) << "a missing clip is black";
}

TEST_F(ClipPlayerTest, TheWidgetRepaintsWhenThePictureChanges) {
  test::ensureGuiApp();
  struct PaintCounter : QObject {
    int paints = 0;
    // Returning false passes the event on, so the widget still paints while it is being counted.
    bool eventFilter(QObject*, QEvent* event) override {
      paints += event->type() == QEvent::Paint;
      return false;
    }
  } counter;
  ClipPlayer player(clock);
  ClipWidget widget(&player);
  widget.resize(64, 48);
  widget.installEventFilter(&counter);
  widget.show();
  QCoreApplication::processEvents();
  player.setFileName(makeClip("repaint.avi"));
  advance(player, 0);
  // A repaint is only queued when the picture changes; the event loop has to run before the count
  // means anything. The same holds for the checks below.
  QCoreApplication::processEvents();
  ASSERT_GE(counter.paints, 1) << "shown, with the first picture";
  counter.paints = 0;

  // Half of the 100 ms a picture stands, so a repaint here would be one without a new picture.
  advance(player, 50);  // no new picture yet
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  advance(player, 50);
  QCoreApplication::processEvents();
  EXPECT_GE(counter.paints, 1) << "the second picture";
}

}  // namespace
}  // namespace kd::media
