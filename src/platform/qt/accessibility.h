#pragma once
// A screen for pupils who cannot see it or cannot use a mouse. Screen readers
// (AT-SPI on Linux) read the painted labels and pictures through the
// canvas's accessible interface, in reading order, beside the real widgets;
// Tab and Shift+Tab go through everything a pupil can click or point at,
// and Enter or Space clicks it, as the mouse would.
#include <QRect>
#include <optional>
#include <utility>

// The reading order, what a reader calls each control and what the keyboard
// reaches come from the screen's scene, as in the browser.
#include "lesson/reading_order.h"
#include "lesson/scene.h"

class QAccessibleEvent;
class QPainter;
class QWidget;

namespace kd {

class Control;
class KeyboardFocus;
class Screen;
class TwipsMapping;

// The widget that paints a screen's labels and pictures, as far as the
// keyboard and the readers need it.
class PaintedCanvas {
 public:
  virtual ~PaintedCanvas() = default;

  virtual QWidget& widget() = 0;
  virtual Screen& screen() const = 0;
  // The screen was unloaded: nothing on it is read, reached or clicked.
  virtual bool dead() const = 0;
  // Where the screen's twips lie on the canvas now.
  virtual const TwipsMapping& mapping() const = 0;
  // The scene the canvas shows (as of the window's last sync).
  virtual const Scene& scene() const = 0;
  // The real widget of a windowed control; null for controls without one.
  virtual QWidget* widgetOf(const Control& control) const = 0;
  virtual KeyboardFocus& focus() = 0;
};

// Which control has the keyboard focus on the canvas, and moving it.
class KeyboardFocus {
 public:
  explicit KeyboardFocus(PaintedCanvas& canvas);

  // Tab (forward) or Shift+Tab: the next control in reading order that
  // takes the focus gets it, round the end to the start.
  void move(bool forward);
  // Enter or Space on the canvas clicks the painted control with the focus;
  // false when none has it.
  bool activate();
  // The painted control with the focus while the canvas has it, else null.
  const Control* current() const;
  // A focused control that went, hid or can no longer be reached loses the
  // focus.
  void synced();
  // The screen opens: the first control in reading order that takes the
  // focus gets it, so a reader starts at the top. Nothing is pointed at
  // until the pupil moves on.
  void first();
  // Gives the focus to a painted control (null: to none of them).
  void focusOn(Control* control);
  // The control with the focus hid or went: `control` takes over (through
  // `widget` when it is a real widget), and Tab goes on from there. With no
  // control, the canvas keeps the focus and Tab goes on from `gone`'s place.
  void follow(Control* control, QWidget* widget, const Control* gone);
  // The focus frame shows once the pupil uses the keyboard to move (Tab,
  // the arrows) and hides again at a mouse press; a reader follows the
  // focus either way.
  bool frameShown() const;
  // The focus rectangle, inside the control's painted bounds.
  void paint(QPainter& p) const;
  // Where the focus rectangle lies on the canvas (also while the canvas
  // does not have the focus).
  QRect focusArea() const;

 private:
  // Gives the focus to a painted control (null: to none), without pointing at it.
  void take(Control* control);

  PaintedCanvas& canvas_;
  Control* current_ = nullptr;
  // The reading place of the last control Tab went to.
  std::optional<std::pair<int, int>> place_;
};

// Registers the canvas's accessible interface with Qt (once per program).
void installAccessibility();
// Where the canvas's events for readers go: Qt's accessibility by default;
// a test puts its own recorder here. Returns the one it replaces.
using ReaderEvents = void (*)(QAccessibleEvent* event);
ReaderEvents setReaderEvents(ReaderEvents events);

// Tells screen readers which painted controls changed their text, place or
// visibility from the scene `before` to the canvas's scene now, as
// `changes` says; nothing when no reader listens.
void announceChanges(QWidget& canvas, const Scene& before, const SceneChanges& changes);

}  // namespace kd
