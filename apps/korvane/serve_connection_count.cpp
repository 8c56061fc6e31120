#include "apps/korvane/serve_connection_count.h"

#include <algorithm>

namespace korvane_tool {

ConnectionCount::ConnectionCount(std::size_t perClient, std::size_t total)
    : perClient_(std::max<std::size_t>(perClient, 1)), total_(std::max<std::size_t>(total, 1)) {}

ConnectionCount::Ticket ConnectionCount::Admit(const std::string& client, Refusal* refusal) {
  std::lock_guard lock(mutex_);
  Refusal why = Refusal::None;
  const auto at = byClient_.find(client);
  if (at != byClient_.end() && at->second >= perClient_)
    why = Refusal::ClientFull;
  else if (open_ >= total_)
    why = Refusal::ServerFull;
  if (refusal) *refusal = why;
  if (why != Refusal::None) return Ticket();
  ++byClient_[client];
  ++open_;
  return Ticket(this, client);
}

std::size_t ConnectionCount::Open() const {
  std::lock_guard lock(mutex_);
  return open_;
}

void ConnectionCount::Release(const std::string& client) {
  std::lock_guard lock(mutex_);
  const auto at = byClient_.find(client);
  if (at != byClient_.end() && --at->second == 0) byClient_.erase(at);
  --open_;
}

}  // namespace korvane_tool
