#include "apps/korvane/progress_bar.h"

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace korvane_tool {

ProgressBar::ProgressBar(bool enabled, bool ticking) : start_(std::chrono::steady_clock::now()) {
  drawing_ = enabled && ::isatty(STDERR_FILENO);
  if (!drawing_ || !ticking) return;
  ticker_ = std::thread([this] {
    while (!stop_) {
      Draw();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
}

ProgressBar::~ProgressBar() { Finish(); }

void ProgressBar::Set(const std::string& stage, double fraction) {
  if (!drawing_) return;
  bool draw = false;
  {
    std::lock_guard lock(mutex_);
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    // The stages report often: the line is drawn when its stage or its percent changes, so at
    // most a hundred times a run besides the stages' names.
    draw = stage != stage_ || PercentOf(clamped) != PercentOf(fraction_);
    stage_ = stage;
    fraction_ = clamped;
  }
  if (draw) Draw();
}

void ProgressBar::Finish() {
  if (!drawing_) return;
  // The order matters: the ticker is told to stop and joined before the line is cleared, or it
  // could draw the bar again. The join can wait out one 200 ms sleep.
  stop_ = true;
  if (ticker_.joinable()) ticker_.join();
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  drawing_ = false;
}

int ProgressBar::PercentOf(double fraction) { return static_cast<int>(fraction * 100 + 0.5); }

std::string ProgressBar::Line(const std::string& stage, double fraction, double seconds) {
  constexpr int kWidth = 24;
  const int filled = static_cast<int>(fraction * kWidth + 0.5);
  char text[64];
  std::snprintf(text, sizeof text, "] %3d%%  ", PercentOf(fraction));
  char elapsed[32];
  std::snprintf(elapsed, sizeof elapsed, "  %.1f s", seconds);
  return "korvane: [" + std::string(filled, '#') + std::string(kWidth - filled, '.') + text + stage + elapsed;
}

void ProgressBar::Draw() {
  // Written under the lock as well: the ticker and the stages both draw, and a line made from an
  // older state must not reach the terminal after a newer one (the bar would step back).
  std::lock_guard lock(mutex_);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  std::fputs(("\r\033[K" + Line(stage_, fraction_, seconds)).c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace korvane_tool
