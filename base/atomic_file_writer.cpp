#include "base/atomic_file_writer.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <streambuf>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {
namespace {

namespace fs = std::filesystem;

std::string Describe(const fs::path& path, const std::string& what) {
  return "cannot write " + path.string() + ": " + what;
}

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// A buffered stream onto a file descriptor that remembers the first write error.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (!Flush()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return Flush() ? 0 : -1; }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (n > static_cast<std::streamsize>(sizeof buffer_)) {
      if (!Flush() || !WriteAll(fd_, std::string_view(s, static_cast<std::size_t>(n)))) {
        if (!error_) error_ = errno ? errno : EIO;
        return 0;
      }
      return n;
    }
    return std::streambuf::xsputn(s, n);
  }

 private:
  bool Flush() {
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    if (n && !WriteAll(fd_, std::string_view(pbase(), n))) {
      if (!error_) error_ = errno ? errno : EIO;
      return false;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return error_ == 0;
  }

  int fd_;
  int error_ = 0;
  char buffer_[1 << 16];
};

// Where a symbolic link finally points (the path itself when it is none).
fs::path ThroughLinks(const fs::path& path) {
  fs::path current = path;
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) return current;
    const fs::path target = fs::read_symlink(current, ec);
    if (ec) return current;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  throw OutputFileError(Describe(path, "too many levels of symbolic links"));
}

std::string TemporaryName(const fs::path& target) {
  return "." + target.filename().string() + std::string(kTemporaryMarker) + std::to_string(::getpid()) + "-";
}

}  // namespace

struct OutputSet::Output {
  enum class Kind { StandardOutput, Special, File };
  Kind kind = Kind::File;
  fs::path path;    // as given, for messages
  fs::path target;  // the file that is replaced (links followed)
  // StandardOutput and Special: the bytes, written at Commit.
  std::ostringstream memory;
  // File: the temporary file.
  int fd = -1;
  bool anonymous = false;  // O_TMPFILE: no name until Commit links it
  fs::path temporary;      // its name (named at once, or once linked)
  std::unique_ptr<DescriptorBuffer> buffer;
  std::unique_ptr<std::ostream> stream;

  std::ostream& Stream() { return stream ? *stream : static_cast<std::ostream&>(memory); }

  void Drop() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!temporary.empty()) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      temporary.clear();
    }
  }

  // Gives an anonymous temporary file its name beside the target.
  void Name() {
    if (!anonymous) return;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
      const fs::path name = folder / (TemporaryName(target) + std::to_string(std::rand() % 1000000));
      // Through /proc where it is mounted; else by the descriptor itself (needs privilege).
      int linked = ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
      if (linked != 0 && errno == ENOENT) linked = ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
      if (linked == 0) {
        temporary = name;
        anonymous = false;
        return;
      }
      if (errno != EEXIST) throw OutputFileError(Describe(path, ErrnoText()));
    }
    throw OutputFileError(Describe(path, "no free temporary name"));
  }
};

OutputSet::OutputSet() = default;
OutputSet::~OutputSet() { Discard(); }

void OutputSet::Discard() {
  for (auto& output : outputs_) output->Drop();
  outputs_.clear();
}

void OutputSet::RemoveStaleTemporaries(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const auto marker = name.find(kTemporaryMarker);
    if (name.empty() || name[0] != '.' || marker == std::string::npos) continue;
    const long pid = std::strtol(name.c_str() + marker + kTemporaryMarker.size(), nullptr, 10);
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

std::ostream& OutputSet::Open(const fs::path& path) {
  auto output = std::make_unique<Output>();
  output->path = path;
  if (path == "-") {
    output->kind = Output::Kind::StandardOutput;
  } else {
    output->target = ThroughLinks(path);
    struct stat info {};
    if (::stat(output->target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      if (S_ISDIR(info.st_mode)) throw OutputFileError(Describe(path, "is a directory"));
      output->kind = Output::Kind::Special;
    } else {
      const fs::path folder =
          output->target.parent_path().empty() ? fs::path(".") : output->target.parent_path();
      RemoveStaleTemporaries(folder);
      const mode_t mask = ::umask(0);
      ::umask(mask);
#ifdef O_TMPFILE
      output->fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666 & ~mask);
      output->anonymous = output->fd >= 0;
#endif
      if (output->fd < 0) {
        // No O_TMPFILE here (or the folder is missing: mkstemp then says so).
        std::string pattern = (folder / (TemporaryName(output->target) + "XXXXXX")).string();
        output->fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (output->fd < 0) throw OutputFileError(Describe(path, ErrnoText()));
        output->temporary = pattern;
        ::fchmod(output->fd, 0666 & ~mask);
      }
      output->buffer = std::make_unique<DescriptorBuffer>(output->fd);
      output->stream = std::make_unique<std::ostream>(output->buffer.get());
    }
  }
  outputs_.push_back(std::move(output));
  return outputs_.back()->Stream();
}

void OutputSet::Write(const fs::path& path, std::string_view bytes) {
  Open(path).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void OutputSet::Commit() {
  try {
    // Everything that can fail before a target changes: the last bytes, the disk, the names.
    for (auto& output : outputs_) {
      if (output->kind != Output::Kind::File) continue;
      output->stream->flush();
      if (output->buffer->error())
        throw OutputFileError(Describe(output->path, std::strerror(output->buffer->error())));
      if (::fsync(output->fd) != 0) throw OutputFileError(Describe(output->path, ErrnoText()));
      output->Name();
    }
    for (auto& output : outputs_) {
      if (output->kind != Output::Kind::Special) continue;
      const int fd = ::open(output->target.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) throw OutputFileError(Describe(output->path, ErrnoText()));
      const bool ok = WriteAll(fd, output->memory.str());
      const int error = errno;
      ::close(fd);
      if (!ok) throw OutputFileError(Describe(output->path, std::strerror(error)));
    }
    for (auto& output : outputs_) {
      if (output->kind != Output::Kind::File) continue;
      if (::close(output->fd) != 0) throw OutputFileError(Describe(output->path, ErrnoText()));
      output->fd = -1;
      if (::rename(output->temporary.c_str(), output->target.c_str()) != 0)
        throw OutputFileError(Describe(output->path, ErrnoText()));
      output->temporary.clear();
    }
    for (auto& output : outputs_) {
      if (output->kind != Output::Kind::StandardOutput) continue;
      std::cout << output->memory.str();
      std::cout.flush();
      if (!std::cout) throw OutputFileError("cannot write to standard output");
    }
  } catch (...) {
    Discard();
    throw;
  }
  outputs_.clear();
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  OutputSet outputs;
  outputs.Write(path, bytes);
  outputs.Commit();
}

void WriteFileAtomically(const fs::path& path, const std::function<void(std::ostream&)>& produce) {
  OutputSet outputs;
  std::ostream& out = outputs.Open(path);
  produce(out);
  outputs.Commit();
}

}  // namespace base
