#include "paint.h"
#include "pictures.h"

namespace picsb {
std::vector<RasterPicture> downloadPictures() { return {}; }
}  // namespace picsb
