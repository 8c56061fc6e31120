/*
 * A client's name sits in the busy set from a successful TryAcquire until its Slot is destroyed,
 * with one mutex guarding the set.
 */
#include "apps/korvane/serve_client_slots.h"

namespace korvane_tool {

ClientSlots::Slot ClientSlots::TryAcquire(const std::string& client, Refusal* refusal) {
  std::lock_guard lock(mutex_);
  Refusal why = Refusal::None;
  // Checked first, so a busy client gets ClientBusy even when the server is full too.
  if (busy_.contains(client))
    why = Refusal::ClientBusy;
  else if (busy_.size() >= totalSlots_)
    why = Refusal::ServerBusy;
  if (refusal) *refusal = why;
  if (why != Refusal::None) return Slot();
  busy_.insert(client);
  return Slot(this, client);
}

std::size_t ClientSlots::Running() const {
  std::lock_guard lock(mutex_);
  return busy_.size();
}

void ClientSlots::Release(const std::string& client) {
  std::lock_guard lock(mutex_);
  busy_.erase(client);
}

}  // namespace korvane_tool
