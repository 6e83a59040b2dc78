#pragma once
// A screen: one top-level window built from its definition, with handlers
// bound to its controls' events. The model does its own hit testing and runs
// its own timers through the platform's clock.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/control.h"
#include "model/platform.h"
#include "model/task.h"
#include "model/wait.h"

namespace kd {

class Runtime;

enum class Event { Click, MouseMove, Timer };

// Mouse buttons, shift state and the position in twips, relative to the
// control (or to the window for the background).
struct MouseArgs {
  int button = 0, shift = 0, x = 0, y = 0;
};

enum class WindowStyle {
  Lesson,     // maximised, fixed single border, no control box
  Maximised,  // maximised, no control box (closing and agreement screens)
  Splash,     // fixed dialog, centred, not in the task bar
  Hidden,     // a host that is never shown (the music host)
};

// One row of the screen flow: `control` of this screen leads to a new
// instance of `target`. A clicked row is bound by the screen itself; a row
// followed by a handler (after a sound, or from a timer) says so.
struct FlowRow {
  std::string control;
  std::string target;
  bool byHandler = false;
  bool stopsClips = false;  // the screen's clips stop before the target loads
  FlowRow& stoppingClips() { stopsClips = true; return *this; }
};
inline FlowRow flowTo(std::string control, std::string target) { return {std::move(control), std::move(target)}; }
inline FlowRow flowByHandler(std::string control, std::string target) {
  return {std::move(control), std::move(target), true};
}

struct ScreenDef {
  std::string name;
  std::string caption;
  Color backColor = kLightGrey;
  std::string picture;  // background stored with the screen (":/..." resource)
  WindowStyle style = WindowStyle::Lesson;
  Size designSize{18810, 12450};
  std::vector<ControlDef> controls;  // in z-order, bottom first
  std::vector<FlowRow> flow;         // where this screen's controls lead
  // Media files the screen uses beyond its rows' pictures and clips: its
  // sound effects, its animation, the pictures its handlers switch to.
  std::vector<MediaUse> media;

  // One row of the table, to patch a family member's copy of a template
  // (move, resize, recolour, hide). A name that is not there throws.
  ControlDef& row(std::string_view control, int index = -1);
  // The target of the flow row of `control`, or empty.
  const FlowRow* flowRow(std::string_view control) const;
};

// Controls sharing a name, addressed by index from 0.
class ControlArray {
 public:
  int count() const { return static_cast<int>(elements_.size()); }
  Control& operator[](int i) const;
  // Loads element i (the next free index) as a copy of element 0, hidden.
  Control& load(int i);
  // Unloads elements from `first` to the end.
  void unloadFrom(int first);

 private:
  friend class Screen;
  Screen* owner_ = nullptr;
  std::vector<std::unique_ptr<Control>> elements_;
};

class Screen {
 public:
  Screen(Runtime& runtime, const ScreenDef& def);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  virtual ~Screen();

  const std::string& name() const { return def_.name; }
  const ScreenDef& definition() const { return def_; }
  Runtime& runtime() const { return runtime_; }
  Platform& platform() const;

  bool isLoaded() const { return loaded_; }
  // True from the moment the screen starts handing over: input for it is dropped.
  bool isLeaving() const { return leaving_; }
  bool isVisible() const { return visible_; }

  // Window properties.
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  Color backColor() const { return backColor_; }
  void setBackColor(Color c);
  const Picture& picture() const { return picture_; }
  void setPicture(Picture picture);
  bool menuBarVisible() const { return menuBarVisible_; }
  void setMenuBarVisible(bool visible);
  bool hasMenuBar() const;

  // Controls, looked up by name; a name that does not exist is a programming
  // error and throws.
  Control& ctl(std::string_view name) const;
  // A control of the kind its row must have; a row of another kind is a
  // programming error and throws, naming the screen, the control and both
  // kinds. Screens keep what these return as members:
  //   Label lblInfo{label("lblInfo")};
  template <Kind K>
  Handle<K> get(std::string_view name) const { return Handle<K>(ctlOfKind(name, K)); }
  Label label(std::string_view name) const { return get<Kind::Label>(name); }
  Image image(std::string_view name) const { return get<Kind::Image>(name); }
  Button button(std::string_view name) const { return get<Kind::Button>(name); }
  Timer timer(std::string_view name) const { return get<Kind::Timer>(name); }
  TextBox textBox(std::string_view name) const { return get<Kind::TextBox>(name); }
  ControlArray& arr(std::string_view name);
  bool has(std::string_view name) const;
  // Paint order, bottom first (windowless controls in definition order, then
  // the windowed ones).
  const std::vector<Control*>& zOrder() const { return zOrder_; }
  std::vector<Control*> menuEntries() const;

  // Input, from the view or from tests. Positions are window twips. All of
  // it passes the runtime's input gate.
  void mouseMoveAt(int x, int y, int button = 0, int shift = 0);
  // The left button went down / came up at x, y: a release is a click only
  // where the press began on this very screen.
  void pressAt(int x, int y);
  void releaseAt(int x, int y);
  void clickAt(int x, int y);
  void click(Control& control);
  void mouseMove(Control& control, int x = 0, int y = 0);
  // The control that a mouse event at x, y goes to; null for the background.
  Control* hitTest(int x, int y) const;
  // Whether a handler is bound to `event` of `control` (or of its array).
  bool handles(const Control& control, Event event) const;

  // Runs a handler's task; it goes on after its waits, as long as the
  // screen stays.
  void start(Task task);

  // What a handler awaits. A sound effect held in memory plays to its end
  // (the screen waits, as it did with a synchronous call); the platform
  // ends an empty image at once.
  Await<Nothing> playing(std::span<const std::uint8_t> wav);
  // A modal message box; its answer (mb::kOk, kYes, kNo).
  Await<int> message(std::string text, int flags, std::string title = kProgramTitle);
  // A modal input box; what was typed, or "" when the pupil cancelled.
  Await<std::string> askInput(std::string prompt, std::string title, std::string defaultAnswer);

  // Called by controls.
  void controlChanged(Control& control);
  void timerChanged(Control& timer);
  Control& addToZOrder(std::unique_ptr<Control> element, ControlArray& array);
  void removeFromZOrder(Control* element);

  using Action = std::function<void(int index, const MouseArgs&)>;
  // Binding of handlers to events, in one place per screen (and by the
  // reusable pieces a screen configures, such as the frame player).
  void on(const Control& control, Event event, Action action);
  void on(const ControlArray& array, Event event, Action action);
  void onBackgroundMouseMove(Action action);
  template <class S>
  void on(const Control& control, Event event, void (S::*fn)()) {
    S* self = static_cast<S*>(this);
    on(control, event, [self, fn](int, const MouseArgs&) { (self->*fn)(); });
  }
  // A handler that waits (a coroutine).
  template <class S>
  void on(const Control& control, Event event, Task (S::*fn)()) {
    S* self = static_cast<S*>(this);
    on(control, event, [self, fn](int, const MouseArgs&) { self->start((self->*fn)()); });
  }
  template <class S>
  void onBackgroundMouseMove(void (S::*fn)()) {
    S* self = static_cast<S*>(this);
    onBackgroundMouseMove([self, fn](int, const MouseArgs&) { (self->*fn)(); });
  }

 protected:

  // The screen's own Load handler.
  virtual void onLoad() {}

  // Hand over to a new instance of `target`: show it, then unload this one.
  // Does nothing when no such screen is built into the program.
  void handOver(std::string_view target);
  // Hand over along this screen's flow row of `control`.
  void follow(std::string_view control);
  // Picture stored with the screen or loaded from a file.
  Picture loadPicture(const std::string& path) const;
  // Stops the screen's clip and film players, in definition order.
  void stopClips();

 private:
  friend class Runtime;
  void load();
  void unloadNow();
  void fire(Control& control, Event event, const MouseArgs& args);
  void fireTimer(Control& timer);
  // Whether `timer` is still waiting for the tick it was armed for.
  bool timerArmedAs(const Control& timer, std::uint64_t arming) const;
  // Arms `timer` for its interval, less `elapsedMs` it has run already.
  void armTimer(Control& timer, std::int64_t elapsedMs = 0);
  // The screen was in front of the pupil for `elapsedMs` before it loaded
  // (its picture, shown while the program itself was still on its way):
  // its running timers count from then, and one already due ticks at once.
  void timersRunSince(std::int64_t elapsedMs);
  void rebuildZOrder();
  // Tells the view that something of this screen must be shown anew.
  void windowChanged();

  // Input reaches a screen only while it is loaded, not leaving, and no
  // screen is loading.
  bool acceptsInput() const;
  bool owns(const Control* control) const;
  Control& ctlOfKind(std::string_view name, Kind kind) const;

  Runtime& runtime_;
  std::uint64_t serial_ = 0;  // which instance this is, for input that waited
  // Shown by a click: until then a click is the second of a double click.
  std::optional<std::int64_t> quietUntilMs_;
  ScreenDef def_;
  bool leaving_ = false;
  std::string caption_;
  Color backColor_;
  Picture picture_;
  bool menuBarVisible_ = true;
  bool loaded_ = false;
  bool visible_ = false;
  std::vector<std::unique_ptr<Control>> singles_;
  std::map<std::string, ControlArray, std::less<>> arrays_;
  std::vector<Control*> zOrder_;
  std::vector<Control*> definitionOrder_;
  std::map<std::pair<std::string, Event>, Action> actions_;
  Action backgroundMove_;
  struct PendingTimer {
    Clock::TimerId clockId;
    std::uint64_t arming;  // which arming of the timer this is
  };
  std::map<const Control*, PendingTimer> pendingTimers_;
  std::uint64_t armings_ = 0;
};

}  // namespace kd
