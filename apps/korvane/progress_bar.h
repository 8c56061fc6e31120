#pragma once

// The progress bar of long runs, on standard error when it is a terminal and nothing otherwise:
// "korvane: [#####.....]  50%  digging storey 1 of 2  1.2 s". A ticker thread redraws it five
// times a second so the elapsed time moves while a stage works; Set draws at once when the stage
// or the percent changes; the line is cleared when the bar ends.

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace korvane_tool {

class ProgressBar {
 public:
  // enabled false (or standard error not a terminal) draws nothing. Without ticking there is no
  // thread (a process that forks workers redraws through Set instead).
  explicit ProgressBar(bool enabled, bool ticking = true);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // The current stage and how far the run is, 0 to 1.
  void Set(const std::string& stage, double fraction);
  // Clears the line; nothing is drawn afterwards.
  void Finish();
  bool Drawing() const { return drawing_; }

  // The text of one bar, for tests and for drawing.
  static std::string Line(const std::string& stage, double fraction, double seconds);
  // The whole percent the line shows for fraction.
  static int PercentOf(double fraction);

 private:
  void Draw();

  bool drawing_ = false;
  std::chrono::steady_clock::time_point start_;
  std::mutex mutex_;
  std::string stage_;
  double fraction_ = 0;
  std::atomic<bool> stop_{false};
  std::thread ticker_;
};

}  // namespace korvane_tool
