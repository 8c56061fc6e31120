#pragma once

// Writes a whole file so that readers never see a part of it: the bytes go to a temporary file
// beside the target, which is then renamed over it. A failure leaves the previous file (or no
// file) and removes the temporary one.

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace korvane_tool {

class OutputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// OutputFileError with a message naming the file when the file cannot be written.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace korvane_tool
