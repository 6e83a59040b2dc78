#include "platform/qt/fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <utility>

#include "media/font_faces.h"

namespace kd {

namespace {

// The original renderer advanced each glyph by the width the font's own
// hinting gives it at the painted size. FreeType runs a TrueType font's
// horizontal hints only in its older interpreter, which it reads from the
// environment when Qt first starts it, so this is set before anything else.
[[maybe_unused]] const bool kFontsOwnWidths = [] {
  QByteArray properties = qgetenv("FREETYPE_PROPERTIES");
  if (!properties.contains("interpreter-version")) {
    properties += (properties.isEmpty() ? "" : " ") + QByteArray("truetype:interpreter-version=35");
    qputenv("FREETYPE_PROPERTIES", properties);
  }
  return true;
}();

QString standIn(const std::string& face) {
  const media::FaceStandIn* s = media::standInFor(face);
  return s ? QString(s->replacement) : QString::fromStdString(face);
}

// Which of bold and italic a family has drawn: bit 0 plain, 1 bold, 2
// italic, 3 bold italic. An oblique face is a drawn slant too (DejaVu's are
// oblique), though QFontDatabase::italic() counts only italics.
unsigned drawnStyles(const QString& family) {
  static QHash<QString, unsigned> known;
  if (auto it = known.constFind(family); it != known.cend()) return *it;
  unsigned styles = 0;
  for (const QString& style : QFontDatabase::styles(family)) {
    const bool bold = QFontDatabase::weight(family, style) >= QFont::Bold;
    styles |= media::drawnStyleBit(bold, isDrawnSlanted(family, style));
  }
  known.insert(family, styles);
  return styles;
}
}  // namespace

bool isDrawnSlanted(const QString& family, const QString& style) {
  return QFontDatabase::italic(family, style) || QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal;
}

void installFontSubstitutions() {
  for (const media::FaceStandIn& s : media::faceStandIns())
    QFont::insertSubstitutions(s.face, QStringList() << QString(s.replacement) << QString(media::kFallbackFamily));
}

QFont toQFont(const Font& font) {
  QFont f(QString::fromStdString(font.face));
  f.setPointSizeF(font.size);
  f.setUnderline(font.underline);
  const media::Style style = media::nearestDrawnStyle({font.bold, font.italic}, drawnStyles(standIn(font.face)));
  f.setBold(style.bold);
  f.setItalic(style.italic);
  if (const media::FaceStandIn* s = media::standInFor(font.face); s && s->capitals)
    f.setCapitalization(QFont::SmallCaps);
  return f;
}

QFont paintingFont(const Font& font) {
  QFont f = toQFont(font);
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setKerning(false);
  return f;
}

LaidOutText::LaidOutText(const std::string& text, const Font& font, double width, Align align, bool wrap)
    : layout_(layOutText(text, font, width, align, wrap)), font_(paintingFont(font)), wrap_(wrap) {}

double LaidOutText::lineWidth(int i) const {
  const TextLine& line = layout_.lines.at(static_cast<std::size_t>(i));
  return wrap_ ? line.width : line.advance;
}

QSizeF LaidOutText::size() const {
  double widest = 0;
  for (int i = 0; i < lineCount(); ++i) widest = std::max(widest, lineWidth(i));
  return {widest, static_cast<double>(layout_.height())};
}

void LaidOutText::draw(QPainter& p, QPointF topLeft) const { drawLines(p, layout_, font_, topLeft); }

void drawLines(QPainter& p, const TextLayout& layout, const QFont& font, QPointF topLeft) {
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  for (const TextLine& line : layout.lines) {
    QTextLayout painted(QString::fromStdString(line.text), font);
    painted.setTextOption(option);
    painted.beginLayout();
    painted.createLine();
    painted.endLayout();
    painted.draw(&p, topLeft + QPointF(line.x, line.y));
  }
}

}  // namespace kd
