#include "engine/preferences_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/preferences_format.h"
#include "engine/preferences_location.h"

namespace engine {

namespace {

enum class ReadOutcome { Read, Missing, Failed };

ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::string* contents, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: a file stands where a folder of the path should be, so there is no store yet.
    if (errno == ENOENT || errno == ENOTDIR) return ReadOutcome::Missing;
    *error = std::strerror(errno);
    return ReadOutcome::Failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    *error = "not a regular file";
    return ReadOutcome::Failed;
  }
  char buffer[8192];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      *error = std::strerror(errno);
      ::close(fd);
      return ReadOutcome::Failed;
    }
    contents->append(buffer, static_cast<size_t>(count));
  }
  ::close(fd);
  return ReadOutcome::Read;
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string_view applicationName,
                                         const std::filesystem::path& explicitPath)
    : path_(ResolvePreferencesPath(applicationName, explicitPath)) {
  if (!path_) {
    Log::Error("No location for the preferences of \"" + std::string(applicationName) +
               "\"; they are kept in memory only");
    return;
  }
  Load();
}

FilePreferenceStore::~FilePreferenceStore() {
  if (HasUnsavedChanges()) Save();
}

void FilePreferenceStore::Load() {
  const std::filesystem::path& path = *path_;
  const int removed = RemoveLeftoverTemporaryFiles(path);
  if (removed > 0) {
    Log::Info("Removed " + std::to_string(removed) + " unfinished preference write(s) next to " +
              path.string());
  }

  std::string contents;
  std::string error;
  const ReadOutcome outcome = ReadWholeFile(path, &contents, &error);
  if (outcome == ReadOutcome::Missing) return;
  if (outcome == ReadOutcome::Read) {
    std::optional<PreferenceValues> values = DecodePreferences(contents, &error);
    if (values) {
      ReplaceValues(std::move(*values));
      return;
    }
  }

  std::string moveError;
  if (std::optional<std::filesystem::path> aside = MoveFileAside(path, &moveError)) {
    Log::Error("Preference file " + path.string() + " cannot be read (" + error + "); kept as " +
               aside->string() + ", starting with empty preferences");
  } else {
    keepUnreadableFile_ = true;
    Log::Error("Preference file " + path.string() + " cannot be read (" + error + ") nor set aside (" +
               moveError + "); starting with empty preferences and leaving the file untouched");
  }
}

bool FilePreferenceStore::Save() {
  if (!path_) {
    Log::Error("Preferences not saved: no location for the preference file");
    return false;
  }
  if (keepUnreadableFile_) {
    Log::Error("Preferences not saved: " + path_->string() + " could not be read and is left untouched");
    return false;
  }
  const FileOperationResult result =
      WriteFileAtomically(*path_, EncodePreferences(Values()), afterTemporaryWritten_);
  if (!result.ok) {
    Log::Error("Preferences not saved: " + result.error);
    return false;
  }
  MarkSaved();
  return true;
}

}  // namespace engine
