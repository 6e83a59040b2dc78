/*
 * Builds small WAV files byte by byte and checks that readWav turns them into floats or refuses
 * them with an error. A WavSpec goes through wav, which joins pieces made by chunk, and writeFile
 * puts the bytes where the reader can open them. The remaining tests cover trimSilence on plain
 * sample lists and, where espeak-ng is installed, real speech from speakDutch.
 */
#include "narration.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>

namespace clips {
namespace {

// RIFF numbers are little-endian, so the bytes are put in that order whatever the host uses.
QByteArray le32(quint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

QByteArray le16(quint16 v) {
  QByteArray b(2, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

QByteArray chunk(const char* id, const QByteArray& body, std::optional<quint32> claimedSize = std::nullopt) {
  // A claimed size changes just the header, not the body that follows. The size leaves out
  // padding: "abc" is announced as 3 bytes but takes 12 in all, with id, size and pad byte.
  QByteArray c = QByteArray(id, 4) + le32(claimedSize.value_or(quint32(body.size()))) + body;
  if (body.size() % 2) c += '\0';  // chunks are padded to even length
  return c;
}

// The test cases fill these fields by position, so a new field belongs at the end or every case
// needs changing.
struct WavSpec {
  quint16 format = 1;  // PCM
  quint16 channels = 1;
  quint16 bits = 16;
  std::vector<qint16> samples;
  QByteArray before;  // extra chunks before the data
  std::optional<quint32> dataSize;
};

QByteArray wav(const WavSpec& s) {
  const quint32 rate = 22050;
  // The byte rate and block size are derived from the other fields: 16-bit stereo gives 88200
  // bytes per second and 4 bytes per block.
  const QByteArray fmt = le16(s.format) + le16(s.channels) + le32(rate) + le32(rate * s.channels * s.bits / 8) +
                         le16(quint16(s.channels * s.bits / 8)) + le16(s.bits);
  QByteArray data;
  // Samples are written as two bytes each even when the header claims 8 bits, so it is the header
  // that makes such a file unacceptable.
  for (qint16 v : s.samples) data += le16(quint16(v));
  const QByteArray body = "WAVE" + chunk("fmt ", fmt) + s.before + chunk("data", data, s.dataSize);
  // The outer size counts "WAVE" and the chunks but not the 8 bytes of "RIFF" and the size itself.
  return "RIFF" + le32(quint32(body.size())) + body;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  return path;
}

struct WavCase {
  const char* name;
  WavSpec spec;
  std::vector<float> expected;
};

class ReadWav : public ::testing::TestWithParam<WavCase> {};

TEST_P(ReadWav, DecodesSamplesToFloats) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString error;
  const auto sound = readWav(writeFile(dir, "x.wav", wav(GetParam().spec)), &error);
  ASSERT_TRUE(sound.has_value()) << error.toStdString();
  EXPECT_EQ(sound->sampleRate, 22050);
  ASSERT_EQ(sound->samples.size(), GetParam().expected.size());
  for (size_t i = 0; i < sound->samples.size(); ++i)
    EXPECT_FLOAT_EQ(sound->samples[i], GetParam().expected[i]) << "sample " << i;
}

// Samples are divided by 32768, so 16384 becomes 0.5. Stereo is averaged per pair: 16384 and 0
// give 8192, which is 0.25, and four values become two samples.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadWav,
    ::testing::Values(
        WavCase{"Mono", {1, 1, 16, {0, 16384, -32768}, {}, {}}, {0.0f, 0.5f, -1.0f}},
        WavCase{"StereoIsMixedDown", {1, 2, 16, {16384, 0, -16384, -16384}, {}, {}}, {0.25f, -0.5f}},
        // An odd-sized chunk is followed by a pad byte that must be skipped.
        WavCase{"SkipsOddChunks", {1, 1, 16, {8192}, chunk("LIST", "abc"), {}}, {0.25f}},
        // espeak-ng writing to a pipe leaves the data size open.
        WavCase{"OpenEndedData", {1, 1, 16, {8192, -8192}, {}, 0xFFFFFFFFu}, {0.25f, -0.25f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadWavErrors, RefusesWhatIsNotSixteenBitPcm) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::pair<const char*, QByteArray> cases[] = {
      {"float samples", wav({3, 1, 16, {1, 2}, {}, {}})},
      {"8-bit samples", wav({1, 1, 8, {1, 2}, {}, {}})},
      {"no RIFF header", QByteArray("this is plain text, not sound")},
      {"no data chunk", "RIFF" + le32(4) + "WAVE"},
  };
  for (const auto& [what, bytes] : cases) {
    QString error;
    EXPECT_FALSE(readWav(writeFile(dir, "bad.wav", bytes), &error).has_value()) << what;
    EXPECT_FALSE(error.isEmpty()) << what;
  }
  QString error;
  EXPECT_FALSE(readWav(dir.filePath("missing.wav"), &error).has_value());
}

TEST(TrimSilence, CutsQuietEndsOnly) {
  // Values up to 0.005 in either direction count as silence here, while the zero between 0.5 and
  // -0.3 has to stay. A sound that is quiet throughout ends up empty.
  Sound sound{{0.0f, 0.004f, 0.5f, 0.0f, -0.3f, 0.002f, 0.0f}, 22050};
  trimSilence(sound);
  EXPECT_EQ(sound.samples, (std::vector<float>{0.5f, 0.0f, -0.3f}));

  Sound quiet{{0.0f, 0.001f, -0.005f}, 22050};
  trimSilence(quiet);
  EXPECT_TRUE(quiet.samples.empty());
}

TEST(SpeakDutch, SpeaksTextThatLooksLikeAnOption) {
  if (QStandardPaths::findExecutable("espeak-ng").isEmpty()) GTEST_SKIP() << "espeak-ng is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Text reaches espeak-ng as one argument after "--": a leading dash is
  // spoken, not taken for an option.
  for (const QString& line : {QStringLiteral("Hallo allemaal, veilig surfen!"), QStringLiteral("--help")}) {
    QString error;
    auto sound = speakDutch(line, dir.path(), &error);
    ASSERT_TRUE(sound.has_value()) << error.toStdString();
    // Trimmed first, so that silence around the speech does not count towards the length limits
    // below.
    trimSilence(*sound);
    EXPECT_GT(sound->seconds(), 0.2) << line.toStdString();
    EXPECT_LT(sound->seconds(), 5.0) << line.toStdString();
  }
}

}  // namespace
}  // namespace clips
