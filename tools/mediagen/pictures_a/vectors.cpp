#include "pictures.h"
namespace picsa {
std::vector<VectorPicture> linkVectorPictures() { return {}; }
}  // namespace picsa
