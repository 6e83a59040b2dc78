/*
 * Builds a screen's controls from its definition, routes mouse input and timer ticks to the
 * handlers bound to them, and carries the screen from load to handover. Mouse input goes through
 * the runtime's gate as a closure that may run later, so the screen's state and the hit test are
 * checked at delivery, not at arrival. Timers are one-shots on the platform's clock, armed again
 * after each tick. The `loaded_` flag governs most of this: without it no event fires, no timer is
 * armed and no change is reported to the view.
 */
#include "model/screen.h"

#include <algorithm>
#include <stdexcept>

#include "model/double_click.h"
#include "model/runtime.h"

namespace kd {

// ---- ControlArray ----------------------------------------------------------

Control& ControlArray::operator[](int i) const {
  if (i < 0 || i >= count()) throw std::out_of_range("control array index");
  return *elements_[static_cast<size_t>(i)];
}

// Elements are added only at the end: with three elements present, load(3) works while load(2) and
// load(5) throw. The copy starts from element 0's props, and its picture and mouse icon are
// carried over separately. It is hidden before it enters the z-order, so the caller can place it
// before showing it.
Control& ControlArray::load(int i) {
  if (i != count()) throw std::logic_error("control array elements load in order");
  ControlDef copy = elements_.front()->props();
  copy.index = i;
  copy.visible = false;
  auto element = std::make_unique<Control>(*owner_, std::move(copy));
  element->picture_ = elements_.front()->picture_;
  element->mouseIcon_ = elements_.front()->mouseIcon_;
  return owner_->addToZOrder(std::move(element), *this);
}

// Removes from the back so the indices stay without gaps. With five elements, unloadFrom(3) leaves
// 0, 1 and 2, while unloadFrom(0) and unloadFrom(1) both leave element 0, which load() needs as
// its template. A `first` at or past the count does nothing.
void ControlArray::unloadFrom(int first) {
  first = std::max(first, 1);  // element 0 belongs to the definition
  while (count() > first) {
    // Must come before pop_back, which destroys the element: the orders hold raw pointers, and the
    // change report still uses the control.
    owner_->removeFromZOrder(elements_.back().get());
    elements_.pop_back();
  }
}

// ---- ScreenDef ---------------------------------------------------------------

ControlDef& ScreenDef::row(std::string_view control, int index) {
  // The returned reference points into `controls`, so it holds only until rows are added or
  // removed. The default index of -1 finds a control that is not in an array.
  for (ControlDef& c : controls)
    if (c.name == control && c.index == index) return c;
  throw std::logic_error("no row " + std::string(control) + " in " + name);
}

const FlowRow* ScreenDef::flowRow(std::string_view control) const {
  for (const FlowRow& r : flow)
    if (r.control == control) return &r;
  return nullptr;
}

// ---- Screen ------------------------------------------------------------------

Screen::Screen(Runtime& runtime, const ScreenDef& def)
    : runtime_(runtime), def_(def), caption_(def.caption), backColor_(def.backColor) {
  // Rows are taken in definition order, bottom first. `definitionOrder_` keeps raw pointers; they
  // stay valid when ownership moves to `singles_` or to an array, because the control itself does
  // not move.
  for (const ControlDef& d : def_.controls) {
    auto control = std::make_unique<Control>(*this, d);
    definitionOrder_.push_back(control.get());
    if (d.index >= 0) {
      ControlArray& array = arrays_[d.name];
      array.owner_ = this;
      // An array's rows must carry 0, 1, 2 and so on in that order, because an element's position
      // in the vector is its index.
      if (d.index != array.count())
        throw std::logic_error("control array " + d.name + " must list its elements in order");
      array.elements_.push_back(std::move(control));
    } else {
      // has() looks at arrays too, so a single control is also refused when an array already uses
      // its name.
      if (has(d.name)) throw std::logic_error("duplicate control " + d.name + " on " + def_.name);
      singles_.push_back(std::move(control));
    }
  }
  rebuildZOrder();
  for (const FlowRow& r : def_.flow) {
    // Looked up even for rows followed by a handler, so a wrong name throws at construction. ctl()
    // searches single controls only, so a row naming a control array throws as well.
    Control& from = ctl(r.control);  // a row naming no control is a slip in the table
    if (!r.byHandler)
      on(from, Event::Click, [this, control = r.control](int, const MouseArgs&) { follow(control); });
  }
}

Screen::~Screen() {
  // The clock's callbacks hold `this` and a raw timer pointer, so none may remain once the screen
  // is gone.
  for (auto& [control, pending] : pendingTimers_) runtime_.platform().clock().cancel(pending.clockId);
}

Platform& Screen::platform() const { return runtime_.platform(); }

// Two passes put the windowed controls above all windowless ones and keep definition order within
// each layer: windowless A, windowed B, windowless C become A, C, B.
void Screen::rebuildZOrder() {
  zOrder_.clear();
  for (bool windowed : {false, true})
    for (Control* c : definitionOrder_)
      if (isWindowed(c->kind()) == windowed) zOrder_.push_back(c);
}

Control& Screen::addToZOrder(std::unique_ptr<Control> element, ControlArray& array) {
  Control* raw = element.get();
  // Taken before the push, since it marks the place in both orders after which the new element
  // goes. The array must already hold an element.
  Control* last = array.elements_.back().get();
  array.elements_.push_back(std::move(element));
  // Right after the array's last element, in both orders: the new element
  // is of the same kind, so it lies in the same layer. An animation loads
  // hundreds of frames; sorting the layers again for each would cost more.
  const auto insertAfterLast = [&](std::vector<Control*>& order) {
    auto pos = std::find(order.begin(), order.end(), last);
    order.insert(pos == order.end() ? pos : pos + 1, raw);
  };
  insertAfterLast(definitionOrder_);
  insertAfterLast(zOrder_);
  controlChanged(*raw);
  return *raw;
}

void Screen::removeFromZOrder(Control* element) {
  std::erase(definitionOrder_, element);
  rebuildZOrder();
  controlChanged(*element);
}

Control& Screen::ctl(std::string_view name) const {
  for (const auto& c : singles_)
    if (c->name() == name) return *c;
  throw std::logic_error("no control " + std::string(name) + " on " + def_.name);
}

Control& Screen::ctlOfKind(std::string_view name, Kind kind) const {
  Control& c = ctl(name);
  if (c.kind() != kind)
    throw std::logic_error(def_.name + "." + std::string(name) + " is a " + kindName(c.kind()) + ", not a " +
                           kindName(kind));
  return c;
}

ControlArray& Screen::arr(std::string_view name) {
  auto it = arrays_.find(name);
  if (it == arrays_.end())
    throw std::logic_error("no control array " + std::string(name) + " on " + def_.name);
  return it->second;
}

bool Screen::has(std::string_view name) const {
  if (arrays_.find(name) != arrays_.end()) return true;
  return std::any_of(singles_.begin(), singles_.end(),
                     [&](const auto& c) { return c->name() == name; });
}

std::vector<Control*> Screen::menuEntries() const {
  std::vector<Control*> out;
  for (Control* c : definitionOrder_)
    if (c->kind() == Kind::Menu) out.push_back(c);
  return out;
}

bool Screen::hasMenuBar() const {
  return std::any_of(definitionOrder_.begin(), definitionOrder_.end(),
                     [](Control* c) { return c->kind() == Kind::Menu; });
}

void Screen::setCaption(std::string caption) {
  caption_ = std::move(caption);
  windowChanged();
}

void Screen::setBackColor(Color c) {
  backColor_ = c;
  windowChanged();
}

void Screen::setPicture(Picture picture) {
  picture_ = std::move(picture);
  windowChanged();
}

void Screen::setMenuBarVisible(bool visible) {
  menuBarVisible_ = visible;
  windowChanged();
}

// ---- events ------------------------------------------------------------------

void Screen::on(const Control& control, Event event, Action action) {
  // The key is the control's name, without its index, so binding one element of an array binds
  // them all; the handler tells them apart by the index it is given. A second binding for the same
  // name and event replaces the first, including a click bound from a flow row.
  actions_[{control.name(), event}] = std::move(action);
}

void Screen::on(const ControlArray& array, Event event, Action action) {
  // An array without elements throws here, because the name is read from element 0.
  actions_[{array[0].name(), event}] = std::move(action);
}

void Screen::onBackgroundMouseMove(Action action) { backgroundMove_ = std::move(action); }

void Screen::fire(Control& control, Event event, const MouseArgs& args) {
  if (!loaded_) return;
  auto it = actions_.find({control.name(), event});
  if (it == actions_.end()) return;
  Action action = it->second;  // the handler may rebind or unload
  action(control.index(), args);
}

Control* Screen::hitTest(int x, int y) const {
  // Walks from the top down, so the control painted last wins. One that takes no mouse input is
  // passed over and the point reaches what lies beneath it.
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
    Control* c = *it;
    if (c->takesMouseInput() && c->windowRect().contains(x, y)) return c;
  }
  return nullptr;
}

bool Screen::handles(const Control& control, Event event) const {
  return actions_.contains({control.name(), event});
}

bool Screen::acceptsInput() const { return loaded_ && !leaving_ && !runtime_.isLoadingScreen(); }

bool Screen::owns(const Control* control) const {
  return std::find(definitionOrder_.begin(), definitionOrder_.end(), control) != definitionOrder_.end();
}

void Screen::mouseMoveAt(int x, int y, int button, int shift) {
  // Only the position is captured. The control under it is looked up at delivery, so a move that
  // waited meets the controls as they are by then.
  runtime_.input(*this, Runtime::InputKind::Move, [this, x, y, button, shift] {
    if (!acceptsInput()) return;
    if (Control* c = hitTest(x, y)) {
      const Rect r = c->windowRect();
      fire(*c, Event::MouseMove, {button, shift, x - r.left, y - r.top});
    } else if (backgroundMove_) {
      Action action = backgroundMove_;
      action(-1, {button, shift, x, y});
    }
  });
}

void Screen::pressAt(int, int) { runtime_.pressed(*this); }

// The press position plays no part: the click goes to whatever control lies under the point of
// release, provided the press was on this screen.
void Screen::releaseAt(int x, int y) {
  if (runtime_.releasedWherePressed(*this)) clickAt(x, y);
}

void Screen::clickAt(int x, int y) {
  // The time is taken on arrival, outside the closure, so a click held back by a sound is still
  // judged by when the pupil made it.
  const std::int64_t at = platform().clock().nowMs();
  runtime_.input(*this, Runtime::InputKind::Click, [this, x, y, at] {
    if (!acceptsInput() || !runtime_.clickPasses(*this, at, clickPlace(x, y))) return;
    if (Control* c = hitTest(x, y)) {
      const Rect r = c->windowRect();
      fire(*c, Event::Click, {1, 0, x - r.left, y - r.top});
    }
  });
}

void Screen::click(Control& control) {
  const std::int64_t at = platform().clock().nowMs();
  Control* target = &control;
  runtime_.input(*this, Runtime::InputKind::Click, [this, target, at] {
    // While the click waited, the control may have been unloaded. owns() only compares addresses
    // and must come first, before the pointer is followed.
    if (!acceptsInput() || !owns(target) || !target->visible() || !target->enabled()) return;
    if (!runtime_.clickPasses(*this, at, target->windowRect())) return;
    fire(*target, Event::Click, {1, 0, 0, 0});
  });
}

void Screen::mouseMove(Control& control, int x, int y) {
  Control* target = &control;
  runtime_.input(*this, Runtime::InputKind::Move, [this, target, x, y] {
    if (!acceptsInput() || !owns(target) || !target->visible() || !target->enabled()) return;
    fire(*target, Event::MouseMove, {0, 0, x, y});
  });
}

// ---- handlers that wait --------------------------------------------------------

void Screen::start(Task task) { runtime_.run(std::move(task), *this); }

// Only the span is captured, not the bytes, so the sound's memory must outlive the wait.
Await<Nothing> Screen::playing(std::span<const std::uint8_t> wav) {
  Platform& p = platform();
  return Await<Nothing>(runtime_, WaitKind::Sound, [&p, wav](Await<Nothing>::Done done) {
    p.playSound(wav, [done] { done({}); });
  });
}

Await<int> Screen::message(std::string text, int flags, std::string title) {
  Platform& p = platform();
  return Await<int>(runtime_, WaitKind::Dialog,
                    [&p, text = std::move(text), flags, title = std::move(title)](Await<int>::Done done) {
                      p.showMessage(text, flags, title, std::move(done));
                    });
}

Await<std::string> Screen::askInput(std::string prompt, std::string title, std::string defaultAnswer) {
  Platform& p = platform();
  return Await<std::string>(
      runtime_, WaitKind::Dialog,
      [&p, prompt = std::move(prompt), title = std::move(title),
       answer = std::move(defaultAnswer)](Await<std::string>::Done done) {
        p.askInput(prompt, title, answer, std::move(done));
      });
}

// ---- timers ------------------------------------------------------------------

void Screen::timerChanged(Control& timer) { armTimer(timer); }

void Screen::armTimer(Control& timer, std::int64_t elapsedMs) {
  Clock& clock = platform().clock();
  // Cancelling first keeps at most one pending tick per timer.
  if (auto it = pendingTimers_.find(&timer); it != pendingTimers_.end()) {
    clock.cancel(it->second.clockId);
    pendingTimers_.erase(it);
  }
  if (!loaded_ || !timer.enabled() || timer.interval() <= 0) return;
  Control* t = &timer;
  // The runtime fires it, or keeps it while a sound effect holds the screen.
  const std::uint64_t arming = ++armings_;
  // With an interval of 5000, 1200 ms already run leaves 3800; 7000 ms would give -2000 and is
  // raised to 0, so the timer is due at once.
  const int due = static_cast<int>(std::clamp<std::int64_t>(timer.interval() - elapsedMs, 0, timer.interval()));
  pendingTimers_[t] = {clock.startOneShot(due, [this, t, arming] { runtime_.timerDue(*this, *t, arming); }), arming};
}

void Screen::timersRunSince(std::int64_t elapsedMs) {
  std::vector<Control*> running;
  for (Control* c : definitionOrder_)
    if (pendingTimers_.contains(c)) running.push_back(c);
  for (Control* timer : running) armTimer(*timer, elapsedMs);
}

bool Screen::timerArmedAs(const Control& timer, std::uint64_t arming) const {
  auto it = pendingTimers_.find(&timer);
  return it != pendingTimers_.end() && it->second.arming == arming;
}

void Screen::fireTimer(Control& timer) {
  // Erased before the handler runs, so that an entry found afterwards can only mean that the
  // handler armed the timer again.
  pendingTimers_.erase(&timer);
  fire(timer, Event::Timer, {});
  // The handler may have restarted, stopped or unloaded; otherwise go on.
  if (loaded_ && !pendingTimers_.contains(&timer)) armTimer(timer);
}

// ---- lifecycle ---------------------------------------------------------------

void Screen::load() {
  if (loaded_) return;
  // Set before onLoad(), because handOver() and armTimer() do nothing on a screen that is not
  // loaded.
  loaded_ = true;
  if (!def_.picture.empty()) picture_ = platform().loadPicture(def_.picture);
  for (Control* c : definitionOrder_) {
    const ControlDef& d = c->props();
    if (d.folder == MediaFolder::Stored && !d.file.empty()) c->picture_ = platform().loadPicture(d.file);
    c->applyAutoSize();
    if (c->player_) continue;  // a screen that brought a player of its own
    if (c->kind() == Kind::MediaPlayer) {
      c->player_ = platform().createClipPlayer();
      c->player_->setPlayCount(c->props().playCount);
    } else if (c->kind() == Kind::FilmPlayer) {
      c->player_ = platform().createFilmPlayer();
    }
  }
  onLoad();
  if (!loaded_) return;  // the Load handler handed over already
  // Timers that onLoad() armed keep their running interval; arming them again would start it over.
  for (Control* c : definitionOrder_)
    if (c->kind() == Kind::Timer && !pendingTimers_.contains(c)) armTimer(*c);
}

void Screen::unloadNow() {
  // Cleared first, so that nothing from here on can arm a timer, fire a handler or report a
  // change.
  loaded_ = false;
  visible_ = false;
  Clock& clock = platform().clock();
  for (auto& [control, pending] : pendingTimers_) clock.cancel(pending.clockId);
  pendingTimers_.clear();
  for (Control* c : definitionOrder_)
    if (c->player_) c->player_->stop();
}

// ---- handover ----------------------------------------------------------------

void Screen::handOver(std::string_view target) {
  if (!loaded_ || leaving_) return;
  // Checked before `leaving_` is set, so an unknown target throws and leaves the screen still
  // accepting input.
  if (!runtime_.knows(target)) throw std::logic_error(def_.name + " hands over to unknown screen " + std::string(target));
  leaving_ = true;
  runtime_.handOver(*this, std::string(target));
}

void Screen::follow(std::string_view control) {
  const FlowRow* row = def_.flowRow(control);
  if (!row) throw std::logic_error(def_.name + " has no flow row for " + std::string(control));
  // handOver() makes the same test, but it is needed here too: a second call while the screen is
  // leaving must not stop the clips.
  if (!loaded_ || leaving_) return;
  if (row->stopsClips) stopClips();
  handOver(row->target);
}

void Screen::stopClips() {
  for (Control* c : definitionOrder_)
    if (c->player_) c->player_->stop();
}

Picture Screen::loadPicture(const std::string& path) const { return platform().loadPicture(path); }

void Screen::controlChanged(Control&) { windowChanged(); }

void Screen::windowChanged() {
  if (loaded_ && runtime_.observer()) runtime_.observer()->screenChanged(*this);
}
}  // namespace kd
