// gifcheck file.gif...
//
// Splits each animated GIF with the program's own splitter and prints what
// the frame player would get: the frames, each one's delay in milliseconds
// and its offset in twips. It also asks Qt's GIF reader how many frames and
// which delays the file holds, and reports when the two disagree. When the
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

#include "media/anim_gif.h"
#include "quiet_platform.h"
#include "shell/runtime.h"

namespace {

// The frame delays, in milliseconds, as Qt's GIF reader sees the file.
std::vector<int> readerDelays(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray data = file.readAll();
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  std::vector<int> delays;
  while (reader.canRead() && !reader.read().isNull()) delays.push_back(reader.nextImageDelay());
  return delays;
}

bool check(const std::string& path) {
  kd::tools::QuietPlatform platform;
  kd::Runtime runtime{platform};
  kd::ScreenDef def;
  def.name = "gifcheck";
  def.controls = kd::media::animGifControls({0, 0, 1500, 1500});
  kd::Screen screen{runtime, def};
  kd::ControlArray& frames = screen.arr("imgAnimGif");

  int laatsteFrame = -1;
  const bool split = kd::media::laadGif(screen, path, frames, laatsteFrame);
  std::printf("%s: ", path.c_str());
  if (!split) {
    std::printf("%s\n", platform.messages.empty() ? "not split" : platform.messages.front().c_str());
    return false;
  }
  std::printf("%d frames\n", frames.count());
  std::vector<int> splitDelays;
  for (int k = 0; k < frames.count(); ++k) {
    const kd::Control& frame = frames[k];
    splitDelays.push_back(frame.tag().empty() ? 0 : std::stoi(frame.tag()));
    std::printf("  frame %d: %6s ms, offset (%d, %d) twips, %dx%d px\n", k, frame.tag().c_str(),
                frame.left() - frames[0].left(), frame.top() - frames[0].top(),
                frame.picture() ? frame.picture()->width : 0, frame.picture() ? frame.picture()->height : 0);
  }
  const std::vector<int> expected = readerDelays(QString::fromStdString(path));
  if (expected != splitDelays) {
    std::printf("  Qt's GIF reader finds %zu frames with other delays:", expected.size());
    for (int delay : expected) std::printf(" %d", delay);
    std::printf("\n");
    return false;
  }
  return true;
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
