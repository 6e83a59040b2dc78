// klaverdak_webmedia IN OUT
//
// Converts a media kit folder (Beeld, Beeld2, Geluid) into what the browser
// edition loads, keeping the folders and every file's name with a suffix
// added, so a screen's media name finds its file by a fixed rule (the table
// in media/converted_kit.cpp, which the browser platform follows too):
//   name.wmf  -> name.wmf.png and name.wmf@2x.png, drawn by the program's own
//                metafile reader at its natural size and at twice that
//   name.mid  -> name.mid.opus and name.mid.m4a (AAC, for Safari), played
//                once by the program's own music player with the default
//                General MIDI font, at the same loudness
//   name.wmv  -> name.wmv.webm (VP9 and Opus) and name.wmv.mp4 (H.264 and
//                AAC, for Safari)
// Everything else (GIF, JPEG, BMP, ICO, CUR, WAV, AVI) is copied as it is:
// the browser edition reads those itself.
//
// The same kit gives the same files (ffmpeg's bit-exact mode: no random
// stream serials, no encoder version; H.264 in one thread, whose rate
// control is the same from run to run), so that their hashed names in the
// site stay the same and browsers keep what they have.
//
// Prints a line per converted file and a summary; exits with 1 naming each
// file that failed. Needs ffmpeg (with libopus, libvpx and libx264, as
// Debian builds it; AAC is ffmpeg's own encoder) on the PATH.
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "media/converted_kit.h"
#include "media/media_files.h"
#include "platform/qt/audio_engine.h"
#include "platform/qt/midi_player.h"
#include "platform/qt/qt_platform.h"

namespace fs = std::filesystem;

namespace {

using kd::media::AudioSource;

// The tunes are a quarter of an hour in all, the heaviest part of the
// site: Opus at 40 kb/s stereo, held to that rate (constrained VBR; free VBR
// runs a quarter over on these busy synthesized tunes) keeps them full
// band and clean for classroom speakers at about 4 MB for all eight.
constexpr const char* kTuneBitrate = "40k";
// The film is 400x300 at 15 frames a second and stays so. VP9 capped at
// 200 kb/s (constrained quality) plus 48 kb/s mono Opus is under the
// WMV's 375 kb/s: a class of 25 watching at once needs about 6 Mb/s.
constexpr const char* kFilmVideoBitrate = "200k";
constexpr const char* kFilmQuality = "33";
constexpr const char* kFilmAudioBitrate = "48k";
// Safari's copies. ffmpeg's own AAC encoder needs about half as much again
// as Opus for the same sound: 64 kb/s stereo, about 6.5 MB for the tunes.
// The film's H.264 at the quality of its VP9 copy, held under the same cap
// (about 1.8 MB), in the Main profile at level 3.0 that every iPad plays.
constexpr const char* kTuneAacBitrate = "64k";
constexpr const char* kFilmH264Quality = "26";
// As long as the program lets a tune play before it gives up on it.
constexpr std::size_t kLongestTuneFrames = std::size_t{AudioSource::kSampleRate} * 60 * 10;
constexpr int kBlock = 4096;

struct Result {
  bool ok = true;
  std::string message;  // the line to print: what was made, or why it failed
};

std::string kib(std::uintmax_t bytes) { return std::to_string((bytes + 1023) / 1024) + " KiB"; }

fs::path withSuffix(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }

// Runs ffmpeg to its end; the error is its last words when it fails.
Result finish(QProcess& ffmpeg) {
  ffmpeg.closeWriteChannel();
  ffmpeg.waitForFinished(-1);
  if (ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0) return {};
  const QString said = QString::fromLocal8Bit(ffmpeg.readAll()).trimmed();
  return {false, "ffmpeg failed: " + (said.isEmpty() ? ffmpeg.errorString() : said.section('\n', -1)).toStdString()};
}

using kd::media::Conversion;

Result convertPicture(const Conversion& conversion, const fs::path& in, const fs::path& out) {
  const kd::FileBytes file = kd::media::readFileFromDisk(in.string(), kd::file_cap::kPicture);
  const kd::Picture picture = kd::decodePictureBytes(file.bytes, in.string());
  const QImage natural = kd::imageOf(picture);
  const QImage twice = kd::imageAt(picture, conversion.scale);
  if (natural.isNull() || twice.size() == natural.size()) return {false, "not a metafile the program can draw"};
  const fs::path png = withSuffix(out, conversion.unread), png2 = withSuffix(out, conversion.readSuffix);
  if (!natural.save(QString::fromStdString(png.string()), "PNG") ||
      !twice.save(QString::fromStdString(png2.string()), "PNG"))
    return {false, "cannot write " + png.string()};
  return {true, png.filename().string() + " " + std::to_string(natural.width()) + "x" +
                    std::to_string(natural.height()) + ", @2x " + std::to_string(twice.width()) + "x" +
                    std::to_string(twice.height())};
}

// The tune played once by the program's player, streamed into ffmpeg as it
// is rendered.
Result convertTune(const Conversion& conversion, kd::media::MidiPlayer& player, const fs::path& in,
                   const fs::path& out) {
  player.setPlayCount(1);
  player.setFileName(in.string());
  if (player.playState() != kd::MediaPlayer::kPlaying) return {false, "not a tune the program can play"};
  const fs::path opus = withSuffix(out, conversion.readSuffix), aac = withSuffix(out, conversion.copySuffix);
  QProcess ffmpeg;
  ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
  // One rendering, both copies.
  ffmpeg.start("ffmpeg", {"-nostats", "-hide_banner", "-loglevel", "error", "-y", "-f", "f32le", "-ar",
                          QString::number(AudioSource::kSampleRate), "-ac", "2", "-i", "pipe:0", "-c:a", "libopus",
                          "-b:a", kTuneBitrate, "-vbr", "constrained", "-fflags", "+bitexact", "-flags:a",
                          "+bitexact", QString::fromStdString(opus.string()), "-c:a", "aac", "-b:a",
                          kTuneAacBitrate, "-movflags", "+faststart", "-fflags", "+bitexact", "-flags:a", "+bitexact",
                          QString::fromStdString(aac.string())});
  if (!ffmpeg.waitForStarted(-1)) return {false, "cannot start ffmpeg"};
  std::vector<float> block(kBlock * 2);
  std::size_t frames = 0;
  for (; player.playState() == kd::MediaPlayer::kPlaying && frames < kLongestTuneFrames; frames += kBlock) {
    std::fill(block.begin(), block.end(), 0.0f);
    player.render(block.data(), kBlock);
    ffmpeg.write(reinterpret_cast<const char*>(block.data()), static_cast<qint64>(block.size() * sizeof(float)));
    if (!ffmpeg.waitForBytesWritten(-1) && ffmpeg.state() != QProcess::Running) break;
  }
  player.stop();
  if (Result r = finish(ffmpeg); !r.ok) return r;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f s", static_cast<double>(frames) / AudioSource::kSampleRate);
  return {true, opus.filename().string() + " " + seconds + ", " + kib(fs::file_size(opus)) + "; " +
                    aac.filename().string() + " " + kib(fs::file_size(aac))};
}

Result convertFilm(const Conversion& conversion, const fs::path& in, const fs::path& out) {
  const fs::path webm = withSuffix(out, conversion.readSuffix), mp4 = withSuffix(out, conversion.copySuffix);
  QProcess ffmpeg;
  ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
  // The index at the front of the MP4 (faststart) lets Safari start the
  // film before the whole file is there.
  ffmpeg.start("ffmpeg", {"-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i",
                          QString::fromStdString(in.string()), "-c:v", "libvpx-vp9", "-b:v", kFilmVideoBitrate,
                          "-crf", kFilmQuality, "-deadline", "good", "-cpu-used", "4", "-row-mt", "1", "-c:a",
                          "libopus", "-b:a", kFilmAudioBitrate, "-fflags", "+bitexact", "-flags", "+bitexact",
                          QString::fromStdString(webm.string()), "-c:v", "libx264", "-threads", "1", "-profile:v",
                          "main", "-level:v", "3.0", "-preset", "slow", "-crf", kFilmH264Quality, "-maxrate",
                          kFilmVideoBitrate, "-bufsize", "400k", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a",
                          kFilmAudioBitrate, "-movflags", "+faststart", "-fflags", "+bitexact", "-flags", "+bitexact",
                          QString::fromStdString(mp4.string())});
  if (!ffmpeg.waitForStarted(-1)) return {false, "cannot start ffmpeg"};
  if (Result r = finish(ffmpeg); !r.ok) return r;
  return {true, webm.filename().string() + " " + kib(fs::file_size(webm)) + ", " + mp4.filename().string() + " " +
                    kib(fs::file_size(mp4)) + " (was " + kib(fs::file_size(in)) + ")"};
}

}  // namespace

int main(int argc, char* argv[]) {
  // Pictures are drawn with Qt's fonts, which want a GUI application, but
  // never a window.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN OUT\n", argv[0]);
    return 2;
  }
  const fs::path in = argv[1], out = argv[2];
  if (!fs::is_directory(in)) {
    std::fprintf(stderr, "%s is not a folder\n", in.c_str());
    return 2;
  }
  if (QStandardPaths::findExecutable("ffmpeg").isEmpty()) {
    std::fprintf(stderr, "ffmpeg is needed for the tunes and the film\n");
    return 2;
  }
  const std::string soundfont = kd::media::findSoundfont();
  kd::media::MidiPlayer player(nullptr, soundfont);
  if (soundfont.empty() || !player.hasSoundfont()) {
    std::fprintf(stderr, "no General MIDI sound font found\n");
    return 2;
  }

  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(in))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), in));
  std::sort(files.begin(), files.end());

  const auto start = std::chrono::steady_clock::now();
  std::map<kd::media::ConvertedKind, int> converted;
  int copied = 0;
  std::uintmax_t copiedBytes = 0;
  std::vector<std::string> failed;
  for (const fs::path& name : files) {
    const fs::path from = in / name, to = out / name;
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    const Conversion* conversion = kd::media::conversionOf(name.string());
    Result result;
    if (conversion && conversion->kind == kd::media::ConvertedKind::Drawing)
      result = convertPicture(*conversion, from, to);
    else if (conversion && conversion->kind == kd::media::ConvertedKind::Tune)
      result = convertTune(*conversion, player, from, to);
    else if (conversion && conversion->kind == kd::media::ConvertedKind::Film)
      result = convertFilm(*conversion, from, to);
    else {
      if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, error)) {
        failed.push_back(name.string());
        std::fprintf(stderr, "FAILED %s: %s\n", name.c_str(), error.message().c_str());
        continue;
      }
      ++copied;
      copiedBytes += fs::file_size(from);
      continue;
    }
    if (!result.ok) {
      failed.push_back(name.string());
      std::fprintf(stderr, "FAILED %s: %s\n", name.c_str(), result.message.c_str());
      continue;
    }
    ++converted[conversion->kind];
    std::printf("%s -> %s\n", name.c_str(), result.message.c_str());
    std::fflush(stdout);
  }

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  using kd::media::ConvertedKind;
  std::printf("%d pictures, %d tunes, %d films converted; %d files copied (%s); %.1f s\n",
              converted[ConvertedKind::Drawing], converted[ConvertedKind::Tune], converted[ConvertedKind::Film], copied,
              kib(copiedBytes).c_str(), seconds);
  if (failed.empty()) return 0;
  std::fprintf(stderr, "%zu failed:", failed.size());
  for (const std::string& name : failed) std::fprintf(stderr, " %s", name.c_str());
  std::fprintf(stderr, "\n");
  return 1;
}
