#pragma once

// Resumable routines: C++20 coroutines that a component starts, owns and resumes between frames.
//
//   engine::Routine Blink(Light& light) {
//     light.on = false;
//     co_await engine::WaitForSeconds{0.5f};   // game time
//     light.on = true;
//     co_await engine::NextFrame{};
//   }
//   ... StartRoutine(Blink(light));
//
// A routine runs at once up to its first wait when it is started. Afterwards the frame loop
// resumes it in its routine phase (after every Update of the frame):
// - WaitForSeconds{s} resumes on the first later frame whose game time has reached the start
//   time plus s. Game time stands still at time scale 0, so such a wait never ends while paused.
//   A wait never ends in the frame that started it, even for s <= 0.
// - NextFrame{} resumes in the next frame's routine phase, whatever the time scale.
// - WaitUntil{pred} tests pred in each later frame's routine phase and resumes when it is true.
// A routine ends when its body returns, when its component is destroyed, or by StopAllRoutines
// / StopRoutine. Routines of an object that is inactive in the hierarchy are not resumed until
// it is active again. An exception escaping a routine is logged as an error and ends it.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine {
 public:
  enum class WaitKind { None, Seconds, NextFrame, Until };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double waitSeconds = 0;
    std::function<bool()> waitPredicate;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // Suspended at first so that the owner registers the routine before its body runs.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  promise_type& Promise() const { return handle_.promise(); }
  void Resume() { handle_.resume(); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

struct WaitForSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = Routine::WaitKind::Seconds;
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = Routine::WaitKind::NextFrame;
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().wait = Routine::WaitKind::Until;
    h.promise().waitPredicate = predicate;
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
