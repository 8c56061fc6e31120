#pragma once

// A worker's output file handed to the client. A large dump or glTF is not read into the server:
// the answer reads the open file as it sends it, so the server holds a buffer, not the file. The
// file stays readable once its scratch folder is removed (it is open), until the answer is done
// or dropped.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace httplib {
struct Response;
}

namespace korvane_tool {

class StreamedFile {
 public:
  // nullopt when the file cannot be opened or is not a regular file.
  static std::optional<StreamedFile> Open(const std::filesystem::path& path);

  std::size_t Size() const { return size_; }
  // The whole file, for one small enough to keep.
  std::optional<std::string> ReadAll() const;
  // Makes the file the answer's body, sent as it is read.
  void Answer(httplib::Response& res, const std::string& contentType) const;

 private:
  struct Descriptor;
  StreamedFile(std::shared_ptr<Descriptor> fd, std::size_t size) : fd_(std::move(fd)), size_(size) {}
  std::shared_ptr<Descriptor> fd_;
  std::size_t size_ = 0;
};

}  // namespace korvane_tool
