#pragma once

// The generations the workbench server keeps, by id: the settings that reproduce each (with the
// seed it used), its summary, its pictures and the dumps and glTF made for it so far. The store
// holds at most a number of generations and of bytes; the least recently used go first, and a
// part larger than a tenth of the byte limit is not kept (it is made again when asked for).

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace korvane_tool {

struct StoredGeneration {
  std::string settings;
  std::string summary;
  // Named like the worker's parts ("png:virtual:0", "dump:built", "glb").
  std::map<std::string, std::string> parts;
};

class ResultStore {
 public:
  ResultStore(std::size_t maxGenerations, std::size_t maxBytes);

  // The new generation's id (serve_generation_id.h).
  std::string Add(StoredGeneration generation);
  // A copy of the settings and summary, or nullopt for an id that is unknown or gone.
  std::optional<StoredGeneration> Header(const std::string& id);
  std::optional<std::string> Part(const std::string& id, const std::string& name);
  // Keeps a part made later for a stored generation (unless it is too large or the id is gone).
  void AddPart(const std::string& id, const std::string& name, std::string bytes);
  // The largest part that is kept.
  std::size_t PartLimit() const { return maxBytes_ / 10; }
  std::size_t Bytes() const;
  std::size_t Count() const;

 private:
  struct Entry {
    StoredGeneration generation;
    std::size_t bytes = 0;
    std::list<std::string>::iterator recent;
  };
  Entry* Touch(const std::string& id);
  void Evict();

  mutable std::mutex mutex_;
  std::map<std::string, Entry> entries_;
  // Most recently used first.
  std::list<std::string> recent_;
  std::size_t maxGenerations_;
  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
};

}  // namespace korvane_tool
