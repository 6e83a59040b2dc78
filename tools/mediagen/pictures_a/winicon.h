// Windows picture formats that Qt does not write the way the screens need:
// a 16-colour cursor with its hot spot, a 32-bit icon and a 24-bit bitmap.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <array>

namespace picsa {

// The 16 colours of the classic VGA palette, in palette order.
const std::array<QRgb, 16>& vgaPalette();

// A CUR file holding one 4-bit image (the VGA palette) with an AND mask.
// Pixels with alpha below 128 are transparent; the others take the nearest
// palette colour. `hotSpot` goes into the directory entry.
QByteArray cursorFile(const QImage& image, QPoint hotSpot);
// An ICO file holding one 32-bit image with its alpha and an AND mask.
QByteArray iconFile(const QImage& image);
// A 24-bit BMP (bottom-up rows padded to four bytes).
QByteArray bitmapFile(const QImage& image);

bool writeFile(const QString& path, const QByteArray& data);

}  // namespace picsa
