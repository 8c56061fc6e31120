#include "apps/korvane/atomic_file_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane_tool {
namespace {

std::string Describe(const std::filesystem::path& path, const std::string& what) {
  return "cannot write " + path.string() + ": " + what;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path directory =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // mkstemp gives a fresh name that nobody else holds, in the target's own directory so that the
  // final rename stays on one file system.
  std::string pattern = (directory / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw OutputFileError(Describe(path, std::strerror(errno)));
  const std::filesystem::path temporary = pattern;

  const auto fail = [&](const std::string& what) {
    ::close(fd);
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw OutputFileError(Describe(path, what));
  };

  // mkstemp makes the file readable by its owner only; give it the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);

  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(std::strerror(errno));
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) fail(std::strerror(errno));
  if (::close(fd) != 0) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw OutputFileError(Describe(path, std::strerror(errno)));
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw OutputFileError(Describe(path, ec.message()));
  }
}

}  // namespace korvane_tool
