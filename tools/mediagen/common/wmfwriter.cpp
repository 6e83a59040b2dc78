/*
 * Drawing calls become 16-bit metafile records kept in memory in call order, and save() writes
 * them out behind the two headers. The constructor queues the mapping and text setup first, so
 * later coordinates are read as pixels. Pens, brushes and fonts go through replaceObject(), which
 * mirrors the player's object table so that slot numbers in select and delete records come out
 * right; set them before the shapes they apply to. serialize() works on a copy, so drawing can go
 * on after a save.
 */
#include "wmfwriter.h"

#include "platform/qt/wmf_records.h"

#include <QFile>

#include <algorithm>

namespace mediagen {
namespace {

using namespace kd::wmf;

constexpr uint16_t kTransparent = 1;
constexpr uint16_t kAnisotropic = 8;
constexpr uint16_t kPenSolid = 0, kPenNull = 5;
constexpr uint16_t kBrushSolid = 0, kBrushNull = 1;

uint16_t word(int v) { return static_cast<uint16_t>(static_cast<int16_t>(v)); }

// COLORREF 0x00BBGGRR as two little-endian words.
void pushColor(std::vector<uint16_t>& out, QColor c) {
  out.push_back(static_cast<uint16_t>(c.red() | (c.green() << 8)));
  out.push_back(static_cast<uint16_t>(c.blue()));
}

// Bytes packed two to a word, low byte first, padded with a zero byte.
void pushBytes(std::vector<uint16_t>& out, const QByteArray& bytes) {
  for (qsizetype i = 0; i < bytes.size(); i += 2) {
    const auto lo = static_cast<uint8_t>(bytes[i]);
    const auto hi = i + 1 < bytes.size() ? static_cast<uint8_t>(bytes[i + 1]) : 0;
    // The bytes of "ABC" become 0x4241 and 0x0043; the padding hides the true length, so text()
    // stores a byte count ahead of them.
    out.push_back(static_cast<uint16_t>(lo | (hi << 8)));
  }
}

// Windows-1252, the code page of the texts; what it lacks becomes '?'.
QByteArray ansi(const QString& s) {
  // Works per UTF-16 unit, so a character outside the basic plane gives two question marks. Codes
  // 0x80 to 0x9F are left out of the direct range because Windows-1252 has other characters there
  // than Unicode.
  QByteArray out;
  for (QChar ch : s) {
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out.append(static_cast<char>(u));
    } else if (u == 0x20AC) {
      out.append(static_cast<char>(0x80));  // euro sign
    } else {
      out.append('?');
    }
  }
  return out;
}

void putLe16(QByteArray& out, uint16_t v) {
  out.append(static_cast<char>(v & 0xFF));
  out.append(static_cast<char>(v >> 8));
}

void putLe32(QByteArray& out, uint32_t v) {
  putLe16(out, static_cast<uint16_t>(v & 0xFFFF));
  putLe16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

WmfWriter::WmfWriter(int width, int height) : width_(width), height_(height) {
  add(kSetMapMode, {kAnisotropic});
  add(kSetWindowOrg, {0, 0});  // y, x
  add(kSetWindowExt, {word(height), word(width)});
  add(kSetBkMode, {kTransparent});
  add(kSetTextAlign, {0});  // TA_TOP | TA_LEFT | TA_NOUPDATECP
}

void WmfWriter::add(uint16_t function, std::vector<uint16_t> params) {
  records_.push_back({function, std::move(params)});
}

// The slot's current parameters stand for the object itself: asking for the same pen, brush or
// font again writes no records. createFunction is not compared, which works because each slot is
// used with one type of create record.
void WmfWriter::replaceObject(Slot slot, uint16_t createFunction, std::vector<uint16_t> params) {
  const auto s = static_cast<size_t>(slot);
  if (selected_[s] >= 0 && current_[s] == params) return;  // already selected
  // A new object takes the lowest free slot of the object table.
  auto free = std::find(objectTable_.begin(), objectTable_.end(), false);
  // The index is taken before push_back(), which would invalidate the iterator; when no slot is
  // free it equals the old table size, the place of the new entry.
  const auto index = static_cast<int>(free - objectTable_.begin());
  if (free == objectTable_.end()) {
    objectTable_.push_back(true);
  } else {
    *free = true;
  }
  // The table never shrinks, so its size is the peak number of slots, which the header must state.
  maxObjects_ = std::max(maxObjects_, objectTable_.size());
  // Order matters: the new object is created and selected while the old one still holds its slot,
  // so an object is never deleted while selected. Changing only pens thus alternates between slots
  // 0 and 1.
  add(createFunction, params);
  add(kSelectObject, {word(index)});
  if (selected_[s] >= 0) {
    add(kDeleteObject, {word(selected_[s])});
    objectTable_[static_cast<size_t>(selected_[s])] = false;
  }
  selected_[s] = index;
  current_[s] = std::move(params);
}

void WmfWriter::setPen(QColor color, int width) {
  std::vector<uint16_t> p{kPenSolid, word(std::max(width, 1)), 0};
  pushColor(p, color);
  replaceObject(Slot::Pen, kCreatePenIndirect, std::move(p));
}

void WmfWriter::setNullPen() {
  replaceObject(Slot::Pen, kCreatePenIndirect, {kPenNull, 0, 0, 0, 0});
}

void WmfWriter::setBrush(QColor color) {
  std::vector<uint16_t> p{kBrushSolid};
  pushColor(p, color);
  p.push_back(0);  // hatch
  replaceObject(Slot::Brush, kCreateBrushIndirect, std::move(p));
}

void WmfWriter::setNullBrush() {
  replaceObject(Slot::Brush, kCreateBrushIndirect, {kBrushNull, 0, 0, 0});
}

void WmfWriter::setPolyFillMode(bool winding) { add(kSetPolyFillMode, {word(winding ? 2 : 1)}); }

// GDI boxes list bottom, right, top, left after any leading parameters;
// right and bottom are exclusive, so a QRect of w x h covers w x h units.
void WmfWriter::boxRecord(uint16_t function, QRect r, std::vector<uint16_t> prefix) {
  // QRect(10, 20, 30, 40) gives 60, 40, 20, 10. Computed from sizes, since QRect::bottom() and
  // right() name the last pixel inside.
  prefix.push_back(word(r.y() + r.height()));
  prefix.push_back(word(r.x() + r.width()));
  prefix.push_back(word(r.y()));
  prefix.push_back(word(r.x()));
  add(function, std::move(prefix));
}

void WmfWriter::rectangle(QRect r) { boxRecord(kRectangle, r, {}); }

void WmfWriter::roundRect(QRect r, int rx, int ry) {
  // GDI wants the full axes of the corner ellipse, so the radii are doubled: rx 5 and ry 3 give 6,
  // 10.
  boxRecord(kRoundRect, r, {word(2 * ry), word(2 * rx)});  // corner ellipse height, width
}

void WmfWriter::ellipse(QRect r) { boxRecord(kEllipse, r, {}); }

void WmfWriter::pointsRecord(uint16_t function, const QPolygon& p) {
  // Points go x before y here, unlike moveTo() and lineTo(), because a point array keeps the
  // memory order of POINT while single arguments are stored last first.
  std::vector<uint16_t> params{word(static_cast<int>(p.size()))};
  for (const QPoint& pt : p) {
    params.push_back(word(pt.x()));
    params.push_back(word(pt.y()));
  }
  add(function, std::move(params));
}

void WmfWriter::polygon(const QPolygon& p) { pointsRecord(kPolygon, p); }

void WmfWriter::polyline(const QPolygon& p) { pointsRecord(kPolyline, p); }

void WmfWriter::polyPolygon(const std::vector<QPolygon>& polys) {
  std::vector<uint16_t> params{word(static_cast<int>(polys.size()))};
  // All the counts come before any point, hence two loops: two triangles give 2, 3, 3 and then
  // twelve coordinates.
  for (const QPolygon& p : polys) params.push_back(word(static_cast<int>(p.size())));
  for (const QPolygon& p : polys) {
    for (const QPoint& pt : p) {
      params.push_back(word(pt.x()));
      params.push_back(word(pt.y()));
    }
  }
  add(kPolyPolygon, std::move(params));
}

void WmfWriter::moveTo(QPoint p) { add(kMoveTo, {word(p.y()), word(p.x())}); }

void WmfWriter::lineTo(QPoint p) { add(kLineTo, {word(p.y()), word(p.x())}); }

void WmfWriter::arc(QRect r, QPoint start, QPoint end) {
  // Arguments are stored last first, so the end point leads, then the start, then the box.
  boxRecord(kArc, r, {word(end.y()), word(end.x()), word(start.y()), word(start.x())});
}

void WmfWriter::pie(QRect r, QPoint start, QPoint end) {
  boxRecord(kPie, r, {word(end.y()), word(end.x()), word(start.y()), word(start.x())});
}

void WmfWriter::chord(QRect r, QPoint start, QPoint end) {
  boxRecord(kChord, r, {word(end.y()), word(end.x()), word(start.y()), word(start.x())});
}

void WmfWriter::text(QPoint at, const QString& text, int heightPx, QColor color, bool bold,
                     const QString& face) {
  // LOGFONT: a negative height asks for that character height.
  std::vector<uint16_t> font{word(-heightPx), 0, 0, 0, word(bold ? 700 : 400)};
  font.push_back(0);       // italic, underline
  font.push_back(0);       // strike-out, ANSI character set
  font.push_back(0);       // out precision, clip precision
  font.push_back(0x2200);  // proof quality (2), variable pitch + swiss family (0x22)
  // Cut to 31 bytes so that the name and its zero byte fit the 32-byte LOGFONT field.
  QByteArray faceName = ansi(face).left(31);
  faceName.append('\0');
  pushBytes(font, faceName);
  replaceObject(Slot::Font, kCreateFontIndirect, std::move(font));

  if (!hasTextColor_ || textColor_ != color) {
    std::vector<uint16_t> c;
    pushColor(c, color);
    add(kSetTextColor, std::move(c));
    textColor_ = color;
    hasTextColor_ = true;
  }

  const QByteArray bytes = ansi(text);
  std::vector<uint16_t> params{word(static_cast<int>(bytes.size()))};
  pushBytes(params, bytes);
  params.push_back(word(at.y()));
  params.push_back(word(at.x()));
  add(kTextOut, std::move(params));
}

QByteArray WmfWriter::serialize() const {
  std::vector<Record> records = records_;
  // Release what is still selected before the end, as GDI programs do.
  for (int index : selected_) {
    if (index >= 0) records.push_back({kDeleteObject, {word(index)}});
  }
  records.push_back({kEof, {}});

  // Sizes are counted in words, three of them for each record's size and function. A writer with
  // no drawing has 25 words of records including EOF, so the total is 34; the placeable header
  // stays outside the count.
  uint32_t totalWords = 9;  // the metafile header
  uint32_t maxRecord = 0;
  for (const Record& r : records) {
    const auto size = static_cast<uint32_t>(3 + r.params.size());
    totalWords += size;
    maxRecord = std::max(maxRecord, size);
  }

  QByteArray out;
  // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
  std::vector<uint16_t> placeable{static_cast<uint16_t>(kPlaceableKey & 0xFFFF),
                                  static_cast<uint16_t>(kPlaceableKey >> 16),
                                  0,
                                  0,
                                  0,
                                  word(width_),
                                  word(height_),
                                  96,
                                  0,
                                  0};
  uint16_t checksum = 0;
  for (uint16_t w : placeable) {
    putLe16(out, w);
    checksum ^= w;
  }
  putLe16(out, checksum);

  putLe16(out, 1);       // memory metafile
  putLe16(out, 9);       // header size in words
  putLe16(out, 0x0300);  // Windows 3.0 format
  putLe32(out, totalWords);
  putLe16(out, static_cast<uint16_t>(maxObjects_));
  putLe32(out, maxRecord);
  putLe16(out, 0);  // no parameters

  for (const Record& r : records) {
    putLe32(out, static_cast<uint32_t>(3 + r.params.size()));
    putLe16(out, r.function);
    for (uint16_t w : r.params) putLe16(out, w);
  }
  return out;
}

bool WmfWriter::save(const QString& path) const {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray data = serialize();
  // flush() is part of the test because QFile buffers: a full disk may only show when the buffer
  // is written out.
  return file.write(data) == data.size() && file.flush();
}

}  // namespace mediagen
