#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/atomic_file_writer.h"
#include "tests/support/scratch_folder.h"

namespace base {
namespace {

namespace fs = std::filesystem;
using korvane_test::ScratchFolder;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const fs::path& p) {
  struct stat info {};
  return ::stat(p.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

mode_t Umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

TEST(WriteOptionsTest, FoldersAndPermissionsOfANewFile) {
  struct Case {
    const char* name;
    std::string target;  // below the scratch folder; "blocker" is a file there
    bool createFolders;
    bool syncFolder;
    mode_t permissions;
    std::optional<std::string> error;  // part of the message, when the write fails
  };
  const std::vector<Case> cases = {
      {"beside", "f.txt", false, false, 0666, std::nullopt},
      {"private", "f.txt", false, true, 0600, std::nullopt},
      {"missing folders refused", "a/b/f.txt", false, false, 0666, "a/b/f.txt"},
      {"missing folders made", "a/b/f.txt", true, true, 0640, std::nullopt},
      {"a file in the folder's way", "blocker/f.txt", true, false, 0666, "cannot create folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder("korvane_write_options");
    Put(folder.path() / "blocker", "in the way");
    WriteOptions options;
    options.createFolders = c.createFolders;
    options.syncFolder = c.syncFolder;
    options.permissions = c.permissions;
    const fs::path target = folder.path() / c.target;
    if (c.error) {
      try {
        WriteFileAtomically(target, "bytes", options);
        ADD_FAILURE() << "the write succeeded";
      } catch (const OutputFileError& e) {
        EXPECT_NE(std::string(e.what()).find(*c.error), std::string::npos) << e.what();
      }
      EXPECT_FALSE(fs::exists(target));
      EXPECT_EQ(Read(folder.path() / "blocker"), "in the way");
      if (!c.createFolders) {
        EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"blocker"});
      }
      continue;
    }
    EXPECT_EQ(WriteFileAtomically(target, "bytes", options), target);
    EXPECT_EQ(Read(target), "bytes");
    EXPECT_EQ(ModeOf(target), c.permissions & ~Umask());
    EXPECT_EQ(Names(target.parent_path()).size(), target.parent_path() == folder.path() ? 2u : 1u);
  }
}

TEST(WriteOptionsTest, TheHookSeesTheNamedTemporaryFileAndCanStopTheCommitAsACrashWould) {
  for (const bool proceed : {true, false}) {
    SCOPED_TRACE(proceed ? "proceeds" : "stops");
    ScratchFolder folder("korvane_write_hook");
    const fs::path target = folder.path() / "progress.json";
    WriteFileAtomically(target, "old");
    fs::path seen;
    std::string seenBytes;
    WriteOptions options;
    options.afterTemporaryWritten = [&](const fs::path& temporary) {
      seen = temporary;
      seenBytes = Read(temporary);
      return proceed;
    };
    if (proceed) {
      WriteFileAtomically(target, "new", options);
    } else {
      EXPECT_THROW(WriteFileAtomically(target, "new", options), OutputFileError);
    }
    EXPECT_EQ(seen.parent_path(), folder.path());
    EXPECT_TRUE(IsTemporaryFileOf(target, seen)) << seen;
    EXPECT_EQ(seenBytes, "new");  // whole before the target changes
    EXPECT_EQ(Read(target), proceed ? "new" : "old");
    EXPECT_EQ(fs::exists(seen), !proceed);
    // The leftover is this live process's own, so only the clean-up of the target removes it.
    OutputSet::RemoveStaleTemporaries(folder.path());
    EXPECT_EQ(fs::exists(seen), !proceed);
    EXPECT_EQ(RemoveLeftoverTemporaries(target), proceed ? 0 : 1);
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"progress.json"});
  }
}

TEST(WriteOptionsTest, ACopySetAsideTakesTheFirstFreeNumberAndReplacesNothing) {
  struct Case {
    std::vector<int> taken;
    int expected;
  };
  const std::vector<Case> cases = {{{}, 1}, {{1}, 2}, {{1, 2}, 3}, {{2}, 1}, {{1, 3}, 2}};
  for (const bool move : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(move ? "moved" : "written") + " aside as " + std::to_string(c.expected));
      ScratchFolder folder("korvane_set_aside");
      const fs::path file = folder.path() / "preferences.json";
      Put(file, "as read");
      for (const int n : c.taken)
        Put(file.string() + ".corrupt-" + std::to_string(n), "old " + std::to_string(n));
      const fs::path expected = file.string() + ".corrupt-" + std::to_string(c.expected);
      if (move) {
        EXPECT_EQ(MoveAside(file, ".corrupt-"), expected);
        EXPECT_FALSE(fs::exists(file));
      } else {
        WriteOptions options;
        options.setAsideSuffix = ".corrupt-";
        options.syncFolder = true;
        EXPECT_EQ(WriteFileAtomically(file, "kept", options), expected);
        EXPECT_EQ(Read(file), "as read");
      }
      EXPECT_EQ(Read(expected), move ? "as read" : "kept");
      for (const int n : c.taken)
        EXPECT_EQ(Read(file.string() + ".corrupt-" + std::to_string(n)), "old " + std::to_string(n));
      EXPECT_EQ(Names(folder.path()).size(), c.taken.size() + (move ? 1 : 2));
    }
  }
}

TEST(WriteOptionsTest, AFolderIsMovedAsideWhole) {
  ScratchFolder folder("korvane_move_aside_folder");
  fs::create_directory(folder.path() / "preferences.json");
  Put(folder.path() / "preferences.json" / "inside", "kept");
  EXPECT_EQ(MoveAside(folder.path() / "preferences.json", ".corrupt-"),
            folder.path() / "preferences.json.corrupt-1");
  EXPECT_EQ(Read(folder.path() / "preferences.json.corrupt-1" / "inside"), "kept");
  EXPECT_THROW(MoveAside(folder.path() / "gone.json", ".corrupt-"), OutputFileError);
}

// A FIFO's reader that opens its end after a delay and reads until the writer closes.
class DelayedReader {
 public:
  DelayedReader(const fs::path& fifo, std::chrono::milliseconds delay)
      : fifo_(fifo), thread_([this, delay] {
          std::this_thread::sleep_for(delay);
          const int fd = ::open(fifo_.c_str(), O_RDONLY);  // waits for a writer, counted as a reader
          if (fd >= 0) {
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
              received_.append(buffer, static_cast<size_t>(n));
            ::close(fd);
          }
          done_ = true;
        }) {}
  // Joins; a writer that never came is stood in for, so that the reader's open returns.
  std::string Finish() {
    while (!done_) {
      if (const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    thread_.join();
    return received_;
  }

 private:
  fs::path fifo_;
  std::string received_;
  std::atomic<bool> done_ = false;
  std::thread thread_;
};

TEST(WriteOptionsTest, AFifoIsWrittenWhenReadAndOtherwiseRefusedWithoutHanging) {
  struct Case {
    const char* name;
    std::chrono::milliseconds wait;
    std::optional<std::chrono::milliseconds> readerAfter;  // none: nobody reads
    bool written;
  };
  using std::chrono::milliseconds;
  const std::vector<Case> cases = {
      {"nobody reads, no wait", milliseconds(0), std::nullopt, false},
      {"nobody reads within the wait", milliseconds(50), std::nullopt, false},
      {"a reader comes within the wait", milliseconds(20000), milliseconds(100), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder("korvane_write_fifo");
    const fs::path fifo = folder.path() / "out.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::optional<DelayedReader> reader;
    if (c.readerAfter) reader.emplace(fifo, *c.readerAfter);
    WriteOptions options;
    options.fifoReaderWait = c.wait;
    std::string error;
    try {
      WriteFileAtomically(fifo, "through the pipe", options);
    } catch (const OutputFileError& e) {
      error = e.what();
    }
    if (reader) {
      EXPECT_EQ(reader->Finish(), c.written ? "through the pipe" : "");
    }
    if (c.written) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find("no process is reading that FIFO"), std::string::npos) << error;
      EXPECT_NE(error.find("out.json"), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"out.json"});
  }
}

TEST(WriteOptionsTest, AReaderAlreadyThereGetsTheBytesAtOnce) {
  ScratchFolder folder("korvane_write_fifo_read");
  const fs::path fifo = folder.path() / "out.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  WriteOptions options;
  options.fifoReaderWait = std::chrono::milliseconds(0);
  EXPECT_EQ(WriteFileAtomically(fifo, "bytes", options), fifo);
  std::string received(64, '\0');
  const ssize_t count = ::read(reader, received.data(), received.size());
  ::close(reader);
  ASSERT_GT(count, 0);
  received.resize(static_cast<size_t>(count));
  EXPECT_EQ(received, "bytes");
}

TEST(FollowSymlinksTest, FollowsLinksToTheFirstNameThatIsNone) {
  ScratchFolder folder("korvane_follow_links");
  const fs::path dir = folder.path();
  fs::create_directory(dir / "real");
  Put(dir / "real" / "file", "x");
  fs::create_symlink("real/file", dir / "relative");
  fs::create_symlink(dir / "relative", dir / "chained");
  fs::create_symlink("real/not-yet", dir / "dangling");
  fs::create_symlink("loop-b", dir / "loop-a");
  fs::create_symlink("loop-a", dir / "loop-b");
  struct Case {
    fs::path path;
    std::optional<fs::path> reached;  // none: refused
  };
  const std::vector<Case> cases = {
      {dir / "real" / "file", dir / "real" / "file"},
      {dir / "relative", dir / "real/file"},
      {dir / "chained", dir / "real/file"},
      {dir / "dangling", dir / "real/not-yet"},
      {dir / "missing", dir / "missing"},
      {dir / "loop-a", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.reached) {
      EXPECT_EQ(FollowSymlinks(c.path).lexically_normal(), c.reached->lexically_normal());
      continue;
    }
    try {
      FollowSymlinks(c.path);
      ADD_FAILURE() << "a loop of links was followed";
    } catch (const OutputFileError& e) {
      EXPECT_NE(std::string(e.what()).find("symbolic links"), std::string::npos) << e.what();
    }
  }
  // A write through a link replaces the file it points at and says so.
  OutputSet outputs;
  outputs.Write(dir / "chained", "through");
  outputs.Commit();
  ASSERT_EQ(outputs.WrittenPaths().size(), 1u);
  EXPECT_EQ(outputs.WrittenPaths()[0].lexically_normal(), (dir / "real" / "file").lexically_normal());
  EXPECT_EQ(Read(dir / "real" / "file"), "through");
  EXPECT_TRUE(fs::is_symlink(dir / "chained"));
}

TEST(TemporaryNamesTest, RecogniseOnlyTheTemporariesOfTheirTarget) {
  struct Case {
    std::string name;
    bool temporary;
  };
  const std::vector<Case> cases = {
      {".f.json.korvane-tmp-123-abc123", true},
      {".f.json.korvane-tmp-999999999-x", true},
      {"f.json.korvane-tmp-123-abc123", false},  // not hidden
      {".f.json.korvane-tmp-123-", false},       // no random part
      {".f.json.korvane-tmp--abc", false},       // no process
      {".f.json.korvane-tmp-12x-abc", false},    // not a process id
      {".g.json.korvane-tmp-123-abc", false},    // another target
      {".f.json.x.korvane-tmp-123-abc", false},  // another target
      {"f.json.tmp-abc123", false},
      {"f.json", false},
  };
  ScratchFolder folder("korvane_temporary_names");
  const fs::path target = folder.path() / "f.json";
  Put(target, "kept");
  for (const Case& c : cases) {
    EXPECT_EQ(IsTemporaryFileOf(target, folder.path() / c.name), c.temporary) << c.name;
    if (c.name != "f.json") Put(folder.path() / c.name, "left");
  }
  fs::create_directory(folder.path() / ".f.json.korvane-tmp-5-folder");  // not a file: stays
  int temporaries = 0;
  for (const Case& c : cases) temporaries += c.temporary;
  EXPECT_EQ(RemoveLeftoverTemporaries(target), temporaries);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(folder.path() / c.name), !c.temporary) << c.name;
  EXPECT_TRUE(fs::is_directory(folder.path() / ".f.json.korvane-tmp-5-folder"));
}

TEST(IsDeviceOrFifoTest, TellsSpecialFilesFromFilesAndFolders) {
  ScratchFolder folder("korvane_device_or_fifo");
  Put(folder.path() / "file", "x");
  ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", folder.path() / "to-null");
  const std::vector<std::pair<fs::path, bool>> cases = {
      {folder.path() / "file", false}, {folder.path(), false}, {folder.path() / "missing", false},
      {folder.path() / "fifo", true},  {"/dev/null", true},    {folder.path() / "to-null", true},
  };
  for (const auto& [path, special] : cases) EXPECT_EQ(IsDeviceOrFifo(path), special) << path;
}

}  // namespace
}  // namespace base
