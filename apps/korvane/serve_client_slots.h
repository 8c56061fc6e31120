#pragma once

// Admission of generations on the workbench server: one running generation per client (the
// client's address) and a few at a time over all clients. A request that finds its client's slot
// or every slot taken is refused at once (the server answers 429) instead of waiting, so a
// client cannot pile up work and a slow generation never holds threads of others.

#include <cstddef>
#include <mutex>
#include <set>
#include <string>

namespace korvane_tool {

class ClientSlots {
 public:
  explicit ClientSlots(std::size_t totalSlots) : totalSlots_(totalSlots == 0 ? 1 : totalSlots) {}

  // Holds a slot while it lives; empty when none was free.
  class Slot {
   public:
    Slot() = default;
    Slot(Slot&& other) noexcept : owner_(other.owner_), client_(std::move(other.client_)) {
      other.owner_ = nullptr;
    }
    Slot& operator=(Slot&&) = delete;
    ~Slot() {
      if (owner_) owner_->Release(client_);
    }
    explicit operator bool() const { return owner_ != nullptr; }

   private:
    friend class ClientSlots;
    Slot(ClientSlots* owner, std::string client) : owner_(owner), client_(std::move(client)) {}
    ClientSlots* owner_ = nullptr;
    std::string client_;
  };

  enum class Refusal { None, ClientBusy, ServerBusy };

  // A held slot, or an empty one and why (in *refusal when given).
  Slot TryAcquire(const std::string& client, Refusal* refusal = nullptr);
  std::size_t Running() const;

 private:
  void Release(const std::string& client);

  mutable std::mutex mutex_;
  std::set<std::string> busy_;
  std::size_t totalSlots_;
};

}  // namespace korvane_tool
