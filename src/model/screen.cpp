#include "model/screen.h"

#include <algorithm>
#include <stdexcept>

#include "model/runtime.h"

namespace kd {

// ---- ControlArray ----------------------------------------------------------

Control& ControlArray::operator[](int i) const {
  if (i < 0 || i >= count()) throw std::out_of_range("control array index");
  return *elements_[static_cast<size_t>(i)];
}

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

void ControlArray::unloadFrom(int first) {
  first = std::max(first, 1);  // element 0 belongs to the definition
  while (count() > first) {
    owner_->removeFromZOrder(elements_.back().get());
    elements_.pop_back();
  }
}

// ---- ScreenDef ---------------------------------------------------------------

ControlDef& ScreenDef::row(std::string_view control, int index) {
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
  for (const ControlDef& d : def_.controls) {
    auto control = std::make_unique<Control>(*this, d);
    definitionOrder_.push_back(control.get());
    if (d.index >= 0) {
      ControlArray& array = arrays_[d.name];
      array.owner_ = this;
      if (d.index != array.count())
        throw std::logic_error("control array " + d.name + " must list its elements in order");
      array.elements_.push_back(std::move(control));
    } else {
      if (has(d.name)) throw std::logic_error("duplicate control " + d.name + " on " + def_.name);
      singles_.push_back(std::move(control));
    }
  }
  rebuildZOrder();
  for (const FlowRow& r : def_.flow) {
    Control& from = ctl(r.control);  // a row naming no control is a slip in the table
    if (!r.byHandler)
      on(from, Event::Click, [this, control = r.control](int, const MouseArgs&) { follow(control); });
  }
}

Screen::~Screen() {
  for (auto& [control, id] : pendingTimers_) runtime_.platform().clock().cancel(id);
}

Platform& Screen::platform() const { return runtime_.platform(); }

void Screen::rebuildZOrder() {
  zOrder_.clear();
  for (bool windowed : {false, true})
    for (Control* c : definitionOrder_)
      if (isWindowed(c->kind()) == windowed) zOrder_.push_back(c);
}

Control& Screen::addToZOrder(std::unique_ptr<Control> element, ControlArray& array) {
  Control* raw = element.get();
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
  actions_[{control.name(), event}] = std::move(action);
}

void Screen::on(const ControlArray& array, Event event, Action action) {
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

void Screen::mouseMoveAt(int x, int y, int button, int shift) {
  runtime_.dispatch([&] {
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

void Screen::clickAt(int x, int y) {
  runtime_.dispatch([&] {
    if (!acceptsInput()) return;
    if (Control* c = hitTest(x, y)) {
      const Rect r = c->windowRect();
      fire(*c, Event::Click, {1, 0, x - r.left, y - r.top});
    }
  });
}

void Screen::click(Control& control) {
  runtime_.dispatch([&] {
    if (!acceptsInput() || !control.visible() || !control.enabled()) return;
    fire(control, Event::Click, {1, 0, 0, 0});
  });
}

void Screen::mouseMove(Control& control, int x, int y) {
  runtime_.dispatch([&] {
    if (!acceptsInput() || !control.visible() || !control.enabled()) return;
    fire(control, Event::MouseMove, {0, 0, x, y});
  });
}

// ---- timers ------------------------------------------------------------------

void Screen::timerChanged(Control& timer) { armTimer(timer); }

void Screen::armTimer(Control& timer) {
  Clock& clock = platform().clock();
  if (auto it = pendingTimers_.find(&timer); it != pendingTimers_.end()) {
    clock.cancel(it->second);
    pendingTimers_.erase(it);
  }
  if (!loaded_ || !timer.enabled() || timer.interval() <= 0) return;
  Control* t = &timer;
  pendingTimers_[t] = clock.startOneShot(timer.interval(), [this, t] {
    runtime_.dispatch([this, t] { fireTimer(*t); });
  });
}

void Screen::fireTimer(Control& timer) {
  pendingTimers_.erase(&timer);
  fire(timer, Event::Timer, {});
  // The handler may have restarted, stopped or unloaded; otherwise go on.
  if (loaded_ && !pendingTimers_.contains(&timer)) armTimer(timer);
}

// ---- lifecycle ---------------------------------------------------------------

void Screen::load() {
  if (loaded_) return;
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
  for (Control* c : definitionOrder_)
    if (c->kind() == Kind::Timer && !pendingTimers_.contains(c)) armTimer(*c);
}

void Screen::unloadNow() {
  loaded_ = false;
  visible_ = false;
  Clock& clock = platform().clock();
  for (auto& [control, id] : pendingTimers_) clock.cancel(id);
  pendingTimers_.clear();
  for (Control* c : definitionOrder_)
    if (c->player_) c->player_->stop();
}

// ---- handover ----------------------------------------------------------------

void Screen::handOver(std::string_view target) {
  if (!loaded_ || leaving_ || !runtime_.knows(target)) return;
  leaving_ = true;
  Screen& next = runtime_.newInstance(target);
  runtime_.show(next);
  runtime_.unload(*this);
}

void Screen::follow(std::string_view control) {
  const FlowRow* row = def_.flowRow(control);
  if (!row || !loaded_ || leaving_ || !runtime_.knows(row->target)) return;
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
