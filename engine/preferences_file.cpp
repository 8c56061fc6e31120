#include "engine/preferences_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/preferences_format.h"
#include "engine/preferences_location.h"

namespace engine {

namespace {

// Missing leaves the store free to save, Failed blocks saving, and NotAFile leads to the rename in
// Load().
enum class ReadOutcome { Read, Missing, NotAFile, Failed };

ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::string* contents, std::string* error) {
  // Non-blocking, so that a FIFO put there after the check of the caller cannot hang the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: a file stands where a folder of the path should be, so there is no store yet.
    if (errno == ENOENT || errno == ENOTDIR) return ReadOutcome::Missing;
    *error = std::strerror(errno);
    return ReadOutcome::Failed;
  }
  // The check uses the open descriptor, not the path, so the type tested belongs to the very file
  // that is read, even if the path is replaced meanwhile.
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    *error = std::strerror(errno);
    ::close(fd);
    return ReadOutcome::Failed;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    *error = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
    return ReadOutcome::NotAFile;
  }
  char buffer[8192];
  for (;;) {
    // A read may return fewer bytes than asked for, so only a count of 0 ends the loop; a read
    // interrupted by a signal is simply repeated.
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

// Every dropped key gets its own warning up to this many; the rest are counted in one line.
constexpr std::size_t kDroppedKeysNamed = 20;

// What a file that is not a store, or the file as read when keys were dropped from it, is kept as.
constexpr std::string_view kSetAsideSuffix = ".corrupt-";

// The store holds one player's progress: private to its user, durable once saved, and never waited
// on by a FIFO that nobody reads (a save runs in the game's frame).
base::WriteOptions StoreWriteOptions() {
  base::WriteOptions options;
  options.createFolders = true;
  options.syncFolder = true;
  options.permissions = 0600;
  options.fifoReaderWait = std::chrono::milliseconds(0);
  return options;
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

// Dropped keys alone do not count as a change, so a run that alters nothing leaves the file as it
// was. A failure here is only logged, as a destructor has no result to return.
FilePreferenceStore::~FilePreferenceStore() {
  if (HasUnsavedChanges()) Save();
}

void FilePreferenceStore::Load() {
  std::string error;
  std::filesystem::path path;
  try {
    path = base::FollowSymlinks(*path_);
  } catch (const base::OutputFileError& e) {
    keepUnreadableFile_ = true;
    Log::Error("Preference file " + path_->string() + " cannot be read (" + e.what() +
               "); starting with empty preferences and leaving it untouched");
    return;
  }
  if (base::IsDeviceOrFifo(path)) {
    Log::Warning("Preference file " + path.string() +
                 " is a device or FIFO: nothing is read from it, and saves are written to it");
    return;
  }
  const int removed = base::RemoveLeftoverTemporaries(path);
  if (removed > 0) {
    Log::Info("Removed " + std::to_string(removed) + " unfinished preference write(s) next to " +
              path.string());
  }

  std::string contents;
  const ReadOutcome outcome = ReadWholeFile(path, &contents, &error);
  if (outcome == ReadOutcome::Missing) return;
  if (outcome == ReadOutcome::Failed) {
    keepUnreadableFile_ = true;
    Log::Error("Preference file " + path.string() + " cannot be read (" + error +
               "); starting with empty preferences and leaving it untouched");
    return;
  }
  if (outcome == ReadOutcome::Read) {
    if (std::optional<DecodedPreferences> decoded = DecodePreferences(contents, &error)) {
      const std::vector<std::string>& dropped = decoded->droppedKeys;
      for (std::size_t i = 0; i < dropped.size() && i < kDroppedKeysNamed; ++i) {
        Log::Warning("Preference file " + path.string() + ": " + dropped[i] + "; that key is dropped");
      }
      if (dropped.size() > kDroppedKeysNamed) {
        Log::Warning("Preference file " + path.string() + ": " +
                     std::to_string(dropped.size() - kDroppedKeysNamed) + " more keys dropped");
      }
      for (std::size_t i = 0; i < decoded->repeatedKeys.size() && i < kDroppedKeysNamed; ++i)
        Log::Warning("Preference file " + path.string() + ": " + decoded->repeatedKeys[i]);
      if (decoded->repeatedKeys.size() > kDroppedKeysNamed) {
        Log::Warning("Preference file " + path.string() + ": " +
                     std::to_string(decoded->repeatedKeys.size() - kDroppedKeysNamed) +
                     " more keys given again");
      }
      // The file as read is kept aside before it is first replaced: it holds what was dropped.
      if (!dropped.empty() || !decoded->repeatedKeys.empty()) contentsToKeep_ = std::move(contents);
      ReplaceValues(std::move(decoded->values));
      return;
    }
  }

  try {
    const std::filesystem::path aside = base::MoveAside(path, kSetAsideSuffix);
    Log::Error("Preference file " + path.string() + " cannot be read (" + error + "); kept as " +
               aside.string() + ", starting with empty preferences");
  } catch (const base::OutputFileError& e) {
    keepUnreadableFile_ = true;
    Log::Error("Preference file " + path.string() + " cannot be read (" + error + ") nor set aside (" +
               e.what() + "); starting with empty preferences and leaving the file untouched");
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
  if (contentsToKeep_) {
    // The file on disk holds values this store dropped; it is replaced only once a copy is safe.
    base::WriteOptions asideOptions = StoreWriteOptions();
    asideOptions.setAsideSuffix = kSetAsideSuffix;
    try {
      const std::filesystem::path resolved = base::FollowSymlinks(*path_);
      const std::filesystem::path aside = base::WriteFileAtomically(resolved, *contentsToKeep_, asideOptions);
      Log::Warning("Preference file " + resolved.string() +
                   " as read, with the keys dropped from it, is kept as " + aside.string());
    } catch (const base::OutputFileError& e) {
      Log::Error(
          "Preferences not saved: the file as read, with the keys dropped from it, could not be kept (" +
          std::string(e.what()) + ")");
      return false;
    }
    contentsToKeep_.reset();
  }
  base::WriteOptions options = StoreWriteOptions();
  options.afterTemporaryWritten = afterTemporaryWritten_;
  try {
    base::WriteFileAtomically(*path_, EncodePreferences(Values()), options);
  } catch (const base::OutputFileError& e) {
    Log::Error("Preferences not saved: " + std::string(e.what()));
    return false;
  }
  MarkSaved();
  return true;
}

}  // namespace engine
