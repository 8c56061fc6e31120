#pragma once

// Crash-safe replacement of a small file, and the clean-up that goes with it.
//
// A write goes to a temporary file "<name>.tmp-XXXXXX" in the target's folder, is flushed and
// synced, then renamed over the target, and the folder is synced. A crash at any moment leaves
// either the old or the new file whole; at worst a temporary file stays behind, which
// RemoveLeftoverTemporaryFiles() clears.
//
// A target that is a symbolic link is written through the link: the file it points to (or would
// point to) is replaced, the link stays. A target that exists and is a device or a FIFO is not a
// file to replace: it is opened and written to directly.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FileOperationResult {
  bool ok = true;
  std::string error;  // what went wrong, for the log; empty on success
};

// Test seam: called once the temporary file is written and synced, before it replaces the
// target. Returning false stops the write there, leaving the temporary file as a crash would.
using AfterTemporaryWrittenHook = std::function<bool(const std::filesystem::path& temporaryFile)>;

// Creates missing folders. On failure the target is untouched and no temporary file is left.
// The hook is not called for a direct write to a device or FIFO.
FileOperationResult WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                                        const AfterTemporaryWrittenHook& afterTemporaryWritten = {});

// The path that a write of the target reaches: symbolic links followed (relative links against
// the folder of the link) up to the first name that is not a link or does not exist. Nothing,
// with the reason in *error, for a link loop or an unreadable link.
std::optional<std::filesystem::path> FollowSymlinks(const std::filesystem::path& target, std::string* error);

// True when the path names an existing character or block device or FIFO (links followed).
bool IsDeviceOrFifo(const std::filesystem::path& path);

// True for the names WriteFileAtomically gives its temporary files for this target.
bool IsTemporaryFileOf(const std::filesystem::path& target, const std::filesystem::path& candidate);

// Deletes temporary files that an interrupted write of the target left behind. Returns how many.
int RemoveLeftoverTemporaryFiles(const std::filesystem::path& target);

// Renames the file to "<name>.corrupt-<n>" with the smallest n >= 1 not in use, never replacing
// an existing file. Returns the new path, or nothing with the reason in *error.
std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& file, std::string* error);

// Writes the contents (synced) to "<name>.corrupt-<n>" beside the file, n chosen as for
// MoveFileAside, leaving the file itself alone. Returns the new path, or nothing with the reason.
std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& file,
                                                   std::string_view contents, std::string* error);

}  // namespace engine
