/*
 * Routes each log line to standard error, to the calling thread's innermost capture, or to both.
 * The level functions all go through Log::Write, which makes that choice. Captures form a
 * per-thread stack linked by outer_, while the shown level is one value for all threads.
 */
#include "base/log.h"

#include <iostream>

namespace base {

namespace {
// Per thread: a capture collects the lines of the thread it was made on, so two generations
// on two threads each capture their own.
LogCapture*& CurrentCapture() {
  static thread_local LogCapture* current = nullptr;
  return current;
}
LogLevel& Shown() {
  static LogLevel shown = LogLevel::Info;
  return shown;
}
}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enumeration.
  return "info";
}

void Log::Info(std::string_view text, const LogContext* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const LogContext* context) {
  Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const LogContext* context) { Write(LogLevel::Error, text, context); }

LogLevel Log::ShownLevel() { return Shown(); }
void Log::SetShownLevel(LogLevel level) { Shown() = level; }

void Log::Write(LogLevel level, std::string_view text, const LogContext* context) {
  LogCapture* capture = CurrentCapture();
  // Relies on the enumerators running from least to most severe. A capture without echo keeps even
  // errors off standard error.
  const bool shown = level >= Shown() && (capture == nullptr || capture->echo_);
  // Lines nobody sees cost nothing more (some are written every frame).
  if (!shown && capture == nullptr) return;
  LogEntry entry{level, std::string(text), context ? context->LogContextName() : std::string()};
  if (shown) {
    std::cerr << '[' << LogLevelName(level) << "] " << entry.text;
    if (!entry.context.empty()) std::cerr << " (" << entry.context << ')';
    std::cerr << '\n';
  }
  // Comes last because the move empties the entry that the printing above reads.
  if (capture != nullptr) capture->entries_.push_back(std::move(entry));
}

// The initialiser saves the previous capture before the body replaces it.
LogCapture::LogCapture(bool echo) : echo_(echo), outer_(CurrentCapture()) { CurrentCapture() = this; }

// Captures must end in reverse order of creation, on their own thread, for this to restore the
// right one.
LogCapture::~LogCapture() { CurrentCapture() = outer_; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const LogEntry& e : entries_) {
    if (e.level == level && e.text.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace base
