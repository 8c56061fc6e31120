#pragma once

// The streams the workbench server's HTTP library reads requests from and writes answers to.
// A connection's stream bounds each request as a whole: its headers and body must arrive before
// a deadline (the library's own timeout applies to each read, so a client sending a byte now and
// then kept a thread forever). An in-memory stream answers a request given as bytes, with no
// socket, for the tests and the fuzz target.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include <httplib.h>

namespace korvane_tool {

// The numeric address of a connected socket's peer ("127.0.0.1", "::1"), or "" when unknown.
std::string PeerAddress(int fd);

class ConnectionStream final : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;
  ConnectionStream(int fd, std::chrono::milliseconds writeTimeout);

  // The next request must have arrived whole by the deadline.
  void StartRequest(Clock::time_point deadline);
  bool DeadlinePassed() const { return deadlinePassed_; }
  // Bytes received but not read yet (the start of a pipelined request).
  bool HasBuffered() const { return bufferStart_ < bufferEnd_; }
  std::size_t BytesWritten() const { return written_; }

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return fd_; }

 private:
  // Waits until the socket has bytes to read, at most until the deadline.
  bool WaitReadable() const;

  int fd_;
  std::chrono::milliseconds writeTimeout_;
  Clock::time_point deadline_;
  mutable bool deadlinePassed_ = false;
  char buffer_[4096];
  std::size_t bufferStart_ = 0;
  std::size_t bufferEnd_ = 0;
  std::size_t written_ = 0;
};

class MemoryStream final : public httplib::Stream {
 public:
  MemoryStream(std::string_view input, std::string remoteAddress);

  const std::string& Output() const { return output_; }

  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return INVALID_SOCKET; }

 private:
  std::string_view input_;
  std::size_t read_ = 0;
  std::string remoteAddress_;
  std::string output_;
};

}  // namespace korvane_tool
