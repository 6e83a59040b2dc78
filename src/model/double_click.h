#pragma once
// The second click of a double click, within a screen. A child clicks twice
// where once is meant: the first click acts, and whatever it hid, replaced
// or moved a step on must not take the second one (the next step's "Verder"
// lying where the last one was, a link that would open twice). So a click
// on the same screen, at the same place, within the desktop's double-click
// interval of the click before it, never acts; as on the desktop, the click
// after it starts a new pair.
#include <cstdint>
#include <optional>

#include "model/types.h"

namespace kd {

// Where a click at a point lands for the rule: the two pixels each way a
// second click may stray, as the desktop allows.
inline constexpr int kDoubleClickReachTwips = 30;
inline Rect clickPlace(int x, int y) {
  return {x - kDoubleClickReachTwips, y - kDoubleClickReachTwips, 2 * kDoubleClickReachTwips + 1,
          2 * kDoubleClickReachTwips + 1};
}

class DoubleClicks {
 public:
  // A click that passed every other gate, on screen `screen` at `atMs`,
  // landing on `place` (a point's clickPlace, or the rectangle of the
  // control a button or the keyboard clicked). True when it is the second
  // click of a double click and must not act.
  bool isSecond(std::uint64_t screen, std::int64_t atMs, const Rect& place, int intervalMs) {
    const bool second = first_ && first_->screen == screen && atMs >= first_->atMs &&
                        atMs - first_->atMs < intervalMs && samePlace(first_->place, place);
    if (second)
      first_.reset();
    else
      first_ = Click{screen, atMs, place};
    return second;
  }

  // Two places are the same when either holds the other's middle. A place
  // of no size (a menu entry) is nowhere: menus take no double clicks.
  static bool samePlace(const Rect& a, const Rect& b) {
    auto holdsMiddleOf = [](const Rect& outer, const Rect& inner) {
      return outer.contains(inner.left + inner.width / 2, inner.top + inner.height / 2);
    };
    const bool sized = a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0;
    return sized && (holdsMiddleOf(a, b) || holdsMiddleOf(b, a));
  }

 private:
  struct Click {
    std::uint64_t screen;
    std::int64_t atMs;
    Rect place;
  };
  std::optional<Click> first_;
};

}  // namespace kd
