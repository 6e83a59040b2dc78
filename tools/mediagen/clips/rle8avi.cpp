#include "rle8avi.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace clips {

namespace {

constexpr int kMaxColours = 256;

struct Colour {
  QRgb rgb;
  qint64 count;
};

int channel(QRgb c, int which) { return which == 0 ? qRed(c) : which == 1 ? qGreen(c) : qBlue(c); }

// A box of the median cut: a stretch of the colour list.
struct Box {
  size_t begin, end;
  int range(const std::vector<Colour>& colours, int* widest = nullptr) const {
    int best = -1;
    for (int ch = 0; ch < 3; ++ch) {
      int lo = 255, hi = 0;
      for (size_t i = begin; i < end; ++i) {
        lo = std::min(lo, channel(colours[i].rgb, ch));
        hi = std::max(hi, channel(colours[i].rgb, ch));
      }
      if (hi - lo > best) {
        best = hi - lo;
        if (widest) *widest = ch;
      }
    }
    return best;
  }
};

// The box's colour: its most common one when that makes up most of it (a
// flat area stays exactly its colour), else the weighted mean.
QRgb representative(const std::vector<Colour>& colours, const Box& box) {
  qint64 total = 0, r = 0, g = 0, b = 0;
  const Colour* common = &colours[box.begin];
  for (size_t i = box.begin; i < box.end; ++i) {
    const Colour& c = colours[i];
    total += c.count;
    r += qRed(c.rgb) * c.count;
    g += qGreen(c.rgb) * c.count;
    b += qBlue(c.rgb) * c.count;
    if (c.count > common->count) common = &c;
  }
  if (common->count * 2 >= total) return common->rgb;
  return qRgb(int((r + total / 2) / total), int((g + total / 2) / total), int((b + total / 2) / total));
}

int distance(QRgb a, QRgb b) {
  const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

void put16(QByteArray& out, int value) {
  out.append(char(value & 0xff));
  out.append(char((value >> 8) & 0xff));
}
void put32(QByteArray& out, quint32 value) {
  for (int shift = 0; shift < 32; shift += 8) out.append(char((value >> shift) & 0xff));
}
void putTag(QByteArray& out, const char* tag) { out.append(tag, 4); }
void set32(QByteArray& out, qsizetype at, quint32 value) {
  for (int i = 0; i < 4; ++i) out[at + i] = char((value >> (8 * i)) & 0xff);
}

// Opens a chunk (or a LIST/RIFF with its form type) and returns where its
// size goes; closeChunk fills it in and pads to an even length.
qsizetype openChunk(QByteArray& out, const char* tag, const char* form = nullptr) {
  putTag(out, tag);
  const qsizetype sizeAt = out.size();
  put32(out, 0);
  if (form) putTag(out, form);
  return sizeAt;
}
void closeChunk(QByteArray& out, qsizetype sizeAt) {
  set32(out, sizeAt, quint32(out.size() - sizeAt - 4));
  if (out.size() % 2) out.append('\0');
}

constexpr quint32 kAvifHasIndex = 0x10;
constexpr quint32 kAviifKeyframe = 0x10;
constexpr quint32 kBiRle8 = 1;

}  // namespace

QList<QRgb> paletteFor(const std::vector<QImage>& frames) {
  QHash<QRgb, qint64> counts;
  for (const QImage& frame : frames) {
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
      for (int x = 0; x < rgb.width(); ++x) ++counts[line[x] | 0xff000000u];
    }
  }
  std::vector<Colour> colours;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) colours.push_back({it.key(), it.value()});
  // The same pictures always give the same palette.
  std::sort(colours.begin(), colours.end(), [](const Colour& a, const Colour& b) {
    return a.count != b.count ? a.count > b.count : a.rgb < b.rgb;
  });
  QList<QRgb> palette;
  if (colours.size() <= size_t(kMaxColours)) {
    for (const Colour& c : colours) palette.append(c.rgb);
    return palette;
  }
  std::vector<Box> boxes{{0, colours.size()}};
  while (boxes.size() < size_t(kMaxColours)) {
    // Split the box that spans the widest range of one channel.
    int bestRange = 0;
    size_t best = boxes.size();
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].end - boxes[i].begin < 2) continue;
      const int range = boxes[i].range(colours);
      if (range > bestRange) {
        bestRange = range;
        best = i;
      }
    }
    if (best == boxes.size()) break;
    Box& box = boxes[best];
    int ch = 0;
    box.range(colours, &ch);
    const auto first = colours.begin() + std::ptrdiff_t(box.begin), last = colours.begin() + std::ptrdiff_t(box.end);
    std::sort(first, last, [ch](const Colour& a, const Colour& b) {
      return channel(a.rgb, ch) != channel(b.rgb, ch) ? channel(a.rgb, ch) < channel(b.rgb, ch) : a.rgb < b.rgb;
    });
    // Cut at the weighted median, leaving at least one colour each side.
    qint64 total = 0;
    for (auto it = first; it != last; ++it) total += it->count;
    qint64 seen = 0;
    size_t cut = box.begin + 1;
    for (size_t i = box.begin; i + 1 < box.end; ++i) {
      seen += colours[i].count;
      cut = i + 1;
      if (seen * 2 >= total) break;
    }
    const Box upper{cut, box.end};
    box.end = cut;
    boxes.push_back(upper);
  }
  for (const Box& box : boxes) palette.append(representative(colours, box));
  return palette;
}

QImage toIndexed(const QImage& frame, const QList<QRgb>& palette) {
  const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
  QImage indexed(rgb.size(), QImage::Format_Indexed8);
  indexed.setColorTable(palette);
  QHash<QRgb, uchar> nearest;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* out = indexed.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb c = in[x] | 0xff000000u;
      auto found = nearest.constFind(c);
      if (found == nearest.cend()) {
        int bestIndex = 0, bestDistance = std::numeric_limits<int>::max();
        for (int i = 0; i < palette.size(); ++i) {
          const int d = distance(c, palette[i]);
          if (d < bestDistance) {
            bestDistance = d;
            bestIndex = i;
          }
        }
        found = nearest.insert(c, uchar(bestIndex));
      }
      out[x] = *found;
    }
  }
  return indexed;
}

namespace {

// The pixels [from, to) of one row as runs of one index and literal stretches.
void encodeSpan(QByteArray& out, const uchar* row, int from, int to) {
  auto runAt = [to](const uchar* r, int x) {
    int n = 1;
    while (x + n < to && n < 255 && r[x + n] == r[x]) ++n;
    return n;
  };
  int x = from;
  while (x < to) {
    const int run = runAt(row, x);
    if (run >= 3) {
      out.append(char(run));
      out.append(char(row[x]));
      x += run;
      continue;
    }
    // A literal stretch up to where the next run of three or more starts.
    int end = x;
    while (end < to && end - x < 255 && (end == x || runAt(row, end) < 3)) ++end;
    const int n = end - x;
    if (n >= 3) {
      out.append('\0');
      out.append(char(n));
      out.append(reinterpret_cast<const char*>(row + x), n);
      if (n % 2) out.append('\0');  // absolute stretches keep to whole words
    } else {
      for (int i = 0; i < n; ++i) {
        out.append('\1');
        out.append(char(row[x + i]));
      }
    }
    x = end;
  }
}

// Moves the decoder's cursor right and up with delta codes of at most 255.
void skip(QByteArray& out, int dx, int dy) {
  while (dx > 0 || dy > 0) {
    const int sx = std::min(dx, 255), sy = std::min(dy, 255);
    out.append('\0');
    out.append('\2');
    out.append(char(sx));
    out.append(char(sy));
    dx -= sx;
    dy -= sy;
  }
}

// Unchanged pixels shorter than this are cheaper sent again than skipped.
constexpr int kShortestSkip = 4;

}  // namespace

QByteArray encodeRle8(const QImage& indexed) {
  QByteArray out;
  const int width = indexed.width();
  for (int y = indexed.height() - 1; y >= 0; --y) {
    encodeSpan(out, indexed.constScanLine(y), 0, width);
    out.append('\0');
    out.append(y == 0 ? '\1' : '\0');  // end of bitmap after the top row, else end of line
  }
  return out;
}

QByteArray encodeRle8Changes(const QImage& previous, const QImage& indexed) {
  QByteArray out;
  const int width = indexed.width(), height = indexed.height();
  int cursorX = 0, cursorLine = 0;  // lines count from the bottom
  for (int line = 0; line < height; ++line) {
    const uchar* before = previous.constScanLine(height - 1 - line);
    const uchar* row = indexed.constScanLine(height - 1 - line);
    int x = 0;
    while (x < width) {
      while (x < width && row[x] == before[x]) ++x;
      if (x == width) break;
      // A stretch of changes, taking in short unchanged gaps.
      int end = x + 1, same = 0;
      for (int i = end; i < width && same < kShortestSkip; ++i) {
        if (row[i] == before[i]) {
          ++same;
        } else {
          same = 0;
          end = i + 1;
        }
      }
      if (line > cursorLine && x < cursorX) {
        out.append('\0');
        out.append('\0');  // end of line: back to the left, one line up
        cursorX = 0;
        ++cursorLine;
      }
      skip(out, x - cursorX, line - cursorLine);
      encodeSpan(out, row, x, end);
      cursorX = end;
      cursorLine = line;
      x = end;
    }
  }
  out.append('\0');
  out.append('\1');
  return out;
}

bool writeRle8Avi(const QString& path, const std::vector<QImage>& frames, int fps, QString* error) {
  auto fail = [error](const QString& what) {
    if (error) *error = what;
    return false;
  };
  if (frames.empty()) return fail(QStringLiteral("no pictures"));
  const QSize size = frames.front().size();
  const QList<QRgb> palette = frames.front().colorTable();
  for (const QImage& frame : frames)
    if (frame.format() != QImage::Format_Indexed8 || frame.size() != size || frame.colorTable() != palette)
      return fail(QStringLiteral("pictures of different sizes or palettes"));
  if (palette.isEmpty() || palette.size() > kMaxColours || fps <= 0) return fail(QStringLiteral("no palette or rate"));

  std::vector<QByteArray> encoded;
  quint32 largest = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    encoded.push_back(i == 0 ? encodeRle8(frames[i]) : encodeRle8Changes(frames[i - 1], frames[i]));
    largest = std::max(largest, quint32(encoded.back().size()));
  }
  const quint32 count = quint32(frames.size());
  const int width = size.width(), height = size.height();
  const quint32 rowBytes = quint32((width + 3) & ~3);

  QByteArray out;
  const qsizetype riff = openChunk(out, "RIFF", "AVI ");
  const qsizetype hdrl = openChunk(out, "LIST", "hdrl");
  const qsizetype avih = openChunk(out, "avih");
  put32(out, quint32((1000000 + fps / 2) / fps));  // microseconds per frame
  put32(out, largest * quint32(fps));               // most bytes per second
  put32(out, 0);                                    // padding granularity
  put32(out, kAvifHasIndex);
  put32(out, count);
  put32(out, 0);  // initial frames
  put32(out, 1);  // streams
  put32(out, largest);
  put32(out, quint32(width));
  put32(out, quint32(height));
  for (int i = 0; i < 4; ++i) put32(out, 0);
  closeChunk(out, avih);
  const qsizetype strl = openChunk(out, "LIST", "strl");
  const qsizetype strh = openChunk(out, "strh");
  putTag(out, "vids");
  putTag(out, "mrle");
  put32(out, 0);  // flags
  put16(out, 0);  // priority
  put16(out, 0);  // language
  put32(out, 0);  // initial frames
  put32(out, 1);  // scale: frames a second are rate / scale
  put32(out, quint32(fps));
  put32(out, 0);  // start
  put32(out, count);
  put32(out, largest);
  put32(out, 0xffffffffu);  // quality: default
  put32(out, 0);            // sample size: varies
  put16(out, 0);
  put16(out, 0);
  put16(out, width);
  put16(out, height);
  closeChunk(out, strh);
  const qsizetype strf = openChunk(out, "strf");
  put32(out, 40);  // BITMAPINFOHEADER
  put32(out, quint32(width));
  put32(out, quint32(height));  // positive: the bottom row comes first
  put16(out, 1);                // planes
  put16(out, 8);                // bits per pixel
  put32(out, kBiRle8);
  put32(out, rowBytes * quint32(height));
  put32(out, 0);
  put32(out, 0);
  put32(out, quint32(palette.size()));  // colours used
  put32(out, 0);                        // all important
  for (QRgb c : palette) {
    out.append(char(qBlue(c)));
    out.append(char(qGreen(c)));
    out.append(char(qRed(c)));
    out.append('\0');
  }
  closeChunk(out, strf);
  closeChunk(out, strl);
  closeChunk(out, hdrl);

  const qsizetype movi = openChunk(out, "LIST", "movi");
  const qsizetype moviTag = movi + 4;  // index offsets count from the 'movi' form type
  std::vector<quint32> offsets;
  for (const QByteArray& data : encoded) {
    offsets.push_back(quint32(out.size() - moviTag));
    const qsizetype chunk = openChunk(out, "00dc");
    out.append(data);
    closeChunk(out, chunk);
  }
  closeChunk(out, movi);
  const qsizetype idx1 = openChunk(out, "idx1");
  for (size_t i = 0; i < encoded.size(); ++i) {
    putTag(out, "00dc");
    put32(out, i == 0 ? kAviifKeyframe : 0);
    put32(out, offsets[i]);
    put32(out, quint32(encoded[i].size()));
  }
  closeChunk(out, idx1);
  closeChunk(out, riff);

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
    return fail(QStringLiteral("cannot write %1").arg(path));
  return true;
}

}  // namespace clips
