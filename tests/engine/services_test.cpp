/*
 * Tests the services that reach outside the engine: advertising, opening web addresses, and the
 * cursor. Advertising and the web opener each have a replaceable current instance, so tests
 * install their own, use it and put the previous one back; LogCapture collects the messages to
 * check. The desktop opener is run against small scripts in a temporary folder, which leave files
 * showing how they were called. Because the opened program is detached, those tests wait for a
 * file instead of for a process.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/advertising.h"
#include "engine/cursor.h"
#include "engine/log.h"
#include "engine/web_opener.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

TEST(LoggingAdvertisingService, ShowsOnlyAfterInitialisationAndCountsShows) {
  LogCapture capture;
  engine::LoggingAdvertisingService ads;
  EXPECT_FALSE(ads.IsInitialized());
  EXPECT_FALSE(ads.IsReady());
  // Showing too early fails with a warning and doesn't add to the count.
  EXPECT_FALSE(ads.Show());
  EXPECT_EQ(ads.ShowCount(), 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "before the advertising service was initialised"));

  ads.Initialize("1234567", true);
  EXPECT_TRUE(ads.IsInitialized());
  EXPECT_TRUE(ads.IsReady());
  EXPECT_EQ(ads.GameId(), "1234567");
  EXPECT_TRUE(ads.TestMode());
  EXPECT_TRUE(ads.Show());
  EXPECT_TRUE(ads.Show());
  EXPECT_EQ(ads.ShowCount(), 2);
  EXPECT_TRUE(
      capture.Contains(LogLevel::Info, "would show an advertisement (game id \"1234567\", test mode on)"));
}

TEST(LoggingAdvertisingService, InitialisingAgainReplacesTheSettings) {
  LogCapture capture;
  engine::LoggingAdvertisingService ads;
  ads.Initialize("first", true);
  ads.Initialize("second", false);
  // The log line has to carry the second game id and mode, so Show reads the current settings.
  ads.Show();
  EXPECT_EQ(ads.GameId(), "second");
  EXPECT_FALSE(ads.TestMode());
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "game id \"second\", test mode off"));
}

class FakeAdvertising : public engine::AdvertisingService {
 public:
  void Initialize(std::string_view, bool) override {}
  bool IsInitialized() const override { return true; }
  bool IsReady() const override { return true; }
  // Counts the call and reports success, since the count is above 0 after the increment.
  bool Show() override { return ++shows > 0; }
  int shows = 0;
};

TEST(CurrentAdvertising, IsReplaceableByTestsAndRestorable) {
  auto fake = std::make_unique<FakeAdvertising>();
  // Ownership moves into the engine on the next line, so a raw pointer is kept to read the count.
  FakeAdvertising* installed = fake.get();
  auto previous = engine::ReplaceCurrentAdvertising(std::move(fake));
  ASSERT_NE(previous, nullptr);
  engine::CurrentAdvertising().Show();
  EXPECT_EQ(installed->shows, 1);
  // The returned fake is discarded and destroyed here, so its count has to be read before this.
  engine::ReplaceCurrentAdvertising(std::move(previous));
  EXPECT_NE(&engine::CurrentAdvertising(), installed);

  // Null puts a fresh default service in place.
  engine::ReplaceCurrentAdvertising(nullptr);
  EXPECT_NE(dynamic_cast<engine::LoggingAdvertisingService*>(&engine::CurrentAdvertising()), nullptr);
}

TEST(IsOpenableWebAddress, AcceptsOnlyHttpAndHttpsAddresses) {
  struct Case {
    const char* url;
    bool openable;
  };
  const std::vector<Case> cases = {
      {"https://www.facebook.com/dreadmere", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/Path?q=1#top", true},
      {"https://example.com/?q=a;b&c=$(rm${IFS}-rf${IFS}~)", true},  // odd but harmless: it is one argument
      {"", false},
      {"http://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"example.com", false},
      {"-https://example.com", false},
      {" https://example.com", false},
      {"https://exa mple.com", false},
      {"https://example.com\n--help", false},
      {"https://example.com\x7F", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::IsOpenableWebAddress(c.url), c.openable) << c.url;
}

TEST(RecordingWebOpener, KeepsOpenedAddressesAndRefusesOthersWithAWarning) {
  LogCapture capture;
  engine::RecordingWebOpener opener;
  EXPECT_TRUE(opener.Open("https://example.com/page"));
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  // A raw newline in the log would make the rest look like a separate entry, hence the masked form
  // expected below.
  EXPECT_FALSE(opener.Open("https://example.com\nforged line"));
  ASSERT_EQ(opener.OpenedAddresses().size(), 1u);
  EXPECT_EQ(opener.OpenedAddresses()[0], "https://example.com/page");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Refused to open \"file:///etc/passwd\""));
  // The refused address is logged with its control characters masked.
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "https://example.com?forged line"));
}

// Creates a uniquely named folder for one test and removes it with its contents when the test
// leaves scope, also after a failed ASSERT.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "services_test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer and not a string
    // literal.
    path_ = fs::path(mkdtemp(pattern.data()));
  }
  ~TemporaryFolder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void WriteExecutable(const fs::path& path, const std::string& contents) {
  {
    // The inner scope closes the stream before the file is used. That flushes the contents, and
    // Linux refuses to execute a file that is still open for writing.
    std::ofstream out(path, std::ios::binary);
    out << contents;
  }
  // Replaces the whole mode, giving 0750.
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The opener runs detached, so its output appears some time after Open returns.
bool WaitForFile(const fs::path& path) {
  // Up to 1000 polls 10 ms apart, so about ten seconds before giving up.
  for (int i = 0; i < 1000; ++i) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool HasChildProcesses() {
  int status = 0;
  // With WNOHANG, waitpid returns 0 for a child still running and a pid for one that has exited,
  // and both count as having a child. Only -1 with ECHILD means there is none. A finished child
  // found here is also reaped.
  return !(::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD);
}

TEST(DesktopWebOpener, PassesTheAddressAsOneArgumentWithoutAShellAndLeavesNoChild) {
  TemporaryFolder folder;
  const fs::path fakeOpener = folder.path() / "fake-opener";
  // Records its argument count and arguments, then renames so the test sees a whole file.
  WriteExecutable(fakeOpener,
                  "#!/bin/sh\n"
                  "out=\"$(dirname \"$0\")/opened\"\n"
                  "printf '%s\\n' \"$#\" \"$1\" > \"$out.part\"\n"
                  "mv \"$out.part\" \"$out\"\n");
  const fs::path injected = folder.path() / "injected";
  // A shell would run the touch inside $(...) and create the injected file. The quotes, semicolon,
  // ampersand and pipe would split or change the argument.
  const std::string safeUrl = "https://example.com/?q='a;b'&c=$(touch${IFS}" + injected.string() + ")|true\"";
  ASSERT_TRUE(engine::IsOpenableWebAddress(safeUrl));

  LogCapture capture;
  engine::DesktopWebOpener opener(fakeOpener.string());
  ASSERT_TRUE(opener.Open(safeUrl));
  // Checked right after Open returns: the detached program must not remain as a child of the test,
  // not even as a zombie.
  EXPECT_FALSE(HasChildProcesses());
  ASSERT_TRUE(WaitForFile(folder.path() / "opened"));
  // The script writes its argument count and then the first argument, so "1" and the unchanged
  // address prove that nothing was split or expanded.
  EXPECT_EQ(ReadFile(folder.path() / "opened"), "1\n" + safeUrl + "\n");
  EXPECT_FALSE(fs::exists(injected));
}

TEST(DesktopWebOpener, RefusesOtherSchemesWithoutStartingAnything) {
  TemporaryFolder folder;
  const fs::path fakeOpener = folder.path() / "fake-opener";
  // Appends its argument to "started", then leaves "done" once the line is written.
  WriteExecutable(fakeOpener,
                  "#!/bin/sh\n"
                  "dir=\"$(dirname \"$0\")\"\n"
                  "printf '%s\\n' \"$1\" >> \"$dir/started\"\n"
                  "touch \"$dir/done\"\n");
  LogCapture capture;
  engine::DesktopWebOpener opener(fakeOpener.string());
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  // Passed on, this would be read by the program as an option and not as an address.
  EXPECT_FALSE(opener.Open("--version"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Refused to open"));
  EXPECT_FALSE(HasChildProcesses());
  // The opener runs detached, so a refused address that had started it anyway would show only
  // later: open an accepted one after them and wait for it, then only that one may be recorded.
  ASSERT_TRUE(opener.Open("https://example.com/after"));
  // "done" is created after the line is written, so "started" is complete by now. The script
  // appends, so any earlier start would leave an extra line.
  ASSERT_TRUE(WaitForFile(folder.path() / "done"));
  EXPECT_EQ(ReadFile(folder.path() / "started"), "https://example.com/after\n");
}

TEST(DesktopWebOpener, ReportsAProgramThatIsMissingOrCannotStart) {
  TemporaryFolder folder;
  LogCapture capture;
  engine::DesktopWebOpener missing("no-such-opener-program-for-tests");
  EXPECT_FALSE(missing.Open("https://example.com"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "was not found"));

  // Executable bits but no executable format: the exec itself fails, in the detached child.
  const fs::path broken = folder.path() / "broken-opener";
  // The explicit length 18 takes in the 17 characters and the terminating zero.
  WriteExecutable(broken, std::string("\x01\x02\x03 not a program", 18));
  engine::DesktopWebOpener cannotStart(broken.string());
  // The exec fails in another process, yet Open must return false, so the error has to travel back
  // before Open returns. The expected text also rules out falling back to a shell, which would try
  // to run the file as a script.
  EXPECT_FALSE(cannotStart.Open("https://example.com"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "failed: Exec format error"));
  EXPECT_FALSE(HasChildProcesses());
}

TEST(CurrentWebOpener, RecordsByDefaultAndIsReplaceable) {
  auto recorder = std::make_unique<engine::RecordingWebOpener>();
  engine::RecordingWebOpener* installed = recorder.get();
  auto previous = engine::ReplaceCurrentWebOpener(std::move(recorder));
  // What the replacement hands back is the default opener, and it only records, so code under test
  // doesn't start a browser.
  EXPECT_NE(dynamic_cast<engine::RecordingWebOpener*>(previous.get()), nullptr);
  LogCapture capture;
  engine::CurrentWebOpener().Open("https://example.com/social");
  ASSERT_EQ(installed->OpenedAddresses().size(), 1u);
  // Destroys the recorder behind installed, so this comes after the last use of that pointer.
  engine::ReplaceCurrentWebOpener(std::move(previous));
}

TEST(Cursor, KeepsLockStateAndVisibilityAndTellsTheListenerOfChanges) {
  // Cursor state is static, so it is reset here and again at the end to keep tests independent.
  engine::Cursor::Reset();
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
  EXPECT_TRUE(engine::Cursor::visible());

  std::vector<std::pair<engine::CursorLockMode, bool>> seen;
  engine::Cursor::SetListener(
      [&](engine::CursorLockMode mode, bool visible) { seen.emplace_back(mode, visible); });
  engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
  engine::Cursor::SetVisible(false);
  engine::Cursor::SetVisible(false);  // no change, no call
  engine::Cursor::SetLockState(engine::CursorLockMode::Confined);
  engine::Cursor::SetLockState(engine::CursorLockMode::None);

  // Each call carries the full state after the change, not just the part that changed: locking
  // reports visible as still true. Five setter calls give four entries, as one changed nothing.
  const std::vector<std::pair<engine::CursorLockMode, bool>> expected = {
      {engine::CursorLockMode::Locked, true},
      {engine::CursorLockMode::Locked, false},
      {engine::CursorLockMode::Confined, false},
      {engine::CursorLockMode::None, false},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(engine::Cursor::visible());

  // An empty listener switches notification off and hands back the old one. The lambda refers to
  // seen, so it must not stay installed beyond this test.
  engine::Cursor::Listener previous = engine::Cursor::SetListener({});
  EXPECT_TRUE(static_cast<bool>(previous));
  engine::Cursor::SetVisible(true);
  // Visibility did change from false to true, but with no listener nothing is added.
  EXPECT_EQ(seen.size(), expected.size());
  engine::Cursor::Reset();
}

}  // namespace
