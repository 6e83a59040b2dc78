// gifcheck file.gif...
//
// Splits each animated GIF with the program's own splitter and prints what
// the frame player would get: the frames, each one's delay in milliseconds
// and its offset in twips. It also reads the animation with Qt's GIF reader
// and reports where the two disagree: the number of frames, a delay, or a
// frame that looks different on its own than in the running animation. When the
// program would refuse the file, its message is printed instead. The exit
// status is 1 when any file failed.
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <string>
#include <vector>

#include "lesson/anim_gif.h"
#include "quiet_platform.h"
#include "model/runtime.h"

namespace {

// The frames of the animation as Qt's GIF reader shows them one after
// another, each with its delay in milliseconds.
struct ReaderFrame {
  QImage image;
  int delayMs;
};

std::vector<ReaderFrame> readerFrames(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray data = file.readAll();
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  std::vector<ReaderFrame> frames;
  for (QImage image = reader.read(); !image.isNull(); image = reader.read())
    frames.push_back({image.convertToFormat(QImage::Format_ARGB32), reader.nextImageDelay()});
  return frames;
}

QImage frameImage(const kd::Picture& picture) {
  return kd::imageOf(picture).convertToFormat(QImage::Format_ARGB32);
}

bool check(const std::string& path) {
  kd::tools::QuietPlatform platform;
  kd::Runtime runtime{platform};
  kd::ScreenDef def;
  def.name = "gifcheck";
  def.controls = kd::animGifControls({0, 0, 1500, 1500});
  kd::Screen screen{runtime, def};
  kd::ControlArray& frames = screen.arr("imgAnimGif");

  int laatsteFrame = -1;
  const bool split = kd::laadGif(screen, path, frames, laatsteFrame);
  std::printf("%s: ", path.c_str());
  if (!split) {
    std::printf("%s\n", platform.messages.empty() ? "not split" : platform.messages.front().c_str());
    return false;
  }
  std::printf("%d frames\n", frames.count());
  const std::vector<ReaderFrame> expected = readerFrames(QString::fromStdString(path));
  bool same = frames.count() == static_cast<int>(expected.size());
  for (int k = 0; k < frames.count(); ++k) {
    const kd::Control& frame = frames[k];
    std::printf("  frame %d: %6s ms, offset (%d, %d) twips, %dx%d px", k, frame.tag().c_str(),
                frame.left() - frames[0].left(), frame.top() - frames[0].top(),
                frame.picture() ? frame.picture()->width : 0, frame.picture() ? frame.picture()->height : 0);
    // The program shows each frame on its own: it must look as it does in
    // the running animation.
    if (k < static_cast<int>(expected.size())) {
      if (frame.tag() != std::to_string(expected[k].delayMs)) {
        std::printf(" (Qt's reader: %d ms)", expected[k].delayMs);
        same = false;
      }
      if (frameImage(frame.picture()) != expected[k].image) {
        std::printf(" (differs from the animation's frame %d)", k);
        same = false;
      }
    }
    std::printf("\n");
  }
  if (frames.count() != static_cast<int>(expected.size()))
    std::printf("  Qt's GIF reader finds %zu frames\n", expected.size());
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: gifcheck file.gif...\n");
    return 2;
  }
  bool allSplit = true;
  for (int i = 1; i < argc; ++i) allSplit = check(argv[i]) && allSplit;
  return allSplit ? 0 : 1;
}
