#pragma once

// The HTTP server under the workbench: cpp-httplib's routing and request parsing, with the
// connections handled here so that slow or idle clients cannot hold the server. Each admitted
// connection has a thread of its own (serve_connection_threads.h); connections are counted per
// client address and in all (serve_connection_count.h, 503 beyond); a connection that sends no
// request for the idle time is closed; and each request must arrive whole, headers and body,
// within the request deadline of its first byte (408 otherwise, and the connection is closed).

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include <httplib.h>

#include "apps/korvane/serve_connection_count.h"

namespace korvane_tool {

struct ConnectionLimits {
  std::chrono::milliseconds requestDeadline{10000};
  std::chrono::milliseconds idleTimeout{5000};
  std::chrono::milliseconds writeTimeout{5000};
  std::size_t perClient = 8;
  std::size_t total = 64;
  std::size_t requestsPerConnection = 100;
};

class GuardedHttpServer final : public httplib::Server {
 public:
  explicit GuardedHttpServer(const ConnectionLimits& limits);

  // Answers one request given as its bytes, as a connection from remoteAddress would be answered,
  // without a socket (the tests' and the fuzz target's way in).
  std::string AnswerRaw(std::string_view request, const std::string& remoteAddress);

  // True, in a handler (the error handler too), when the request being answered on this thread
  // did not arrive whole before its deadline.
  static bool RequestTimedOut();

  // Lets the kernel queue many connections before they are accepted: the library listens with a
  // backlog of 5, and connections opened faster than that waited a second each for their retry.
  // Called once bound.
  void WidenBacklog();

  // What a request that did not arrive in time is told.
  std::string TimedOutMessage() const;
  const ConnectionLimits& Limits() const { return limits_; }

 private:
  bool process_and_close_socket(socket_t sock) override;
  // Waits for the next request of a connection: false when the idle time passes, the peer
  // closes the connection or the server stops.
  bool AwaitRequest(int fd) const;

  ConnectionLimits limits_;
  ConnectionCount count_;
};

}  // namespace korvane_tool
