/*
 * Keeps the one process-wide store in a function-local static, created on first use. A swap hands
 * the old store to the caller, and references taken earlier still point to that one.
 */
#include "engine/preferences_current.h"

#include <utility>

#include "engine/preferences_in_memory.h"

namespace engine {

namespace {
std::unique_ptr<PreferenceStore>& Slot() {
  static std::unique_ptr<PreferenceStore> current = std::make_unique<InMemoryPreferenceStore>();
  return current;
}
}  // namespace

PreferenceStore& CurrentPreferences() { return *Slot(); }

std::unique_ptr<PreferenceStore> ReplaceCurrentPreferences(std::unique_ptr<PreferenceStore> store) {
  if (!store) store = std::make_unique<InMemoryPreferenceStore>();
  return std::exchange(Slot(), std::move(store));
}

}  // namespace engine
