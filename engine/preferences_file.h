#pragma once

// The file-backed preference store: values in memory, committed to one file by Save() and,
// for changes not yet saved, when the store is destroyed (as the platform does at quit).
//
// Where the file lives: preferences_location.h. Its format: preferences_format.h. Writes are
// atomic (base/atomic_file_writer.h), so a crash never loses the last committed file.
//
// Opening never fails, and never writes over what it found:
//   - a missing file is an empty store;
//   - a member whose value is not a text loses only its key (a logged warning names it); the
//     file is left as it is, and the first save keeps a copy of it as "<name>.corrupt-<n>"
//     before replacing it;
//   - a file that is not a store (not JSON, not an object, a folder) is renamed to
//     "<name>.corrupt-<n>" with a logged error and the store starts empty; should even the
//     rename fail, the file is left alone and Save() refuses to replace it;
//   - a file that exists but cannot be read (no permission, an I/O error) is left alone and
//     Save() refuses to replace it: it may be a good file this run cannot see;
//   - a device or FIFO (`--preferences /dev/null`) is not read; saves are written to it.
// A symbolic link is followed: the file it points to is read, set aside and replaced.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/atomic_file_writer.h"
#include "engine/preferences_in_memory.h"

namespace engine {

class FilePreferenceStore : public InMemoryPreferenceStore {
 public:
  // explicitPath, when not empty, overrides every other location.
  explicit FilePreferenceStore(std::string_view applicationName,
                               const std::filesystem::path& explicitPath = {});
  ~FilePreferenceStore() override;
  FilePreferenceStore(const FilePreferenceStore&) = delete;
  FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

  bool Save() override;

  // Nothing when no location could be resolved; the store then lives in memory and Save() fails.
  const std::optional<std::filesystem::path>& FilePath() const { return path_; }

  // Test seam for crash simulation; see base::AfterTemporaryWrittenHook.
  void SetAfterTemporaryWrittenHook(base::AfterTemporaryWrittenHook hook) {
    afterTemporaryWritten_ = std::move(hook);
  }

 private:
  void Load();

  std::optional<std::filesystem::path> path_;
  // Set when the file could not be read, or was not a store and could not be moved aside: it
  // is never replaced.
  bool keepUnreadableFile_ = false;
  // The file as read, when loading it dropped keys: kept aside by the first save.
  std::optional<std::string> contentsToKeep_;
  base::AfterTemporaryWrittenHook afterTemporaryWritten_;
};

}  // namespace engine
