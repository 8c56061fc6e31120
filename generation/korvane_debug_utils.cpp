/*
 * Turns a false condition into a thrown KorvaneAssertionError; a message goes to the log as a
 * warning, not into the exception, whose text is fixed.
 */
#include "generation/korvane_debug_utils.h"

namespace DungeonGenerator {

void KorvaneDebugUtils::Assert(bool condition) {
  if (!condition) throw KorvaneAssertionError("Assertion failed");
}

void KorvaneDebugUtils::Assert(bool condition, std::string_view message) {
  Assert(condition, message, nullptr);
}

void KorvaneDebugUtils::Assert(bool condition, std::string_view message, const base::LogContext* context) {
  if (condition) return;
  base::Log::Warning(message, context);
  Assert(condition);
}

}  // namespace DungeonGenerator
