/*
 * Reduces pictures to one palette of at most 256 colours, encodes them with giflib into memory and
 * saves the bytes. Pictures are first converted to 32-bit pixels, then buildPalette counts their
 * colours, mapToPalette turns pixels into indices and encode writes the GIF blocks. An animation
 * must also come apart into its frames when cut at each occurrence of kFrameSeparator, as
 * splitAtFrameSeparators does. Since compressed data can contain those bytes by chance,
 * writeAnimatedGif encodes again with shifted indices until frameSplitProblem has no objection.
 */
#include "gifwriter.h"

#include <gif_lib.h>

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

namespace mediagen {
namespace {

constexpr int kMaxColours = 256;
// GIF pixels are either opaque or fully transparent, so alpha 127 becomes transparent and 128
// opaque.
constexpr int kAlphaThreshold = 128;
// The zero that ends the preceding block, followed by the two bytes that begin a Graphic Control
// Extension. The length is given because a plain C string would end at the leading zero.
const QByteArray kFrameSeparator("\x00\x21\xF9", 3);

// ---------------------------------------------------------------- palette

struct Palette {
  std::vector<QRgb> colours;  // opaque colours, without the transparent entry
  bool hasTransparent = false;
  // writeGif dithers when this is false.
  bool exact = true;  // every colour of the input is in the palette
};

int colourDistance(int r1, int g1, int b1, QRgb c) {
  const int dr = r1 - qRed(c), dg = g1 - qGreen(c), db = b1 - qBlue(c);
  // Weighted so that green counts most and red least: a difference of 10 costs 400 in green, 300
  // in blue and 200 in red. The maximum, 9 * 255 * 255, fits easily in an int.
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

int nearestIndex(const std::vector<QRgb>& colours, int r, int g, int b) {
  // On a tie the lowest index wins. An empty list would also give 0, so callers need at least one
  // colour.
  int best = 0, bestDistance = INT32_MAX;
  for (int i = 0; i < int(colours.size()); ++i) {
    const int d = colourDistance(r, g, b, colours[i]);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}

struct ColourCount {
  QRgb colour;
  uint32_t count;
};

struct Box {
  // Half-open: `end` is one past the last entry.
  int begin, end;  // range in the histogram vector
  double error;    // weighted squared error around the box's mean
  int splitChannel;
};

int channel(QRgb c, int ch) { return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c); }

// The range must not be empty, since the sums are divided by its pixel count.
Box makeBox(const std::vector<ColourCount>& hist, int begin, int end) {
  std::array<double, 3> sum{}, sumSq{};
  double total = 0;
  for (int i = begin; i < end; ++i) {
    const double n = hist[i].count;
    total += n;
    for (int ch = 0; ch < 3; ++ch) {
      const double v = channel(hist[i].colour, ch);
      sum[ch] += n * v;
      sumSq[ch] += n * v * v;
    }
  }
  Box box{begin, end, 0.0, 0};
  double widest = -1;
  for (int ch = 0; ch < 3; ++ch) {
    // Sum of squares minus squared sum over count, which equals the weighted squared distance from
    // the mean. One pixel of 10 and three of 20 give 1300 - 70 * 70 / 4 = 75.
    const double variance = sumSq[ch] - sum[ch] * sum[ch] / total;
    box.error += variance;
    if (variance > widest) {
      widest = variance;
      box.splitChannel = ch;
    }
  }
  // Rounding could leave a tiny error in a box of one colour, and quantise would then try to split
  // what cannot be split.
  if (end - begin < 2) box.error = 0;
  return box;
}

QRgb meanColour(const std::vector<ColourCount>& hist, int begin, int end) {
  std::array<double, 3> sum{};
  double total = 0;
  for (int i = begin; i < end; ++i) {
    total += hist[i].count;
    for (int ch = 0; ch < 3; ++ch) sum[ch] += double(hist[i].count) * channel(hist[i].colour, ch);
  }
  // Adding 0.5 before the cast rounds to the nearest value, as the means are not negative.
  return qRgb(int(sum[0] / total + 0.5), int(sum[1] / total + 0.5), int(sum[2] / total + 0.5));
}

// Variance-driven median cut: the box with the largest squared error is split
// at the weighted median of its widest channel, then k-means rounds move the
// colours to the centres of the pixels they stand for.
std::vector<QRgb> quantise(std::vector<ColourCount> hist, int wanted) {
  std::vector<Box> boxes{makeBox(hist, 0, int(hist.size()))};
  while (int(boxes.size()) < wanted) {
    auto worst = std::max_element(boxes.begin(), boxes.end(),
                                  [](const Box& a, const Box& b) { return a.error < b.error; });
    // Each box is down to a single colour, so more splitting gains nothing.
    if (worst->error <= 0) break;
    // A copy, because the entry is overwritten with the lower half and push_back may move the
    // vector while the old range is still needed.
    const Box box = *worst;
    const int ch = box.splitChannel;
    std::sort(hist.begin() + box.begin, hist.begin() + box.end,
              [ch](const ColourCount& a, const ColourCount& b) {
                const int va = channel(a.colour, ch), vb = channel(b.colour, ch);
                // Equal channel values are ordered by the whole colour, so the result does not
                // depend on how std::sort treats ties.
                return va != vb ? va < vb : a.colour < b.colour;
              });
    double total = 0;
    for (int i = box.begin; i < box.end; ++i) total += hist[i].count;
    double running = 0;
    // The cut lies between begin + 1 and end - 1, so neither half is empty. Counts 1, 1, 6 have
    // their half at 4, which the first two do not reach; the loop ends there and the cut falls
    // before the 6.
    int cut = box.begin + 1;
    for (int i = box.begin; i < box.end - 1; ++i) {
      running += hist[i].count;
      cut = i + 1;
      if (running >= total / 2) break;
    }
    *worst = makeBox(hist, box.begin, cut);
    boxes.push_back(makeBox(hist, cut, box.end));
  }
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.begin < b.begin; });
  std::vector<QRgb> palette;
  for (const Box& b : boxes) palette.push_back(meanColour(hist, b.begin, b.end));

  for (int round = 0; round < 4; ++round) {
    // Per palette colour: the weighted sums of red, green and blue, then the number of pixels.
    std::vector<std::array<double, 4>> sums(palette.size(), {0, 0, 0, 0});
    for (const ColourCount& cc : hist) {
      const int i = nearestIndex(palette, qRed(cc.colour), qGreen(cc.colour), qBlue(cc.colour));
      for (int ch = 0; ch < 3; ++ch) sums[i][ch] += double(cc.count) * channel(cc.colour, ch);
      sums[i][3] += cc.count;
    }
    // A colour that no pixel chose keeps its value, which also avoids dividing by zero.
    for (size_t i = 0; i < palette.size(); ++i)
      if (sums[i][3] > 0)
        palette[i] = qRgb(int(sums[i][0] / sums[i][3] + 0.5), int(sums[i][1] / sums[i][3] + 0.5),
                          int(sums[i][2] / sums[i][3] + 0.5));
  }
  // The rounds can bring two entries to the same colour; sorting puts them side by side for
  // removal, so fewer colours than wanted may come back.
  std::sort(palette.begin(), palette.end());
  palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
  return palette;
}

// buildPalette and mapToPalette read scan lines directly as QRgb values, which holds for this
// format but not for an arbitrary QImage.
QImage normalised(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

bool isTransparent(QRgb pixel) { return qAlpha(pixel) < kAlphaThreshold; }

Palette buildPalette(const std::vector<QImage>& images) {
  std::unordered_map<QRgb, uint32_t> counts;
  Palette palette;
  for (const QImage& image : images)
    for (int y = 0; y < image.height(); ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        // Opaque pixels are counted with full alpha, so the same colour at alpha 200 and 255 takes
        // one palette entry.
        if (isTransparent(row[x]))
          palette.hasTransparent = true;
        else
          ++counts[row[x] | 0xFF000000u];
      }
    }
  std::vector<ColourCount> hist;
  hist.reserve(counts.size());
  for (const auto& [colour, count] : counts) hist.push_back({colour, count});
  // The order of the hash map is unspecified; sorting gives the same palette for the same
  // pictures.
  std::sort(hist.begin(), hist.end(), [](const ColourCount& a, const ColourCount& b) { return a.colour < b.colour; });

  // Transparency takes one of the 256 indices, leaving 255 for colours.
  const int room = kMaxColours - (palette.hasTransparent ? 1 : 0);
  if (int(hist.size()) <= room) {
    for (const ColourCount& cc : hist) palette.colours.push_back(cc.colour);
  } else {
    palette.colours = quantise(std::move(hist), room);
    palette.exact = false;
  }
  // Fully transparent pictures have no colours to count; one entry keeps the palette usable for
  // nearestIndex and the colour table.
  if (palette.colours.empty()) palette.colours.push_back(qRgb(255, 255, 255));
  return palette;
}

// Indices into palette.colours; the transparent pixels get index
// palette.colours.size().
struct IndexedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

IndexedImage mapToPalette(const QImage& image, const Palette& palette, bool dither) {
  IndexedImage out{image.width(), image.height(), {}};
  out.pixels.resize(size_t(out.width) * out.height);
  // With transparency there are at most 255 colours, so the index fits a byte. A full 256 would
  // wrap to 0, but then there are no transparent pixels to use it.
  const auto transparentIndex = uint8_t(palette.colours.size());
  // Repeated colours skip the search through the palette. Dithered pixels do not use it, since
  // their value depends on the error carried to them.
  std::unordered_map<QRgb, uint8_t> cache;
  // Floyd-Steinberg error rows: current and next, with one pixel of margin on each side.
  std::vector<std::array<int, 3>> errorNow(out.width + 2, {0, 0, 0}), errorNext(out.width + 2, {0, 0, 0});
  for (int y = 0; y < out.height; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // After the swap this row still holds the errors already used, so it is cleared before new
    // ones are added.
    std::fill(errorNext.begin(), errorNext.end(), std::array<int, 3>{0, 0, 0});
    for (int x = 0; x < out.width; ++x) {
      uint8_t& target = out.pixels[size_t(y) * out.width + x];
      // Transparent pixels neither use nor pass on error, so error that reaches one is dropped.
      if (isTransparent(row[x])) {
        target = transparentIndex;
        continue;
      }
      if (!dither) {
        const QRgb key = row[x] | 0xFF000000u;
        auto it = cache.find(key);
        if (it == cache.end())
          it = cache.emplace(key, uint8_t(nearestIndex(palette.colours, qRed(key), qGreen(key), qBlue(key)))).first;
        target = it->second;
        continue;
      }
      // The margin shifts the columns by one, so x - 1 and x + 1 exist at both edges. Errors are
      // stored in sixteenths and divided when used.
      const std::array<int, 3> e = errorNow[x + 1];
      const int r = std::clamp(qRed(row[x]) + e[0] / 16, 0, 255);
      const int g = std::clamp(qGreen(row[x]) + e[1] / 16, 0, 255);
      const int b = std::clamp(qBlue(row[x]) + e[2] / 16, 0, 255);
      const int index = nearestIndex(palette.colours, r, g, b);
      target = uint8_t(index);
      const QRgb chosen = palette.colours[index];
      const int diff[3] = {r - qRed(chosen), g - qGreen(chosen), b - qBlue(chosen)};
      // The shares add up to 16: an error of 16 gives 7 to the right, then 3, 5 and 1 to the row
      // below.
      for (int ch = 0; ch < 3; ++ch) {
        errorNow[x + 2][ch] += diff[ch] * 7;
        errorNext[x][ch] += diff[ch] * 3;
        errorNext[x + 1][ch] += diff[ch] * 5;
        errorNext[x + 2][ch] += diff[ch] * 1;
      }
    }
    std::swap(errorNow, errorNext);
  }
  return out;
}

// ---------------------------------------------------------------- encoding

struct EncodedFrame {
  // Not owned; the indexed picture has to outlive the encoding.
  const IndexedImage* image;
  int delayCs;
  int left, top;
};

// The output callback of giflib: UserData is the byte array handed to EGifOpen, and returning the
// full length reports success.
int sendToBuffer(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
  return length;
}

// GIF colour tables have a power of two of entries, at least 2, so 5 entries need a table of 8.
int colourTableSize(int entries) {
  int size = 2;
  while (size < entries) size *= 2;
  return size;
}

// Encodes with every palette index rotated by `rotation` within the colour
// table, so that a different rotation gives different bytes for the same picture.
QByteArray encode(QSize screen, const Palette& palette, const std::vector<EncodedFrame>& frames,
                  bool animated, int rotation) {
  const int entries = int(palette.colours.size()) + (palette.hasTransparent ? 1 : 0);
  const int tableSize = colourTableSize(entries);
  // With a table of 8 and a rotation of 6, index 3 becomes 1. Colours, pixels and the transparent
  // index must all go through this, or the picture changes.
  auto rotated = [&](int index) { return (index + rotation) % tableSize; };

  ColorMapObject* map = GifMakeMapObject(tableSize, nullptr);
  if (!map) return {};
  // Slots beyond the palette stay black; no pixel refers to them.
  for (int i = 0; i < tableSize; ++i) map->Colors[i] = {0, 0, 0};
  for (int i = 0; i < int(palette.colours.size()); ++i) {
    const QRgb c = palette.colours[i];
    map->Colors[rotated(i)] = {GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
  }
  const int transparent = palette.hasTransparent ? rotated(int(palette.colours.size())) : -1;
  if (transparent >= 0) map->Colors[transparent] = {255, 255, 255};

  QByteArray bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, sendToBuffer, &error);
  if (!gif) {
    GifFreeMapObject(map);
    return {};
  }
  bool ok = true;
  // Selects GIF89a, which the extensions need, and has to come before the screen descriptor
  // because the version is written with it.
  EGifSetGifVersion(gif, true);
  ok = ok && EGifPutScreenDesc(gif, screen.width(), screen.height(), 8, std::max(transparent, 0), map) == GIF_OK;
  if (animated) {
    // Sub-block id 1 and a 16-bit repeat count, where 0 means without end.
    static const unsigned char loopForever[3] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK;
    ok = ok && EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK;
    ok = ok && EGifPutExtensionBlock(gif, 3, loopForever) == GIF_OK;
    ok = ok && EGifPutExtensionTrailer(gif) == GIF_OK;
  }
  std::vector<GifPixelType> line;
  for (const EncodedFrame& frame : frames) {
    // A still picture without transparency needs no control extension.
    if (animated || transparent >= 0) {
      GraphicsControlBlock gcb{};
      // Every frame is a whole picture; with transparency the previous one
      // must be cleared or it would show through.
      gcb.DisposalMode = transparent >= 0 ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
      gcb.UserInputFlag = false;
      gcb.DelayTime = animated ? frame.delayCs : 0;
      gcb.TransparentColor = transparent >= 0 ? transparent : NO_TRANSPARENT_COLOR;
      GifByteType extension[4];
      EGifGCBToExtension(&gcb, extension);
      ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
    }
    const IndexedImage& image = *frame.image;
    // No colour map of its own is passed, so each picture uses the shared table.
    ok = ok && EGifPutImageDesc(gif, frame.left, frame.top, image.width, image.height, false, nullptr) == GIF_OK;
    line.resize(image.width);
    for (int y = 0; ok && y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) line[x] = GifPixelType(rotated(image.pixels[size_t(y) * image.width + x]));
      ok = EGifPutLine(gif, line.data(), image.width) == GIF_OK;
    }
  }
  // The close is called first in the expression, so it also runs, and releases the encoder, after
  // an earlier failure.
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  GifFreeMapObject(map);
  return ok ? bytes : QByteArray();
}

bool saveBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces the target at commit, so a failure leaves an
  // existing file as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    std::fprintf(stderr, "gifwriter: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- structure

struct GifLayout {
  std::vector<qsizetype> controlExtensions;  // offsets of the 0x21 of each Graphic Control Extension
  std::vector<qsizetype> imageDescriptors;   // offsets of each 0x2C
};

// Walks the block structure; returns an error text or an empty string.
QString parseLayout(const QByteArray& b, GifLayout& layout) {
  if (b.size() < 13 || !b.startsWith("GIF")) return "not a GIF";
  // 6 bytes of signature and version and 7 of screen descriptor come before the optional colour
  // table.
  qsizetype at = 13;
  // The low three bits n stand for 2^(n+1) colours of 3 bytes: n = 2 means 8 colours and 24 bytes.
  if (uint8_t(b[10]) & 0x80) at += 3 * (qsizetype(1) << ((uint8_t(b[10]) & 7) + 1));
  // Each sub-block is a length byte and that many bytes, and length 0 ends the chain. False means
  // the data ran out first.
  auto skipSubBlocks = [&]() -> bool {
    while (at < b.size()) {
      const int length = uint8_t(b[at]);
      at += 1 + length;
      if (length == 0) return true;
    }
    return false;
  };
  while (at < b.size()) {
    const uint8_t introducer = uint8_t(b[at]);
    if (introducer == 0x3B) return {};
    if (introducer == 0x21) {
      if (at + 1 >= b.size()) break;
      if (uint8_t(b[at + 1]) == 0xF9) layout.controlExtensions.push_back(at);
      at += 2;
      if (!skipSubBlocks()) break;
    } else if (introducer == 0x2C) {
      // The descriptor takes 10 bytes, and the last of them tells whether a local colour table
      // follows.
      if (at + 10 > b.size()) break;
      layout.imageDescriptors.push_back(at);
      const uint8_t packed = uint8_t(b[at + 9]);
      at += 10;
      if (packed & 0x80) at += 3 * (qsizetype(1) << ((packed & 7) + 1));
      at += 1;  // LZW minimum code size
      if (!skipSubBlocks()) break;
    } else {
      return QString("unexpected byte 0x%1 at offset %2").arg(introducer, 2, 16, QChar('0')).arg(at);
    }
  }
  return "truncated data (no trailer)";
}

}  // namespace

QString frameSplitProblem(const QByteArray& gif, int expectedFrames) {
  GifLayout layout;
  if (QString problem = parseLayout(gif, layout); !problem.isEmpty()) return problem;
  if (int(layout.imageDescriptors.size()) != expectedFrames)
    return QString("%1 images instead of %2").arg(layout.imageDescriptors.size()).arg(expectedFrames);
  // The plain byte search also finds matches inside colour tables and compressed data. One is
  // added to point at the 0x21, as parseLayout records it, so equal lists mean there are no stray
  // matches.
  std::vector<qsizetype> separators;
  for (qsizetype at = gif.indexOf(kFrameSeparator); at >= 0; at = gif.indexOf(kFrameSeparator, at + 1))
    separators.push_back(at + 1);
  if (separators != layout.controlExtensions) {
    if (separators.size() != layout.controlExtensions.size())
      return QString("%1 frame separators for %2 control extensions")
          .arg(separators.size())
          .arg(layout.controlExtensions.size());
    return "a frame separator lies outside a control extension";
  }
  for (size_t i = 0; i < separators.size(); ++i) {
    const qsizetype gce = separators[i];
    // The extension is 8 bytes long: introducer, label, length 4, four data bytes and a closing
    // zero. The image must therefore begin at gce + 8.
    if (uint8_t(gif[gce + 2]) != 4 || gce + 8 >= gif.size() || uint8_t(gif[gce + 8]) != 0x2C)
      return QString("frame %1: control extension not directly followed by its image").arg(i + 1);
    if (layout.imageDescriptors[i] != gce + 8)
      return QString("frame %1: image without its own control extension").arg(i + 1);
  }
  return {};
}

std::vector<QByteArray> splitAtFrameSeparators(const QByteArray& gif) {
  std::vector<QByteArray> pictures;
  const qsizetype first = gif.indexOf(kFrameSeparator);
  if (first < 0) return pictures;
  // Each piece gets this header in front. With the first separator at 100, the header is bytes 0
  // to 101 and the first piece starts at 102; a next separator at 500 ends that piece after byte
  // 501.
  const QByteArray header = gif.left(first + 2);  // through the 0x21
  qsizetype pieceStart = first + 2;               // the 0xF9
  for (;;) {
    const qsizetype next = gif.indexOf(kFrameSeparator, pieceStart);
    if (next < 0) break;
    pictures.push_back(header + gif.mid(pieceStart, next + 2 - pieceStart));
    pieceStart = next + 2;
  }
  // The last piece stops two bytes before the end of the data, which leaves off the closing zero
  // and the trailer of a file ending in them.
  if (pieceStart < gif.size() - 2) pictures.push_back(header + gif.mid(pieceStart, gif.size() - 2 - pieceStart));
  return pictures;
}

bool writeGif(const QString& path, const QImage& image) {
  if (image.isNull()) {
    std::fprintf(stderr, "gifwriter: empty picture for %s\n", qPrintable(path));
    return false;
  }
  const QImage argb = normalised(image);
  const Palette palette = buildPalette({argb});
  // Dithering is used when colours had to be merged; an exact palette has no error to spread.
  const IndexedImage indexed = mapToPalette(argb, palette, !palette.exact);
  const QByteArray bytes = encode(argb.size(), palette, {{&indexed, 0, 0, 0}}, false, 0);
  if (bytes.isEmpty()) {
    std::fprintf(stderr, "gifwriter: encoding %s failed\n", qPrintable(path));
    return false;
  }
  return saveBytes(path, bytes);
}

bool writeAnimatedGif(const QString& path, QSize screen, const std::vector<GifFrame>& frames) {
  if (frames.empty() || screen.isEmpty()) {
    std::fprintf(stderr, "gifwriter: no frames or empty screen for %s\n", qPrintable(path));
    return false;
  }
  std::vector<QImage> images;
  for (const GifFrame& frame : frames) {
    // The delay has to fit the 16-bit field of the control extension, and each frame must lie
    // wholly within the screen.
    if (frame.image.isNull() || frame.delayCs < 0 || frame.delayCs > 0xFFFF || frame.left < 0 || frame.top < 0 ||
        frame.left + frame.image.width() > screen.width() || frame.top + frame.image.height() > screen.height()) {
      std::fprintf(stderr, "gifwriter: frame %zu of %s is empty, has a bad delay or lies outside the screen\n",
                   images.size() + 1, qPrintable(path));
      return false;
    }
    images.push_back(normalised(frame.image));
  }
  const Palette palette = buildPalette(images);
  std::vector<IndexedImage> indexed;
  // Without dithering a colour gets the same index in each frame, so areas that stand still do not
  // flicker.
  for (const QImage& image : images) indexed.push_back(mapToPalette(image, palette, false));
  // Filled after `indexed` is complete, because adding to that vector could move its elements and
  // leave these pointers dangling.
  std::vector<EncodedFrame> encoded;
  for (size_t i = 0; i < frames.size(); ++i)
    encoded.push_back({&indexed[i], frames[i].delayCs, frames[i].left, frames[i].top});

  // Must be computed as in encode. Rotations work modulo this size, so trying more of them would
  // repeat earlier results.
  const int tableSize = colourTableSize(int(palette.colours.size()) + (palette.hasTransparent ? 1 : 0));
  QString problem;
  for (int rotation = 0; rotation < tableSize; ++rotation) {
    const QByteArray bytes = encode(screen, palette, encoded, true, rotation);
    if (bytes.isEmpty()) {
      std::fprintf(stderr, "gifwriter: encoding %s failed\n", qPrintable(path));
      return false;
    }
    // Different indices change the compressed data, which may remove a stray separator; the first
    // rotation that splits properly is saved. If none does, the last problem is reported and no
    // file is written.
    problem = frameSplitProblem(bytes, int(frames.size()));
    if (problem.isEmpty()) return saveBytes(path, bytes);
  }
  std::fprintf(stderr, "gifwriter: %s cannot be encoded so that it splits into its frames: %s\n", qPrintable(path),
               qPrintable(problem));
  return false;
}

}  // namespace mediagen
