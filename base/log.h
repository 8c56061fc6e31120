#pragma once

// The log of every layer: information, warning and error lines with an optional context object.
//
// Lines go to standard error by default, those below the shown level left out (all are shown
// until an application raises it: the game shows warnings and errors unless asked for more). A
// LogCapture collects every line its own thread writes while it lives, whatever the shown level
// (the innermost capture of the thread wins), so tests and tools can read what a run logged, and
// runs on different threads capture separately.
// It depends on nothing else of ours, so the pure-logic layers (model, generation,
// interpretation) log without the engine; the engine brings the same names into its namespace
// (engine/log.h).

#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class LogLevel { Info, Warning, Error };

// "info", "warning", "error".
std::string_view LogLevelName(LogLevel level);

// Anything that can be named in a log line (scene objects, components).
class LogContext {
 public:
  virtual ~LogContext() = default;
  virtual std::string LogContextName() const = 0;
};

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;
  std::string context;  // name of the context object, empty when none was given
};

class Log {
 public:
  static void Info(std::string_view text, const LogContext* context = nullptr);
  static void Warning(std::string_view text, const LogContext* context = nullptr);
  static void Error(std::string_view text, const LogContext* context = nullptr);
  static void Write(LogLevel level, std::string_view text, const LogContext* context = nullptr);

  // The lowest level written to standard error; Info by default.
  static LogLevel ShownLevel();
  static void SetShownLevel(LogLevel level);
};

// Collects the log lines its thread writes while it exists. Captures nest per thread; only the
// innermost one receives lines. With echo, lines also still go to standard error.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  // True when some line of the level contains the text.
  bool Contains(LogLevel level, std::string_view text) const;

 private:
  friend class Log;
  std::vector<LogEntry> entries_;
  bool echo_;
  LogCapture* outer_;
};

}  // namespace base
