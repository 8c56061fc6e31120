#include "apps/korvane/atomic_file_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <streambuf>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane_tool {
namespace {

std::string Describe(const std::filesystem::path& path, const std::string& what) {
  return "cannot write " + path.string() + ": " + what;
}

// Hands the stream's bytes to the file descriptor in large writes; a failed write sets badbit
// and keeps its errno for the message.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd), buffer_(std::size_t{1} << 16) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  bool Drain() {
    const char* at = pbase();
    while (at < pptr()) {
      const ssize_t n = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
      if (n < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        return false;
      }
      at += n;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
  }

  int fd_;
  std::vector<char> buffer_;
  int error_ = 0;
};

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  WriteFileAtomically(
      path, [&](std::ostream& out) { out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); });
}

void WriteFileAtomically(const std::filesystem::path& path,
                         const std::function<void(std::ostream&)>& produce) {
  const std::filesystem::path directory =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // mkstemp gives a fresh name that nobody else holds, in the target's own directory so that the
  // final rename stays on one file system.
  std::string pattern = (directory / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw OutputFileError(Describe(path, std::strerror(errno)));
  const std::filesystem::path temporary = pattern;

  const auto removeTemporary = [&] {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
  };
  const auto fail = [&](const std::string& what) {
    ::close(fd);
    removeTemporary();
    throw OutputFileError(Describe(path, what));
  };

  // mkstemp makes the file readable by its owner only; give it the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);

  {
    DescriptorBuffer buffer(fd);
    std::ostream out(&buffer);
    try {
      produce(out);
    } catch (...) {
      ::close(fd);
      removeTemporary();
      throw;
    }
    out.flush();
    if (!out) fail(std::strerror(buffer.error() != 0 ? buffer.error() : EIO));
  }
  if (::fsync(fd) != 0) fail(std::strerror(errno));
  if (::close(fd) != 0) {
    removeTemporary();
    throw OutputFileError(Describe(path, std::strerror(errno)));
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    removeTemporary();
    throw OutputFileError(Describe(path, ec.message()));
  }
}

}  // namespace korvane_tool
