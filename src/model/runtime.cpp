/*
 * Owns the screens and runs their code in dispatches, whose nesting it counts. Input and due
 * timers enter through a gate: while a sound or a fetch is awaited they queue, and once the wait
 * is over the input goes out first, then the timers. Handlers that wait are kept as tasks tied to
 * their screen's serial number. An unloaded screen moves to a graveyard and is destroyed, after
 * its waiting tasks, only when no dispatch is running, so a handler can unload its own screen.
 * Once the program has ended, nothing more is loaded or dispatched.
 */
#include "model/runtime.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace kd {

Runtime::Runtime(Platform& platform) : platform_(platform) {}

Runtime::~Runtime() {
  // Handlers still waiting go first; then timers, then the screens, which
  // may refer to each other.
  tasks_.clear();
  for (auto& s : screens_) s->unloadNow();
  screens_.clear();
  graveyard_.clear();
}

void Runtime::add(ScreenEntry entry) {
  std::string name = entry.definition().name;
  if (name.empty()) throw std::logic_error("a screen definition without a name");
  if (entries_.contains(name)) throw std::logic_error("screen " + name + " is added twice");
  entries_.emplace(std::move(name), std::move(entry));
}

bool Runtime::knows(std::string_view name) const { return entries_.contains(name); }

std::vector<std::string> Runtime::screenNames() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

ScreenDef Runtime::definitionOf(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) throw std::logic_error("no screen " + std::string(name));
  return it->second.definition();
}

Screen& Runtime::newInstance(std::string_view name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) throw std::logic_error("no screen " + std::string(name));
  std::unique_ptr<Screen> screen = it->second.make(*this);
  // The entry is filed under its definition's name, while find and the observers go by the
  // instance's own, so the two must agree.
  if (screen->name() != name)
    throw std::logic_error("screen " + std::string(name) + " made an instance of " + screen->name());
  screen->serial_ = nextSerial_++;
  screens_.push_back(std::move(screen));
  return *screens_.back();
}

// Makes the instance on the first request and returns that one until unload drops it from shared_;
// the next request then makes a fresh screen.
Screen& Runtime::shared(std::string_view name) {
  if (auto it = shared_.find(name); it != shared_.end()) return *it->second;
  Screen& s = newInstance(name);
  shared_.emplace(std::string(name), &s);
  return s;
}

// Does nothing once the program has ended, so callers test isLoaded() afterwards. The depth is
// lowered on the failing path too, or one failed load would leave it raised for good.
void Runtime::load(Screen& screen) {
  if (screen.isLoaded() || ended_) return;
  ++loadingDepth_;
  try {
    screen.load();
  } catch (...) {
    --loadingDepth_;
    throw;
  }
  --loadingDepth_;
}

// Measures from the start of the outermost dispatch, not from now, so a slow handler still counts
// as answering its click. With an interval of 400 ms and a click at 1000, a dispatch begun at 1000
// answers it however long it runs; one begun at 1500 does not.
bool Runtime::answersClick() const {
  return lastClickMs_ && dispatchStartedMs_ - *lastClickMs_ < platform_.doubleClickIntervalMs();
}

void Runtime::show(Screen& screen) { show(screen, answersClick()); }

void Runtime::show(Screen& screen, bool answeringClick) {
  load(screen);
  if (!screen.isLoaded()) return;
  screen.visible_ = true;
  // Shown in answer to a click: for the double-click interval from now a
  // click is the second of a double click, also when the load took longer
  // than the interval.
  if (answeringClick) screen.quietUntilMs_ = platform_.clock().nowMs() + platform_.doubleClickIntervalMs();
  // Showing a screen again moves it to the back, where visibleScreen looks, and keeps it in the
  // list once.
  std::erase(showOrder_, &screen);
  showOrder_.push_back(&screen);
  if (observer_) observer_->screenShown(screen);
  if (progress_) progress_->screenShown(screen.name());
}

void Runtime::handOver(Screen& from, const std::string& target) {
  struct Arrival {
    bool waiting = false;
    bool arrived = false;
  };
  auto arrival = std::make_shared<Arrival>();
  // The target may be ready only in a later dispatch. The leaving screen is therefore held by
  // serial, as it may be gone by then, and whether a click is being answered is settled now.
  auto go = [this, serial = from.serial_, target, answering = answersClick()] {
    Screen* leaving = bySerial(serial);
    if (!leaving || !leaving->isLoaded() || ended_) return;
    Screen& next = newInstance(target);
    show(next, answering);
    unload(*leaving);
  };
  platform_.whenScreenReady(target, [this, arrival, go] {
    if (arrival->arrived) return;
    arrival->arrived = true;
    if (!arrival->waiting) {
      go();  // at once, inside the handler that asked
      return;
    }
    // The wait must be over before deliverWaiting, which delivers nothing while one is counted.
    // The hand-over runs first, so input queued for the leaving screen finds its serial gone and
    // is dropped.
    waitEnded(WaitKind::Fetch);
    if (ended_) return;
    dispatch(go);
    deliverWaiting();
  });
  if (!arrival->arrived) {
    arrival->waiting = true;
    waitBegan(WaitKind::Fetch);
  }
}

// Hiding a screen that is not loaded loads it without showing it.
void Runtime::hide(Screen& screen) {
  load(screen);
  if (!screen.isLoaded()) return;
  screen.visible_ = false;
  std::erase(showOrder_, &screen);
  if (observer_) observer_->screenHidden(screen);
}

void Runtime::unload(Screen& screen) {
  const bool wasLoaded = screen.isLoaded();
  screen.unloadNow();
  std::erase(showOrder_, &screen);
  std::erase_if(shared_, [&](const auto& entry) { return entry.second == &screen; });
  if (wasLoaded && observer_) observer_->screenUnloaded(screen);
  auto it = std::find_if(screens_.begin(), screens_.end(),
                         [&](const auto& s) { return s.get() == &screen; });
  if (it == screens_.end()) return;
  graveyard_.push_back(std::move(*it));
  screens_.erase(it);
  // Inside a dispatch the outermost one clears up, since the screen's own handler may still be on
  // the stack. Outside, the screen is destroyed here and the caller's reference is dead on return.
  if (dispatchDepth_ == 0) {
    reapTasks();
    graveyard_.clear();
  }
}

void Runtime::endProgram() {
  if (ended_) return;
  ended_ = true;
  // Every screen goes at once; no Unload handlers run.
  for (auto& s : screens_) {
    const bool wasLoaded = s->isLoaded();
    s->unloadNow();
    if (wasLoaded && observer_) observer_->screenUnloaded(*s);
  }
  showOrder_.clear();
  platform_.quit();
}

void Runtime::start(std::string_view startScreen, std::optional<std::int64_t> seenAtMs) {
  Screen& first = newInstance(startScreen);
  dispatch([&] {
    show(first);
    // A first screen seen at 200 ms and shown here at 1700 has its timers told of 1500 ms already
    // past.
    const std::int64_t seenFor = seenAtMs ? platform_.clock().nowMs() - *seenAtMs : 0;
    if (seenFor > 0 && first.isLoaded()) first.timersRunSince(seenFor);
  });
}

std::vector<Screen*> Runtime::screens() const {
  std::vector<Screen*> out;
  for (const auto& s : screens_) out.push_back(s.get());
  return out;
}

Screen* Runtime::visibleScreen() const { return showOrder_.empty() ? nullptr : showOrder_.back(); }

Screen* Runtime::find(std::string_view name) const {
  for (const auto& s : screens_)
    if (s->name() == name && s->isLoaded()) return s.get();
  return nullptr;
}

void Runtime::dispatch(const std::function<void()>& handler) {
  if (ended_) return;
  struct Depth {
    // Lowers the depth also when the handler throws; a depth stuck above zero would stop all later
    // clearing up.
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  };
  if (dispatchDepth_ == 0) dispatchStartedMs_ = platform_.clock().nowMs();
  {
    Depth scope(dispatchDepth_);
    handler();
  }
  if (dispatchDepth_ == 0) {
    reapTasks();
    graveyard_.clear();
  }
}

// ---- the input gate ------------------------------------------------------------

Screen* Runtime::bySerial(std::uint64_t serial) const {
  for (const auto& s : screens_)
    if (s->serial_ == serial) return s.get();
  return nullptr;
}

void Runtime::input(Screen& screen, InputKind kind, std::function<void()> deliver) {
  if (ended_) return;
  if (soundWaits_ > 0) {
    // A window system keeps only the latest move.
    if (kind == InputKind::Move && !waitingInput_.empty() && waitingInput_.back().kind == InputKind::Move &&
        waitingInput_.back().screen == screen.serial_)
      waitingInput_.back().deliver = std::move(deliver);
    else
      waitingInput_.push_back({screen.serial_, kind, std::move(deliver)});
    return;
  }
  if (dialogWaits_ > 0) return;  // the open box takes all input
  dispatch(deliver);
}

// The quiet time is tested first, so a click it refuses does not start a pair. A screen shown at
// 1000 in answer to a click, with an interval of 400 ms, refuses a click at 1399 and lets one at
// 1400 through to the pair test.
bool Runtime::clickPasses(const Screen& screen, std::int64_t atMs, const Rect& place) {
  if (screen.quietUntilMs_ && atMs < *screen.quietUntilMs_) return false;
  if (doubleClicks_.isSecond(screen.serial_, atMs, place, platform_.doubleClickIntervalMs())) return false;
  lastClickMs_ = atMs;
  return true;
}

void Runtime::pressed(const Screen& screen) { pressedOn_ = screen.serial_; }

bool Runtime::releasedWherePressed(const Screen& screen) {
  const bool same = pressedOn_ != 0 && pressedOn_ == screen.serial_;
  // Cleared whatever the outcome, so one press answers at most one release; 0 stands for no press.
  pressedOn_ = 0;
  return same;
}

// Sound and fetch waits hold timers back, an open dialog does not. The arming number is compared
// just before firing, so a timer stopped or armed anew in the meantime does not fire for the old
// arming.
void Runtime::timerDue(Screen& screen, Control& timer, std::uint64_t arming) {
  if (ended_) return;
  if (soundWaits_ > 0) {
    dueTimers_.push_back({screen.serial_, &timer, arming});
    return;
  }
  dispatch([&] {
    if (screen.timerArmedAs(timer, arming)) screen.fireTimer(timer);
  });
}

void Runtime::deliverWaiting() {
  // The wait count is read again each round because a delivered handler may begin a new wait; the
  // rest then stays queued for the next call. Each entry leaves its queue before it is dispatched,
  // so a nested delivery cannot repeat it.
  while (soundWaits_ == 0 && !ended_ && !waitingInput_.empty()) {
    WaitingInput next = std::move(waitingInput_.front());
    waitingInput_.pop_front();
    if (bySerial(next.screen)) dispatch(next.deliver);  // none reaches a screen that has gone
  }
  while (soundWaits_ == 0 && !ended_ && !dueTimers_.empty()) {
    const DueTimer due = dueTimers_.front();
    dueTimers_.erase(dueTimers_.begin());
    dispatch([&] {
      // The timer pointer is used only after the serial has found its screen still there.
      Screen* screen = bySerial(due.screen);
      if (screen && screen->timerArmedAs(*due.timer, due.arming)) screen->fireTimer(*due.timer);
    });
  }
}

// ---- handlers that wait ----------------------------------------------------------

void Runtime::run(Task task, Screen& owner) {
  if (task.done()) {
    task.rethrowFailure();
    return;
  }
  tasks_.push_back({owner.serial_, std::move(task)});
}

// A fetch shares the sound counter, so it queues input and timers, where a dialog discards input.
void Runtime::waitBegan(WaitKind kind) { ++(kind == WaitKind::Dialog ? dialogWaits_ : soundWaits_); }

void Runtime::waitEnded(WaitKind kind) { --(kind == WaitKind::Dialog ? dialogWaits_ : soundWaits_); }

void Runtime::resumeHandler(co::coroutine_handle<> handler) {
  if (ended_) return;
  dispatch([&] { handler.resume(); });
  deliverWaiting();
}

// Runs only at depth zero, when no handler's frame is executing. A failure is held until the sweep
// is complete, because throwing from inside erase_if would leave the list half moved; if several
// tasks failed, the last failure found is the one thrown.
void Runtime::reapTasks() {
  std::exception_ptr failure;
  std::erase_if(tasks_, [&](RunningTask& running) {
    if (running.task.done()) {
      try {
        running.task.rethrowFailure();
      } catch (...) {
        failure = std::current_exception();
      }
      return true;
    }
    // A handler still waiting for a screen that has gone is taken down.
    Screen* owner = bySerial(running.screen);
    return !owner || !owner->isLoaded();
  });
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kd
