#pragma once
// What a Task awaits: something the platform starts and reports the end of
// later (a sound effect, a dialog's answer). While a sound plays the
// pupil's input waits and the screen's timers wait; while a dialog is open
// input to the screens is dropped and timers go on (see Runtime).
#include <functional>
#include <memory>
#include <utility>

#include "model/coroutine.h"

namespace kd {

// A sound holds the screens' input and timers until it has ended, as does a
// handover whose screen is being fetched; a dialog takes all input.
enum class WaitKind { Sound, Fetch, Dialog };

// The runtime's side of a wait; implemented by Runtime.
class WaitHost {
 public:
  virtual ~WaitHost() = default;
  virtual void waitBegan(WaitKind kind) = 0;
  virtual void waitEnded(WaitKind kind) = 0;
  // Goes on with a suspended handler, as a new event.
  virtual void resumeHandler(co::coroutine_handle<> handler) = 0;
};

template <class Result>
class Await {
  struct State {
    co::coroutine_handle<> handler;
    bool suspended = false, ended = false;
    Result value{};
  };

 public:
  using Done = std::function<void(Result)>;
  // `start` begins the wait and hands `Done` to whatever reports its end.
  using Starter = std::function<void(Done)>;

  Await(WaitHost& host, WaitKind kind, Starter start)
      : host_(&host), kind_(kind), start_(std::move(start)), state_(std::make_shared<State>()) {}
  Await(Await&&) noexcept = default;
  Await(const Await&) = delete;
  // A handler taken down while it waits (its screen went) stops waiting;
  // its state goes with it, so a late end finds nothing to resume.
  ~Await() {
    if (state_ && state_->suspended && !state_->ended) host_->waitEnded(kind_);
  }

  bool await_ready() const noexcept { return false; }
  bool await_suspend(co::coroutine_handle<> handler) {
    state_->handler = handler;
    host_->waitBegan(kind_);
    std::weak_ptr<State> weak = state_;
    start_([host = host_, kind = kind_, weak](Result value) {
      auto state = weak.lock();
      if (!state || state->ended) return;
      state->ended = true;
      state->value = std::move(value);
      host->waitEnded(kind);
      if (state->suspended) host->resumeHandler(state->handler);
    });
    if (state_->ended) return false;  // over at once: go straight on
    state_->suspended = true;
    return true;
  }
  Result await_resume() { return std::move(state_->value); }

 private:
  WaitHost* host_;
  WaitKind kind_;
  Starter start_;
  std::shared_ptr<State> state_;
};

// A wait that brings no value back.
struct Nothing {};

}  // namespace kd
