#pragma once

// The workbench server's own address, as a request must name it. A page on another site can make
// the browser send requests to the server, and a name that resolves to the loopback address
// (DNS rebinding) would even let it read the answers; so the server answers only requests whose
// Host is the address it listens on, or "localhost", with its port.

#include <optional>
#include <string>
#include <string_view>

namespace korvane_tool {

// True for "localhost" and the loopback addresses: 127.0.0.0/8, ::1 and the IPv4-mapped
// ::ffff:127.0.0.0/104.
bool IsLoopbackAddress(std::string_view host);

struct ServedAddress {
  // As given to --host: an IPv4 or IPv6 address or a name.
  std::string host;
  int port = 0;
};

// A Host header split into its name (an IPv6 address without its brackets) and port; nullopt
// when it is not of the form NAME, NAME:PORT, [ADDRESS] or [ADDRESS]:PORT.
struct HostAndPort {
  std::string name;
  std::optional<int> port;
};
std::optional<HostAndPort> ParseHostHeader(std::string_view header);

// Whether a Host header names this server: "localhost" or the listening address (any address of
// the machine, given as an address, when it listens on all of them), and its port (the port may
// be left out only when it is 80).
bool IsOwnHost(std::string_view header, const ServedAddress& served);

}  // namespace korvane_tool
