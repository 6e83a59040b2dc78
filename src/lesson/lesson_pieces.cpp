#include "lesson/lesson_pieces.h"

#include <algorithm>

namespace kd {

ControlSet::ControlSet(std::initializer_list<std::reference_wrapper<Control>> controls) {
  for (Control& c : controls) controls_.push_back(&c);
}

void ControlSet::setShown(bool shown) const {
  for (Control* c : controls_) c->setVisible(shown);
}

HoverExplanation::HoverExplanation(Screen& screen, Label info, Shown shown, Cleared cleared)
    : info_(info), shown_(std::move(shown)), cleared_(std::move(cleared)) {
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
  if (shown_) shown_(row);
}

void HoverExplanation::clear() {
  info_->setCaption("");
  if (cleared_) cleared_();
}

void fitOnOneLine(Control& label, int widest) {
  auto needed = [&] { return label.owner().platform().measureText(label.caption(), label.font()).width; };
  if (needed() > label.width()) label.setWidth(std::min(std::max(needed(), label.width()), widest));
  while (label.font().size > 8 && needed() > label.width()) label.setFontSize(label.font().size - 0.75);
}

}  // namespace kd
