#pragma once

// Writes a whole file so that readers never see a part of it: the bytes go to a temporary file
// beside the target, which is then renamed over it. A failure leaves the previous file (or no
// file) and removes the temporary one.

#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace korvane_tool {

class OutputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// OutputFileError with a message naming the file when the file cannot be written.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The same for a file whose bytes are streamed by produce as they are made, so a large file is
// never held in memory. An exception from produce removes the temporary file and propagates.
void WriteFileAtomically(const std::filesystem::path& path,
                         const std::function<void(std::ostream&)>& produce);

}  // namespace korvane_tool
