#include "ui/progress_store.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "engine/log.h"
#include "engine/preferences_in_memory.h"

namespace Dreadmere {
namespace {

using engine::InMemoryPreferenceStore;
using engine::LogCapture;
using engine::LogLevel;

// Sample progress whose fields mostly differ from the defaults, so a value that was not loaded is
// noticed. The sound level has to be 1, as a load sets it to that and a full comparison would fail
// otherwise.
ProgressValues DistinctValues() {
  ProgressValues v;
  // Starts at 2 because LevelUnlock(1) is null. Odd levels get 1 and even levels 0, so Save1
  // (level 2) holds "0" and Save2 (level 3) holds "1".
  for (int level = 2; level <= 20; ++level) *v.LevelUnlock(level) = level % 2;
  // Gives 93 for level 1, 193 for level 2 and 1993 for level 20, all exact as floats.
  for (int level = 1; level <= 20; ++level) *v.LevelScore(level) = static_cast<float>(level * 100 - 7);
  v.Leaderboard1 = 11;
  v.Leaderboard20 = -3;
  v.Level1Complete = 1;
  v.Level20Complete = 2;
  v.Score1000 = 5;
  v.Score100000 = 6;
  v.SoundLevel = 1;
  v.TopLeaderboard = 99;
  return v;
}

TEST(ProgressStoreTest, KeyNamesHaveNoLeadingZeros) {
  EXPECT_EQ(ProgressKeyName(1), "Save1");
  EXPECT_EQ(ProgressKeyName(20), "Save20");
  EXPECT_EQ(ProgressKeyName(88), "Save88");
}

TEST(ProgressStoreTest, SaveWritesExactlyTheEightyEightKeys) {
  InMemoryPreferenceStore store;
  ASSERT_TRUE(Save(ProgressValues{}, store));
  EXPECT_EQ(store.Values().size(), 88u);
  // The fallback "absent" keeps a key that was never written from passing as a stored "0".
  for (int key = 1; key <= 88; ++key) EXPECT_EQ(store.GetString(ProgressKeyName(key), "absent"), "0") << key;
}

// Pins the key layout that existing saves depend on. The unlock of level n is under key n - 1 and
// its score under key n + 19, so level 1 scores go to Save20 and level 20 scores to Save39. The
// fields set here lie mostly at the ends of their groups, where a shift by one would show.
TEST(ProgressStoreTest, FieldsGoToTheirKeys) {
  ProgressValues v;
  v.Level2Unlock = 1;    // Save1
  v.Level20Unlock = 1;   // Save19
  v.Level1Score = 490;   // Save20
  v.Level20Score = -12;  // Save39
  v.Leaderboard1 = 7;    // Save40
  v.Level1Complete = 8;  // Save60
  v.Score1000 = 9;       // Save80
  v.Score100000 = 10;    // Save86
  v.SoundLevel = 1;      // Save87
  v.TopLeaderboard = 4;  // Save88
  InMemoryPreferenceStore store;
  Save(v, store);
  const std::pair<const char*, const char*> expected[] = {
      {"Save1", "1"},    {"Save2", "0"},  {"Save19", "1"}, {"Save20", "490"},
      {"Save39", "-12"}, {"Save40", "7"}, {"Save60", "8"}, {"Save80", "9"},
      {"Save86", "10"},  {"Save87", "1"}, {"Save88", "4"},
  };
  for (const auto& [key, text] : expected) EXPECT_EQ(store.GetString(key), text) << key;
}

// Levels without a stored field give null, so callers must check before dereferencing. Level 1 has
// a score but no unlock. The addresses are compared because callers write through these pointers.
TEST(ProgressStoreTest, LevelAccessorsCoverOnlyStoredLevels) {
  ProgressValues v;
  EXPECT_EQ(v.LevelUnlock(1), nullptr);
  EXPECT_EQ(v.LevelUnlock(21), nullptr);
  EXPECT_EQ(v.LevelUnlock(2), &v.Level2Unlock);
  EXPECT_EQ(v.LevelUnlock(20), &v.Level20Unlock);
  EXPECT_EQ(v.LevelScore(0), nullptr);
  EXPECT_EQ(v.LevelScore(21), nullptr);
  EXPECT_EQ(v.LevelScore(1), &v.Level1Score);
  EXPECT_EQ(v.LevelScore(20), &v.Level20Score);
}

TEST(ProgressStoreTest, RoundTripRestoresEveryReadField) {
  const ProgressValues saved = DistinctValues();
  InMemoryPreferenceStore store;
  Save(saved, store);
  ProgressValues loaded;
  const ProgressLoadResult result = Load(loaded, store);
  EXPECT_EQ(result.missingKeys, 0);
  EXPECT_TRUE(result.malformedKeys.empty());
  EXPECT_EQ(loaded, saved);
}

// Every key holds a value no other key holds, so a key left unread, or read into another key's
// field, comes back different after a load and a save.
TEST(ProgressStoreTest, EveryKeyComesBackFromItsOwnField) {
  InMemoryPreferenceStore source;
  // Key 40 holds 1040, for example. The values also fit exactly in the float fields.
  for (int key = 1; key <= 88; ++key) source.SetString(ProgressKeyName(key), std::to_string(1000 + key));
  ProgressValues loaded;
  const ProgressLoadResult result = Load(loaded, source);
  EXPECT_EQ(result.missingKeys, 0);
  EXPECT_TRUE(result.malformedKeys.empty());
  // These direct checks are needed beside the copy below: two fields swapped in both Load and Save
  // would cancel out there and go unnoticed.
  EXPECT_EQ(loaded.Level2Unlock, 1001);
  EXPECT_EQ(loaded.Level1Score, 1020.0f);
  EXPECT_EQ(loaded.Leaderboard20, 1059);
  EXPECT_EQ(loaded.Score100000, 1086);

  InMemoryPreferenceStore copy;
  ASSERT_TRUE(Save(loaded, copy));
  for (int key = 1; key <= 88; ++key) {
    // The sound level key is never read: a load sets the field to 1.
    const std::string expected = key == 87 ? "1" : std::to_string(1000 + key);
    EXPECT_EQ(copy.GetString(ProgressKeyName(key)), expected) << key;
  }
}

TEST(ProgressStoreTest, LoadNeverReadsTheSoundLevelKeyAndSetsItToOne) {
  InMemoryPreferenceStore store;
  Save(ProgressValues{}, store);
  // A text that would be reported as malformed if the key were read, so the empty result and the
  // silent log prove that it is skipped.
  store.SetString("Save87", "not a number");
  ProgressValues loaded;
  LogCapture capture;
  const ProgressLoadResult result = Load(loaded, store);
  EXPECT_EQ(loaded.SoundLevel, 1.0f);
  EXPECT_TRUE(result.malformedKeys.empty());
  EXPECT_TRUE(capture.Entries().empty());
}

TEST(ProgressStoreTest, FreshInstallationKeepsEveryFieldSilently) {
  InMemoryPreferenceStore store;
  ProgressValues loaded;
  LogCapture capture;
  const ProgressLoadResult result = Load(loaded, store);
  // All 88 keys are absent, but the sound level key is never looked up, which leaves 87. Missing
  // keys are normal on a first start and so log nothing.
  EXPECT_EQ(result.missingKeys, 87);
  EXPECT_TRUE(result.malformedKeys.empty());
  EXPECT_TRUE(capture.Entries().empty());
  for (int level = 2; level <= 20; ++level) EXPECT_EQ(*loaded.LevelUnlock(level), 0) << level;
  EXPECT_EQ(loaded.SoundLevel, 1.0f);
}

TEST(ProgressStoreTest, MissingKeyKeepsTheFieldAndTheOthersLoad) {
  InMemoryPreferenceStore store;
  Save(DistinctValues(), store);
  store.DeleteKey("Save20");
  ProgressValues loaded;
  // Neither the default nor the stored 93, so finding 55 afterwards means that Load left the field
  // alone. Callers must therefore pass in values they are willing to keep.
  loaded.Level1Score = 55;
  const ProgressLoadResult result = Load(loaded, store);
  EXPECT_EQ(result.missingKeys, 1);
  EXPECT_EQ(loaded.Level1Score, 55.0f);
  EXPECT_EQ(loaded.Level2Score, DistinctValues().Level2Score);
  EXPECT_EQ(loaded.TopLeaderboard, 99);
}

TEST(ProgressStoreTest, DamagedValueWarnsNamesTheKeyAndTheLaterKeysStillLoad) {
  InMemoryPreferenceStore store;
  const ProgressValues saved = DistinctValues();
  Save(saved, store);
  store.SetString("Save40", "abc");
  ProgressValues loaded;
  // A marker that shows the field is kept, and not reset to 0, when its text cannot be parsed.
  loaded.Leaderboard1 = -77;
  LogCapture capture;
  const ProgressLoadResult result = Load(loaded, store);
  ASSERT_EQ(result.malformedKeys.size(), 1u);
  EXPECT_EQ(result.malformedKeys[0], "Save40");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Save40"));
  EXPECT_EQ(loaded.Leaderboard1, -77);
  // Comparing the whole struct shows that the damaged key affected no field but its own.
  ProgressValues expected = saved;
  expected.Leaderboard1 = -77;
  EXPECT_EQ(loaded, expected);
  // Saving again writes the good values back instead of stale ones.
  Save(loaded, store);
  // Save88 lies after the damaged key, and Save1 and Save2 before it. All three hold the sample's
  // values again.
  EXPECT_EQ(store.GetString("Save88"), "99");
  EXPECT_EQ(store.GetString("Save1"), "0");
  EXPECT_EQ(store.GetString("Save2"), "1");
}

TEST(ProgressStoreTest, EveryDamagedKeyIsReportedOnce) {
  InMemoryPreferenceStore store;
  Save(DistinctValues(), store);
  store.SetString("Save1", "");
  // Digits followed by a letter in a score key. Save88 below has only digits, but 9999999999 is
  // larger than an int can hold.
  store.SetString("Save25", "12x");
  store.SetString("Save88", "9999999999");
  LogCapture capture;
  ProgressValues loaded;
  const ProgressLoadResult result = Load(loaded, store);
  // Exact equality also fixes the order, which follows the key numbers, and rules out duplicates.
  EXPECT_EQ(result.malformedKeys, (std::vector<std::string>{"Save1", "Save25", "Save88"}));
  int warnings = 0;
  // The comparison adds 1 for a warning and 0 for other entries, so each bad key must have logged
  // exactly one.
  for (const auto& e : capture.Entries()) warnings += e.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 3);
}

// An empty optional means the text must be rejected.
struct IntCase {
  const char* text;
  std::optional<int> value;
};

TEST(ProgressStoreTest, IntegerTexts) {
  const IntCase cases[] = {
      {"0", 0},
      {"1", 1},
      {"-25", -25},
      {" 42 ", 42},
      {"+7", 7},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"1.0", std::nullopt},
      {"1e3", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"+-1", std::nullopt},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"-2147483648", -2147483647 - 1},
      // Out of range below: as unparsable as above, never the smallest int.
      {"-2147483649", std::nullopt},
      {"-99999999999999999999", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const IntCase& c : cases) EXPECT_EQ(ParseProgressInt(c.text), c.value) << '"' << c.text << '"';
}

struct RealCase {
  const char* text;
  std::optional<float> value;
};

// Unlike integers, reals may have a fraction or an exponent, as in "1E+07". "nan" and "inf" are
// refused even though the standard parsers accept them, so a stored text cannot bring a non-finite
// score into the progress.
TEST(ProgressStoreTest, RealTexts) {
  const RealCase cases[] = {
      {"490", 490.0f},       {"-5", -5.0f},         {"0.5", 0.5f},         {"1E+07", 1e7f},
      {" 3 ", 3.0f},         {"", std::nullopt},    {"1,5", std::nullopt}, {"nan", std::nullopt},
      {"inf", std::nullopt}, {"abc", std::nullopt},
  };
  for (const RealCase& c : cases) EXPECT_EQ(ParseProgressReal(c.text), c.value) << '"' << c.text << '"';
}

// Whole numbers keep all their digits and get no exponent. With the six significant digits of a
// default stream, 9999999 would become "1e+07" and read back as a different number.
TEST(ProgressStoreTest, IntegralRealsArePlainDigits) {
  EXPECT_EQ(ProgressRealText(490.0f), "490");
  EXPECT_EQ(ProgressRealText(0.0f), "0");
  EXPECT_EQ(ProgressRealText(-12.0f), "-12");
  EXPECT_EQ(ProgressRealText(9999999.0f), "9999999");
  EXPECT_EQ(ProgressRealText(10000000.0f), "10000000");
  EXPECT_EQ(ProgressRealText(1.0f), "1");
}

// Reading the text back must give exactly the same float, from very small values to nearly the
// largest. The literal 16777217 is not representable and is already rounded to 16777216 before the
// test uses it.
TEST(ProgressStoreTest, RealTextsRoundTrip) {
  for (float v : {0.1f, -0.25f, 123.456f, 1e-7f, 3.4e38f, 16777217.0f, 100000.0f})
    EXPECT_EQ(ParseProgressReal(ProgressRealText(v)), v) << v;
}

// A decimal comma and thousands grouping, as many device locales have.
class CommaNumberFormat : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with the value 3, not the digit '3': groups of three, so a stream using this
  // locale prints 1234567 as 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

TEST(ProgressStoreTest, TextsIgnoreTheProcessLocale) {
  // Replaces the global locale, which newly created streams pick up. The locale object owns the
  // facet and deletes it, so the plain new does not leak.
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaNumberFormat));
  EXPECT_EQ(ProgressRealText(0.5f), "0.5");
  EXPECT_EQ(ProgressRealText(1234567.0f), "1234567");
  EXPECT_EQ(ProgressIntText(1000000), "1000000");
  // Reading must ignore the locale as well: the point stays the decimal sign, the comma is
  // refused, and "1.000" is not taken as a grouped thousand.
  EXPECT_EQ(ParseProgressReal("0.5"), 0.5f);
  EXPECT_EQ(ParseProgressReal("0,5"), std::nullopt);
  EXPECT_EQ(ParseProgressInt("1.000"), std::nullopt);
  // Puts the global locale back for the tests that follow. The checks above are EXPECT, which
  // carry on after a failure, so this line is still reached.
  std::locale::global(previous);
}

}  // namespace
}  // namespace Dreadmere
