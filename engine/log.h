#pragma once

// The engine's log is the core log (base/log.h) under the engine's names, so engine and game code
// write engine::Log and the pure-logic layers write base::Log to the same lines and captures.

#include "base/log.h"

namespace engine {

using base::Log;
using base::LogCapture;
using base::LogContext;
using base::LogEntry;
using base::LogLevel;
using base::LogLevelName;

}  // namespace engine
