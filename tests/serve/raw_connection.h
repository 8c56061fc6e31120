#pragma once

// A client connection to the workbench server that sends exactly the bytes it is given, when it
// is told to: for requests no HTTP library would send (bytes that are not UTF-8, a wrong Host)
// and for clients that are slow or idle. Optionally from another loopback address (any of
// 127.0.0.0/8), which the server counts as another client.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace korvane_serve_test {

class RawConnection {
 public:
  RawConnection(int port, const std::string& from = "127.0.0.1") {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return fd_ >= 0; }

  // False when the server has closed the connection.
  bool Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  // Everything the server sends until it closes the connection or wait has passed.
  std::string ReadUntilClosed(std::chrono::milliseconds wait) {
    return ReadWhile(wait, [](const std::string&) { return true; });
  }
  // Reads one whole answer (headers, and a body of Content-Length bytes).
  std::string ReadAnswer(std::chrono::milliseconds wait) {
    return ReadWhile(wait, [](const std::string& received) { return !WholeAnswer(received); });
  }
  bool ClosedByServer() const { return closedByServer_; }

 private:
  // Receives while more is wanted of what came so far, the server sends, and wait has not passed.
  template <typename MoreWanted>
  std::string ReadWhile(std::chrono::milliseconds wait, MoreWanted moreWanted) {
    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (moreWanted(received)) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[4096];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        closedByServer_ = true;
        break;
      }
      received.append(buffer, static_cast<std::size_t>(n));
    }
    return received;
  }
  static bool WholeAnswer(const std::string& text) {
    const auto end = text.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    const auto at = text.find("Content-Length: ");
    if (at == std::string::npos || at > end) return true;
    const std::size_t length = std::stoul(text.substr(at + 16));
    return text.size() >= end + 4 + length;
  }

  int fd_ = -1;
  bool closedByServer_ = false;
};

// The status of an answer's first line ("HTTP/1.1 400 Bad Request"), or -1.
inline int StatusOf(const std::string& answer) {
  if (answer.size() < 12 || answer.rfind("HTTP/1.", 0) != 0) return -1;
  return std::stoi(answer.substr(9, 3));
}

// The body of an answer.
inline std::string BodyOf(const std::string& answer) {
  const auto end = answer.find("\r\n\r\n");
  return end == std::string::npos ? "" : answer.substr(end + 4);
}

}  // namespace korvane_serve_test
