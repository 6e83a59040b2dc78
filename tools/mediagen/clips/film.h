#pragma once

#include <QSize>
#include <QString>

namespace clips {

inline constexpr QSize kFilmSize{400, 300};
inline constexpr int kFilmFps = 15;

// Captions are big white letters on a dark band, shrunk from the largest
// size only as far as needed to fit the band.
inline constexpr int kCaptionLargest = 21;
inline constexpr int kCaptionSmallest = 14;
int captionPixelSize(const QString& line);

// Draws, narrates and encodes the botnet film into `path` (.wmv).
bool makeFilm(const QString& path, QString* error);

}  // namespace clips
