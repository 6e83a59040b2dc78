// gen_anims: draws the animated GIFs of assets/Beeld2.
//
//   gen_anims <folder> [--only <file>] [--preview <folder>]
//       writes every animation (or one) and checks what it wrote; --preview
//       also saves a PNG contact sheet per animation on a sky gradient.
//   gen_anims --check <folder>
//       checks the GIFs already in <folder> without writing anything.

#include "animation.h"
#include "gifwriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLinearGradient>

#include <cstdio>

namespace {

// Exclusive limit: verify rejects a file of exactly 153600 bytes as well.
constexpr qsizetype kMaxFileBytes = 150 * 1024;

// Gathers the faces, then the people, then the things; checks, output lines and previews follow
// this order. Both modes start from this list, so an animation that joins one of the groups is
// generated and checked without further changes here.
std::vector<anims::Animation> allAnimations() {
  std::vector<anims::Animation> all;
  for (auto group : {anims::faceAnimations, anims::peopleAnimations, anims::thingAnimations})
    for (anims::Animation& a : group()) all.push_back(std::move(a));
  return all;
}

// The number of delays decides the number of frames, so each image has a delay at the same index.
// Every frame is drawn on a fresh canvas, so draw must paint the whole picture for index i and
// cannot build on the frame before it.
std::vector<QImage> renderFrames(const anims::Animation& animation) {
  std::vector<QImage> frames;
  for (int i = 0; i < int(animation.delaysCs.size()); ++i) {
    QImage image(animation.size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is drawn with
    // antialiasing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    animation.draw(painter, i);
    // Ending the painter first lets push_back share the pixels; Qt makes a deep copy of an image
    // that is still being painted.
    painter.end();
    frames.push_back(image);
  }
  return frames;
}

// Bytes that do not decode give a null image of size 0x0, which the size check in verify then
// reports.
QImage decodeGif(const QByteArray& bytes) {
  return QImage::fromData(bytes, "GIF").convertToFormat(QImage::Format_ARGB32);
}

// Compares two pictures the way a GIF stores them, with pixels either clear or solid. Alpha 128 is
// the dividing line, and the colour hidden under a clear pixel is ignored: 0x00FF0000 equals
// 0x00000000, but 0xFFFF0000 differs from 0xFF000000.
bool samePicture(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
      if ((qAlpha(pa) < 128) != (qAlpha(pb) < 128)) return false;
      if (qAlpha(pa) >= 128 && (pa | 0xFF000000u) != (pb | 0xFF000000u)) return false;
    }
  return true;
}

// The player cuts the file at its 00 21 F9 sequences and loads every piece as
// a picture of its own; each piece must show exactly the frame a GIF decoder
// shows. Returns what is wrong, or an empty string.
QString verify(const QByteArray& bytes, const anims::Animation& animation) {
  const int frameCount = int(animation.delaysCs.size());
  // The byte layout and the file size are checked before any decoding, and the first problem found
  // is the one returned.
  if (QString problem = mediagen::frameSplitProblem(bytes, frameCount); !problem.isEmpty()) return problem;
  if (bytes.size() >= kMaxFileBytes) return QString("%1 bytes, too big").arg(bytes.size());
  QBuffer buffer;
  buffer.setData(bytes);
  // QImageReader opens the buffer itself when it is not open yet.
  QImageReader reader(&buffer, "gif");
  if (reader.imageCount() != frameCount)
    return QString("a decoder finds %1 frames instead of %2").arg(reader.imageCount()).arg(frameCount);
  if (reader.size() != animation.size) return "wrong logical screen size";
  const std::vector<QByteArray> pieces = mediagen::splitAtFrameSeparators(bytes);
  if (int(pieces.size()) != frameCount) return QString("the splitter finds %1 frames").arg(pieces.size());
  for (int i = 0; i < frameCount; ++i) {
    const QImage decoded = reader.read().convertToFormat(QImage::Format_ARGB32);
    // Qt gives milliseconds and the table holds hundredths of a second: 120 ms becomes 12. The
    // value belongs to the latest read(), so the frames must be read in order, once per round.
    const int delay = reader.nextImageDelay() / 10;  // the delay of the frame just read
    if (delay != animation.delaysCs[i]) return QString("frame %1 has delay %2").arg(i + 1).arg(delay);
    // A piece is decoded with no earlier frames to draw on, so it passes only when it carries the
    // full picture by itself.
    const QImage piece = decodeGif(pieces[i]);
    if (piece.size() != animation.size) return QString("piece %1 does not decode to a whole frame").arg(i + 1);
    if (!samePicture(piece, decoded)) return QString("piece %1 differs from the decoder's frame").arg(i + 1);
  }
  return {};
}

void savePreview(const QString& path, const anims::Animation& animation, const std::vector<QImage>& frames) {
  // Small animations are doubled for viewing: 120 pixels wide becomes 240, while 160 stays as it
  // is.
  const int scale = animation.size.width() < 160 ? 2 : 1;
  // The 8 extra pixels leave a 4 pixel margin on each side, matching the + 4 in the target
  // position below.
  const QSize cell = animation.size * scale + QSize(8, 8);
  const int columns = std::min<int>(int(frames.size()), 8);
  const int rows = (int(frames.size()) + columns - 1) / columns;
  QImage sheet(cell.width() * columns, cell.height() * rows, QImage::Format_RGB32);
  QPainter p(&sheet);
  QLinearGradient sky(0, 0, 0, sheet.height());
  sky.setColorAt(0, QColor(110, 180, 240));
  sky.setColorAt(1, Qt::white);
  // Covers the whole sheet, which starts with undefined pixels, and shows through wherever a frame
  // is transparent.
  p.fillRect(sheet.rect(), sky);
  for (int i = 0; i < int(frames.size()); ++i) {
    const QRect target(QPoint((i % columns) * cell.width() + 4, (i / columns) * cell.height() + 4),
                       animation.size * scale);
    p.drawImage(target, frames[i]);
    p.setPen(QColor(0, 0, 0, 60));
    // drawRect puts its right and bottom lines one pixel beyond the rectangle, so only the top
    // left corner is moved for the border to run just outside the picture on all sides.
    p.drawRect(target.adjusted(-1, -1, 0, 0));
  }
  p.end();
  sheet.save(path);
}

// Goes on after a failure so that one run reports every bad file, then returns the exit code for
// main. A file that cannot be opened for whatever reason counts as missing.
int checkFolder(const QString& folder) {
  int failures = 0;
  for (const anims::Animation& animation : allAnimations()) {
    QFile file(QDir(folder).filePath(animation.file));
    const QString problem = file.open(QIODevice::ReadOnly) ? verify(file.readAll(), animation) : "missing";
    if (!problem.isEmpty()) {
      std::fprintf(stderr, "%s: %s\n", qPrintable(animation.file), qPrintable(problem));
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

// Takes each selected animation through drawing, writing, reading back and verifying, and returns
// the exit code for main. One failure does not stop the others.
int generate(const QString& folder, const QString& only, const QString& previewFolder) {
  QDir().mkpath(folder);
  if (!previewFolder.isEmpty()) QDir().mkpath(previewFolder);
  int failures = 0, written = 0;
  for (const anims::Animation& animation : allAnimations()) {
    if (!only.isEmpty() && animation.file != only) continue;
    const std::vector<QImage> images = renderFrames(animation);
    std::vector<mediagen::GifFrame> frames;
    for (size_t i = 0; i < images.size(); ++i) frames.push_back({images[i], animation.delaysCs[i]});
    const QString path = QDir(folder).filePath(animation.file);
    // Stands as the result unless the write succeeds, after which the outcome of the check
    // replaces it.
    QString problem = "cannot be written";
    if (mediagen::writeAnimatedGif(path, animation.size, frames)) {
      QFile file(path);
      // The check reads the file from disk instead of trusting the images in memory, so it judges
      // the bytes that the player will get.
      problem = file.open(QIODevice::ReadOnly) ? verify(file.readAll(), animation) : "cannot be read back";
      std::printf("%-16s %2zu frames %4dx%-4d %6lld bytes%s\n", qPrintable(animation.file), frames.size(),
                  animation.size.width(), animation.size.height(), static_cast<long long>(file.size()),
                  problem.isEmpty() ? "" : "  FAILED");
    }
    if (!problem.isEmpty()) {
      std::fprintf(stderr, "%s: %s\n", qPrintable(animation.file), qPrintable(problem));
      ++failures;
    }
    if (!previewFolder.isEmpty()) {
      // The sheet shows what the GIF holds after quantising and transparency.
      std::vector<QImage> decoded;
      QImageReader reader(path, "gif");
      // read() returns a null image after the last frame, which ends the loop.
      for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) decoded.push_back(frame);
      savePreview(QDir(previewFolder).filePath(QFileInfo(animation.file).completeBaseName() + ".png"), animation,
                  decoded);
    }
    // Counts the selected animations, failed ones included, so 0 after the loop means that the
    // --only name matched nothing.
    ++written;
  }
  if (written == 0) {
    std::fprintf(stderr, "no animation called %s\n", qPrintable(only));
    return 1;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when the application object is built, so this must come first. It lets
  // the tool run without a display, and a value already set by the user is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() == 2 && args[0] == "--check") return checkFolder(args[1]);
  QString folder, only, preview;
  // Options and folder may come in any order. An unknown option, an option without its value or a
  // second folder lands in the last branch, which empties folder and ends the loop, so that the
  // usage text follows.
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == "--only" && i + 1 < args.size())
      only = args[++i];
    else if (args[i] == "--preview" && i + 1 < args.size())
      preview = args[++i];
    else if (folder.isEmpty() && !args[i].startsWith("--"))
      folder = args[i];
    else
      folder.clear(), i = int(args.size());
  }
  if (folder.isEmpty()) {
    std::fprintf(stderr, "usage: gen_anims <folder> [--only <file>] [--preview <folder>] | --check <folder>\n");
    // 2 stands for a wrong command line, 1 for animations that failed or were not found.
    return 2;
  }
  return generate(folder, only, preview);
}
