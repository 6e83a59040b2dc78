#include "pictures.h"
namespace picsa {
std::vector<RasterPicture> linkPictures() { return {}; }
}  // namespace picsa
