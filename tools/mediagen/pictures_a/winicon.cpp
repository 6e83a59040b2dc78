/*
 * Builds Windows cursor, icon and bitmap files as byte arrays in memory, and writes such arrays to
 * disk. Each of the three builders converts the picture to a known pixel format, gathers its rows
 * from the bottom up, and only then writes the headers, because these hold the byte counts of the
 * pixel data. The cursor and the icon share the directory and mask helpers; the bitmap has its own
 * short file header instead.
 */
#include "winicon.h"

#include <QFile>

namespace picsa {
namespace {

// Low byte first: 0x1234 becomes 34 12. Bits above the lowest 16 are dropped.
void le16(QByteArray& out, int v) {
  out.append(static_cast<char>(v & 0xFF));
  out.append(static_cast<char>((v >> 8) & 0xFF));
}

void le32(QByteArray& out, uint32_t v) {
  le16(out, static_cast<int>(v & 0xFFFF));
  le16(out, static_cast<int>(v >> 16));
}

// The 40-byte header that all three formats share. The height is the caller's business: cursor and
// icon pass twice the picture height, the bitmap passes it as it is.
void infoHeader(QByteArray& out, int width, int height, int bitCount, uint32_t imageSize, int coloursUsed) {
  le32(out, 40);
  le32(out, static_cast<uint32_t>(width));
  le32(out, static_cast<uint32_t>(height));
  le16(out, 1);  // planes
  le16(out, bitCount);
  le32(out, 0);  // no compression
  le32(out, imageSize);
  le32(out, 0);
  le32(out, 0);
  le32(out, static_cast<uint32_t>(coloursUsed));
  le32(out, 0);
}

// Rows are padded to whole 32-bit words. A width of 33 at 1 bit gives (33 + 31) / 32 = 2 words, so
// 8 bytes; a width of 32 gives 4.
int stride(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// The AND mask: one bit per pixel, set where the screen shows through.
QByteArray andMask(const QImage& argb) {
  const int rowBytes = stride(argb.width(), 1);
  QByteArray mask;
  for (int y = argb.height() - 1; y >= 0; --y) {
    QByteArray row(rowBytes, '\0');
    for (int x = 0; x < argb.width(); ++x) {
      // The leftmost pixel takes the highest bit. For x = 10 that is byte 1 and 0x80 >> 2 = 0x20.
      if (qAlpha(argb.pixel(x, y)) < 128) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    }
    mask.append(row);
  }
  return mask;
}

int nearestVga(QRgb c) {
  int best = 0, bestDistance = INT_MAX;
  for (int i = 0; i < 16; ++i) {
    const QRgb v = vgaPalette()[static_cast<size_t>(i)];
    const int dr = qRed(c) - qRed(v), dg = qGreen(c) - qGreen(v), db = qBlue(c) - qBlue(v);
    // A squared distance with green weighing most and blue least. On a tie the lower palette index
    // stays, since only a smaller distance replaces it.
    const int d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// ICONDIR and its single entry. For a cursor the two words after the
// reserved byte hold the hot spot, for an icon the planes and bit count.
QByteArray directory(int type, const QImage& image, int colourCount, int word1, int word2, int imageBytes) {
  QByteArray out;
  le16(out, 0);
  le16(out, type);
  le16(out, 1);
  // The size fields are one byte wide, and 0 stands for 256.
  out.append(static_cast<char>(image.width() >= 256 ? 0 : image.width()));
  out.append(static_cast<char>(image.height() >= 256 ? 0 : image.height()));
  out.append(static_cast<char>(colourCount));
  out.append('\0');
  le16(out, word1);
  le16(out, word2);
  le32(out, static_cast<uint32_t>(imageBytes));
  // The image data starts right after the 6-byte header and the one 16-byte entry, at offset 22.
  le32(out, 6 + 16);
  return out;
}

}  // namespace

// The order matters: nearestVga returns positions in this table and cursorFile writes it out in
// the same order. Black has to stay first, because transparent cursor pixels use index 0.
const std::array<QRgb, 16>& vgaPalette() {
  static const std::array<QRgb, 16> palette = {
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  return palette;
}

QByteArray cursorFile(const QImage& image, QPoint hotSpot) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  const int w = argb.width(), h = argb.height();
  QByteArray pixels;
  const int rowBytes = stride(w, 4);
  for (int y = h - 1; y >= 0; --y) {
    QByteArray row(rowBytes, '\0');
    for (int x = 0; x < w; ++x) {
      const QRgb c = argb.pixel(x, y);
      const int index = qAlpha(c) < 128 ? 0 : nearestVga(c);  // black under a set mask bit: transparent
      // Two pixels share a byte, the even x in the high half. Indexes 9 and 15 side by side give
      // 0x9F.
      row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
    }
    pixels.append(row);
  }
  const QByteArray mask = andMask(argb);

  QByteArray bitmap;
  // The doubled height counts the colour rows and the mask rows stacked together.
  infoHeader(bitmap, w, 2 * h, 4, static_cast<uint32_t>(pixels.size() + mask.size()), 16);
  for (QRgb c : vgaPalette()) {
    bitmap.append(static_cast<char>(qBlue(c)));
    bitmap.append(static_cast<char>(qGreen(c)));
    bitmap.append(static_cast<char>(qRed(c)));
    bitmap.append('\0');
  }
  bitmap.append(pixels);
  bitmap.append(mask);
  return directory(2, argb, 16, hotSpot.x(), hotSpot.y(), static_cast<int>(bitmap.size())) + bitmap;
}

QByteArray iconFile(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  const int w = argb.width(), h = argb.height();
  QByteArray pixels;
  // At 32 bits a row is already a multiple of four bytes, so no padding is needed.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const QRgb c = argb.pixel(x, y);
      pixels.append(static_cast<char>(qBlue(c)));
      pixels.append(static_cast<char>(qGreen(c)));
      pixels.append(static_cast<char>(qRed(c)));
      pixels.append(static_cast<char>(qAlpha(c)));
    }
  }
  const QByteArray mask = andMask(argb);
  QByteArray bitmap;
  infoHeader(bitmap, w, 2 * h, 32, static_cast<uint32_t>(pixels.size() + mask.size()), 0);
  bitmap.append(pixels);
  bitmap.append(mask);
  return directory(1, argb, 0, 1, 32, static_cast<int>(bitmap.size())) + bitmap;
}

QByteArray bitmapFile(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int w = rgb.width(), h = rgb.height();
  const int rowBytes = stride(w, 24);
  QByteArray pixels;
  for (int y = h - 1; y >= 0; --y) {
    // The zero fill supplies the padding: 5 pixels take 15 bytes in a row of 16.
    QByteArray row(rowBytes, '\0');
    for (int x = 0; x < w; ++x) {
      const QRgb c = rgb.pixel(x, y);
      row[3 * x] = static_cast<char>(qBlue(c));
      row[3 * x + 1] = static_cast<char>(qGreen(c));
      row[3 * x + 2] = static_cast<char>(qRed(c));
    }
    pixels.append(row);
  }
  QByteArray out;
  out.append("BM");
  le32(out, static_cast<uint32_t>(14 + 40 + pixels.size()));
  le32(out, 0);
  le32(out, 14 + 40);
  infoHeader(out, w, h, 24, static_cast<uint32_t>(pixels.size()), 0);
  out.append(pixels);
  return out;
}

// True only if the file opened, took every byte and flushed. Opening empties an existing file, so
// after a failed write its old content is gone.
bool writeFile(const QString& path, const QByteArray& data) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size() &&
         file.flush();
}

}  // namespace picsa
