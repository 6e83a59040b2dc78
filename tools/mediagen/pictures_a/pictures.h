// The pictures this generator makes, each under the file name the screens
// load. The file's extension decides how it is written.
#pragma once

#include <QImage>
#include <QPoint>

#include <functional>
#include <vector>

#include "wmfwriter.h"

namespace picsa {

struct RasterPicture {
  const char* file;  // UTF-8
  std::function<QImage()> draw;
  QPoint hotSpot{};  // cursors only
};

struct VectorPicture {
  const char* file;
  int width, height;  // logical units: pixels at 96 per inch
  std::function<void(mediagen::WmfWriter&)> draw;
};

// Stored with the screens (assets/embedded): background, cursor, icons, logos.
std::vector<RasterPicture> embeddedPictures();
// assets/Beeld: the internet chapter, the menu and the mock browser.
std::vector<RasterPicture> internetPictures();
std::vector<RasterPicture> browserPictures();
// assets/Beeld: the links chapter's destination pages.
std::vector<RasterPicture> linkPictures();
std::vector<VectorPicture> linkVectorPictures();

// Exposed for the tests: the lesson background and the hand cursor.
QImage drawBackground();
QImage drawHandCursor();
constexpr QPoint kHandHotSpot{13, 5};

}  // namespace picsa
