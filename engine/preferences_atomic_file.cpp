/*
 * Replaces a file's contents so that a reader finds either the old text or the new, and sets
 * damaged files aside under numbered names. A write resolves symbolic links, fills and syncs a
 * temporary file in the destination folder, renames it over the destination and syncs the folder,
 * in that order. Devices and FIFOs bypass this and are written in place. Copies set aside go
 * through the same temporary file step but end in a rename that refuses to replace anything.
 * Failures come back as text built from errno, so errno is saved before any cleanup call can
 * change it.
 */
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
  // A bare name such as "prefs" has an empty parent path, which open() would reject, so it maps to
  // the current folder.
  std::filesystem::path folder = target.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// On failure errno still holds the reason from write(), and callers read it before closing the
// descriptor. Empty contents succeed without a call to write().
bool WriteAll(int fd, std::string_view contents) {
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write() may accept only part of the data: with 10 bytes left and 6 written, the next pass
    // starts 6 bytes further on with 4 left.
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
  // Returns 0 or an errno value, so callers compare the result and don't read errno.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system lacks the flag: a hard link is just as exclusive.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  // After link() the file has both names. If the old one cannot be removed, the new one is taken
  // away again, so a failed call leaves just the original name.
  if (::unlink(from.c_str()) != 0) {
    const int error = errno;
    ::unlink(to.c_str());
    return error;
  }
  return 0;
}

// Creates "<folder>/<name>.tmp-XXXXXX" and writes the contents to it, synced and closed. On
// failure nothing is left behind.
FileOperationResult WriteTemporaryFile(const std::filesystem::path& folder, const std::filesystem::path& name,
                                       std::string_view contents, std::filesystem::path* temporary) {
  std::string pattern = (folder / name).string();
  pattern += kTemporaryMarker;
  pattern += "XXXXXX";
  // mkostemp overwrites the six X characters in place and needs a terminated, writable buffer.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) return {false, Describe("cannot create a temporary file in", folder, errno)};
  *temporary = std::filesystem::path(buffer.data());

  auto fail = [&](std::string_view what, int error) {
    ::unlink(temporary->c_str());
    return FileOperationResult{false, Describe(what, *temporary, error)};
  };
  if (!WriteAll(fd, contents)) {
    const int error = errno;
    ::close(fd);
    return fail("cannot write", error);
  }
  // The data must reach storage before the caller renames the file; otherwise a crash could leave
  // the final name pointing at missing or partial contents.
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return fail("cannot sync", error);
  }
  if (::close(fd) != 0) return fail("cannot close", errno);
  return {};
}

// A device or FIFO is written in place: renaming a file over it would destroy the node. The open
// does not wait for a FIFO's reader, so a FIFO that nobody reads fails at once instead of hanging.
FileOperationResult WriteDirectly(const std::filesystem::path& target, std::string_view contents) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENXIO)
      return {false, "cannot write " + target.string() + ": no process is reading that FIFO"};
    return {false, Describe("cannot open", target, errno)};
  }
  struct stat info {};
  // The path was classified before this open and may have been replaced since, so the type is
  // checked again on the descriptor itself. This keeps a regular file from being overwritten in
  // place.
  if (::fstat(fd, &info) != 0 ||
      !(S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) || S_ISFIFO(info.st_mode))) {
    ::close(fd);
    return {false, "cannot write " + target.string() + ": it changed while being opened"};
  }
  // Non-blocking mode is wanted only for the open. Left on, a full FIFO would make write() fail
  // with EAGAIN, which WriteAll treats as an error.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (!WriteAll(fd, contents)) {
    const int error = errno;
    ::close(fd);
    return {false, Describe("cannot write", target, error)};
  }
  if (::close(fd) != 0) return {false, Describe("cannot close", target, errno)};
  return {};
}

// Renames from to "<file>.corrupt-<n>" with the smallest free n, never replacing anything.
std::optional<std::filesystem::path> RenameAside(const std::filesystem::path& from,
                                                 const std::filesystem::path& file, std::string* error) {
  // Bounded so that a folder full of old copies cannot hang start-up.
  constexpr int kMaximumCopies = 10000;
  for (int n = 1; n <= kMaximumCopies; ++n) {
    std::filesystem::path aside = file;
    aside += std::string(kCorruptMarker) + std::to_string(n);
    // The rename itself tests whether the name is free, leaving no gap between check and use. With
    // copies 1 and 2 present, both attempts give EEXIST and n = 3 is taken.
    const int result = RenameNoReplace(from, aside);
    if (result == 0) {
      SyncFolder(FolderOf(file));
      return aside;
    }
    if (result != EEXIST) {
      if (error != nullptr) *error = Describe("cannot rename", from, result);
      return std::nullopt;
    }
  }
  if (error != nullptr) *error = "too many set-aside copies of " + file.string();
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> FollowSymlinks(const std::filesystem::path& target, std::string* error) {
  // The limit the kernel applies to one path lookup.
  constexpr int kMaximumLinks = 40;
  std::filesystem::path current = target;
  for (int hops = 0; hops <= kMaximumLinks; ++hops) {
    struct stat info {};
    // A missing path ends the walk successfully, so a link to a file that does not exist yet
    // yields that file's path and a write can create it.
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::error_code ec;
    const std::filesystem::path link = std::filesystem::read_symlink(current, ec);
    if (ec) {
      if (error != nullptr) *error = "cannot read the link " + current.string() + ": " + ec.message();
      return std::nullopt;
    }
    // A relative link counts from the folder holding the link: "/a/prefs" pointing to "data/p"
    // becomes "/a/data/p".
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
  if (error != nullptr) *error = "too many levels of symbolic links in " + target.string();
  return std::nullopt;
}

// stat() follows links, and a path that cannot be examined counts as neither.
bool IsDeviceOrFifo(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  return S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) || S_ISFIFO(info.st_mode);
}

FileOperationResult WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                                        const AfterTemporaryWrittenHook& afterTemporaryWritten) {
  if (target.filename().empty()) return {false, "no file name in " + target.string()};
  std::string linkError;
  // Renaming over a link would replace the link and leave the file it points to unchanged, so the
  // real destination is found first.
  const std::optional<std::filesystem::path> resolved = FollowSymlinks(target, &linkError);
  if (!resolved) return {false, linkError};
  // This path creates no temporary file and does not call the hook.
  if (IsDeviceOrFifo(*resolved)) return WriteDirectly(*resolved, contents);
  if (resolved->filename().empty()) return {false, "no file name in " + resolved->string()};

  // The temporary file shares the destination's folder because rename() cannot cross file systems.
  const std::filesystem::path folder = FolderOf(*resolved);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return {false, "cannot create folder " + folder.string() + ": " + ec.message()};
  if (!std::filesystem::is_directory(folder, ec))
    return {false, "cannot create folder " + folder.string() + ": " + "a file of that name is in the way"};

  std::filesystem::path temporary;
  if (FileOperationResult written = WriteTemporaryFile(folder, resolved->filename(), contents, &temporary);
      !written.ok)
    return written;

  // When the hook returns false, the destination is untouched and the temporary file stays on
  // disk, where RemoveLeftoverTemporaryFiles can find it.
  if (afterTemporaryWritten && !afterTemporaryWritten(temporary)) {
    return {false, "write of " + target.string() + " stopped before replacing it"};
  }

  if (::rename(temporary.c_str(), resolved->c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return {false, Describe("cannot replace", *resolved, error)};
  }
  return SyncFolder(folder);
}

bool IsTemporaryFileOf(const std::filesystem::path& target, const std::filesystem::path& candidate) {
  const std::string prefix = target.filename().string() + std::string(kTemporaryMarker);
  const std::string name = candidate.filename().string();
  // Exactly six characters must follow the prefix, matching the mkostemp pattern. For "prefs" the
  // prefix has 10 characters, so "prefs.tmp-Ab12Cd" with 16 matches.
  return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0;
}

// Matches by name alone, so it must not run while another write to the same target still uses its
// temporary file. An unreadable folder gives 0, and files that cannot be removed are not counted.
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

// The file serves as both the source and the base of the new name, so it no longer exists under
// its old name afterwards.
std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& file, std::string* error) {
  return RenameAside(file, file, error);
}

// Stores the given contents under the set-aside name and leaves the file itself in place. Its
// folder must already exist, since none is created here.
std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& file,
                                                   std::string_view contents, std::string* error) {
  std::filesystem::path temporary;
  const FileOperationResult written =
      WriteTemporaryFile(FolderOf(file), file.filename(), contents, &temporary);
  if (!written.ok) {
    if (error != nullptr) *error = written.error;
    return std::nullopt;
  }
  std::optional<std::filesystem::path> aside = RenameAside(temporary, file, error);
  // On success the rename has consumed the temporary name; on failure the file is still there and
  // has to be removed.
  if (!aside) ::unlink(temporary.c_str());
  return aside;
}

}  // namespace engine
