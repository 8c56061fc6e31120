/*
 * Runs a watchdog thread that sleeps until the deadline and then either returns quietly or ends
 * the process. The flags are shared by the whole process, which lets Hold be static but allows for
 * just one deadline at a time. The mutex settles the race between Hold and the deadline: whichever
 * takes it first wins.
 */
#include "apps/korvane/run_deadline.h"

#include <cstdio>
#include <string>

#include <unistd.h>

#include "apps/korvane/generate_command.h"

namespace korvane_tool {
namespace {

std::mutex gMutex;
std::condition_variable gWake;
bool gHeld = false;
bool gStopping = false;
bool gFired = false;

}  // namespace

RunDeadline::RunDeadline(double seconds) {
  {
    std::lock_guard lock(gMutex);
    gHeld = gStopping = gFired = false;
  }
  const auto until =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  watchdog_ = std::thread([this, until, seconds] { Watch(until, seconds); });
}

RunDeadline::~RunDeadline() {
  {
    std::lock_guard lock(gMutex);
    gStopping = true;
  }
  gWake.notify_all();
  watchdog_.join();
}

bool RunDeadline::Hold() {
  std::lock_guard lock(gMutex);
  // No wake-up is needed: the watchdog sees the flag at the deadline or when the destructor wakes
  // it.
  gHeld = true;
  return !gFired;
}

void RunDeadline::Watch(std::chrono::steady_clock::time_point until, double seconds) {
  std::unique_lock lock(gMutex);
  // The lock stays held from here to the exit, so a late Hold blocks and cannot go on to write
  // outputs.
  if (gWake.wait_until(lock, until, [] { return gStopping || gHeld; })) return;
  gFired = true;
  char number[32];
  std::snprintf(number, sizeof number, "%g", seconds);
  const std::string message = "korvane: generation failed: stopped after the limit of " +
                              std::string(number) + " seconds (--max-seconds); nothing was written\n";
  // The main thread is inside the generation and cannot be stopped there; the process ends at
  // once, before any output was made visible.
  (void)!::write(STDERR_FILENO, message.data(), message.size());
  ::_exit(kExitGenerationFailed);
}

}  // namespace korvane_tool
