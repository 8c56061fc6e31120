#include "apps/korvane/serve_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>

namespace korvane_tool {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The address as 16 bytes (IPv4 as IPv4-mapped IPv6), or nullopt when it is not an address.
std::optional<std::array<unsigned char, 16>> AddressBytes(std::string_view text) {
  const std::string address(text);
  std::array<unsigned char, 16> bytes{};
  in_addr v4{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
    bytes[10] = 0xFF;
    bytes[11] = 0xFF;
    std::memcpy(bytes.data() + 12, &v4, 4);
    return bytes;
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) {
    std::memcpy(bytes.data(), &v6, 16);
    return bytes;
  }
  return std::nullopt;
}

bool IsMappedIpv4(const std::array<unsigned char, 16>& bytes) {
  return std::all_of(bytes.begin(), bytes.begin() + 10, [](unsigned char b) { return b == 0; }) &&
         bytes[10] == 0xFF && bytes[11] == 0xFF;
}

bool IsAnyAddress(const std::array<unsigned char, 16>& bytes) {
  const bool zeroTail = std::all_of(bytes.begin() + 12, bytes.end(), [](unsigned char b) { return b == 0; });
  return zeroTail && (IsMappedIpv4(bytes) ||
                      std::all_of(bytes.begin(), bytes.begin() + 12, [](unsigned char b) { return b == 0; }));
}

}  // namespace

bool IsLoopbackAddress(std::string_view host) {
  if (Lower(host) == "localhost") return true;
  const auto bytes = AddressBytes(host);
  if (!bytes) return false;
  if (IsMappedIpv4(*bytes)) return (*bytes)[12] == 127;
  static constexpr std::array<unsigned char, 16> kLoopback6{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  return *bytes == kLoopback6;
}

std::optional<HostAndPort> ParseHostHeader(std::string_view header) {
  HostAndPort parsed;
  std::string_view rest;
  if (header.starts_with('[')) {
    const auto close = header.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    parsed.name = std::string(header.substr(1, close - 1));
    rest = header.substr(close + 1);
    if (!AddressBytes(parsed.name)) return std::nullopt;
  } else {
    const auto colon = header.find(':');
    parsed.name = std::string(header.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : header.substr(colon);
  }
  if (parsed.name.empty()) return std::nullopt;
  if (!rest.empty()) {
    if (rest.front() != ':' || rest.size() < 2 || rest.size() > 6) return std::nullopt;
    int port = 0;
    const char* end = rest.data() + rest.size();
    const auto [at, error] = std::from_chars(rest.data() + 1, end, port);
    if (error != std::errc() || at != end || port < 1 || port > 65535) return std::nullopt;
    parsed.port = port;
  }
  return parsed;
}

bool IsOwnHost(std::string_view header, const ServedAddress& served) {
  const auto parsed = ParseHostHeader(header);
  if (!parsed || parsed->port.value_or(80) != served.port) return false;
  const std::string name = Lower(parsed->name);
  if (name == "localhost") return true;
  const auto asked = AddressBytes(name);
  const auto listening = AddressBytes(served.host);
  if (!listening) return name == Lower(served.host);
  if (!asked) return false;
  // Listening on every address, the server is reached by any of them.
  return IsAnyAddress(*listening) || *asked == *listening;
}

}  // namespace korvane_tool
