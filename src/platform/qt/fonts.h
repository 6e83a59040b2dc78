#pragma once
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QTextLayout>
#include <string>

#include "model/control.h"
#include "model/types.h"

class QPainter;

namespace kd {
// Maps the faces the screens name onto freely licensed Debian fonts.
void installFontSubstitutions();
// Bold and italic come only from faces drawn so: a stand-in that lacks them
// is shown as it is, never smeared or slanted by the renderer.
QFont toQFont(const Font& font);

// A painted text laid out as the screens were made for: lines the font's
// height apart, without extra leading, and each glyph advanced by the
// font's own hinted width at the painted size, which gives Arial's widths
// with Liberation Sans. With `wrap` lines break between words at `width`
// design pixels, and a word wider than that breaks inside; without, each
// line stays whole. Lines align within `width`.
class LaidOutText {
 public:
  LaidOutText(const std::string& text, const Font& font, double width, Align align = Align::Left, bool wrap = true);
  LaidOutText(const LaidOutText&) = delete;
  LaidOutText& operator=(const LaidOutText&) = delete;

  // Design pixels from one line to the next.
  int pitch() const { return pitch_; }
  int lineCount() const { return layout_.lineCount(); }
  // The ink-bearing width of line `i`, trailing blanks not counted.
  double lineWidth(int i) const { return layout_.lineAt(i).naturalTextWidth(); }
  // The widest line and the lines' height.
  QSizeF size() const;
  void draw(QPainter& p, QPointF topLeft) const { layout_.draw(&p, topLeft); }

 private:
  QTextLayout layout_;
  int pitch_ = 0;
};
}  // namespace kd
