#pragma once

// The checks every request to the workbench server passes before it is routed. A refusal says
// what was wrong in words that name the part of the request (shown safely, see
// serve_request_text.h).

#include <optional>
#include <string>

namespace httplib {
struct Request;
}

namespace korvane_tool {

struct RequestRefusal {
  int status = 400;
  std::string message;
  // The part of the request that was refused ("path", a parameter's or header's name).
  std::string key;
};

// Invalid UTF-8 in the path, a query parameter (name or value) or a header (name or value).
std::optional<RequestRefusal> CheckRequestText(const httplib::Request& req);

}  // namespace korvane_tool
