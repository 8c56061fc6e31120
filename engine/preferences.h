#pragma once

// The preference store: a persistent map from text keys to text values.
//
// Values live in memory; Save() commits them to persistent storage (a no-op for the in-memory
// form). Text is UTF-8: keys or values that are not valid UTF-8 are refused with a logged error,
// so that everything the store accepted can be written back exactly.

#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  // The value of the key, or defaultValue when the key is missing.
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  // Returns false (with a logged error) when the key or value is not valid UTF-8; nothing changes then.
  virtual bool SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Commits the values. Returns false when they could not be committed; the error is logged and
  // the previously committed values are kept.
  virtual bool Save() = 0;
};

}  // namespace engine
