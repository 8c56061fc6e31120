#pragma once

// Assertions for the generator's own debugging; a failed one raises KorvaneAssertionError.

#include <stdexcept>
#include <string_view>

#include "base/log.h"

namespace DungeonGenerator {

class KorvaneAssertionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class KorvaneDebugUtils {
 public:
  KorvaneDebugUtils() = delete;

  static void Assert(bool condition);
  static void Assert(bool condition, std::string_view message);
  // Logs the message as a warning with the context before raising.
  static void Assert(bool condition, std::string_view message, const base::LogContext* context);
};

}  // namespace DungeonGenerator
