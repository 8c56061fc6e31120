#pragma once

// The file-backed preference store: values in memory, committed to one file by Save() and,
// for changes not yet saved, when the store is destroyed (as the platform does at quit).
//
// Where the file lives: preferences_location.h. Its format: preferences_format.h. Writes are
// atomic (preferences_atomic_file.h), so a crash never loses the last committed file.
//
// Opening never fails: a missing file is an empty store. A file that cannot be read as a store
// is renamed to "<name>.corrupt-<n>" with a logged error and the store starts empty; should even
// the rename fail, the file is left alone and Save() refuses to replace it.

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/preferences_atomic_file.h"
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

  // Test seam for crash simulation; see AfterTemporaryWrittenHook.
  void SetAfterTemporaryWrittenHook(AfterTemporaryWrittenHook hook) {
    afterTemporaryWritten_ = std::move(hook);
  }

 private:
  void Load();

  std::optional<std::filesystem::path> path_;
  // Set when an unreadable file could not be moved aside: it is never replaced.
  bool keepUnreadableFile_ = false;
  AfterTemporaryWrittenHook afterTemporaryWritten_;
};

}  // namespace engine
