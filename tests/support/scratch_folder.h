#pragma once

// Scratch space of one test process under the system's temporary folder. The process id in every
// name keeps two test runs that share a machine (and the tests of one run, each its own process)
// out of each other's files.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace korvane_test {

// temp_directory_path()/NAME-PID followed by the extension (".png", say): the same path for every
// call of one process.
inline std::filesystem::path ProcessTemporaryPath(std::string_view name, std::string_view extension = {}) {
  return std::filesystem::temp_directory_path() /
         (std::string(name) + "-" + std::to_string(::getpid()) + std::string(extension));
}

// A fresh, empty folder at ProcessTemporaryPath(name), removed with all it holds at the end.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view name) : path_(ProcessTemporaryPath(name)) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace korvane_test
