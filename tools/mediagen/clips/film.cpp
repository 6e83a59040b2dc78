#include "film.h"

namespace clips {
bool makeFilm(const QString&, QString* error) {
  *error = "film not drawn yet";
  return false;
}
}  // namespace clips
