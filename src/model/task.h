#pragma once
// A handler that has to wait (for a sound effect to end, for the pupil's
// answer in a message box) is a coroutine returning Task:
//
//   Task mark() {
//     square.setBackColor(kMarkedRight);
//     co_await sound("goed.wav");   // painted, heard, then on
//     ...
//   }
//
// It starts at once and runs up to its first wait; the runtime keeps it and
// resumes it when what it waits for has happened. A Task can await another
// Task, which then runs to its end before the caller goes on.
#include <exception>
#include <utility>

#include "model/coroutine.h"

namespace kd {

class [[nodiscard]] Task {
 public:
  struct promise_type;
  using Handle = co::coroutine_handle<promise_type>;

  struct promise_type {
    co::coroutine_handle<> continuation;  // the task awaiting this one
    std::exception_ptr failure;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    co::suspend_never initial_suspend() noexcept { return {}; }
    // Kept until its owner takes it down; goes straight on with its caller.
    // The caller is resumed from here rather than handed over as the next
    // coroutine: WebAssembly without tail calls cannot hand over, and the
    // chains of handlers awaiting handlers are short.
    auto final_suspend() noexcept {
      struct ToCaller {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept {
          if (auto next = h.promise().continuation) next.resume();
        }
        void await_resume() noexcept {}
      };
      return ToCaller{};
    }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  // A task that ended by an exception throws it again here.
  void rethrowFailure() const {
    if (handle_ && handle_.done() && handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
  }

  // co_await on a Task: the caller goes on when it has ended.
  bool await_ready() const noexcept { return done(); }
  void await_suspend(co::coroutine_handle<> caller) noexcept { handle_.promise().continuation = caller; }
  void await_resume() const { rethrowFailure(); }

 private:
  explicit Task(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace kd
