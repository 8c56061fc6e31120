#include "apps/korvane/serve_streamed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include <httplib.h>

namespace korvane_tool {

struct StreamedFile::Descriptor {
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() { close(fd); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
};

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 16;

// Up to length bytes at offset; fewer only at the end of the file, -1 on an error.
ssize_t ReadAt(int fd, char* buffer, std::size_t length, std::size_t offset) {
  std::size_t got = 0;
  while (got < length) {
    const ssize_t n = pread(fd, buffer + got, length - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

}  // namespace

std::optional<StreamedFile> StreamedFile::Open(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  auto descriptor = std::make_shared<Descriptor>(fd);
  struct stat about {};
  if (fstat(fd, &about) != 0 || !S_ISREG(about.st_mode)) return std::nullopt;
  return StreamedFile(std::move(descriptor), static_cast<std::size_t>(about.st_size));
}

std::optional<std::string> StreamedFile::ReadAll() const {
  std::string bytes(size_, '\0');
  if (ReadAt(fd_->fd, bytes.data(), size_, 0) != static_cast<ssize_t>(size_)) return std::nullopt;
  return bytes;
}

void StreamedFile::Answer(httplib::Response& res, const std::string& contentType) const {
  const std::shared_ptr<Descriptor> fd = fd_;
  res.set_content_provider(
      size_, contentType, [fd](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        std::array<char, kChunk> buffer;
        const ssize_t got = ReadAt(fd->fd, buffer.data(), std::min(length, buffer.size()), offset);
        // A file that shrank or cannot be read ends the answer (and its connection) short.
        if (got <= 0) return false;
        return sink.write(buffer.data(), static_cast<std::size_t>(got));
      });
}

}  // namespace korvane_tool
