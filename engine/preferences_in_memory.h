#pragma once

// A preference store that keeps its values in memory only: the form tests use, and the base of
// the file-backed store.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/preferences.h"

namespace engine {

using PreferenceValues = std::map<std::string, std::string, std::less<>>;

class InMemoryPreferenceStore : public PreferenceStore {
 public:
  InMemoryPreferenceStore() = default;
  explicit InMemoryPreferenceStore(PreferenceValues values);

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Nothing to commit; always succeeds.
  bool Save() override;

  const PreferenceValues& Values() const { return values_; }
  // True when the values changed since construction or the last successful MarkSaved().
  bool HasUnsavedChanges() const { return unsaved_; }

 protected:
  void ReplaceValues(PreferenceValues values);
  void MarkSaved() { unsaved_ = false; }

 private:
  PreferenceValues values_;
  bool unsaved_ = false;
};

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace engine
