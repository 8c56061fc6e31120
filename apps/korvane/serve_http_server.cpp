#include "apps/korvane/serve_http_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "apps/korvane/serve_connection_stream.h"
#include "apps/korvane/serve_connection_threads.h"

namespace korvane_tool {
namespace {

using Clock = std::chrono::steady_clock;

// The stream of the connection this thread serves, for RequestTimedOut.
thread_local const ConnectionStream* tServedStream = nullptr;

// Threads beyond the admitted connections, for the connections that are only refused.
constexpr std::size_t kThreadsForRefusals = 16;

std::string JsonAnswer(int status, const char* reason, const std::string& message) {
  const std::string body =
      nlohmann::json{{"error", {{"message", message}, {"key", ""}, {"log", nlohmann::json::array()}}}}.dump();
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: application/json\r\nX-Content-Type-Options: nosniff\r\nCache-Control: "
         "no-store\r\n"
         "Connection: close\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Sends a whole short answer without waiting on the client, then closes the sending side and reads
// what the client still sends for a moment, so that the answer reaches it before the close.
void SendAndLinger(int fd, const std::string& answer) {
  std::size_t sent = 0;
  while (sent < answer.size()) {
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, 1000) <= 0) break;
    const ssize_t n = send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  shutdown(fd, SHUT_WR);
  const auto until = Clock::now() + std::chrono::milliseconds(500);
  char discard[4096];
  std::size_t drained = 0;
  while (drained < 65536) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    pollfd p{fd, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
    const ssize_t n = recv(fd, discard, sizeof discard, 0);
    if (n <= 0) break;
    drained += static_cast<std::size_t>(n);
  }
}

class ServedStream {
 public:
  explicit ServedStream(const ConnectionStream* stream) { tServedStream = stream; }
  ~ServedStream() { tServedStream = nullptr; }
  ServedStream(const ServedStream&) = delete;
  ServedStream& operator=(const ServedStream&) = delete;
};

}  // namespace

GuardedHttpServer::GuardedHttpServer(const ConnectionLimits& limits)
    : limits_(limits), count_(limits.perClient, limits.total) {
  const std::size_t threads = count_.Total() + kThreadsForRefusals;
  new_task_queue = [threads] { return new ConnectionThreads(threads); };
}

void GuardedHttpServer::WidenBacklog() {
  if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, SOMAXCONN);
}

bool GuardedHttpServer::RequestTimedOut() {
  return tServedStream != nullptr && tServedStream->DeadlinePassed();
}

std::string GuardedHttpServer::AnswerRaw(std::string_view request, const std::string& remoteAddress) {
  MemoryStream stream(request, remoteAddress);
  bool closed = false;
  process_request(stream, true, closed, nullptr);
  return stream.Output();
}

bool GuardedHttpServer::AwaitRequest(int fd) const {
  const auto until = Clock::now() + limits_.idleTimeout;
  while (svr_sock_ != INVALID_SOCKET) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return false;
    // Short waits, so that a stopping server does not wait for its idle connections.
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left, 100)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
  return false;
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
  bool answered = false;
  ConnectionCount::Refusal refusal = ConnectionCount::Refusal::None;
  const std::string client = PeerAddress(sock);
  const ConnectionCount::Ticket ticket = count_.Admit(client, &refusal);
  if (!ticket) {
    SendAndLinger(sock, JsonAnswer(503, "Service Unavailable",
                                   refusal == ConnectionCount::Refusal::ClientFull
                                       ? "this client has " + std::to_string(count_.PerClient()) +
                                             " connections to the server open already: close one first"
                                       : "the server has " + std::to_string(count_.Total()) +
                                             " connections open already: try again shortly"));
  } else {
    ConnectionStream stream(sock, limits_.writeTimeout);
    const ServedStream served(&stream);
    for (std::size_t request = 0; request < limits_.requestsPerConnection; ++request) {
      if (!stream.HasBuffered() && !AwaitRequest(sock)) break;
      stream.StartRequest(Clock::now() + limits_.requestDeadline);
      bool closed = false;
      const std::size_t writtenBefore = stream.BytesWritten();
      answered = process_request(stream, request + 1 == limits_.requestsPerConnection, closed, nullptr);
      if (stream.DeadlinePassed()) {
        // A request line that never ended has no answer from the library yet.
        if (stream.BytesWritten() == writtenBefore)
          SendAndLinger(sock, JsonAnswer(408, "Request Timeout", TimedOutMessage()));
        break;
      }
      if (!answered || closed) break;
    }
  }
  shutdown(sock, SHUT_RDWR);
  close(sock);
  return answered;
}

std::string GuardedHttpServer::TimedOutMessage() const {
  const auto ms = limits_.requestDeadline.count();
  return "the request did not arrive whole (headers and body) within " +
         (ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms") +
         " of its first byte";
}

}  // namespace korvane_tool
