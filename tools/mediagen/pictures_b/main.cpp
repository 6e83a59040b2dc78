// gen_pictures_b: draws the pictures of the pop-up, chat and download
// chapters into assets/Beeld.
//
//   gen_pictures_b <Beeld folder>              write the GIF, JPEG and WMF files
//   gen_pictures_b --preview <folder>          write every picture as PNG, to look at
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "pictures.h"
#include "gifwriter.h"

namespace {

// Replays the drawing commands through a canvas that paints into a white image of the picture's
// own size, so a preview shows the drawing without a metafile being written or read.
QImage renderVector(const picsb::VectorPicture& picture) {
  QImage image(picture.width, picture.height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  auto canvas = picsb::makePainterCanvas(image);
  picture.draw(*canvas);
  return image;
}

// Cuts each file name at its first dot: "popup.gif" becomes popup.png and "softOK.wmf" becomes
// softOK_wmf.png. The suffix keeps a vector preview from overwriting a bitmap preview with the
// same stem.
bool writePreview(const QDir& dir) {
  bool ok = true;
  for (const auto& picture : picsb::allRasterPictures()) {
    const QString name = QString::fromUtf8(picture.file).section('.', 0, 0) + ".png";
    // The save stands left of &&, so one failure is remembered but the remaining pictures are
    // still written.
    ok = picture.draw().save(dir.filePath(name)) && ok;
  }
  for (const auto& picture : picsb::popupVectorPictures()) {
    const QString name = QString::fromUtf8(picture.file).section('.', 0, 0) + "_wmf.png";
    ok = renderVector(picture).save(dir.filePath(name)) && ok;
  }
  return ok;
}

bool writeKit(const QDir& dir) {
  bool ok = true;
  for (const auto& picture : picsb::allRasterPictures()) {
    const QString path = dir.filePath(QString::fromUtf8(picture.file));
    const QImage image = picture.draw();
    bool written = false;
    if (path.endsWith(".gif"))
      written = mediagen::writeGif(path, image);
    else if (path.endsWith(".jpg"))
      written = image.convertToFormat(QImage::Format_RGB32).save(path, "JPG", 85);
    // A name ending in neither .gif nor .jpg also lands here, because written stays false when no
    // format was chosen.
    if (!written) std::fprintf(stderr, "gen_pictures_b: could not write %s\n", qPrintable(path));
    ok = written && ok;
  }
  for (const auto& picture : picsb::popupVectorPictures()) {
    const QString path = dir.filePath(QString::fromUtf8(picture.file));
    auto wmf = picsb::makeWmfCanvas(picture.width, picture.height);
    picture.draw(wmf->canvas());
    const bool written = wmf->save(path);
    if (!written) std::fprintf(stderr, "gen_pictures_b: could not write %s\n", qPrintable(path));
    ok = written && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing needs fonts but no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Read after the application object exists, because Qt takes out its own options first and the
  // count below then covers the tool's arguments.
  const QStringList args = app.arguments();
  const bool preview = args.size() == 3 && args[1] == "--preview";
  if (args.size() != 2 && !preview) {
    std::fprintf(stderr, "usage: gen_pictures_b [--preview] <folder>\n");
    return 2;
  }
  QDir dir(args.last());
  // Makes missing parent folders too, and succeeds when the folder is already there.
  if (!dir.mkpath(".")) {
    std::fprintf(stderr, "gen_pictures_b: cannot create %s\n", qPrintable(dir.path()));
    return 1;
  }
  return (preview ? writePreview(dir) : writeKit(dir)) ? 0 : 1;
}
