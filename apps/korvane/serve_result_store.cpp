#include "apps/korvane/serve_result_store.h"

#include "apps/korvane/serve_generation_id.h"

namespace korvane_tool {
namespace {

std::size_t SizeOf(const StoredGeneration& g) {
  std::size_t bytes = g.settings.size() + g.summary.size();
  for (const auto& [name, part] : g.parts) bytes += name.size() + part.size();
  return bytes;
}

}  // namespace

ResultStore::ResultStore(std::size_t maxGenerations, std::size_t maxBytes)
    : maxGenerations_(maxGenerations == 0 ? 1 : maxGenerations), maxBytes_(maxBytes) {}

std::string ResultStore::Add(StoredGeneration generation) {
  std::string id = NewGenerationId();
  std::lock_guard lock(mutex_);
  while (entries_.contains(id)) id = NewGenerationId();
  recent_.push_front(id);
  Entry& entry = entries_[id];
  entry.bytes = SizeOf(generation);
  entry.generation = std::move(generation);
  entry.recent = recent_.begin();
  bytes_ += entry.bytes;
  Evict();
  return id;
}

// The caller must hold the mutex. Splicing moves the list node without invalidating the iterator
// stored in the entry.
ResultStore::Entry* ResultStore::Touch(const std::string& id) {
  const auto at = entries_.find(id);
  if (at == entries_.end()) return nullptr;
  recent_.splice(recent_.begin(), recent_, at->second.recent);
  return &at->second;
}

std::optional<StoredGeneration> ResultStore::Header(const std::string& id) {
  std::lock_guard lock(mutex_);
  const Entry* entry = Touch(id);
  if (!entry) return std::nullopt;
  return StoredGeneration{entry->generation.settings, entry->generation.summary, {}};
}

std::optional<std::string> ResultStore::Part(const std::string& id, const std::string& name) {
  std::lock_guard lock(mutex_);
  const Entry* entry = Touch(id);
  if (!entry) return std::nullopt;
  const auto part = entry->generation.parts.find(name);
  if (part == entry->generation.parts.end()) return std::nullopt;
  return part->second;
}

void ResultStore::AddPart(const std::string& id, const std::string& name, std::string bytes) {
  std::lock_guard lock(mutex_);
  if (bytes.size() > PartLimit()) return;
  Entry* entry = Touch(id);
  if (!entry || entry->generation.parts.contains(name)) return;
  const std::size_t added = name.size() + bytes.size();
  entry->generation.parts.emplace(name, std::move(bytes));
  entry->bytes += added;
  bytes_ += added;
  Evict();
}

// With a limit of 100 bytes and entries of 60, 30 and 50 bytes, newest first, the 50 goes and the
// loop ends at 90.
void ResultStore::Evict() {
  // The newest generation stays even when it alone is over the limit: it was just asked for.
  while (recent_.size() > 1 && (recent_.size() > maxGenerations_ || bytes_ > maxBytes_)) {
    const auto at = entries_.find(recent_.back());
    bytes_ -= at->second.bytes;
    entries_.erase(at);
    recent_.pop_back();
  }
}

std::size_t ResultStore::Bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

std::size_t ResultStore::Count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace korvane_tool
