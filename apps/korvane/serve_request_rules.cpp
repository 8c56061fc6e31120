#include "apps/korvane/serve_request_rules.h"

#include <httplib.h>

#include "apps/korvane/serve_request_text.h"

namespace korvane_tool {
namespace {

RequestRefusal NotUtf8(const std::string& where, const std::string& key) {
  return RequestRefusal{400, where + " is not valid UTF-8", key};
}

}  // namespace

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
