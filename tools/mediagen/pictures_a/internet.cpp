#include "pictures.h"
namespace picsa {
std::vector<RasterPicture> internetPictures() { return {}; }
}  // namespace picsa
