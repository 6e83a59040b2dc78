// gen_pictures_a: draws the pictures of the internet and links chapters
// (assets/Beeld) and the pictures stored with the screens (assets/embedded).
//
//   gen_pictures_a <Beeld folder> <embedded folder>   write the kit's files
//   gen_pictures_a --preview <folder>                 every picture as PNG, to look at
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>

#include "gifwriter.h"
#include "pictures.h"
#include "winicon.h"

namespace {

// Joins the three raster lists in a fixed order, copying each entry. The vector pictures stay out
// because they are drawn into a WmfWriter, not a QImage.
std::vector<picsa::RasterPicture> beeldPictures() {
  std::vector<picsa::RasterPicture> all;
  for (auto part : {picsa::internetPictures(), picsa::browserPictures(), picsa::linkPictures()})
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The extension picks the writer, and the match is case-sensitive: a name ending in ".GIF" or with
// an unlisted extension gives false. The hot spot is passed on for cursors only.
bool writeRaster(const QDir& dir, const picsa::RasterPicture& picture) {
  const QString path = dir.filePath(QString::fromUtf8(picture.file));
  const QImage image = picture.draw();
  if (path.endsWith(".gif")) return mediagen::writeGif(path, image);
  // JPEG stores no alpha, so the image is made plain RGB first; 85 is the quality on Qt's scale of
  // 0 to 100.
  if (path.endsWith(".jpg")) return image.convertToFormat(QImage::Format_RGB32).save(path, "JPG", 85);
  if (path.endsWith(".bmp")) return picsa::writeFile(path, picsa::bitmapFile(image));
  if (path.endsWith(".ico")) return picsa::writeFile(path, picsa::iconFile(image));
  if (path.endsWith(".cur")) return picsa::writeFile(path, picsa::cursorFile(image, picture.hotSpot));
  return false;
}

// Carries on after a failure, so one run names each file that could not be written; a single
// failure still makes the result false.
bool writeAll(const QDir& beeld, const QDir& embedded) {
  bool ok = true;
  const auto report = [&ok](bool written, const QDir& dir, const char* file) {
    if (!written) std::fprintf(stderr, "gen_pictures_a: could not write %s\n", qPrintable(dir.filePath(QString::fromUtf8(file))));
    ok = ok && written;
  };
  for (const auto& picture : picsa::embeddedPictures()) report(writeRaster(embedded, picture), embedded, picture.file);
  for (const auto& picture : beeldPictures()) report(writeRaster(beeld, picture), beeld, picture.file);
  for (const auto& picture : picsa::linkVectorPictures()) {
    mediagen::WmfWriter wmf(picture.width, picture.height);
    picture.draw(wmf);
    report(wmf.save(beeld.filePath(QString::fromUtf8(picture.file))), beeld, picture.file);
  }
  return ok;
}

// PNG copies to look at; the WMF files are written as they are.
bool writePreview(const QDir& dir) {
  bool ok = true;
  auto raster = picsa::embeddedPictures();
  for (auto part : beeldPictures()) raster.push_back(part);
  for (const auto& picture : raster) {
    // The old extension stays in the name: background.gif and background.bmp become
    // background_gif.png and background_bmp.png instead of overwriting each other.
    const QString name = QString::fromUtf8(picture.file).replace('.', '_') + ".png";
    // The save stands left of && so that it still runs once ok is false.
    ok = picture.draw().save(dir.filePath(name)) && ok;
  }
  for (const auto& picture : picsa::linkVectorPictures()) {
    mediagen::WmfWriter wmf(picture.width, picture.height);
    picture.draw(wmf);
    ok = wmf.save(dir.filePath(QString::fromUtf8(picture.file))) && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before QGuiApplication is constructed, which is when Qt picks its platform plugin.
  // Offscreen needs no display; a non-empty value set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Both forms have argc 3, so this test comes first; otherwise "--preview" would be taken as the
  // Beeld folder.
  if (argc == 3 && std::strcmp(argv[1], "--preview") == 0) {
    QDir().mkpath(QString::fromLocal8Bit(argv[2]));
    return writePreview(QDir(QString::fromLocal8Bit(argv[2]))) ? 0 : 1;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: gen_pictures_a <Beeld folder> <embedded folder>\n"
                         "       gen_pictures_a --preview <folder>\n");
    return 2;
  }
  const QDir beeld(QString::fromLocal8Bit(argv[1])), embedded(QString::fromLocal8Bit(argv[2]));
  QDir().mkpath(beeld.path());
  QDir().mkpath(embedded.path());
  return writeAll(beeld, embedded) ? 0 : 1;
}
