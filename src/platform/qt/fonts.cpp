#include "platform/qt/fonts.h"

#include <QString>
#include <QStringList>

namespace kd {

namespace {
struct Substitution {
  const char* face;
  const char* replacement;
  bool capitals = false;  // a face of capitals only: small letters show as small capitals
};
// The faces of the screens and a free Debian font of the same character for
// each; the mock sites use the fancy ones, chosen so that no two of their
// faces look alike. The package that brings each is in klaverdak.sh.
constexpr Substitution kSubstitutions[] = {
    {"Arial", "Liberation Sans"},                  // fonts-liberation: metric-compatible, texts wrap as designed
    {"MS Sans Serif", "Liberation Sans"},          // fonts-liberation: the plain dialog face
    {"Tahoma", "DejaVu Sans Condensed"},           // fonts-dejavu-extra: a narrow humanist sans
    {"Script MT Bold", "Lobster Two"},             // fonts-lobster: a fat, lively connected script
    {"Gigi", "Dancing Script"},                    // fonts-dancingscript: a bouncing, whimsical script
    {"Castellar", "Linux Libertine Display O", true},  // fonts-linuxlibertine: roman titling capitals
    {"Jokerman", "Cabin Sketch"},                  // fonts-cabinsketch: a playful decorative display face
    {"Bradley Hand ITC", "Breip"},                 // fonts-breip: informal handwriting
    {"Pristina", "Z003"},                          // fonts-urw-base35: a thin pen calligraphy
    {"Mistral", "Kristi"},                         // fonts-kristi: narrow, quick felt-tip writing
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
  for (const Substitution& s : kSubstitutions)
    if (s.capitals && font.face == s.face) f.setCapitalization(QFont::SmallCaps);
  return f;
}

}  // namespace kd
