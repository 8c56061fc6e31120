#pragma once

// The checks every request to the workbench server passes before it is routed. A refusal says
// what was wrong in words that name the part of the request (shown safely, see
// serve_request_text.h).

#include <optional>
#include <string>

#include "apps/korvane/serve_address.h"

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

// Who sent the request, by its headers: a Host that is not this server's (421; 400 when there is
// none), an Origin that is not the server's own (403: the page of another site), and a request
// that changes anything (any method but GET, HEAD and OPTIONS) whose Content-Type is not
// application/json (415: a browser sends those only from the server's own page, or after asking
// with a preflight request, which the server never grants).
std::optional<RequestRefusal> CheckRequestSource(const httplib::Request& req, const ServedAddress& served);

// Invalid UTF-8 in the path, a query parameter (name or value) or a header (name or value).
std::optional<RequestRefusal> CheckRequestText(const httplib::Request& req);

}  // namespace korvane_tool
