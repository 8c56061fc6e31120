#include "engine/preferences_atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::string_view kCorruptMarker = ".corrupt-";

std::string Describe(std::string_view what, const std::filesystem::path& path, int error) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

bool WriteAll(int fd, std::string_view contents) {
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// A folder sync makes the rename itself durable. Some file systems cannot sync folders (EINVAL);
// there the rename is as durable as that file system allows.
FileOperationResult SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {false, Describe("cannot open folder", folder, errno)};
  FileOperationResult result;
  if (::fsync(fd) != 0 && errno != EINVAL) result = {false, Describe("cannot sync folder", folder, errno)};
  ::close(fd);
  return result;
}

// Renames without replacing: fails with EEXIST when the destination exists.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system lacks the flag: a hard link is just as exclusive.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) {
    const int error = errno;
    ::unlink(to.c_str());
    return error;
  }
  return 0;
}

}  // namespace

FileOperationResult WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                                        const AfterTemporaryWrittenHook& afterTemporaryWritten) {
  if (target.filename().empty()) return {false, "no file name in " + target.string()};
  const std::filesystem::path folder = FolderOf(target);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return {false, "cannot create folder " + folder.string() + ": " + ec.message()};
  if (!std::filesystem::is_directory(folder, ec))
    return {false, "cannot create folder " + folder.string() + ": " + "a file of that name is in the way"};

  std::string pattern = (folder / target.filename()).string();
  pattern += kTemporaryMarker;
  pattern += "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return {false, Describe("cannot create a temporary file in", folder, errno)};
  const std::filesystem::path temporary(name.data());

  auto fail = [&](std::string_view what, int error) {
    ::unlink(temporary.c_str());
    return FileOperationResult{false, Describe(what, temporary, error)};
  };
  if (!WriteAll(fd, contents)) {
    const int error = errno;
    ::close(fd);
    return fail("cannot write", error);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return fail("cannot sync", error);
  }
  if (::close(fd) != 0) return fail("cannot close", errno);

  if (afterTemporaryWritten && !afterTemporaryWritten(temporary)) {
    return {false, "write of " + target.string() + " stopped before replacing it"};
  }

  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return {false, Describe("cannot replace", target, error)};
  }
  return SyncFolder(folder);
}

bool IsTemporaryFileOf(const std::filesystem::path& target, const std::filesystem::path& candidate) {
  const std::string prefix = target.filename().string() + std::string(kTemporaryMarker);
  const std::string name = candidate.filename().string();
  return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0;
}

int RemoveLeftoverTemporaryFiles(const std::filesystem::path& target) {
  std::error_code ec;
  std::filesystem::directory_iterator it(FolderOf(target), ec);
  if (ec) return 0;
  int removed = 0;
  for (const std::filesystem::directory_entry& entry : it) {
    if (!IsTemporaryFileOf(target, entry.path())) continue;
    if (!entry.is_regular_file(ec)) continue;
    if (std::filesystem::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& file, std::string* error) {
  // Bounded so that a folder full of old copies cannot hang start-up.
  constexpr int kMaximumCopies = 10000;
  for (int n = 1; n <= kMaximumCopies; ++n) {
    std::filesystem::path aside = file;
    aside += std::string(kCorruptMarker) + std::to_string(n);
    const int result = RenameNoReplace(file, aside);
    if (result == 0) {
      SyncFolder(FolderOf(file));
      return aside;
    }
    if (result != EEXIST) {
      if (error != nullptr) *error = Describe("cannot rename", file, result);
      return std::nullopt;
    }
  }
  if (error != nullptr) *error = "too many set-aside copies of " + file.string();
  return std::nullopt;
}

}  // namespace engine
