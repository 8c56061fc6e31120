#include "apps/korvane/serve_connection_stream.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace korvane_tool {
namespace {

using Clock = std::chrono::steady_clock;

bool NameOf(int fd, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const int got = peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                       : getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  if (got != 0) return false;
  char host[NI_MAXHOST];
  char service[NI_MAXSERV];
  if (getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                  NI_NUMERICHOST | NI_NUMERICSERV) != 0)
    return false;
  ip = host;
  port = std::atoi(service);
  return true;
}

// Milliseconds from now until the time, at least 0, at most a day.
int MillisecondsUntil(Clock::time_point when) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 86400000));
}

}  // namespace

std::string PeerAddress(int fd) {
  std::string ip;
  int port = 0;
  return NameOf(fd, true, ip, port) ? ip : "";
}

ConnectionStream::ConnectionStream(int fd, std::chrono::milliseconds writeTimeout)
    : fd_(fd), writeTimeout_(writeTimeout), deadline_(Clock::now()) {}

void ConnectionStream::StartRequest(Clock::time_point deadline) {
  deadline_ = deadline;
  deadlinePassed_ = false;
}

bool ConnectionStream::WaitReadable() const {
  while (true) {
    const int wait = MillisecondsUntil(deadline_);
    if (wait == 0) {
      deadlinePassed_ = true;
      return false;
    }
    pollfd p{fd_, POLLIN, 0};
    const int ready = poll(&p, 1, wait);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

bool ConnectionStream::is_readable() const { return HasBuffered() || WaitReadable(); }

bool ConnectionStream::is_writable() const {
  pollfd p{fd_, POLLOUT, 0};
  return poll(&p, 1, static_cast<int>(writeTimeout_.count())) > 0 && (p.revents & (POLLERR | POLLHUP)) == 0;
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  if (!HasBuffered()) {
    if (!WaitReadable()) return -1;
    ssize_t n = -1;
    do {
      n = recv(fd_, buffer_, sizeof buffer_, 0);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return n;
    bufferStart_ = 0;
    bufferEnd_ = static_cast<std::size_t>(n);
  }
  const std::size_t taken = std::min(size, bufferEnd_ - bufferStart_);
  std::memcpy(ptr, buffer_ + bufferStart_, taken);
  bufferStart_ += taken;
  return static_cast<ssize_t>(taken);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  while (true) {
    pollfd p{fd_, POLLOUT, 0};
    const int ready = poll(&p, 1, static_cast<int>(writeTimeout_.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return -1;
    const ssize_t n = send(fd_, ptr, size, MSG_NOSIGNAL);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n > 0) written_ += static_cast<std::size_t>(n);
    return n;
  }
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  NameOf(fd_, true, ip, port);
}
void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  NameOf(fd_, false, ip, port);
}

MemoryStream::MemoryStream(std::string_view input, std::string remoteAddress)
    : input_(input), remoteAddress_(std::move(remoteAddress)) {}

ssize_t MemoryStream::read(char* ptr, size_t size) {
  const std::size_t taken = std::min(size, input_.size() - read_);
  if (taken > 0) std::memcpy(ptr, input_.data() + read_, taken);
  read_ += taken;
  return static_cast<ssize_t>(taken);
}

ssize_t MemoryStream::write(const char* ptr, size_t size) {
  output_.append(ptr, size);
  return static_cast<ssize_t>(size);
}

void MemoryStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  ip = remoteAddress_;
  port = 40000;
}

void MemoryStream::get_local_ip_and_port(std::string& ip, int& port) const {
  ip = "127.0.0.1";
  port = 8080;
}

}  // namespace korvane_tool
