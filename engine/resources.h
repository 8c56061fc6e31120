#pragma once

// The resource registry: assets by resource path, such as
// "Korvane_Resources/3D/StandardMap/DefaultCorridorWall".
//
// Built-in assets are registered once at start-up (Register); scripts Load them by path and
// type. A path may hold one asset of each type (a texture and a sprite of the same name, as an
// image imported both ways). The registry is process-wide and survives scene loads.
// LoadAll(folder) returns every asset of the type whose path lies under the folder, in
// ascending byte order of the paths.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
 public:
  template <class T>
  static void Register(std::string path, std::shared_ptr<T> asset) {
    Store()[Normalise(path)][std::type_index(typeid(T))] = std::move(asset);
    ++Revisions();
  }
  // Counts the changes to the registry (registering, unregistering, clearing): while it stays
  // the same, what was read from the registry, paths included, still stands.
  static std::uint64_t Revision() { return Revisions(); }
  // The asset of type T at the path, or nullptr.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    const auto& store = Store();
    const auto at = store.find(Normalise(path));
    if (at == store.end()) return nullptr;
    const auto entry = at->second.find(std::type_index(typeid(T)));
    return entry == at->second.end() ? nullptr : std::static_pointer_cast<T>(entry->second);
  }
  // Every asset of type T at or below the folder ("" for all), in path order.
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> found;
    for (const std::string& path : PathsUnder(folder)) {
      const auto& entries = Store().at(path);
      const auto entry = entries.find(std::type_index(typeid(T)));
      if (entry != entries.end()) found.push_back(std::static_pointer_cast<T>(entry->second));
    }
    return found;
  }
  // Calls visit(path, asset) for every asset of type T, in path order, without copying the paths;
  // visit must not change the registry.
  template <class T, class Visit>
  static void ForEach(Visit&& visit) {
    for (const auto& [path, entries] : Store()) {
      const auto entry = entries.find(std::type_index(typeid(T)));
      if (entry != entries.end()) visit(path, std::static_pointer_cast<T>(entry->second));
    }
  }
  // Paths at or below the folder, in path order.
  static std::vector<std::string> PathsUnder(std::string_view folder);
  static bool Contains(std::string_view path);
  static void Unregister(std::string_view path);
  static void Clear();

 private:
  using Entries = std::map<std::type_index, std::shared_ptr<void>>;
  static std::map<std::string, Entries, std::less<>>& Store();
  static std::uint64_t& Revisions();
  // Drops leading, trailing and doubled slashes so "a//b/" and "a/b" name the same asset.
  static std::string Normalise(std::string_view path);
};

}  // namespace engine
