/*
 * Keeps preferences in a sorted map together with a mark for unsaved changes. The methods that
 * change values set the mark only when the content really differs, which lets a derived store skip
 * needless writes. SetString() checks its text with IsValidUtf8(), while the constructor and
 * ReplaceValues() take their values unchecked.
 */
#include "engine/preferences_in_memory.h"

#include <utility>

#include "engine/log.h"

namespace engine {

InMemoryPreferenceStore::InMemoryPreferenceStore(PreferenceValues values) : values_(std::move(values)) {}

std::string InMemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  auto it = values_.find(key);
  return it == values_.end() ? std::string(defaultValue) : it->second;
}

bool InMemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!IsValidUtf8(key) || !IsValidUtf8(value)) {
    Log::Error("Preference not stored: key or value is not valid UTF-8 text");
    return false;
  }
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::string(value));
    unsaved_ = true;
  } else if (it->second != value) {
    it->second = std::string(value);
    unsaved_ = true;
  }
  return true;
}

bool InMemoryPreferenceStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void InMemoryPreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  unsaved_ = true;
}

void InMemoryPreferenceStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  unsaved_ = true;
}

bool InMemoryPreferenceStore::Save() {
  unsaved_ = false;
  return true;
}

void InMemoryPreferenceStore::ReplaceValues(PreferenceValues values) {
  values_ = std::move(values);
  unsaved_ = false;
}

// Decodes one sequence per round. For the bytes C3 A9, the lead gives length 2 and code 3; the
// second byte makes it (3 << 6) | 0x29 = 0xE9, which is above the minimum 0x80 and accepted.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
      minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
      minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
      minimum = 0x10000;
    } else {
      // Reached by a stray continuation byte (0x80 to 0xBF) and by leads from 0xF8 up.
      return false;
    }
    // A sequence cut off by the end of the text fails here, which keeps text[i + k] within bounds.
    if (text.size() - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace engine
