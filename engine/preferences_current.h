#pragma once

// The process-wide preference store that game code reads and writes. Until an application
// installs another, it is an empty in-memory store.

#include <memory>

#include "engine/preferences.h"

namespace engine {

PreferenceStore& CurrentPreferences();

// Installs the store (a new in-memory store when null) and returns the one it replaces, so a
// test can put the previous store back.
std::unique_ptr<PreferenceStore> ReplaceCurrentPreferences(std::unique_ptr<PreferenceStore> store);

}  // namespace engine
