// The pictures this generator makes, by chapter.
#pragma once

#include <QImage>
#include <vector>

#include "vector_canvas.h"

namespace picsb {

// A bitmap picture; the file's extension picks the format (GIF or JPEG).
struct RasterPicture {
  const char* file;
  QImage (*draw)();
};

// A vector picture, saved as a Windows Metafile of width x height pixels.
struct VectorPicture {
  const char* file;
  int width;
  int height;
  void (*draw)(VectorCanvas& canvas);
};

std::vector<RasterPicture> popupPictures();
std::vector<VectorPicture> popupVectorPictures();
std::vector<RasterPicture> chatPictures();
std::vector<RasterPicture> downloadPictures();
std::vector<RasterPicture> dangerPictures();

// Every bitmap picture of the part, in the order above.
std::vector<RasterPicture> allRasterPictures();

}  // namespace picsb
