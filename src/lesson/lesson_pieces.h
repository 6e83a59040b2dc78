#pragma once
// Behaviours that several lesson screens share, each written once.
#include <functional>
#include <initializer_list>
#include <vector>

#include "model/screen.h"

namespace kd {

// Controls that show and hide together.
class ControlSet {
 public:
  ControlSet(std::initializer_list<std::reference_wrapper<Control>> controls);
  void setShown(bool shown) const;
  void show() const { setShown(true); }
  void hide() const { setShown(false); }

 private:
  std::vector<Control*> controls_;
};

// The hover explanation: while the mouse is over a row that explains itself
// (ControlDef::explains), `info` shows its text, at the row's place for it
// when it names one. The text stays while the mouse passes over other
// controls; only the bare background clears it, and the label keeps its
// last place.
class HoverExplanation {
 public:
  // What else the screen does when a text shows (with the row under the
  // mouse) and when the background clears it.
  using Shown = std::function<void(const Control& row)>;
  using Cleared = std::function<void()>;

  HoverExplanation(Screen& screen, Label info, Shown shown = {}, Cleared cleared = {});
  HoverExplanation(const HoverExplanation&) = delete;
  HoverExplanation& operator=(const HoverExplanation&) = delete;

 private:
  void show(const Control& row);
  void clear();

  Label info_;
  Shown shown_;
  Cleared cleared_;
};

// A one-line label whose text may be longer than it was drawn for (a
// product name, a pupil's name): it widens up to `widest` twips, then its
// font steps down 0.75 point at a time, not below 8 points, until the text
// fits, so no letter is cut off at its right edge.
void fitOnOneLine(Control& label, int widest);

// An autosized one-line label whose text must end within `widest` twips (a
// value read from the computer beside the page's own words): a text wider
// than that keeps its start and ends in "…", as much of it as fits. The
// label measures as both editions lay it out. False when even "…" alone is
// too wide, the caption then being "…".
bool shortenToFit(Control& label, int widest);

}  // namespace kd
