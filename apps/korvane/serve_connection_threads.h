#pragma once

// The threads that serve the workbench's connections: one per open connection, started when
// one is needed and kept for the next, up to a bound. The HTTP library's own pool has a fixed
// number of threads, so a few idle or slow connections took every one of them and the next
// request waited; here every admitted connection has a thread of its own, and the bound (above
// the number of connections the server admits) only queues connections that are refused anyway.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace korvane_tool {

class ConnectionThreads final : public httplib::TaskQueue {
 public:
  explicit ConnectionThreads(std::size_t maxThreads);
  ~ConnectionThreads() override;

  void enqueue(std::function<void()> job) override;
  // Runs the jobs already queued, then joins every thread.
  void shutdown() override;

  std::size_t Threads() const;

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  std::size_t maxThreads_;
  bool stopping_ = false;
};

}  // namespace korvane_tool
