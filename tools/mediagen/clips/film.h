#pragma once

#include <QSize>
#include <QString>

namespace clips {

inline constexpr QSize kFilmSize{400, 300};
inline constexpr int kFilmFps = 15;

// Draws, narrates and encodes the botnet film into `path` (.wmv).
bool makeFilm(const QString& path, QString* error);

}  // namespace clips
