#pragma once

// A folder of its own for one worker job's files (the settings it reads, the dump or glTF it
// writes), made by the server and removed by the server when the job's answer has been taken,
// however the worker ended: killed at the time or memory limit, crashed or done.

#include <filesystem>

namespace korvane_tool {

class ScratchFolder {
 public:
  // A new folder "korvane-serve-XXXXXX" in root; throws std::filesystem::filesystem_error when
  // it cannot be made.
  explicit ScratchFolder(const std::filesystem::path& root);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace korvane_tool
