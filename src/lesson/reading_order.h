#pragma once
// A screen as a pupil who cannot see it or cannot use a mouse meets it, the
// same on the desktop and in the browser: the order a screen reader reads
// and the keyboard goes through its controls, which painted controls the
// keyboard reaches, and what a reader calls each control.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/types.h"

namespace kd {

class Control;
class Screen;
enum class Kind;

// Labels and pictures have no window of their own: the screen's canvas
// paints them, and a reader learns of them from the canvas.
bool isPainted(Kind kind);

// A control that answers a click, or shows the hand that says it would.
bool clickable(const Control& control);

// Where a control comes in reading order: its top, then its left.
std::pair<int, int> readingPlace(const Control& control);

// The controls a reader reads, top to bottom and left to right: the painted
// labels and pictures and the controls that are real widgets.
std::vector<Control*> readingOrder(const Screen& screen);

// A painted control that a pupil can reach with the keyboard: it answers a
// click or a mouse pointing at it (or shows the hand), and it is visible
// and enabled.
bool reachable(const Control& control);

// Where the button pictured under a control lies on the window, in design
// pixels (a mock browser's "Vorige" or "Volgende", its caption too); none
// when no button is pictured under it.
std::optional<Rect> picturedButtonPlace(const Control& control);

// What a reader calls a control a pupil can reach that shows no words of
// its own: the button pictured under it, else what it explains under the
// pointer, else the text beside it on its left; empty when none of these.
std::string standInName(const Control& control);

// A picture's words: its tooltip, else what the media kit says it shows,
// else its file name as words; nothing while it shows no picture.
std::string pictureName(const Control& control);

// What a reader reads as the name of a control in reading order: a label's
// text, a picture's words, a button's caption; a reachable label or picture
// without words, and a button without a caption, by their stand-in name. A
// text box, list or clip player has no name: a reader reads its contents.
std::string readerName(const Control& control);

}  // namespace kd
