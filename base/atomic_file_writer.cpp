#include "base/atomic_file_writer.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <streambuf>
#include <thread>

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

fs::path FolderOf(const fs::path& target) {
  return target.parent_path().empty() ? fs::path(".") : target.parent_path();
}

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

// Where a symbolic link finally points (the path itself when it is none). Nothing for a loop
// (linkError left empty) or a link that cannot be read (linkError says why).
std::optional<fs::path> ResolveLinks(const fs::path& path, std::string* linkError) {
  // The limit the kernel applies to one path lookup.
  constexpr int kMaximumLinks = 40;
  fs::path current = path;
  for (int hop = 0; hop <= kMaximumLinks; ++hop) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::error_code ec;
    const fs::path target = fs::read_symlink(current, ec);
    if (ec) {
      *linkError = "cannot read the link " + current.string() + ": " + ec.message();
      return std::nullopt;
    }
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return std::nullopt;
}

std::string TemporaryPrefix(const fs::path& target) {
  return "." + target.filename().string() + std::string(kTemporaryMarker);
}

std::string TemporaryName(const fs::path& target) {
  return TemporaryPrefix(target) + std::to_string(::getpid()) + "-";
}

// Makes the rename of a name in folder durable. Some file systems cannot sync folders (EINVAL);
// there the rename is as durable as the file system allows.
bool SyncFolder(const fs::path& folder, std::string* error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot open folder " + folder.string() + ": " + ErrnoText();
    return false;
  }
  bool ok = true;
  if (::fsync(fd) != 0 && errno != EINVAL) {
    *error = "cannot sync folder " + folder.string() + ": " + ErrnoText();
    ok = false;
  }
  ::close(fd);
  return ok;
}

// Renames without replacing: EEXIST when the destination exists. 0 on success, else the error.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system lacks the flag: a hard link is just as exclusive.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) {
    const int error = errno;
    ::unlink(to.c_str());
    return error;
  }
  return 0;
}

// Renames from to the first free name file + suffix + N. Nothing, with the reason, on failure.
std::optional<fs::path> RenameToFreeName(const fs::path& from, const fs::path& file, std::string_view suffix,
                                         std::string* error) {
  // Bounded so that a folder full of old copies cannot hang the caller.
  constexpr int kMaximumCopies = 10000;
  for (int n = 1; n <= kMaximumCopies; ++n) {
    fs::path aside = file;
    aside += std::string(suffix) + std::to_string(n);
    const int result = RenameNoReplace(from, aside);
    if (result == 0) return aside;
    if (result != EEXIST) {
      *error = "cannot rename " + from.string() + ": " + std::strerror(result);
      return std::nullopt;
    }
  }
  *error = "too many set-aside copies of " + file.string();
  return std::nullopt;
}

// Opens a device or FIFO for writing without waiting for a FIFO's reader longer than wait.
int OpenSpecial(const fs::path& path, const fs::path& target, std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      struct stat info {};
      if (::fstat(fd, &info) != 0 ||
          !(S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) || S_ISFIFO(info.st_mode))) {
        ::close(fd);
        throw OutputFileError(Describe(path, "it changed while being opened"));
      }
      // Writes wait for a slow reader like any other.
      const int flags = ::fcntl(fd, F_GETFL);
      if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
      return fd;
    }
    if (errno == EINTR) continue;
    struct stat info {};
    const bool noReader = errno == ENXIO && ::stat(target.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
    if (!noReader) throw OutputFileError(Describe(path, ErrnoText()));
    if (std::chrono::steady_clock::now() >= until)
      throw OutputFileError(Describe(path, "no process is reading that FIFO"));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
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
  fs::path reached;        // after Commit: the file written (a set-aside copy's chosen name)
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
    const fs::path folder = FolderOf(target);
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

OutputSet::OutputSet(WriteOptions options) : options_(std::move(options)) {}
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
    std::string linkError;
    const std::optional<fs::path> resolved = ResolveLinks(path, &linkError);
    if (!resolved)
      throw OutputFileError(
          Describe(path, linkError.empty() ? "too many levels of symbolic links" : linkError));
    output->target = *resolved;
    struct stat info {};
    const bool setAside = !options_.setAsideSuffix.empty();
    if (!setAside && ::stat(output->target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      if (S_ISDIR(info.st_mode)) throw OutputFileError(Describe(path, "is a directory"));
      output->kind = Output::Kind::Special;
    } else {
      if (output->target.filename().empty()) throw OutputFileError(Describe(path, "no file name"));
      const fs::path folder = FolderOf(output->target);
      if (options_.createFolders) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (!ec && !fs::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
        if (ec)
          throw OutputFileError(
              Describe(path, "cannot create folder " + folder.string() + ": " + ec.message()));
      }
      RemoveStaleTemporaries(folder);
      const mode_t mask = ::umask(0);
      ::umask(mask);
      const mode_t mode = options_.permissions & 0777 & ~mask;
#ifdef O_TMPFILE
      output->fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
      output->anonymous = output->fd >= 0;
#endif
      if (output->fd < 0) {
        // No O_TMPFILE here (or the folder is missing: mkstemp then says so).
        std::string pattern = (folder / (TemporaryName(output->target) + "XXXXXX")).string();
        output->fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (output->fd < 0) throw OutputFileError(Describe(path, ErrnoText()));
        output->temporary = pattern;
        ::fchmod(output->fd, mode);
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
      if (options_.afterTemporaryWritten && !options_.afterTemporaryWritten(output->temporary)) {
        // Left as a crash at this moment would leave it.
        ::close(output->fd);
        output->fd = -1;
        output->temporary.clear();
        throw OutputFileError(Describe(output->path, "stopped before replacing it"));
      }
    }
    for (auto& output : outputs_) {
      if (output->kind != Output::Kind::Special) continue;
      const int fd = OpenSpecial(output->path, output->target, options_.fifoReaderWait);
      const bool ok = WriteAll(fd, output->memory.str());
      const int error = errno;
      if (!ok) {
        ::close(fd);
        throw OutputFileError(Describe(output->path, std::strerror(error)));
      }
      if (::close(fd) != 0) throw OutputFileError(Describe(output->path, ErrnoText()));
    }
    for (auto& output : outputs_) {
      if (output->kind != Output::Kind::File) continue;
      if (::close(output->fd) != 0) throw OutputFileError(Describe(output->path, ErrnoText()));
      output->fd = -1;
      output->reached = output->target;
      if (!options_.setAsideSuffix.empty()) {
        std::string error;
        const std::optional<fs::path> aside =
            RenameToFreeName(output->temporary, output->target, options_.setAsideSuffix, &error);
        if (!aside) throw OutputFileError(Describe(output->path, error));
        output->reached = *aside;
      } else if (::rename(output->temporary.c_str(), output->target.c_str()) != 0) {
        throw OutputFileError(Describe(output->path, ErrnoText()));
      }
      output->temporary.clear();
      std::string error;
      if (options_.syncFolder && !SyncFolder(FolderOf(output->reached), &error))
        throw OutputFileError(Describe(output->path, error));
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
  written_.clear();
  for (auto& output : outputs_) {
    if (output->kind == Output::Kind::StandardOutput) {
      written_.push_back("-");
    } else {
      written_.push_back(output->kind == Output::Kind::File ? output->reached : output->target);
    }
  }
  outputs_.clear();
}

fs::path WriteFileAtomically(const fs::path& path, std::string_view bytes, const WriteOptions& options) {
  OutputSet outputs(options);
  outputs.Write(path, bytes);
  outputs.Commit();
  return outputs.WrittenPaths().front();
}

fs::path WriteFileAtomically(const fs::path& path, const std::function<void(std::ostream&)>& produce,
                             const WriteOptions& options) {
  OutputSet outputs(options);
  std::ostream& out = outputs.Open(path);
  produce(out);
  outputs.Commit();
  return outputs.WrittenPaths().front();
}

fs::path MoveAside(const fs::path& file, std::string_view suffix) {
  std::string error;
  const std::optional<fs::path> aside = RenameToFreeName(file, file, suffix, &error);
  if (!aside) throw OutputFileError(error);
  // The file is whole under its new name either way; the sync only makes the name durable.
  SyncFolder(FolderOf(file), &error);
  return *aside;
}

fs::path FollowSymlinks(const fs::path& path) {
  std::string linkError;
  const std::optional<fs::path> resolved = ResolveLinks(path, &linkError);
  if (!resolved)
    throw OutputFileError(linkError.empty() ? "too many levels of symbolic links in " + path.string()
                                            : linkError);
  return *resolved;
}

bool IsDeviceOrFifo(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  return S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) || S_ISFIFO(info.st_mode);
}

bool IsTemporaryFileOf(const fs::path& target, const fs::path& candidate) {
  const std::string prefix = TemporaryPrefix(target);
  const std::string name = candidate.filename().string();
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  // The process id, a dash, then the random part.
  std::size_t at = prefix.size();
  const std::size_t digits = at;
  while (at < name.size() && name[at] >= '0' && name[at] <= '9') ++at;
  return at > digits && at + 1 < name.size() && name[at] == '-';
}

int RemoveLeftoverTemporaries(const fs::path& target) {
  std::error_code ec;
  fs::directory_iterator it(FolderOf(target), ec);
  if (ec) return 0;
  int removed = 0;
  for (const fs::directory_entry& entry : it) {
    if (!IsTemporaryFileOf(target, entry.path())) continue;
    if (!entry.is_regular_file(ec)) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

}  // namespace base
