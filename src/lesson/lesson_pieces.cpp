/*
 * Changes controls while a screen runs: shows or hides a group, fills an explanation label on
 * hover, and makes text fit its label. HoverExplanation's handlers capture its address, so it must
 * stay alive as long as the screen can call them.
 */
#include "lesson/lesson_pieces.h"

#include <algorithm>

#include "lesson/glyph_metrics.h"

namespace kd {

ControlSet::ControlSet(std::initializer_list<std::reference_wrapper<Control>> controls) {
  for (Control& c : controls) controls_.push_back(&c);
}

void ControlSet::setShown(bool shown) const {
  for (Control* c : controls_) c->setVisible(shown);
}

HoverExplanation::HoverExplanation(Screen& screen, Label info, Shown shown, Cleared cleared)
    : info_(info), shown_(std::move(shown)), cleared_(std::move(cleared)) {
  // Rows are chosen once, here; one whose explanation is empty now gets no handler later. The text
  // itself is read at each hover.
  for (Control* row : screen.zOrder())
    if (!row->props().explanation.empty())
      screen.on(*row, Event::MouseMove, [this, row](int, const MouseArgs&) { show(*row); });
  screen.onBackgroundMouseMove([this](int, const MouseArgs&) { clear(); });
}

void HoverExplanation::show(const Control& row) {
  info_->setCaption(row.props().explanation);
  if (const auto& place = row.props().explanationPlace) {
    info_->setLeft(place->left);
    info_->setTop(place->top);
    info_->setWidth(place->width);
    info_->setHeight(place->height);
  }
  // Runs last, so the callback finds the label already filled and placed.
  if (shown_) shown_(row);
}

void HoverExplanation::clear() {
  info_->setCaption("");
  if (cleared_) cleared_();
}

void fitOnOneLine(Control& label, int widest) {
  // Measures anew on each call, because the loop below changes the font between calls.
  auto needed = [&] { return label.owner().platform().measureText(label.caption(), label.font()).width; };
  if (needed() > label.width()) label.setWidth(std::min(std::max(needed(), label.width()), widest));
  while (label.font().size > 8 && needed() > label.width()) label.setFontSize(label.font().size - 0.75);
}

bool shortenToFit(Control& label, int widest) {
  Platform& platform = label.owner().platform();
  const std::string text = label.caption();
  auto width = [&](const std::string& t) { return platform.measureText(t, label.font()).width; };
  if (width(text) <= widest) return true;
  std::vector<std::size_t> starts;
  // Cutting only where a code point starts keeps a multi-byte character whole.
  codePoints(text, &starts);
  constexpr std::string_view kEllipsis = "\u2026";
  // The longest start, without the blanks at its end, that fits with "…".
  for (std::size_t n = starts.size(); n-- > 0;) {
    // Leaves out character n and all after it: "Jan de Vries" cut at n = 7 gives "Jan de " and,
    // without its blank, "Jan de…".
    std::string shortened = text.substr(0, starts[n]);
    while (!shortened.empty() && (shortened.back() == ' ' || shortened.back() == '\t')) shortened.pop_back();
    shortened += kEllipsis;
    if (width(shortened) <= widest || n == 0) {
      label.setCaption(shortened);
      // With n above 0 the text is known to fit; at 0 the bare "…" was accepted unmeasured, so its
      // width decides.
      return n > 0 || width(shortened) <= widest;
    }
  }
  return false;
}

}  // namespace kd
