#pragma once
// The looping clips as the classic small animations of their time: AVI
// files with one 8-bit palette and run-length encoded pictures (BI_RLE8),
// cheap to decode without any codec library.

#include <QImage>
#include <QList>
#include <QString>

#include <vector>

namespace clips {

// One palette of at most 256 colours for all the pictures: every colour when
// there are few enough, otherwise a median cut in which a box that is mostly
// one flat colour keeps that colour exactly.
QList<QRgb> paletteFor(const std::vector<QImage>& frames);

// The picture in the palette's indices (Format_Indexed8), each pixel the
// nearest colour.
QImage toIndexed(const QImage& frame, const QList<QRgb>& palette);

// One picture as BI_RLE8 data: bottom row first, runs of one index or
// literal stretches, an end-of-line after each row and end-of-bitmap last.
QByteArray encodeRle8(const QImage& indexed);

// The pixels that differ from `previous`, the rest skipped with delta codes:
// a picture the decoder draws over the one before.
QByteArray encodeRle8Changes(const QImage& previous, const QImage& indexed);

// Writes the indexed pictures (all of one size and palette) as an AVI file:
// one video stream at `fps` with an index; the first picture is whole (the
// key frame), each later one carries only what changed.
bool writeRle8Avi(const QString& path, const std::vector<QImage>& indexedFrames, int fps, QString* error);

}  // namespace clips
