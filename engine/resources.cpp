#include "engine/resources.h"

namespace engine {

std::map<std::string, Resources::Entries, std::less<>>& Resources::Store() {
  // Built on first use, so code running during static initialisation can already register assets.
  static std::map<std::string, Entries, std::less<>> store;
  return store;
}

std::uint64_t& Resources::Revisions() {
  static std::uint64_t revisions = 0;
  return revisions;
}

std::string Resources::Normalise(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    if (c == '/' && (out.empty() || out.back() == '/')) continue;
    out.push_back(c);
  }
  if (!out.empty() && out.back() == '/') out.pop_back();
  return out;
}

std::vector<std::string> Resources::PathsUnder(std::string_view folder) {
  const std::string prefix = Normalise(folder);
  std::vector<std::string> paths;
  const auto& store = Store();
  // Keys sharing the prefix are adjacent in the sorted map, so the first mismatch ends the scan.
  // "Sprites-old" sorts before "Sprites/x", hence it is skipped, not a stop.
  for (auto it = store.lower_bound(prefix); it != store.end(); ++it) {
    const std::string& path = it->first;
    if (path.compare(0, prefix.size(), prefix) != 0) break;
    // "Sprites" must not match "Sprites2/x": the prefix ends at a folder boundary.
    if (prefix.empty() || path.size() == prefix.size() || path[prefix.size()] == '/') paths.push_back(path);
  }
  return paths;
}

bool Resources::Contains(std::string_view path) { return Store().count(Normalise(path)) != 0; }

void Resources::Unregister(std::string_view path) {
  auto& store = Store();
  const auto at = store.find(Normalise(path));
  if (at != store.end()) store.erase(at);
  ++Revisions();
}

void Resources::Clear() {
  Store().clear();
  ++Revisions();
}

}  // namespace engine
