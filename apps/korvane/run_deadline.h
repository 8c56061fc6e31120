#pragma once

// A whole-run bound for one generation in this process (--max-seconds). A watchdog thread waits
// for the deadline; when it passes before the run has begun writing its outputs, the watchdog
// prints one message and ends the process with exit status 3. Nothing partial is left: outputs
// are made visible only by OutputSet::Commit, which the command enters through Hold() once the
// generation is done, after which the deadline no longer applies.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace korvane_tool {

class RunDeadline {
 public:
  // Starts the watchdog (seconds > 0).
  explicit RunDeadline(double seconds);
  // Stops the watchdog without firing.
  ~RunDeadline();
  RunDeadline(const RunDeadline&) = delete;
  RunDeadline& operator=(const RunDeadline&) = delete;

  // The generation is over: from now on the deadline does not end the process. Returns false
  // when the deadline already fired (the process is ending).
  static bool Hold();

 private:
  void Watch(std::chrono::steady_clock::time_point until, double seconds);

  std::thread watchdog_;
};

}  // namespace korvane_tool
