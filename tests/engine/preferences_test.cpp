#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "base/atomic_file_writer.h"
#include "engine/preferences_current.h"
#include "engine/preferences_file.h"
#include "engine/preferences_format.h"
#include "engine/preferences_in_memory.h"
#include "engine/preferences_location.h"

namespace {

namespace fs = std::filesystem;
using engine::FilePreferenceStore;
using engine::InMemoryPreferenceStore;
using engine::LogCapture;
using engine::LogLevel;

// A fresh folder per test, removed afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "preferences_test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in the buffer it is given and returns that same
    // buffer, so the pattern must be a mutable string and the result is copied into path_ before
    // the string goes away.
    path_ = fs::path(mkdtemp(pattern.data()));
  }
  ~TemporaryFolder() {
    std::error_code ec;
    // Owner rights come back first, because entries cannot be removed from a folder that lacks
    // write permission. Both calls report through ec, so the destructor does not throw.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Sets or clears an environment variable for the scope of a test.
class EnvironmentOverride {
 public:
  // The old value is copied into a string before the variable changes, since the pointer from
  // getenv may stop being valid after setenv or unsetenv. A null value means the variable is
  // removed, which differs from setting it to an empty text.
  EnvironmentOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  // Nested overrides of one variable unwind in reverse order, each putting back what it found, so
  // an inner scope can shadow an outer one.
  ~EnvironmentOverride() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  // Stays without a value when the variable did not exist before, so that the destructor removes
  // it instead of leaving it set to an empty text.
  std::optional<std::string> old_;
};

// Reads bytes unchanged. A file that cannot be opened yields the same empty result as an empty
// file, so tests check existence separately where the difference matters.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Replaces earlier contents. The stream is flushed and closed on return, so a store opened next
// sees the whole text. The parent folder must already exist.
void WriteFile(const fs::path& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary);
  out << contents;
}

std::vector<fs::path> TemporaryFilesOf(const fs::path& target) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(target.parent_path())) {
    if (base::IsTemporaryFileOf(target, entry.path())) found.push_back(entry.path());
  }
  return found;
}

// Texts whose exact round trip matters: characters JSON must escape, control characters, NUL, non-ASCII.
const std::vector<std::pair<std::string, std::string>>& TrickyEntries() {
  // The entries with a NUL need explicit lengths, or the text would end at the NUL: 3 + 1 + 3 = 7
  // for the key and 3 + 1 + 5 = 9 for the value. Keys must stay distinct, because the file round
  // trip compares the number of stored values with the number of entries.
  static const std::vector<std::pair<std::string, std::string>> entries = {
      {"Save1", "1"},
      {"Save20", "490"},
      {"empty", ""},
      {"quotes \"and\" \\backslashes\\", "a\"b\\c/d"},
      {"lines", "first\nsecond\r\nthird\ttab"},
      {std::string("nul\0key", 7), std::string("nul\0value", 9)},
      {"unicode \xC3\xA9\xE2\x82\xAC", "\xF0\x9F\x8E\x83 pumpkin"},
      {"", "empty key"},
  };
  return entries;
}

TEST(InMemoryPreferenceStore, BehavesAsAKeyValueMapWithDefaults) {
  InMemoryPreferenceStore store;
  EXPECT_FALSE(store.HasKey("Save1"));
  EXPECT_EQ(store.GetString("Save1"), "");
  EXPECT_EQ(store.GetString("Save1", "fallback"), "fallback");

  EXPECT_TRUE(store.SetString("Save1", "1"));
  EXPECT_TRUE(store.SetString("Save2", "0"));
  EXPECT_TRUE(store.SetString("Save1", "7"));
  EXPECT_TRUE(store.HasKey("Save1"));
  EXPECT_EQ(store.GetString("Save1", "fallback"), "7");

  store.DeleteKey("Save1");
  EXPECT_FALSE(store.HasKey("Save1"));
  EXPECT_TRUE(store.HasKey("Save2"));
  // Deleting a key that was never set must be harmless.
  store.DeleteKey("never there");
  store.DeleteAll();
  EXPECT_TRUE(store.Values().empty());
  EXPECT_TRUE(store.Save());
}

TEST(InMemoryPreferenceStore, TracksUnsavedChangesOnlyForRealChanges) {
  InMemoryPreferenceStore store;
  EXPECT_FALSE(store.HasUnsavedChanges());
  store.SetString("k", "v");
  EXPECT_TRUE(store.HasUnsavedChanges());
  store.Save();
  EXPECT_FALSE(store.HasUnsavedChanges());
  // Neither storing the value already held nor deleting an absent key counts as a change, so the
  // flag cleared by Save stays clear. Deleting a key that exists sets it again.
  store.SetString("k", "v");
  store.DeleteKey("missing");
  EXPECT_FALSE(store.HasUnsavedChanges());
  store.DeleteKey("k");
  EXPECT_TRUE(store.HasUnsavedChanges());
}

// Covers a bad value and a bad key: \xFF cannot occur in UTF-8, and \xC3 opens a two-byte sequence
// whose second byte is absent. The size check proves that the refused key was not inserted either.
TEST(InMemoryPreferenceStore, RefusesTextThatIsNotUtf8AndKeepsTheOldValue) {
  LogCapture capture;
  InMemoryPreferenceStore store;
  store.SetString("k", "old");
  EXPECT_FALSE(store.SetString("k", "\xFF"));
  EXPECT_FALSE(store.SetString("\xC3", "v"));
  EXPECT_EQ(store.GetString("k"), "old");
  EXPECT_EQ(store.Values().size(), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "not valid UTF-8"));
}

TEST(IsValidUtf8, AcceptsWellFormedAndRejectsMalformedSequences) {
  struct Case {
    std::string text;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"", true},
      {"plain ascii", true},
      {"\xC3\xA9", true},            // U+00E9
      {"\xF4\x8F\xBF\xBF", true},    // U+10FFFF, the last code point
      {std::string("\0", 1), true},  // NUL is text too
      {"\xC3", false},               // truncated
      {"\xC0\xAF", false},           // overlong '/'
      {"\xED\xA0\x80", false},       // surrogate U+D800
      {"\xF4\x90\x80\x80", false},   // past U+10FFFF
      {"\x80", false},               // lone continuation byte
      {"\xE2\x82", false},           // truncated three-byte form
      {"ok\xFF", false},
  };
  // Names a failing case by its byte count, since several of the texts are not printable.
  for (const Case& c : cases) EXPECT_EQ(engine::IsValidUtf8(c.text), c.valid) << "text of " << c.text.size();
}

TEST(PreferenceFormat, EncodesAndDecodesEveryTextExactly) {
  engine::PreferenceValues values;
  for (const auto& [key, value] : TrickyEntries()) values[key] = value;
  std::string error;
  const std::optional<engine::DecodedPreferences> decoded =
      engine::DecodePreferences(engine::EncodePreferences(values), &error);
  ASSERT_TRUE(decoded) << error;
  // Comparing whole maps catches a lost, added or altered key as well as a damaged value.
  EXPECT_EQ(decoded->values, values);
  EXPECT_TRUE(decoded->droppedKeys.empty());
}

TEST(PreferenceFormat, WritesAReadableSortedJsonObject) {
  // The pairs are given in reverse, so the expected text proves that the encoder's output is
  // sorted by key. It also pins the two-space indent and the final newline.
  const std::string text = engine::EncodePreferences({{"Save20", "490"}, {"Save1", "1"}});
  EXPECT_EQ(text, "{\n  \"Save1\": \"1\",\n  \"Save20\": \"490\"\n}\n");
}

// Covers text that is not JSON, a cut-off object, JSON of other kinds, and an object whose value
// is not valid UTF-8. These fail as a whole, unlike the wrongly typed values in the next test,
// which lose one key each.
TEST(PreferenceFormat, RejectsAnythingButAJsonObject) {
  const std::vector<std::string> notStores = {
      "", "garbage", "{\"Save1\": \"1\"", "[\"Save1\"]", "\"text\"", "null", "{\"a\": \"\xFF\"}",
  };
  for (const std::string& text : notStores) {
    std::string error;
    EXPECT_FALSE(engine::DecodePreferences(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// Decoding still succeeds when a member has the wrong type. For Save1 holding 1 and Save2 holding
// "1", the result keeps Save2 and carries one message about Save1.
TEST(PreferenceFormat, AValueThatIsNotATextCostsOnlyItsOwnKey) {
  struct Case {
    std::string text;
    engine::PreferenceValues kept;
    std::vector<std::string> dropped;
  };
  const std::vector<Case> cases = {
      {"{\"Save1\": 1, \"Save2\": \"1\"}", {{"Save2", "1"}}, {"\"Save1\" holds a number, not a text"}},
      {"{\"Save1\": null, \"Save2\": \"1\"}", {{"Save2", "1"}}, {"\"Save1\" holds null, not a text"}},
      {"{\"a\": true, \"b\": [1], \"c\": {\"d\": \"e\"}, \"f\": \"g\"}",
       {{"f", "g"}},
       {"\"a\" holds a boolean, not a text", "\"b\" holds an array, not a text",
        "\"c\" holds an object, not a text"}},
      // A key with a control character is named escaped, on one line.
      {"{\"line\\nbreak\": 2.5}", {}, {"\"line\\nbreak\" holds a number, not a text"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const std::optional<engine::DecodedPreferences> decoded = engine::DecodePreferences(c.text, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->values, c.kept);
    // Vector comparison is order-sensitive, so the messages must come in the order a, b, c as well
    // as have the right wording.
    EXPECT_EQ(decoded->droppedKeys, c.dropped);
  }
}

TEST(PreferenceFormat, ARepeatedKeyKeepsItsFirstText) {
  struct Case {
    std::string text;
    engine::PreferenceValues kept;
    std::vector<std::string> repeated;
  };
  const std::vector<Case> cases = {
      {R"({"Save2": "1", "Save2": "0"})",
       {{"Save2", "1"}},
       {R"("Save2" is given more than once; its first text is kept)"}},
      {R"({"Save2": "1", "Save3": "1", "Save2": "0", "Save2": "5"})",
       {{"Save2", "1"}, {"Save3", "1"}},
       {R"("Save2" is given more than once; its first text is kept)",
        R"("Save2" is given more than once; its first text is kept)"}},
      // The first text, not the first member: a member that is no text costs nothing of a later one.
      {R"({"Save2": 7, "Save2": "1"})", {{"Save2", "1"}}, {}},
      {R"({"Save2": "1", "Save2": {"Save2": "0"}})",
       {{"Save2", "1"}},
       {R"("Save2" is given more than once; its first text is kept)"}},
      // Keys inside a nested value are that value's own.
      {R"({"a": {"k": "1", "k": "2"}, "k": "3"})", {{"k", "3"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const std::optional<engine::DecodedPreferences> decoded = engine::DecodePreferences(c.text, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->values, c.kept);
    EXPECT_EQ(decoded->repeatedKeys, c.repeated);
  }
}

TEST(FilePreferenceStore, RoundTripsThroughTheFile) {
  TemporaryFolder folder;
  // Neither nested folder exists yet, so Save has to create the whole chain.
  const fs::path file = folder.path() / "nested" / "deeper" / "preferences.json";
  {
    FilePreferenceStore store("dreadmere", file);
    EXPECT_TRUE(store.Values().empty());
    for (const auto& [key, value] : TrickyEntries()) ASSERT_TRUE(store.SetString(key, value));
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
  }
  ASSERT_TRUE(fs::is_regular_file(file));
  // A successful save must leave no temporary file beside the target.
  EXPECT_TRUE(TemporaryFilesOf(file).empty());

  FilePreferenceStore reopened("dreadmere", file);
  EXPECT_EQ(reopened.Values().size(), TrickyEntries().size());
  // The fallback matches none of the expected values, so a lost key cannot pass for a stored one.
  for (const auto& [key, value] : TrickyEntries()) EXPECT_EQ(reopened.GetString(key, "missing"), value);
}

TEST(FilePreferenceStore, MissingFileIsAnEmptyStoreAndCreatesNothingUntilSaved) {
  TemporaryFolder folder;
  const fs::path file = folder.path() / "sub" / "preferences.json";
  LogCapture capture;
  {
    FilePreferenceStore store("dreadmere", file);
    EXPECT_TRUE(store.Values().empty());
  }
  // Checked after the store is destroyed, so this covers the destructor as well as the
  // constructor: with no changes, neither may create the folder.
  EXPECT_FALSE(fs::exists(folder.path() / "sub"));
  // A missing file is a normal first start, so nothing is logged.
  EXPECT_TRUE(capture.Entries().empty());
}

// The unnamed store is destroyed at the end of its statement, and only that destructor can write
// the value, as Save is not called. The second store then reads the file.
TEST(FilePreferenceStore, UnsavedChangesAreWrittenWhenTheStoreIsDestroyed) {
  TemporaryFolder folder;
  const fs::path file = folder.path() / "preferences.json";
  { FilePreferenceStore("dreadmere", file).SetString("Save1", "1"); }
  EXPECT_EQ(FilePreferenceStore("dreadmere", file).GetString("Save1"), "1");
}

// Saves once before deleting, so that the second save has to replace a file that really holds "a".
// The untouched "b" shows that the rest survives.
TEST(FilePreferenceStore, DeletionsReachTheFile) {
  TemporaryFolder folder;
  const fs::path file = folder.path() / "preferences.json";
  {
    FilePreferenceStore store("dreadmere", file);
    store.SetString("a", "1");
    store.SetString("b", "2");
    store.Save();
    store.DeleteKey("a");
    store.Save();
  }
  FilePreferenceStore reopened("dreadmere", file);
  EXPECT_FALSE(reopened.HasKey("a"));
  EXPECT_EQ(reopened.GetString("b"), "2");
  reopened.DeleteAll();
  reopened.Save();
  EXPECT_TRUE(FilePreferenceStore("dreadmere", file).Values().empty());
}

TEST(FilePreferenceStore, CrashBeforeTheRenameKeepsTheOldFileWholeAndTheLeftoverIsCleared) {
  TemporaryFolder folder;
  const fs::path file = folder.path() / "preferences.json";
  {
    FilePreferenceStore store("dreadmere", file);
    store.SetString("Save1", "1");
    store.SetString("Save20", "490");
    ASSERT_TRUE(store.Save());
  }
  const std::string committed = ReadFile(file);

  fs::path leftover;
  {
    LogCapture capture;
    FilePreferenceStore store("dreadmere", file);
    store.SetString("Save20", "9999");
    store.SetString("Save2", "1");
    // The hook runs when the temporary file is complete but has not yet replaced the target.
    // Returning false makes Save fail there and leave the temporary file behind. Its path goes
    // into a variable outside the scope, because the checks run after the store is gone.
    store.SetAfterTemporaryWrittenHook([&](const fs::path& temporary) {
      leftover = temporary;
      return false;  // the process "dies" here
    });
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Preferences not saved"));
    // The crash is simulated: skip the save on destruction, as a dead process would.
    store.SetAfterTemporaryWrittenHook([](const fs::path&) { return false; });
  }
  ASSERT_FALSE(leftover.empty());
  EXPECT_TRUE(fs::exists(leftover));
  EXPECT_NE(ReadFile(leftover), committed);  // the unfinished write really held the new values
  EXPECT_EQ(ReadFile(file), committed);

  // Opening the store again is what clears leftovers. It must load the committed values and take
  // nothing from the temporary file.
  FilePreferenceStore restarted("dreadmere", file);
  EXPECT_EQ(restarted.GetString("Save20"), "490");
  EXPECT_FALSE(restarted.HasKey("Save2"));
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(TemporaryFilesOf(file).empty());
}

TEST(FilePreferenceStore, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  const std::vector<std::string> corruptContents = {
      "{\"Save1\": \"1\", \"Save2\"",  // truncated
      "not json at all",
      "[1, 2, 3]",
      "",
      "{\"Save1\": \"\xFF\"}",
  };
  for (const std::string& contents : corruptContents) {
    SCOPED_TRACE(contents);
    TemporaryFolder folder;
    const fs::path file = folder.path() / "preferences.json";
    WriteFile(file, contents);
    // Loading and setting aside happen in the store's constructor, so the capture has to come
    // first.
    LogCapture capture;
    FilePreferenceStore store("dreadmere", file);
    EXPECT_TRUE(store.Values().empty());
    EXPECT_FALSE(fs::exists(file));
    // Each round uses a fresh folder, so the first free number is always 1.
    const fs::path aside = folder.path() / "preferences.json.corrupt-1";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadFile(aside), contents);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "preferences.json.corrupt-1"));

    store.SetString("Save1", "1");
    EXPECT_TRUE(store.Save());
    // A later save writes a new file at the original path and must not touch the copy set aside.
    EXPECT_EQ(ReadFile(aside), contents);
  }
}

// With numbers 1 and 2 taken, the new copy goes to 3. Reusing a number would destroy an earlier
// rescue copy.
TEST(FilePreferenceStore, EarlierSetAsideCopiesAreNeverReplaced) {
  TemporaryFolder folder;
  const fs::path file = folder.path() / "preferences.json";
  WriteFile(folder.path() / "preferences.json.corrupt-1", "first");
  WriteFile(folder.path() / "preferences.json.corrupt-2", "second");
  WriteFile(file, "third");
  LogCapture capture;
  FilePreferenceStore store("dreadmere", file);
  EXPECT_EQ(ReadFile(folder.path() / "preferences.json.corrupt-1"), "first");
  EXPECT_EQ(ReadFile(folder.path() / "preferences.json.corrupt-2"), "second");
  EXPECT_EQ(ReadFile(folder.path() / "preferences.json.corrupt-3"), "third");
}

// A folder moves aside together with its contents, which frees the name, so the following save can
// create a regular file there.
TEST(FilePreferenceStore, AFolderInPlaceOfTheFileIsSetAsideToo) {
  TemporaryFolder folder;
  const fs::path file = folder.path() / "preferences.json";
  fs::create_directory(file);
  WriteFile(file / "inside", "kept");
  LogCapture capture;
  FilePreferenceStore store("dreadmere", file);
  EXPECT_TRUE(store.Values().empty());
  EXPECT_EQ(ReadFile(folder.path() / "preferences.json.corrupt-1" / "inside"), "kept");
  store.SetString("k", "v");
  EXPECT_TRUE(store.Save());
}

// Drops write permission for the scope: as root by switching the effective user, which is the
// only way to make a folder unwritable for root; otherwise by the folder's mode.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const fs::path& folder) : folder_(folder) {
    // Root ignores mode bits, so the folder is set to 0755 and the effective user is switched to
    // one that falls under "others". The mode change must come first, since the new user does not
    // own the folder, and mkdtemp's 0700 would keep that user out altogether.
    if (geteuid() == 0) {
      fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
      switchedUser_ = seteuid(65534) == 0;
      active_ = switchedUser_;
    } else {
      fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
      active_ = true;
    }
  }
  // seteuid changed only the effective user, so the process can return to 0. If that fails, the
  // run aborts, as later tests would otherwise continue under the wrong user.
  ~UnwritableFolder() {
    if (switchedUser_) {
      if (seteuid(0) != 0) std::abort();
    } else {
      fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
    }
  }
  // False when root could not switch users. Folder permissions then prove nothing, so callers must
  // skip their test.
  bool active() const { return active_; }

 private:
  fs::path folder_;
  // Records which of the two methods was used, so the destructor undoes the right one.
  bool switchedUser_ = false;
  bool active_ = false;
};

TEST(FilePreferenceStore, UnwritableFolderReportsFailureAndKeepsTheOldFile) {
  TemporaryFolder folder;
  const fs::path file = folder.path() / "preferences.json";
  {
    FilePreferenceStore store("dreadmere", file);
    store.SetString("Save1", "1");
    ASSERT_TRUE(store.Save());
  }
  // Mode 0644 keeps the file readable after a switch of user, so the failed save cannot be put
  // down to an unreadable file.
  fs::permissions(
      file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  const std::string committed = ReadFile(file);

  FilePreferenceStore store("dreadmere", file);
  store.SetString("Save1", "0");
  {
    UnwritableFolder unwritable(folder.path());
    if (!unwritable.active()) GTEST_SKIP() << "cannot make a folder unwritable here";
    LogCapture capture;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Preferences not saved"));
    // A failed save must leave the changes marked as unsaved, or the later save would have no
    // reason to write them.
    EXPECT_TRUE(store.HasUnsavedChanges());
  }
  EXPECT_EQ(ReadFile(file), committed);
  EXPECT_TRUE(TemporaryFilesOf(file).empty());
  EXPECT_EQ(store.GetString("Save1"), "0");  // the value lives on in memory for a later save
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(FilePreferenceStore("dreadmere", file).GetString("Save1"), "0");
}

TEST(FilePreferenceStore, AFileThatCanBeNeitherReadNorSetAsideIsNeverReplaced) {
  TemporaryFolder folder;
  const fs::path file = folder.path() / "preferences.json";
  WriteFile(file, "{\"Save1\": \"1\"}");
  fs::permissions(file, fs::perms::owner_write);  // unreadable, and as another user even for root
  {
    UnwritableFolder unwritable(folder.path());
    if (!unwritable.active()) GTEST_SKIP() << "cannot make a folder unwritable here";
    // Really tries to open the file, because the mode alone does not prove that reading is
    // refused: a process may hold privileges that bypass it.
    if (const int fd = ::open(file.c_str(), O_RDONLY); fd >= 0) {
      ::close(fd);
      GTEST_SKIP() << "cannot make a file unreadable here";
    }
    LogCapture capture;
    // Declared after the guard, so it is destroyed first, while the folder is still unwritable.
    // The store's destructor is therefore held to the same rule as its Save.
    FilePreferenceStore store("dreadmere", file);
    EXPECT_TRUE(store.Values().empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot be read"));
    store.SetString("Save1", "0");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "left untouched"));
    store.DeleteAll();
  }
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadFile(file), "{\"Save1\": \"1\"}");
  EXPECT_EQ(FilePreferenceStore("dreadmere", file).GetString("Save1"), "1");
}

// The 88 progress keys with good texts, as the game writes them.
std::string GoodStoreText(const std::string& replacedMember = {}) {
  // Builds one line of JSON: Save1 to Save19 hold "1" and Save20 to Save88 hold "490". A
  // replacement stands in for the whole first member, key included, so passing "Save1": null gives
  // a text that starts with that member and goes on with Save2. The encoder puts members on
  // separate lines, so a byte comparison also notices a file rewritten with equal values.
  std::string text = "{";
  for (int k = 1; k <= 88; ++k) {
    if (k > 1) text += ", ";
    if (k == 1 && !replacedMember.empty()) {
      text += replacedMember;
    } else {
      text += "\"Save" + std::to_string(k) + "\": \"" + (k <= 19 ? "1" : "490") + "\"";
    }
  }
  return text + "}\n";
}

TEST(FilePreferenceStore, AValueOfTheWrongTypeLosesOnlyItsKeyAndTheFileIsKeptBeforeItIsReplaced) {
  for (const std::string member : {"\"Save1\": 1", "\"Save1\": null"}) {
    SCOPED_TRACE(member);
    TemporaryFolder folder;
    const fs::path file = folder.path() / "preferences.json";
    const std::string original = GoodStoreText(member);
    WriteFile(file, original);
    {
      LogCapture capture;
      FilePreferenceStore store("dreadmere", file);
      // One of the 88 keys is dropped, which leaves 87.
      EXPECT_EQ(store.Values().size(), 87u);
      EXPECT_FALSE(store.HasKey("Save1"));
      EXPECT_EQ(store.GetString("Save2"), "1");
      EXPECT_EQ(store.GetString("Save88"), "490");
      EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"Save1\" holds"));
      EXPECT_TRUE(capture.Contains(LogLevel::Warning, "that key is dropped"));
      // Losing a single key is reported as a warning and not as an error, since the other values
      // remain usable.
      EXPECT_FALSE(capture.Contains(LogLevel::Error, ""));
    }
    // Opening and closing without a change leaves the file exactly as it was, and sets nothing aside.
    EXPECT_EQ(ReadFile(file), original);
    EXPECT_FALSE(fs::exists(folder.path() / "preferences.json.corrupt-1"));

    FilePreferenceStore store("dreadmere", file);
    store.SetString("Save2", "0");
    // Created after the store has loaded, so the warning found below must come from Save, the
    // moment at which the original is copied aside.
    LogCapture capture;
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "preferences.json.corrupt-1"));
    EXPECT_EQ(ReadFile(folder.path() / "preferences.json.corrupt-1"), original);
    FilePreferenceStore reopened("dreadmere", file);
    EXPECT_EQ(reopened.GetString("Save2"), "0");
    EXPECT_EQ(reopened.GetString("Save3"), "1");
    // Only the first save keeps a copy.
    store.SetString("Save2", "1");
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(folder.path() / "preferences.json.corrupt-2"));
  }
}

TEST(FilePreferenceStore, ARepeatedKeyKeepsTheFirstTextWithAWarningAndTheFileIsKeptBeforeItIsReplaced) {
  TemporaryFolder folder;
  const fs::path file = folder.path() / "preferences.json";
  // The unlock of level 2 given again as locked: the later text would lose the unlock.
  std::string original = GoodStoreText();
  original.insert(original.size() - 2, ", \"Save1\": \"0\"");
  WriteFile(file, original);
  {
    LogCapture capture;
    FilePreferenceStore store("dreadmere", file);
    EXPECT_EQ(store.GetString("Save1"), "1");
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, "\"Save1\" is given more than once; its first text is kept"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, ""));
  }
  EXPECT_EQ(ReadFile(file), original);
  FilePreferenceStore store("dreadmere", file);
  store.SetString("Save2", "0");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFile(folder.path() / "preferences.json.corrupt-1"), original);
  FilePreferenceStore reopened("dreadmere", file);
  EXPECT_EQ(reopened.GetString("Save1"), "1");
}

// Runs as another user for the scope when running as root, so that file modes apply.
class AsAnotherUserWhenRoot {
 public:
  // Tries the switch only as root. For an ordinary user, or if the switch fails, the flag stays
  // false and the destructor does nothing. Unlike UnwritableFolder, it leaves the folder's mode
  // alone.
  AsAnotherUserWhenRoot() : switched_(geteuid() == 0 && seteuid(65534) == 0) {}
  ~AsAnotherUserWhenRoot() {
    if (switched_ && seteuid(0) != 0) std::abort();
  }
  // One guard stands for one switch of user, so copying is ruled out: a copy's destructor would
  // restore root while the original guard is still in scope.
  AsAnotherUserWhenRoot(const AsAnotherUserWhenRoot&) = delete;
  AsAnotherUserWhenRoot& operator=(const AsAnotherUserWhenRoot&) = delete;

 private:
  bool switched_;
};

// Here the folder is writable, so the system would allow a rename or a replacement of the file.
// Only the store's own refusal protects contents that it could not read.
TEST(FilePreferenceStore, AFileThatCannotBeReadIsNeverSetAsideNorReplaced) {
  TemporaryFolder folder;
  fs::permissions(folder.path(), fs::perms::all);  // writable for whoever runs the store
  const fs::path file = folder.path() / "preferences.json";
  WriteFile(file, GoodStoreText());
  fs::permissions(file, fs::perms::owner_write);
  {
    AsAnotherUserWhenRoot user;
    if (const int fd = ::open(file.c_str(), O_RDONLY); fd >= 0) {
      ::close(fd);
      GTEST_SKIP() << "cannot make a file unreadable here";
    }
    LogCapture capture;
    FilePreferenceStore store("dreadmere", file);
    EXPECT_TRUE(store.Values().empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "leaving it untouched"));
    store.SetString("Save1", "0");
    EXPECT_FALSE(store.Save());
    store.DeleteAll();
  }
  EXPECT_FALSE(fs::exists(folder.path() / "preferences.json.corrupt-1"));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadFile(file), GoodStoreText());
}

// A rename onto a link's path replaces the link and not the file behind it, so the store has to
// work on the resolved target. The test checks this for a plain link, a chain to a file not yet
// made, a damaged target and a loop.
TEST(FilePreferenceStore, ASymlinkedFileIsReadAndWrittenThroughTheLink) {
  TemporaryFolder folder;
  fs::create_directory(folder.path() / "real");
  const fs::path target = folder.path() / "real" / "preferences.json";
  const fs::path link = folder.path() / "preferences.json";
  fs::create_symlink("real/preferences.json", link);  // relative to the link's folder
  WriteFile(target, "{\"Save1\": \"1\"}");
  {
    FilePreferenceStore store("dreadmere", link);
    EXPECT_EQ(store.GetString("Save1"), "1");
    store.SetString("Save20", "490");
    ASSERT_TRUE(store.Save());
  }
  ASSERT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "real/preferences.json");
  EXPECT_EQ(FilePreferenceStore("dreadmere", target).GetString("Save20"), "490");
  // Passes the real path, so the search covers the folder of the target and not that of the link.
  EXPECT_TRUE(TemporaryFilesOf(target).empty());

  // A link to a file not made yet creates the file it points to; a chain of links is followed.
  const fs::path fresh = folder.path() / "real" / "fresh.json";
  fs::create_symlink(fresh, folder.path() / "dangling.json");
  fs::create_symlink("dangling.json", folder.path() / "chained.json");
  {
    FilePreferenceStore store("dreadmere", folder.path() / "chained.json");
    store.SetString("k", "v");
    ASSERT_TRUE(store.Save());
  }
  EXPECT_TRUE(fs::is_symlink(folder.path() / "chained.json"));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "dangling.json"));
  EXPECT_EQ(FilePreferenceStore("dreadmere", fresh).GetString("k"), "v");

  // A file behind the link that is not a store is set aside beside itself; the link stays.
  WriteFile(target, "not json");
  {
    LogCapture capture;
    FilePreferenceStore store("dreadmere", link);
    EXPECT_TRUE(store.Values().empty());
    store.SetString("k", "v");
    ASSERT_TRUE(store.Save());
  }
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(folder.path() / "real" / "preferences.json.corrupt-1"), "not json");
  EXPECT_EQ(FilePreferenceStore("dreadmere", target).GetString("k"), "v");

  // A loop of links is refused, and nothing is replaced.
  fs::create_symlink("loop-b", folder.path() / "loop-a");
  fs::create_symlink("loop-a", folder.path() / "loop-b");
  LogCapture capture;
  // The loop is already noticed and logged on opening, and the store then works in memory with
  // every save refused.
  FilePreferenceStore looped("dreadmere", folder.path() / "loop-a");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "symbolic links"));
  looped.SetString("k", "v");
  EXPECT_FALSE(looped.Save());
  looped.DeleteAll();
  EXPECT_TRUE(fs::is_symlink(folder.path() / "loop-a"));
}

bool IsCharacterDevice(const fs::path& path) {
  struct stat info {};
  // stat follows links, so a link to a device counts as one. A path that does not exist gives
  // false.
  return ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

TEST(FilePreferenceStore, ADeviceIsWrittenToAndNeverReplaced) {
  TemporaryFolder folder;
  std::vector<fs::path> devices;
  // /dev/null itself is reached only through a link, so that a faulty store could only ever
  // replace the link.
  fs::create_symlink("/dev/null", folder.path() / "to-null");
  devices.push_back(folder.path() / "to-null");
  // Creating a device node needs privileges. Where that is refused, the loop runs with the link
  // alone. Major 1, minor 3 is the null device on Linux.
  if (::mknod((folder.path() / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    devices.push_back(folder.path() / "null");
  for (const fs::path& device : devices) {
    SCOPED_TRACE(device);
    ASSERT_TRUE(IsCharacterDevice(device));
    LogCapture capture;
    FilePreferenceStore store("dreadmere", device);
    EXPECT_TRUE(store.Values().empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "device or FIFO"));
    store.SetString("Save1", "1");
    EXPECT_TRUE(store.Save());
    // Shows that the save wrote into the device: a temporary file renamed over the path would have
    // left a regular file.
    EXPECT_TRUE(IsCharacterDevice(device));
    EXPECT_FALSE(fs::exists(device.string() + ".corrupt-1"));
  }
  EXPECT_TRUE(fs::is_symlink(folder.path() / "to-null"));
  EXPECT_TRUE(IsCharacterDevice("/dev/null"));
}

TEST(FilePreferenceStore, AFifoIsWrittenToWhenReadAndNeverReplaced) {
  TemporaryFolder folder;
  const fs::path fifo = folder.path() / "preferences.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  LogCapture capture;
  // An ordinary open for reading blocks on a FIFO until some process opens it for writing, which
  // would hang this single-threaded test.
  FilePreferenceStore store("dreadmere", fifo);  // must not wait for a writer
  EXPECT_TRUE(store.Values().empty());
  store.SetString("Save1", "1");

  // Nobody reads: the save fails at once instead of hanging, and the FIFO stays.
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no process is reading"));
  EXPECT_TRUE(fs::is_fifo(fifo));

  // O_NONBLOCK lets the read end open with no writer present. It must be open before the next
  // Save, which otherwise fails as above.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // The earlier failure left the value unsaved, so there is still something to write. The 19 bytes
  // of text fit in the pipe's buffer, so Save can finish before the test reads.
  ASSERT_TRUE(store.Save());
  std::string received(4096, '\0');
  const ssize_t count = ::read(reader, received.data(), received.size());
  ::close(reader);
  ASSERT_GT(count, 0);
  // Cuts the 4096-byte buffer to the bytes received, or the comparison would include the padding.
  received.resize(static_cast<size_t>(count));
  EXPECT_EQ(received, engine::EncodePreferences({{"Save1", "1"}}));
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(TemporaryFilesOf(fifo).empty());
}

TEST(FilePreferenceStore, AFileWhereTheFolderShouldBeReportsFailure) {
  TemporaryFolder folder;
  WriteFile(folder.path() / "blocker", "a file, not a folder");
  LogCapture capture;
  FilePreferenceStore store("dreadmere", folder.path() / "blocker" / "preferences.json");
  store.SetString("k", "v");
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot create folder"));
  EXPECT_EQ(ReadFile(folder.path() / "blocker"), "a file, not a folder");
  store.DeleteAll();  // nothing left to save on destruction
}

// The name contains a slash and would lead out of the data folder, so the store gets no path at
// all. Values still work in memory, while Save reports failure.
TEST(FilePreferenceStore, InvalidApplicationNameKeepsValuesInMemoryAndFailsToSave) {
  LogCapture capture;
  FilePreferenceStore store("../escape");
  EXPECT_FALSE(store.FilePath());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "kept in memory only"));
  store.SetString("k", "v");
  EXPECT_EQ(store.GetString("k"), "v");
  EXPECT_FALSE(store.Save());
  store.DeleteAll();
}

// Pins the precedence: an explicit path wins, then the application's own variable, then
// XDG_DATA_HOME, then .local/share under HOME. The two outer overrides hide the real environment
// of whoever runs the tests.
TEST(PreferencesLocation, FollowsOverridesThenTheXdgRules) {
  EnvironmentOverride dataHome("XDG_DATA_HOME", "/xdg/data");
  EnvironmentOverride home("HOME", "/home/player");
  {
    EnvironmentOverride variable("DREADMERE_PREFERENCES", nullptr);
    EXPECT_EQ(engine::ResolvePreferencesPath("dreadmere"), fs::path("/xdg/data/dreadmere/preferences.json"));
    EXPECT_EQ(engine::ResolvePreferencesPath("dreadmere", "/explicit/p.json"), fs::path("/explicit/p.json"));
  }
  {
    EnvironmentOverride variable("DREADMERE_PREFERENCES", "/from/environment.json");
    EXPECT_EQ(engine::ResolvePreferencesPath("dreadmere"), fs::path("/from/environment.json"));
    EXPECT_EQ(engine::ResolvePreferencesPath("dreadmere", "/explicit/p.json"), fs::path("/explicit/p.json"));
  }
  {
    EnvironmentOverride variable("DREADMERE_PREFERENCES", "");
    // The XDG rules accept only absolute paths, so a relative one is ignored and the result falls
    // back to HOME. The outer value returns when this scope ends.
    EnvironmentOverride relative("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(engine::ResolvePreferencesPath("dreadmere"),
              fs::path("/home/player/.local/share/dreadmere/preferences.json"));
  }
  {
    EnvironmentOverride variable("DREADMERE_PREFERENCES", nullptr);
    EnvironmentOverride unset("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(engine::ResolvePreferencesPath("dreadmere"),
              fs::path("/home/player/.local/share/dreadmere/preferences.json"));
  }
}

TEST(PreferencesLocation, RejectsApplicationNamesThatAreNotOneFolder) {
  for (const char* name : {"", ".", "..", "a/b", "/abs", "tab\tname"}) {
    EXPECT_FALSE(engine::IsValidApplicationName(name)) << name;
    // The name is checked even when an explicit path would make it unnecessary for finding the
    // file.
    EXPECT_FALSE(engine::ResolvePreferencesPath(name, "/explicit/p.json")) << name;
  }
  EXPECT_TRUE(engine::IsValidApplicationName("dreadmere"));
  EXPECT_EQ(engine::PreferencesEnvironmentVariable("dreadmere"), "DREADMERE_PREFERENCES");
  // Letters become upper case, the hyphen and the space become underscores, and the digit stays.
  EXPECT_EQ(engine::PreferencesEnvironmentVariable("my-game 2"), "MY_GAME_2_PREFERENCES");
}

TEST(FilePreferenceStore, EnvironmentVariableChoosesTheFile) {
  TemporaryFolder folder;
  const fs::path file = folder.path() / "from-env.json";
  EnvironmentOverride variable("DREADMERE_PREFERENCES", file.c_str());
  {
    FilePreferenceStore store("dreadmere");
    EXPECT_EQ(store.FilePath(), file);
    store.SetString("Save1", "1");
    ASSERT_TRUE(store.Save());
  }
  EXPECT_EQ(FilePreferenceStore("dreadmere", file).GetString("Save1"), "1");
}

TEST(FilePreferenceStore, XdgDataHomeHoldsTheApplicationFolder) {
  TemporaryFolder folder;
  // This variable takes precedence over XDG_DATA_HOME, so one set in the real environment would
  // send the store elsewhere.
  EnvironmentOverride variable("DREADMERE_PREFERENCES", nullptr);
  EnvironmentOverride dataHome("XDG_DATA_HOME", folder.path().c_str());
  {
    FilePreferenceStore store("dreadmere");
    store.SetString("Save1", "1");
    ASSERT_TRUE(store.Save());
  }
  EXPECT_TRUE(fs::is_regular_file(folder.path() / "dreadmere" / "preferences.json"));
}

TEST(CurrentPreferences, IsReplaceableAndRestorable) {
  auto replacement = std::make_unique<InMemoryPreferenceStore>();
  // Taken before the move, because ownership passes to the global slot and the local pointer
  // becomes null. It stays usable only while that store is installed.
  InMemoryPreferenceStore* installed = replacement.get();
  std::unique_ptr<engine::PreferenceStore> previous =
      engine::ReplaceCurrentPreferences(std::move(replacement));
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(&engine::CurrentPreferences(), installed);
  engine::CurrentPreferences().SetString("Save1", "1");
  EXPECT_EQ(installed->GetString("Save1"), "1");
  // Puts the first store back. The returned owner is discarded, which destroys the replacement, so
  // the pointer may only be compared from here on and no longer followed.
  engine::ReplaceCurrentPreferences(std::move(previous));
  EXPECT_NE(&engine::CurrentPreferences(), installed);
}

}  // namespace
