#include "ui/progress_store.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/log.h"

namespace Dreadmere {

namespace {

// One stored field: exactly one of the two members is set.
struct ProgressField {
  // These point to members of the class, not into one object, so a single constant table serves
  // any ProgressValues. Save and Load test this one first and take a null here to mean that the
  // field is real.
  int ProgressValues::*integer = nullptr;
  float ProgressValues::*real = nullptr;
};

// Int and Real fill one pointer and null the other, which keeps the rule above for every table
// entry.
constexpr ProgressField Int(int ProgressValues::*field) { return {field, nullptr}; }
constexpr ProgressField Real(float ProgressValues::*field) { return {nullptr, field}; }

// Index K - 1 holds the field of key K.
constexpr std::array<ProgressField, kProgressKeyCount> kFields = {
    Int(&ProgressValues::Level2Unlock),    Int(&ProgressValues::Level3Unlock),
    Int(&ProgressValues::Level4Unlock),    Int(&ProgressValues::Level5Unlock),
    Int(&ProgressValues::Level6Unlock),    Int(&ProgressValues::Level7Unlock),
    Int(&ProgressValues::Level8Unlock),    Int(&ProgressValues::Level9Unlock),
    Int(&ProgressValues::Level10Unlock),   Int(&ProgressValues::Level11Unlock),
    Int(&ProgressValues::Level12Unlock),   Int(&ProgressValues::Level13Unlock),
    Int(&ProgressValues::Level14Unlock),   Int(&ProgressValues::Level15Unlock),
    Int(&ProgressValues::Level16Unlock),   Int(&ProgressValues::Level17Unlock),
    Int(&ProgressValues::Level18Unlock),   Int(&ProgressValues::Level19Unlock),
    Int(&ProgressValues::Level20Unlock),   Real(&ProgressValues::Level1Score),
    Real(&ProgressValues::Level2Score),    Real(&ProgressValues::Level3Score),
    Real(&ProgressValues::Level4Score),    Real(&ProgressValues::Level5Score),
    Real(&ProgressValues::Level6Score),    Real(&ProgressValues::Level7Score),
    Real(&ProgressValues::Level8Score),    Real(&ProgressValues::Level9Score),
    Real(&ProgressValues::Level10Score),   Real(&ProgressValues::Level11Score),
    Real(&ProgressValues::Level12Score),   Real(&ProgressValues::Level13Score),
    Real(&ProgressValues::Level14Score),   Real(&ProgressValues::Level15Score),
    Real(&ProgressValues::Level16Score),   Real(&ProgressValues::Level17Score),
    Real(&ProgressValues::Level18Score),   Real(&ProgressValues::Level19Score),
    Real(&ProgressValues::Level20Score),   Int(&ProgressValues::Leaderboard1),
    Int(&ProgressValues::Leaderboard2),    Int(&ProgressValues::Leaderboard3),
    Int(&ProgressValues::Leaderboard4),    Int(&ProgressValues::Leaderboard5),
    Int(&ProgressValues::Leaderboard6),    Int(&ProgressValues::Leaderboard7),
    Int(&ProgressValues::Leaderboard8),    Int(&ProgressValues::Leaderboard9),
    Int(&ProgressValues::Leaderboard10),   Int(&ProgressValues::Leaderboard11),
    Int(&ProgressValues::Leaderboard12),   Int(&ProgressValues::Leaderboard13),
    Int(&ProgressValues::Leaderboard14),   Int(&ProgressValues::Leaderboard15),
    Int(&ProgressValues::Leaderboard16),   Int(&ProgressValues::Leaderboard17),
    Int(&ProgressValues::Leaderboard18),   Int(&ProgressValues::Leaderboard19),
    Int(&ProgressValues::Leaderboard20),   Int(&ProgressValues::Level1Complete),
    Int(&ProgressValues::Level2Complete),  Int(&ProgressValues::Level3Complete),
    Int(&ProgressValues::Level4Complete),  Int(&ProgressValues::Level5Complete),
    Int(&ProgressValues::Level6Complete),  Int(&ProgressValues::Level7Complete),
    Int(&ProgressValues::Level8Complete),  Int(&ProgressValues::Level9Complete),
    Int(&ProgressValues::Level10Complete), Int(&ProgressValues::Level11Complete),
    Int(&ProgressValues::Level12Complete), Int(&ProgressValues::Level13Complete),
    Int(&ProgressValues::Level14Complete), Int(&ProgressValues::Level15Complete),
    Int(&ProgressValues::Level16Complete), Int(&ProgressValues::Level17Complete),
    Int(&ProgressValues::Level18Complete), Int(&ProgressValues::Level19Complete),
    Int(&ProgressValues::Level20Complete), Int(&ProgressValues::Score1000),
    Int(&ProgressValues::Score2000),       Int(&ProgressValues::Score5000),
    Int(&ProgressValues::Score10000),      Int(&ProgressValues::Score20000),
    Int(&ProgressValues::Score40000),      Int(&ProgressValues::Score100000),
    Real(&ProgressValues::SoundLevel),     Int(&ProgressValues::TopLeaderboard),
};

// The result is a view into the caller's characters, so it is valid only as long as they are.
std::string_view TrimSpaces(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Strips the spaces and one leading '+' (from_chars takes only '-'); empty when nothing is left.
std::string_view NumberBody(std::string_view text) {
  // Trimming comes first so that a '+' behind leading spaces is still found. Spaces after the sign
  // stay, so "+ 5" becomes " 5", which from_chars rejects.
  text = TrimSpaces(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this check "+-5" would lose its plus and be read as -5.
    if (!text.empty() && text.front() == '-') return {};
  }
  return text;
}

}  // namespace

// Casting const away is sound here, since this overload is only called on a non-const object; the
// range check stays in the const one.
int* ProgressValues::LevelUnlock(int level) {
  return const_cast<int*>(static_cast<const ProgressValues&>(*this).LevelUnlock(level));
}

const int* ProgressValues::LevelUnlock(int level) const {
  // Level 1 has no unlock field, so callers must handle null. Level 2 maps to index 0 and level 20
  // to index 18.
  if (level < 2 || level > 20) return nullptr;
  return &(this->*kFields[static_cast<std::size_t>(level - 2)].integer);
}

float* ProgressValues::LevelScore(int level) {
  return const_cast<float*>(static_cast<const ProgressValues&>(*this).LevelScore(level));
}

const float* ProgressValues::LevelScore(int level) const {
  if (level < 1 || level > 20) return nullptr;
  // The scores follow the 19 unlock entries: level 1 is at index 19, stored under key 20, and
  // level 20 is at index 38.
  return &(this->*kFields[static_cast<std::size_t>(level + 18)].real);
}

int* ProgressValues::Leaderboard(int number) {
  if (number < 1 || number > 20) return nullptr;
  return &(this->*kFields[static_cast<std::size_t>(number + 38)].integer);
}

int* ProgressValues::LevelCompletion(int level) {
  if (level < 1 || level > 20) return nullptr;
  return &(this->*kFields[static_cast<std::size_t>(level + 58)].integer);
}

std::string ProgressKeyName(int keyNumber) { return "Save" + ProgressIntText(keyNumber); }

std::string ProgressIntText(int value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end of the text comes from result.ptr.
  return std::string(buffer, result.ptr);
}

std::string ProgressRealText(float value) {
  // Fixed notation for integral values keeps "10000000" from becoming "1e+07"; the shortest
  // form of either notation reads back to the same float.
  char buffer[64];
  // The finite test is needed because trunc leaves an infinity unchanged. Infinity and NaN take
  // the plain form, "inf" or "nan", which ParseProgressReal refuses when it is read back.
  const bool integral = std::isfinite(value) && std::trunc(value) == value;
  const auto result = integral
                          ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                          : std::to_chars(buffer, buffer + sizeof buffer, value);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

std::optional<int> ParseProgressInt(std::string_view text) {
  const std::string_view body = NumberBody(text);
  if (body.empty()) return std::nullopt;
  int value = 0;
  const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
  // The whole body must be consumed: "12abc" and "1.5" stop early and are refused, and 2147483648
  // fails as out of range for a 32-bit int.
  if (result.ec != std::errc() || result.ptr != body.data() + body.size()) return std::nullopt;
  return value;
}

// Accepts both notations ProgressRealText can write, so "10000000" and "1e+07" give the same
// float.
std::optional<float> ParseProgressReal(std::string_view text) {
  const std::string_view body = NumberBody(text);
  if (body.empty()) return std::nullopt;
  float value = 0;
  const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
  if (result.ec != std::errc() || result.ptr != body.data() + body.size()) return std::nullopt;
  // A NaN best score would never be beaten again; such a text is treated as damaged.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Returns true only if every write and the final commit succeeded.
bool Save(const ProgressValues& values, engine::PreferenceStore& store) {
  bool allStored = true;
  for (int key = 1; key <= kProgressKeyCount; ++key) {
    const ProgressField& field = kFields[static_cast<std::size_t>(key - 1)];
    const std::string text =
        field.integer ? ProgressIntText(values.*field.integer) : ProgressRealText(values.*field.real);
    // SetString stands before && so that one failed write does not skip the remaining keys. The
    // commit below is ordered the same way and is still attempted after a failure.
    allStored = store.SetString(ProgressKeyName(key), text) && allStored;
  }
  // Committed at once: progress must survive a crash, a kill or a power cut, not only a quit.
  return store.Save() && allStored;
}

// The values passed in act as defaults: a missing or malformed key leaves its field as the caller
// had it, so loading into a used object can mix old and stored values.
ProgressLoadResult Load(ProgressValues& values, engine::PreferenceStore& store) {
  ProgressLoadResult result;
  for (int key = 1; key <= kProgressKeyCount; ++key) {
    // Handled before the key lookup, so a missing or damaged sound entry is neither counted nor
    // reported.
    if (key == kSoundLevelKeyNumber) {
      values.SoundLevel = 1;
      continue;
    }
    const std::string name = ProgressKeyName(key);
    if (!store.HasKey(name)) {
      ++result.missingKeys;
      continue;
    }
    const std::string text = store.GetString(name);
    const ProgressField& field = kFields[static_cast<std::size_t>(key - 1)];
    bool parsed = false;
    if (field.integer) {
      if (const auto value = ParseProgressInt(text)) {
        values.*field.integer = *value;
        parsed = true;
      }
    } else if (const auto value = ParseProgressReal(text)) {
      values.*field.real = *value;
      parsed = true;
    }
    if (!parsed) {
      engine::Log::Warning("Stored progress value " + name + " does not parse; keeping the current value");
      // Missing keys are only counted, while malformed ones are listed by name, so the caller can
      // tell an absent entry from a damaged one.
      result.malformedKeys.push_back(name);
    }
  }
  return result;
}

}  // namespace Dreadmere
