#pragma once

// Writes the outputs of one run all or nothing. Each output goes to a temporary file beside its
// target; only when every output has been written completely are they renamed over their
// targets, so a failure (or a kill) never leaves a part of the outputs.
//
// Temporary files are made with O_TMPFILE where the file system has it: they have no name
// while they are written, so a killed process leaves nothing visible. Elsewhere they are named
// ".TARGET.korvane-tmp-PID-XXXXXX"; such a file whose process is gone is removed by the next
// run that writes into the same folder. A target that exists and is not a regular file (a device,
// a FIFO) is written to directly and never replaced; a symbolic link is written through, so the
// file it points at is replaced and the link stays. "-" is standard output, written at the end
// with the rest.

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

class OutputSet {
 public:
  OutputSet();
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

  // Removes the named temporary files of processes that are gone from folder.
  static void RemoveStaleTemporaries(const std::filesystem::path& folder);

  struct Output;

 private:
  std::vector<std::unique_ptr<Output>> outputs_;
};

// One output alone: OutputSet with one member.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The same for bytes that produce streams as they are made, so a large file is never held in
// memory. An exception from produce drops the output and propagates.
void WriteFileAtomically(const std::filesystem::path& path,
                         const std::function<void(std::ostream&)>& produce);

// The marker in the names of the named temporary files.
inline constexpr std::string_view kTemporaryMarker = ".korvane-tmp-";

}  // namespace base
