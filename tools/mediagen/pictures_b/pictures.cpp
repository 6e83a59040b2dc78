/*
 * Joins the bitmap lists of the chapters into one, keeping their order and every entry.
 */
#include "pictures.h"

namespace picsb {

std::vector<RasterPicture> allRasterPictures() {
  std::vector<RasterPicture> all;
  for (const auto& part : {popupPictures(), chatPictures(), downloadPictures(), dangerPictures()})
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace picsb
