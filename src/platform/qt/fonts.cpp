#include "platform/qt/fonts.h"

#include <QString>
#include <QStringList>

namespace kd {

namespace {
struct Substitution {
  const char* face;
  const char* replacement;
};
// The faces of the screens and the closest free font on a Debian desktop.
constexpr Substitution kSubstitutions[] = {
    {"Arial", "Liberation Sans"},          // metric-compatible: texts wrap as designed
    {"MS Sans Serif", "Liberation Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Script MT Bold", "Z003"},
    {"Gigi", "Z003"},
    {"Bradley Hand ITC", "Z003"},
    {"Pristina", "Z003"},
    {"Mistral", "Z003"},
    {"Castellar", "URW Bookman"},
    {"Jokerman", "URW Bookman"},
};
}  // namespace

void installFontSubstitutions() {
  for (const Substitution& s : kSubstitutions) {
    QFont::insertSubstitutions(s.face, QStringList() << QString(s.replacement) << QStringLiteral("Liberation Sans"));
  }
}

QFont toQFont(const Font& font) {
  QFont f(QString::fromStdString(font.face));
  f.setPointSizeF(font.size);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  return f;
}

}  // namespace kd
