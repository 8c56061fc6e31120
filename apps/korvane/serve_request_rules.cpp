#include "apps/korvane/serve_request_rules.h"

#include <httplib.h>

#include <cctype>

#include "apps/korvane/serve_request_text.h"

namespace korvane_tool {
namespace {

RequestRefusal NotUtf8(const std::string& where, const std::string& key) {
  return RequestRefusal{400, where + " is not valid UTF-8", key};
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The media type of a Content-Type value, without its parameters, in lower case.
std::string MediaType(const std::string& contentType) {
  std::string type = contentType.substr(0, contentType.find(';'));
  const auto first = type.find_first_not_of(" \t");
  const auto last = type.find_last_not_of(" \t");
  return first == std::string::npos ? "" : Lower(type.substr(first, last - first + 1));
}

}  // namespace

std::optional<RequestRefusal> CheckRequestSource(const httplib::Request& req, const ServedAddress& served) {
  const auto hosts = req.headers.count("Host");
  if (hosts == 0) return RequestRefusal{400, "the request has no Host header", "Host"};
  const std::string host = req.get_header_value("Host");
  if (hosts > 1 || !IsOwnHost(host, served)) {
    return RequestRefusal{421,
                          "the request is for \"" + ShownText(host) + "\", not for this server: it answers " +
                              "requests for localhost or " + served.host + " on port " +
                              std::to_string(served.port),
                          "Host"};
  }
  if (req.has_header("Origin")) {
    const std::string origin = req.get_header_value("Origin");
    if (req.headers.count("Origin") > 1 || Lower(origin) != Lower("http://" + host)) {
      return RequestRefusal{403,
                            "the request comes from the page of \"" + ShownText(origin) +
                                "\": only the workbench's own page may use this server",
                            "Origin"};
    }
  }
  const bool changes = req.method != "GET" && req.method != "HEAD" && req.method != "OPTIONS";
  if (changes && MediaType(req.get_header_value("Content-Type")) != "application/json") {
    return RequestRefusal{415,
                          "a " + ShownText(req.method) + " request must have the Content-Type " +
                              "application/json, found \"" + ShownText(req.get_header_value("Content-Type")) +
                              "\"",
                          "Content-Type"};
  }
  return std::nullopt;
}

std::optional<RequestRefusal> CheckRequestText(const httplib::Request& req) {
  if (FirstInvalidUtf8(req.path))
    return NotUtf8("the request's path \"" + ShownText(req.path) + "\"", "path");
  for (const auto& [name, value] : req.params) {
    if (FirstInvalidUtf8(name))
      return NotUtf8("the name of the query parameter \"" + ShownText(name) + "\"", ShownText(name));
    if (FirstInvalidUtf8(value))
      return NotUtf8("the value of the query parameter \"" + ShownText(name) + "\"", ShownText(name));
  }
  for (const auto& [name, value] : req.headers) {
    if (FirstInvalidUtf8(name))
      return NotUtf8("the name of the header \"" + ShownText(name) + "\"", ShownText(name));
    if (FirstInvalidUtf8(value))
      return NotUtf8("the value of the header " + ShownText(name), ShownText(name));
  }
  return std::nullopt;
}

}  // namespace korvane_tool
