#include "platform/qt/wmf_reader.h"

#include "platform/qt/wmf_records.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <functional>
#include <optional>
#include <queue>
#include <variant>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace kd::media {
namespace {

constexpr std::size_t kPlaceableHeaderBytes = 22;
constexpr std::size_t kMetaHeaderBytes = 18;
constexpr std::size_t kRecordHeaderBytes = 6;
constexpr int kScreenDpi = 96;
// Larger than any picture on a screen; a bigger box means a damaged file.
constexpr int kMaxSide = 4096;
constexpr std::size_t kMaxObjects = 0xFFFF;
constexpr std::size_t kMaxSavedStates = 1024;
constexpr double kPixelsPerRecord = 64;  // what a record costs besides its box

using namespace wmf;

// Text alignment and ExtTextOut flags.
constexpr int kAlignUpdateCp = 1;
constexpr int kAlignHorizontal = 6, kAlignRight = 2, kAlignCenter = 6;
constexpr int kAlignVertical = 24, kAlignBottom = 8, kAlignBaseline = 24;
constexpr int kEtoOpaque = 2, kEtoClipped = 4;

std::uint16_t le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t le32(const std::uint8_t* p) {
  return le16(p) | (static_cast<std::uint32_t>(le16(p + 2)) << 16);
}

// A record's parameters as 16-bit words; every read is checked by the caller
// against has() first.
class Params {
 public:
  explicit Params(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool has(std::uint64_t words) const { return words * 2 <= bytes_.size(); }
  std::int16_t s(std::size_t i) const { return static_cast<std::int16_t>(u(i)); }
  std::uint16_t u(std::size_t i) const { return le16(bytes_.data() + 2 * i); }
  std::uint32_t u32(std::size_t i) const { return le32(bytes_.data() + 2 * i); }
  std::span<const std::uint8_t> bytesFrom(std::size_t word, std::size_t count) const {
    return bytes_.subspan(2 * word, count);
  }
  std::size_t words() const { return bytes_.size() / 2; }

 private:
  std::span<const std::uint8_t> bytes_;
};

QColor colorRef(std::uint32_t value) {  // 0x00BBGGRR
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The texts are in Windows-1252; only 0x80-0x9F differ from Latin-1.
QString fromAnsi(std::span<const std::uint8_t> bytes) {
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::uint8_t b : bytes)
    text.append(QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t{b}));
  return text;
}

struct Pen {
  int style = 0;  // PS_SOLID
  int width = 0;  // logical units; 0 is one pixel
  QColor color = Qt::black;
};
struct Brush {
  int style = 0;  // BS_SOLID
  QColor color = Qt::white;
  int hatch = 0;
};
struct FontSpec {
  int height = 0;      // negative: character height, positive: cell height
  int escapement = 0;  // tenths of a degree
  int weight = 400;
  bool italic = false, underline = false, strikeOut = false;
  QString face;
};
struct OtherObject {};  // palettes, regions, bitmap brushes: held, never used
using GdiObject = std::variant<OtherObject, Pen, Brush, FontSpec>;

struct DcState {
  Pen pen;
  Brush brush;
  FontSpec font;
  QColor textColor = Qt::black;
  QColor bkColor = Qt::white;
  bool opaqueBk = true;
  Qt::FillRule fillRule = Qt::OddEvenFill;
  int textAlign = 0;
  QPointF position;  // logical
  QPointF windowOrg;
  QSizeF windowExt;
};

// Plays the records onto a painter. Every handler returns false when its
// record is too short for what it claims to hold.
class Player {
 public:
  // `pixel`: the canvas pixels that a pixel of the natural size covers.
  Player(QImage& image, QRect bounds, double pixel, double paintBudget)
      : painter_(&image), size_(image.size()), pixel_(pixel), paintBudget_(paintBudget) {
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    dc_.windowOrg = bounds.topLeft();
    dc_.windowExt = bounds.size();
  }

  // Charges one record's painting, `area` pixels of the canvas; false once
  // the picture has asked for more than its budget.
  bool charge(double area) {
    painted_ += kPixelsPerRecord + area;
    return painted_ <= paintBudget_;
  }

  bool play(std::uint16_t function, const Params& p);

 private:
  double scaleX() const { return size_.width() / dc_.windowExt.width(); }
  double scaleY() const { return size_.height() / dc_.windowExt.height(); }
  QPointF map(double x, double y) const {
    return {(x - dc_.windowOrg.x()) * scaleX(), (y - dc_.windowOrg.y()) * scaleY()};
  }
  // Parameters list points as (x, y) pairs starting at word `first`.
  QPolygonF points(const Params& p, std::size_t first, std::size_t count) const {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i)
      polygon << map(p.s(first + 2 * i), p.s(first + 2 * i + 1));
    return polygon;
  }
  // A box stored as bottom, right, top, left from word `first`.
  QRectF box(const Params& p, std::size_t first) const {
    return QRectF(map(p.s(first + 3), p.s(first + 2)), map(p.s(first + 1), p.s(first)))
        .normalized();
  }

  QPen pen() const;
  // The pixels of the canvas a box (plus a pen's margin) covers.
  double canvasArea(QRectF box, double margin) const;
  bool draw(const QPainterPath& path, bool filled);
  bool remove(std::size_t index);
  bool create(GdiObject object);
  bool select(int index);
  bool restore(int which);
  bool arcLike(std::uint16_t function, const Params& p);
  QFont font() const;
  bool text(QPointF logical, const QString& string, std::optional<QRectF> opaqueRect,
            bool clip);

  QPainter painter_;
  QSize size_;
  double pixel_;
  DcState dc_;
  std::vector<DcState> saved_;
  std::vector<std::optional<GdiObject>> objects_;
  // The object table grows as objects are made (the header's count is only
  // what the file expects to need). GDI gives a new object the lowest free
  // index: a slot freed again, lowest first, else the next new one.
  std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> freedSlots_;
  double paintBudget_;
  double painted_ = 0;
};

QPen Player::pen() const {
  const Pen& p = dc_.pen;
  static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine,   Qt::DashLine,      Qt::DotLine,
                                             Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                             Qt::SolidLine};
  const int style = p.style & 0x0F;
  QPen result(p.color);
  result.setStyle(style < 7 ? kStyles[style] : Qt::SolidLine);
  const double scale = (std::abs(scaleX()) + std::abs(scaleY())) / 2;
  // A pen wider than the picture paints the same as one just as wide.
  const double widest = 2.0 * std::max(size_.width(), size_.height());
  // GDI draws a pen of width 0, and any thinner than a pixel, a pixel wide:
  // a pixel of the natural size, so a larger drawing has the same lines.
  result.setWidthF(p.width == 0 ? pixel_ : std::clamp(std::abs(p.width) * scale, pixel_, std::max(pixel_, widest)));
  const int cap = p.style & 0x0F00, join = p.style & 0xF000;
  result.setCapStyle(cap == 0x0100 ? Qt::SquareCap : cap == 0x0200 ? Qt::FlatCap : Qt::RoundCap);
  result.setJoinStyle(join == 0x1000 ? Qt::BevelJoin
                      : join == 0x2000 ? Qt::MiterJoin
                                       : Qt::RoundJoin);
  return result;
}

double Player::canvasArea(QRectF box, double margin) const {
  const QRectF covered =
      box.adjusted(-margin, -margin, margin, margin).intersected(QRectF(QPointF(0, 0), QSizeF(size_)));
  return covered.isValid() ? covered.width() * covered.height() : 0.0;
}

// Fills with the brush (a hatched brush on an opaque background first lays
// the background colour) and outlines with the pen. False past the budget.
// The outline is charged along its whole length, on the canvas or not: a
// wide pen dragged millions of pixels past the picture takes as long to
// stroke as one on it.
bool Player::draw(const QPainterPath& path, bool filled) {
  const QPen outline = pen();
  const double outlineCost = outline.style() == Qt::NoPen ? 0.0 : path.length() * outline.widthF();
  if (!charge(canvasArea(path.boundingRect(), outline.widthF()) * (filled ? 2 : 1) + outlineCost)) return false;
  const Brush& b = dc_.brush;
  constexpr int kBrushNull = 1, kBrushHatched = 2;
  painter_.setPen(Qt::NoPen);
  if (filled && b.style != kBrushNull) {
    if (b.style == kBrushHatched) {
      static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                    Qt::FDiagPattern, Qt::BDiagPattern,
                                                    Qt::CrossPattern, Qt::DiagCrossPattern};
      if (dc_.opaqueBk) painter_.fillPath(path, dc_.bkColor);
      const int hatch = std::clamp(b.hatch, 0, 5);
      painter_.fillPath(path, QBrush(b.color, kHatches[hatch]));
    } else {
      painter_.fillPath(path, b.color);
    }
  }
  painter_.strokePath(path, outline);
  return true;
}

bool Player::create(GdiObject object) {
  if (!freedSlots_.empty()) {
    objects_[freedSlots_.top()] = std::move(object);
    freedSlots_.pop();
    return true;
  }
  if (objects_.size() >= kMaxObjects) return false;
  objects_.push_back(std::move(object));
  return true;
}

bool Player::remove(std::size_t index) {
  if (index < objects_.size() && objects_[index]) {
    objects_[index].reset();
    freedSlots_.push(index);
  }
  return true;
}

bool Player::select(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= objects_.size() || !objects_[index])
    return true;  // GDI refuses quietly; the picture goes on
  std::visit(
      [this](const auto& object) {
        using T = std::decay_t<decltype(object)>;
        if constexpr (std::is_same_v<T, Pen>) dc_.pen = object;
        if constexpr (std::is_same_v<T, Brush>) dc_.brush = object;
        if constexpr (std::is_same_v<T, FontSpec>) dc_.font = object;
      },
      *objects_[index]);
  return true;
}

// RestoreDC: a negative number counts back from the last save, a positive
// one names a save by its place in the stack.
bool Player::restore(int which) {
  const int depth = static_cast<int>(saved_.size());
  const int keep = which < 0 ? depth + which : which - 1;
  if (which == 0 || keep < 0 || keep >= depth) return true;  // nothing to restore
  dc_ = saved_[keep];
  saved_.resize(keep);
  return true;
}

// Arc, Pie and Chord: end point, start point, then the box. The curve runs
// counter-clockwise from the ray through the start to the ray through the end.
bool Player::arcLike(std::uint16_t function, const Params& p) {
  if (!p.has(8)) return false;
  const QRectF rect = box(p, 4);
  const QPointF end = map(p.s(1), p.s(0));
  const QPointF start = map(p.s(3), p.s(2));
  const QPointF centre = rect.center();
  // QPainterPath measures along the ellipse's parameter; turn a ray into it.
  auto angle = [&](QPointF through) {
    const double dx = through.x() - centre.x(), dyUp = centre.y() - through.y();
    if (dx == 0 && dyUp == 0) return 0.0;
    return std::atan2(dyUp * rect.width(), dx * rect.height()) * 180 / std::numbers::pi;
  };
  const double from = angle(start);
  double sweep = angle(end) - from;
  if (sweep <= 0) sweep += 360;

  QPainterPath path;
  if (function == kPie) {
    path.moveTo(centre);
    path.arcTo(rect, from, sweep);
    path.closeSubpath();
  } else {
    path.arcMoveTo(rect, from);
    path.arcTo(rect, from, sweep);
    if (function == kChord) path.closeSubpath();
  }
  return draw(path, function != kArc);
}

QFont Player::font() const {
  const FontSpec& f = dc_.font;
  QFont font(f.face.isEmpty() ? QStringLiteral("Arial") : f.face);
  double pixels = f.height == 0 ? 12.0 : std::abs(f.height * scaleY());
  // Letters taller than the picture itself only cost time.
  pixels = std::clamp(pixels, 1.0, 2.0 * std::max(size_.width(), size_.height()));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  if (f.height > 0) {  // a cell height: take the internal leading off
    const double cell = QFontMetricsF(font).height();
    if (cell > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * pixels / cell))));
  }
  font.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight == 0 ? 400 : f.weight, 100, 900)));
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  font.setStrikeOut(f.strikeOut);
  return font;
}

bool Player::text(QPointF logical, const QString& string, std::optional<QRectF> opaqueRect,
                  bool clip) {
  const bool updateCp = dc_.textAlign & kAlignUpdateCp;
  const QPointF anchor = map(updateCp ? dc_.position.x() : logical.x(),
                             updateCp ? dc_.position.y() : logical.y());
  const QFont f = font();
  const QFontMetricsF metrics(f);
  const double width = metrics.horizontalAdvance(string);
  const int horizontal = dc_.textAlign & kAlignHorizontal;
  const int vertical = dc_.textAlign & kAlignVertical;
  const double x = horizontal == kAlignCenter ? -width / 2 : horizontal == kAlignRight ? -width : 0;
  const double baseline = vertical == kAlignBaseline ? 0
                          : vertical == kAlignBottom ? -metrics.descent()
                                                     : metrics.ascent();
  const double canvas = static_cast<double>(size_.width()) * size_.height();
  const double letters = std::min(width * metrics.height(), canvas);
  if (!charge(letters + (opaqueRect ? canvasArea(*opaqueRect, 0) : 0.0))) return false;
  painter_.save();
  if (opaqueRect) painter_.fillRect(*opaqueRect, dc_.bkColor);
  if (clip && opaqueRect) painter_.setClipRect(*opaqueRect);
  painter_.translate(anchor);
  painter_.rotate(-dc_.font.escapement / 10.0);
  if (dc_.opaqueBk)
    painter_.fillRect(QRectF(x, baseline - metrics.ascent(), width, metrics.height()),
                      dc_.bkColor);
  painter_.setFont(f);
  painter_.setPen(dc_.textColor);
  painter_.drawText(QPointF(x, baseline), string);
  painter_.restore();
  if (updateCp && horizontal != kAlignCenter) {
    const double advance = width / scaleX();
    dc_.position.rx() += horizontal == kAlignRight ? -advance : advance;
  }
  return true;
}

bool Player::play(std::uint16_t function, const Params& p) {
  switch (function) {
    case kSaveDc:
      // GDI, too, has a limit; a file saving deeper than this is damaged.
      if (saved_.size() >= kMaxSavedStates) return false;
      saved_.push_back(dc_);
      return true;
    case kRestoreDc:
      return p.has(1) && restore(p.s(0));
    case kSetBkMode:
      if (!p.has(1)) return false;
      dc_.opaqueBk = p.u(0) == 2;
      return true;
    case kSetPolyFillMode:
      if (!p.has(1)) return false;
      dc_.fillRule = p.u(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
      return true;
    case kSetTextAlign:
      if (!p.has(1)) return false;
      dc_.textAlign = p.u(0);
      return true;
    case kSetBkColor:
      if (!p.has(2)) return false;
      dc_.bkColor = colorRef(p.u32(0));
      return true;
    case kSetTextColor:
      if (!p.has(2)) return false;
      dc_.textColor = colorRef(p.u32(0));
      return true;
    case kSetWindowOrg:
      if (!p.has(2)) return false;
      dc_.windowOrg = QPointF(p.s(1), p.s(0));
      return true;
    case kSetWindowExt:
      if (!p.has(2)) return false;
      if (p.s(0) != 0 && p.s(1) != 0) dc_.windowExt = QSizeF(p.s(1), p.s(0));
      return true;
    case kMoveTo:
      if (!p.has(2)) return false;
      dc_.position = QPointF(p.s(1), p.s(0));
      return true;
    case kLineTo: {
      if (!p.has(2)) return false;
      const QPointF to(p.s(1), p.s(0));
      QPainterPath path(map(dc_.position.x(), dc_.position.y()));
      path.lineTo(map(to.x(), to.y()));
      dc_.position = to;
      return draw(path, false);
    }
    case kSelectObject:
      return p.has(1) && select(p.u(0));
    case kDeleteObject:
      return p.has(1) && remove(p.u(0));
    case kCreatePenIndirect:
      if (!p.has(5)) return false;
      return create(Pen{p.u(0), p.s(1), colorRef(p.u32(3))});
    case kCreateBrushIndirect:
      if (!p.has(4)) return false;
      return create(Brush{p.u(0), colorRef(p.u32(1)), p.u(3)});
    case kCreateFontIndirect: {
      if (!p.has(9)) return false;
      FontSpec f{p.s(0), p.s(2), p.s(4), (p.u(5) & 0xFF) != 0, (p.u(5) >> 8) != 0,
                 (p.u(6) & 0xFF) != 0, {}};
      // The face name follows, up to 32 bytes, ended by a zero byte.
      const auto face = p.bytesFrom(9, std::min<std::size_t>(32, (p.words() - 9) * 2));
      f.face = fromAnsi(face.first(std::find(face.begin(), face.end(), 0) - face.begin()));
      return create(std::move(f));
    }
    case kCreatePalette:
    case kDibCreatePatternBrush:
    case kCreatePatternBrush:
    case kCreateRegion:
      return create(OtherObject{});
    case kRectangle:
    case kEllipse: {
      if (!p.has(4)) return false;
      QPainterPath path;
      if (function == kRectangle)
        path.addRect(box(p, 0));
      else
        path.addEllipse(box(p, 0));
      return draw(path, true);
    }
    case kRoundRect: {
      if (!p.has(6)) return false;
      // The corners are quarters of an ellipse of the given width and height.
      const double rx = std::abs(p.s(1) * scaleX()) / 2, ry = std::abs(p.s(0) * scaleY()) / 2;
      QPainterPath path;
      path.addRoundedRect(box(p, 2), rx, ry);
      return draw(path, true);
    }
    case kArc:
    case kPie:
    case kChord:
      return arcLike(function, p);
    case kPolygon:
    case kPolyline: {
      if (!p.has(1) || p.s(0) < 0 || !p.has(1 + 2ULL * p.u(0))) return false;
      QPainterPath path;
      path.addPolygon(points(p, 1, p.u(0)));
      if (function == kPolygon) path.closeSubpath();
      path.setFillRule(dc_.fillRule);
      return draw(path, function == kPolygon);
    }
    case kPolyPolygon: {
      if (!p.has(1) || p.s(0) < 0 || !p.has(1ULL + p.u(0))) return false;
      const std::size_t polygons = p.u(0);
      std::uint64_t total = 0;
      for (std::size_t i = 0; i < polygons; ++i) total += p.u(1 + i);
      const std::size_t first = 1 + polygons;
      if (!p.has(first + 2 * total)) return false;
      QPainterPath path;
      path.setFillRule(dc_.fillRule);
      std::size_t at = first;
      for (std::size_t i = 0; i < polygons; ++i) {
        const std::size_t count = p.u(1 + i);
        path.addPolygon(points(p, at, count));
        path.closeSubpath();
        at += 2 * count;
      }
      return draw(path, true);
    }
    case kTextOut: {
      if (!p.has(1) || p.s(0) < 0) return false;
      const std::size_t length = p.u(0), words = (length + 1) / 2;
      if (!p.has(1 + words + 2)) return false;
      return text(QPointF(p.s(2 + words), p.s(1 + words)), fromAnsi(p.bytesFrom(1, length)),
                  std::nullopt, false);
    }
    case kExtTextOut: {
      if (!p.has(4) || p.s(2) < 0) return false;
      const std::size_t length = p.u(2), options = p.u(3);
      const bool withRect = options & (kEtoOpaque | kEtoClipped);
      const std::size_t textAt = withRect ? 8 : 4;
      if (!p.has(textAt + (length + 1) / 2)) return false;
      std::optional<QRectF> rect;
      if (withRect)  // left, top, right, bottom
        rect = QRectF(map(p.s(4), p.s(5)), map(p.s(6), p.s(7))).normalized();
      std::optional<QRectF> opaque = (options & kEtoOpaque) ? rect : std::nullopt;
      return text(QPointF(p.s(1), p.s(0)), fromAnsi(p.bytesFrom(textAt, length)), opaque,
                  (options & kEtoClipped) != 0);
    }
    default:
      return true;  // a record we do not draw: stepped over
  }
}

}  // namespace

QImage renderWmf(std::span<const std::uint8_t> bytes, double scale, double paintBudgetPixels) {
  if (bytes.size() < kPlaceableHeaderBytes + kMetaHeaderBytes) return {};
  const std::uint8_t* data = bytes.data();
  if (le32(data) != kPlaceableKey) return {};
  auto s16 = [&](std::size_t at) { return static_cast<std::int16_t>(le16(data + at)); };
  const QRect bounds(QPoint(s16(6), s16(8)), QPoint(s16(10) - 1, s16(12) - 1));
  const int unitsPerInch = le16(data + 14);
  if (bounds.width() <= 0 || bounds.height() <= 0 || unitsPerInch == 0) return {};
  const auto pixels = [&](int units) {
    return static_cast<int>(std::lround(static_cast<double>(units) * kScreenDpi / unitsPerInch));
  };
  const int naturalWidth = pixels(bounds.width()), naturalHeight = pixels(bounds.height());
  if (naturalWidth < 1 || naturalHeight < 1 || naturalWidth > kMaxSide || naturalHeight > kMaxSide) return {};
  // A larger drawing stays within the same bounds as any metafile.
  scale = std::min(scale, static_cast<double>(kMaxSide) / std::max(naturalWidth, naturalHeight));
  const int width = std::max(1, static_cast<int>(std::lround(naturalWidth * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(naturalHeight * scale)));

  const std::uint8_t* meta = data + kPlaceableHeaderBytes;
  const std::uint16_t type = le16(meta), headerWords = le16(meta + 2);
  if ((type != 1 && type != 2) || headerWords != kMetaHeaderBytes / 2) return {};

  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  image.fill(Qt::transparent);
  {
    Player player(image, bounds, static_cast<double>(width) / naturalWidth, paintBudgetPixels);
    std::size_t at = kPlaceableHeaderBytes + kMetaHeaderBytes;
    for (;;) {
      // The walk must reach the end record; running out of bytes first, a
      // record of size zero, or one longer than what is left spoils the file.
      if (bytes.size() - at < kRecordHeaderBytes) return {};
      const std::uint64_t recordBytes = std::uint64_t{le32(data + at)} * 2;
      const std::uint16_t function = le16(data + at + 4);
      if (recordBytes < kRecordHeaderBytes || recordBytes > bytes.size() - at) return {};
      if (function == kEof) break;
      const Params params(bytes.subspan(at + kRecordHeaderBytes, recordBytes - kRecordHeaderBytes));
      if (!player.play(function, params)) return {};
      at += recordBytes;
    }
  }
  return image;
}

}  // namespace kd::media
