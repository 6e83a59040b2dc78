#include "pictures.h"
namespace picsa {
std::vector<RasterPicture> browserPictures() { return {}; }
}  // namespace picsa
