#pragma once

// Admission of connections to the workbench server: a few at a time per client address and a
// bound over all of them, so that clients that open connections and send nothing (or send it
// slowly) cannot take every thread of the server. A connection over either bound is refused at
// once (the server answers 503 and closes it).

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace korvane_tool {

class ConnectionCount {
 public:
  ConnectionCount(std::size_t perClient, std::size_t total);

  enum class Refusal { None, ClientFull, ServerFull };

  // Counts a connection while it lives; empty when it was refused.
  class Ticket {
   public:
    Ticket() = default;
    Ticket(Ticket&& other) noexcept : owner_(other.owner_), client_(std::move(other.client_)) {
      other.owner_ = nullptr;
    }
    Ticket& operator=(Ticket&&) = delete;
    ~Ticket() {
      if (owner_) owner_->Release(client_);
    }
    explicit operator bool() const { return owner_ != nullptr; }

   private:
    friend class ConnectionCount;
    Ticket(ConnectionCount* owner, std::string client) : owner_(owner), client_(std::move(client)) {}
    ConnectionCount* owner_ = nullptr;
    std::string client_;
  };

  Ticket Admit(const std::string& client, Refusal* refusal = nullptr);
  std::size_t Open() const;
  std::size_t PerClient() const { return perClient_; }
  std::size_t Total() const { return total_; }

 private:
  void Release(const std::string& client);

  mutable std::mutex mutex_;
  std::map<std::string, std::size_t> byClient_;
  std::size_t open_ = 0;
  std::size_t perClient_;
  std::size_t total_;
};

}  // namespace korvane_tool
