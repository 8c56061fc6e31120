#pragma once

// Writes files all or nothing. Each output goes to a temporary file beside its target; only when
// every output of a set has been written completely are they renamed over their targets, so a
// failure (or a kill) never leaves a part of the outputs and never destroys the previous file.
//
// Temporary files are made with O_TMPFILE where the file system has it: they have no name
// while they are written, so a killed process leaves nothing visible. Elsewhere (and from the
// moment just before the rename) they are named ".TARGET.korvane-tmp-PID-XXXXXX"; such a file
// whose process is gone is removed by the next write into the same folder. A target that exists
// and is not a regular file (a device, a FIFO) is written to directly and never replaced; a FIFO
// is opened without blocking, so a FIFO that nobody reads is an error, not a hang. A symbolic
// link is written through, so the file it points at is replaced and the link stays. "-" is
// standard output, written at the end with the rest.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace base {

class OutputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Crash test seam: called with a temporary file once it is written, synced and named beside its
// target, before any target is replaced. Returning false stops the commit there with an
// OutputFileError, leaving that temporary file behind as a crash would.
using AfterTemporaryWrittenHook = std::function<bool(const std::filesystem::path& temporaryFile)>;

// How the outputs of one set are written. The defaults suit a run's output files.
struct WriteOptions {
  // Makes the missing folders of the target before its temporary file. They stay even when the
  // output is later discarded.
  bool createFolders = false;
  // Syncs each target's folder after the rename, so that the rename itself survives a power loss.
  // A file system that cannot sync folders is left as durable as it allows.
  bool syncFolder = false;
  // Permissions of a file the write creates, before the umask.
  mode_t permissions = 0666;
  // How long a FIFO target may take to get a reader before the write fails saying nobody reads
  // it. A reader started along with the writer gets the time to open its end; zero fails at once.
  std::chrono::milliseconds fifoReaderWait = std::chrono::seconds(10);
  // When not empty, the output is a copy set aside: it never replaces anything and takes the
  // first free name TARGET + setAsideSuffix + N, N = 1, 2, ... (see WrittenPaths).
  std::string setAsideSuffix;
  // Called for each output written through a temporary file (not for a device or FIFO).
  AfterTemporaryWrittenHook afterTemporaryWritten;
};

class OutputSet {
 public:
  explicit OutputSet(WriteOptions options = {});
  ~OutputSet();
  OutputSet(const OutputSet&) = delete;
  OutputSet& operator=(const OutputSet&) = delete;

  // A stream for the output at path; its bytes become visible at Commit. OutputFileError naming
  // the file when it cannot be made (a missing folder, say).
  std::ostream& Open(const std::filesystem::path& path);
  void Write(const std::filesystem::path& path, std::string_view bytes);
  // Makes every output visible. OutputFileError naming the file when one cannot be completed;
  // then no regular file has been replaced (unless a rename itself failed after others).
  void Commit();
  // Drops every output (also done by the destructor when Commit was not reached).
  void Discard();
  // After Commit: the file each output reached, in the order opened (links followed, the chosen
  // name of a copy set aside; "-" for standard output).
  const std::vector<std::filesystem::path>& WrittenPaths() const { return written_; }

  // Removes the named temporary files of processes that are gone from folder.
  static void RemoveStaleTemporaries(const std::filesystem::path& folder);

  struct Output;

 private:
  WriteOptions options_;
  std::vector<std::unique_ptr<Output>> outputs_;
  std::vector<std::filesystem::path> written_;
};

// One output alone: OutputSet with one member. Returns the file written (see WrittenPaths).
std::filesystem::path WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                          const WriteOptions& options = {});
// The same for bytes that produce streams as they are made, so a large file is never held in
// memory. An exception from produce drops the output and propagates.
std::filesystem::path WriteFileAtomically(const std::filesystem::path& path,
                                          const std::function<void(std::ostream&)>& produce,
                                          const WriteOptions& options = {});

// Renames file to the first free name FILE + suffix + N, N = 1, 2, ..., never replacing anything,
// and syncs its folder. Returns the new name; OutputFileError when it cannot be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view suffix);

// The path a write of path reaches: symbolic links followed (relative ones against the link's
// folder) up to the first name that is no link or does not exist. OutputFileError for a loop of
// links or a link that cannot be read.
std::filesystem::path FollowSymlinks(const std::filesystem::path& path);

// True when path names an existing character or block device or FIFO (links followed).
bool IsDeviceOrFifo(const std::filesystem::path& path);

// True for the names the writer gives the temporary files of target, whatever their process.
bool IsTemporaryFileOf(const std::filesystem::path& target, const std::filesystem::path& candidate);

// Removes the temporary files of target that interrupted writes left, whatever their process.
// Returns how many. For a file that one process owns at a time, on opening it.
int RemoveLeftoverTemporaries(const std::filesystem::path& target);

// The marker in the names of the named temporary files.
inline constexpr std::string_view kTemporaryMarker = ".korvane-tmp-";

}  // namespace base
