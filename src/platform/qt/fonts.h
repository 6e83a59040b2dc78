#pragma once
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <string>

#include "lesson/text_layout.h"
#include "model/control.h"
#include "model/types.h"

class QPainter;

namespace kd {
// Maps the faces the screens name onto freely licensed Debian fonts.
void installFontSubstitutions();
// Bold and italic come only from faces drawn so: a stand-in that lacks them
// is shown as it is, never smeared or slanted by the renderer.
QFont toQFont(const Font& font);
// Whether a family's style is drawn slanted, italic or oblique.
bool isDrawnSlanted(const QString& family, const QString& style);

// The font a label's text is painted and measured in: `toQFont` with each
// glyph advanced by the font's own hinted width at the painted size (which
// gives Arial's widths with Liberation Sans) and without kerning, so a line
// is as wide as the shared layout's glyph table says.
QFont paintingFont(const Font& font);

// Paints the lines of `layout` in `font` (a paintingFont), each whole at the
// place the layout gives it from `topLeft`.
void drawLines(QPainter& p, const TextLayout& layout, const QFont& font, QPointF topLeft);

// A painted text laid out by the shared layout (lesson/text_layout.h):
// lines the font's height apart, without extra leading; with `wrap` lines
// break between words at `width` design pixels, and a word wider than that
// breaks inside; without, each line stays whole. Lines align within
// `width`. Each line is painted whole at the place the layout gives it.
class LaidOutText {
 public:
  LaidOutText(const std::string& text, const Font& font, double width, Align align = Align::Left, bool wrap = true);

  const TextLayout& layout() const { return layout_; }
  // Design pixels from one line to the next.
  int pitch() const { return layout_.pitch; }
  int lineCount() const { return static_cast<int>(layout_.lines.size()); }
  // The width of line `i`: its ink when wrapping, trailing blanks not
  // counted; whole, blanks at its end included, when not.
  double lineWidth(int i) const;
  // The widest line and the lines' height.
  QSizeF size() const;
  void draw(QPainter& p, QPointF topLeft) const;

 private:
  TextLayout layout_;
  QFont font_;
  bool wrap_;
};
}  // namespace kd
