// gen_clips: draws the looping clips and the botnet film of assets/Beeld2.
//
//   gen_clips [--clips | --film] <folder>   make the files into <folder>
//   gen_clips --check <folder>              read them back and check them

#include "clipscenes.h"
#include "film.h"
#include "mediaprobe.h"
#include "mediawriter.h"
#include "rle8avi.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

using namespace clips;

// Run-length encoding keeps flat cartoon pictures small, but a clip that
// shakes as a whole (the ringing clock) changes nearly every pixel.
constexpr qint64 kClipMaxBytes = 512 * 1024;
// Eight MiB is 8388608 bytes, and checkFilm wants the file strictly smaller than that.
constexpr qint64 kFilmMaxBytes = 8 * 1024 * 1024;
const QString kFilmName = QStringLiteral("botnetfilm_nl.wmv");

void complain(const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }

// The clips are 8-bit run-length encoded AVI files with one palette each.
bool makeClip(const ClipScene& scene, const QString& path) {
  // The frames are drawn in full before anything is encoded, because the palette has to be chosen
  // from their combined colours. writeRle8Avi refuses pictures whose sizes or colour tables
  // differ, so one palette is applied to the whole set.
  std::vector<QImage> frames;
  for (int i = 0; i < scene.frames; ++i) frames.push_back(scene.frame(i));
  const QList<QRgb> palette = paletteFor(frames);
  for (QImage& frame : frames) frame = toIndexed(frame, palette);
  QString error;
  const bool ok = writeRle8Avi(path, frames, scene.fps, &error);
  if (!ok) complain(QStringLiteral("%1: %2").arg(path, error));
  return ok;
}

// Collects what is wrong with one file.
class Verdict {
 public:
  // A failed expect() prints its message and carries on, so one run can list several faults of a
  // file. ok_ goes from true to false and is not set back. The message is built by the caller even
  // when the test passes.
  explicit Verdict(QString file) : file_(std::move(file)) {}
  void expect(bool ok, const QString& what) {
    if (ok) return;
    complain(QStringLiteral("%1: %2").arg(file_, what));
    ok_ = false;
  }
  bool ok() const { return ok_; }

 private:
  QString file_;
  bool ok_ = true;
};

// The probe keeps the decoded pictures here, since the loop test below compares them pixel by
// pixel.
bool checkClip(const ClipScene& scene, const QString& path) {
  QString error;
  const auto info = probeMedia(path, true, &error);
  Verdict v(path);
  v.expect(info.has_value(), error);
  // An empty result has no fields to test, so the remaining checks cannot run.
  if (!info) return false;
  v.expect(info->container == "avi", "not an AVI file but " + info->container);
  v.expect(info->videoCodec == "msrle", "video is " + info->videoCodec);
  v.expect(info->pixelFormat == "pal8", "pixels are " + info->pixelFormat);
  v.expect(info->audioCodec.isEmpty(), "has a sound track");
  v.expect(info->seconds >= 2 && info->seconds <= 6, QStringLiteral("lasts %1 s").arg(info->seconds));
  v.expect(info->fps >= 10 && info->fps <= 15, QStringLiteral("%1 frames a second").arg(info->fps));
  v.expect(info->fileBytes < kClipMaxBytes, QStringLiteral("%1 bytes").arg(info->fileBytes));
  v.expect(info->size == scene.videoSize(), "wrong picture size");
  v.expect(info->frameCount == scene.frames, QStringLiteral("%1 frames decoded").arg(info->frameCount));
  // Measuring a step takes two pictures, so a shorter clip fails here whatever its scene asks for.
  if (info->frames.size() < 2) return false;
  // Looping cleanly: the jump from the last frame back to the first is no
  // bigger than the steps inside the loop.
  double largestStep = 0;
  for (size_t i = 1; i < info->frames.size(); ++i)
    largestStep = std::max(largestStep, meanDifference(info->frames[i - 1], info->frames[i]));
  const double seam = meanDifference(info->frames.back(), info->frames.front());
  // The seam may exceed the largest step by a quarter plus half a grey level. With a largest step
  // of 4.0 the limit is 5.5, so a seam of 5.4 passes and one of 5.8 fails.
  v.expect(seam <= largestStep * 1.25 + 0.5,
           QStringLiteral("jumps when looping (%1 against steps of at most %2)").arg(seam).arg(largestStep));
  // And something moves at all.
  v.expect(largestStep > 0.2, "does not move");
  return v.ok();
}

bool checkFilm(const QString& path) {
  QString error;
  const auto info = probeMedia(path, false, &error);
  Verdict v(path);
  v.expect(info.has_value(), error);
  if (!info) return false;
  v.expect(info->container == "asf", "not an ASF file but " + info->container);
  v.expect(info->videoCodec == "wmv2", "video is " + info->videoCodec);
  v.expect(info->audioCodec == "wmav2", "sound is " + info->audioCodec);
  v.expect(info->size == kFilmSize, "wrong picture size");
  // The rate is a quotient read from the file and need not be whole, so it is rounded before the
  // comparison.
  v.expect(qRound(info->fps) == kFilmFps, QStringLiteral("%1 frames a second").arg(info->fps));
  v.expect(info->seconds >= 60 && info->seconds <= 180, QStringLiteral("lasts %1 s").arg(info->seconds));
  // This counts pictures that were really decoded, so a duration claimed by the header is not
  // enough.
  v.expect(info->frameCount >= kFilmFps * 60, QStringLiteral("%1 frames decoded").arg(info->frameCount));
  v.expect(info->fileBytes < kFilmMaxBytes, QStringLiteral("%1 bytes").arg(info->fileBytes));
  // The narration must be there, not a silent track.
  v.expect(info->audioRms > 0.02, QStringLiteral("sound too quiet (rms %1)").arg(info->audioRms));
  return v.ok();
}

// Probes the finished file again, so the line shows what the file holds rather than what was asked
// for. A failed probe prints nothing and leaves the exit code alone.
void report(const QString& path) {
  QString error;
  if (const auto info = probeMedia(path, false, &error))
    std::printf("%-28s %6.1f s %8lld bytes %dx%d %s%s%s\n", qPrintable(QDir(path).dirName()), info->seconds,
                static_cast<long long>(info->fileBytes), info->size.width(), info->size.height(),
                qPrintable(info->videoCodec), info->audioCodec.isEmpty() ? "" : " + ",
                qPrintable(info->audioCodec));
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QGuiApplication is constructed, so this has to come first.
  // The offscreen plugin lets the tool draw without a display, and a value that is already set is
  // kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  // removeAll takes a flag out wherever it stands in the list, so after these three lines just the
  // folder should be left.
  const bool check = args.removeAll("--check") > 0;
  const bool clipsOnly = args.removeAll("--clips") > 0;
  const bool filmOnly = args.removeAll("--film") > 0;
  if (args.size() != 1) {
    complain("usage: gen_clips [--check] [--clips | --film] <folder>");
    return 2;
  }
  const QDir folder(args.first());
  // mkpath(".") makes the folder with its missing parents and also succeeds when it exists. A
  // check creates nothing.
  if (!check && !folder.mkpath(".")) {
    complain("cannot make " + folder.path());
    return 1;
  }
  bool ok = true;
  if (!filmOnly) {
    for (const ClipScene& scene : clipScenes()) {
      const QString path = folder.filePath(scene.fileName);
      // The call stands left of && because with ok in front, one failed clip would stop the later
      // ones from being made or checked.
      ok = (check ? checkClip(scene, path) : makeClip(scene, path)) && ok;
      if (!check) report(path);
    }
  }
  if (!clipsOnly) {
    const QString path = folder.filePath(kFilmName);
    QString error;
    if (check) {
      ok = checkFilm(path) && ok;
    } else if (!makeFilm(path, &error)) {
      complain(error);
      ok = false;
    } else {
      report(path);
    }
  }
  // 0 means success and 1 a failed file or folder, while 2 is kept for wrong usage.
  return ok ? 0 : 1;
}
