#include "paint.h"
#include "pictures.h"

namespace picsb {
std::vector<RasterPicture> dangerPictures() { return {}; }
}  // namespace picsb
