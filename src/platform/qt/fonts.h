#pragma once
#include <QFont>

#include "model/types.h"

namespace kd {
// Maps the faces the screens name onto freely licensed Debian fonts.
void installFontSubstitutions();
QFont toQFont(const Font& font);
}  // namespace kd
