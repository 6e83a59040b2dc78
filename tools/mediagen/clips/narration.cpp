/*
 * Turns Dutch text into mono samples by running espeak-ng, and reads and trims such sound.
 * speakDutch has the program write a numbered WAV file and passes it to readWav, which walks the
 * file's chunks, takes the format from one and mixes the samples of the next down to one channel.
 * trimSilence is a separate step that changes a Sound in place. Failures come back as an empty
 * optional with the reason in `error`, which may be null.
 */
#include "narration.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace clips {

namespace {

// One minute for a single line of text.
constexpr int kTimeoutMs = 60'000;

quint32 le32(const char* p) { return qFromLittleEndian<quint32>(p); }
quint16 le16(const char* p) { return qFromLittleEndian<quint16>(p); }

}  // namespace

std::optional<Sound> readWav(const QString& path, QString* error) {
  auto fail = [&](const QString& why) -> std::optional<Sound> {
    if (error) *error = QStringLiteral("%1: %2").arg(path, why);
    return std::nullopt;
  };
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot be read"));
  const QByteArray bytes = file.readAll();
  // The RIFF size in bytes 4 to 7 is not used; the real length of the file sets the limits.
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
    return fail(QStringLiteral("not a WAV file"));
  int channels = 0, bits = 0;
  Sound sound;
  qsizetype at = 12;
  while (at + 8 <= bytes.size()) {
    const QByteArray id = bytes.mid(at, 4);
    const qsizetype size = le32(bytes.constData() + at + 4);
    const qsizetype body = at + 8;
    // A streaming writer may leave the data size open: take what is there.
    const qsizetype available = std::min(size, bytes.size() - body);
    if (id == "fmt " && available >= 16) {
      // Format tag 1 is plain PCM.
      if (le16(bytes.constData() + body) != 1) return fail(QStringLiteral("not PCM"));
      channels = le16(bytes.constData() + body + 2);
      sound.sampleRate = static_cast<int>(le32(bytes.constData() + body + 4));
      bits = le16(bytes.constData() + body + 14);
    } else if (id == "data") {
      // The format chunk has to come before the data. If it did not, channels is still 0 and the
      // file is refused, which also prevents a division by zero below.
      if (channels < 1 || bits != 16) return fail(QStringLiteral("not 16-bit PCM"));
      // An incomplete last frame is dropped: 10 bytes of 16-bit stereo give 10 / 4 = 2 frames.
      const qsizetype frames = available / (2 * channels);
      sound.samples.resize(static_cast<size_t>(frames));
      for (qsizetype i = 0; i < frames; ++i) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
          sum += qFromLittleEndian<qint16>(bytes.constData() + body + (i * channels + c) * 2);
        // Dividing by the channel count as well gives the mean. Stereo values 16384 and 0 become
        // 16384 / 65536 = 0.25.
        sound.samples[static_cast<size_t>(i)] = float(sum) / (32768.0f * channels);
      }
      return sound;
    }
    // Chunks start at even offsets, so an odd size has a padding byte after it. A chunk at 12 with
    // 5 bytes is followed by one at 20 + 5 + 1 = 26.
    at = body + size + (size & 1);
  }
  return fail(QStringLiteral("no sound data"));
}

void trimSilence(Sound& sound, float threshold) {
  auto loud = [threshold](float v) { return std::abs(v) > threshold; };
  const auto first = std::find_if(sound.samples.begin(), sound.samples.end(), loud);
  const auto last = std::find_if(sound.samples.rbegin(), sound.samples.rend(), loud).base();
  // When nothing is loud, first is the end and last the beginning. Otherwise 0, 0.5, 0, -0.2, 0
  // keeps the middle three samples, including the quiet one between.
  if (first >= last) {
    sound.samples.clear();
    return;
  }
  sound.samples = std::vector<float>(first, last);
}

std::optional<Sound> speakDutch(const QString& text, const QString& scratchFolder, QString* error,
                                const Delivery& delivery) {
  static int counter = 0;
  // The counter lasts as long as the process, so later lines do not overwrite earlier ones.
  const QString wav = QDir(scratchFolder).filePath(QStringLiteral("line%1.wav").arg(++counter));
  QProcess espeak;
  espeak.start(QStringLiteral("espeak-ng"),
               {QStringLiteral("-v"), QStringLiteral("nl"), QStringLiteral("-p"), QString::number(delivery.pitch),
                QStringLiteral("-s"), QString::number(delivery.wordsPerMinute), QStringLiteral("-w"), wav,
                QStringLiteral("--"), text});
  // waitForFinished also returns false when the program could not be started. The "--" above keeps
  // text that begins with a dash from being read as an option.
  if (!espeak.waitForFinished(kTimeoutMs) || espeak.exitStatus() != QProcess::NormalExit ||
      espeak.exitCode() != 0) {
    if (error)
      *error = QStringLiteral("espeak-ng failed for \"%1\": %2 %3")
                   .arg(text, espeak.errorString(), QString::fromLocal8Bit(espeak.readAllStandardError()));
    return std::nullopt;
  }
  return readWav(wav, error);
}

}  // namespace clips
