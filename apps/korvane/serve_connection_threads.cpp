#include "apps/korvane/serve_connection_threads.h"

#include <algorithm>

namespace korvane_tool {

ConnectionThreads::ConnectionThreads(std::size_t maxThreads)
    : maxThreads_(std::max<std::size_t>(maxThreads, 1)) {}

ConnectionThreads::~ConnectionThreads() { shutdown(); }

void ConnectionThreads::enqueue(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  if (stopping_) {
    // Too late for a thread: the job still runs, so that its connection is closed.
    lock.unlock();
    job();
    return;
  }
  jobs_.push_back(std::move(job));
  if (jobs_.size() > idle_ && threads_.size() < maxThreads_) threads_.emplace_back([this] { Run(); });
  wake_.notify_one();
}

void ConnectionThreads::shutdown() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    threads.swap(threads_);
  }
  wake_.notify_all();
  for (std::thread& thread : threads) thread.join();
}

std::size_t ConnectionThreads::Threads() const {
  std::lock_guard lock(mutex_);
  return threads_.size();
}

void ConnectionThreads::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    ++idle_;
    wake_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
    --idle_;
    if (jobs_.empty()) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace korvane_tool
