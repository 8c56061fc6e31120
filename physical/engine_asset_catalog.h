#pragma once

// The asset catalog over the engine's assets: the renderers' variation lists hold object
// templates, sprites and textures, and each asset a renderer places or measures is added here to
// be named and measured by id.
//
// An id is the name the built dump gives the asset: an object template's or a texture's first
// resource path (in path order) in engine::Resources, and a sprite's name. A template registered
// nowhere is named after itself, followed by "#2", "#3", ... when another template (or a
// resource path) of that name came first; a texture registered nowhere by its own name. An asset
// keeps the id it was first given, and the id's text stays where it is while the catalog lives,
// so records may view it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/image.h"
#include "engine/object_template.h"
#include "engine/sprite.h"
#include "physical/asset_catalog.h"

namespace DungeonGenerator {

class EngineAssetCatalog : public AssetCatalog {
 public:
  EngineAssetCatalog() = default;
  // A copy names the same assets by the same ids (the ids' text is its own).
  EngineAssetCatalog(const EngineAssetCatalog& other);
  EngineAssetCatalog& operator=(const EngineAssetCatalog& other);

  // The asset's id, adding it when it is new; an empty id for no asset.
  const AssetId& Add(const std::shared_ptr<engine::ObjectTemplate>& pieceTemplate);
  const AssetId& Add(const std::shared_ptr<engine::Sprite>& sprite);
  const AssetId& Add(const std::shared_ptr<engine::Texture>& texture);
  const AssetId& Add(std::nullptr_t) { return NoAsset(); }
  // The asset of the id (the first one added, for sprites or textures sharing a name); null for
  // an unknown id.
  std::shared_ptr<engine::ObjectTemplate> Template(std::string_view id) const;
  std::shared_ptr<engine::Sprite> Sprite(std::string_view id) const;
  std::shared_ptr<engine::Texture> Texture(std::string_view id) const;
  // The asset itself, shared, when it was added (a scene builder's way from a record's asset back
  // to the asset, also for sprites or textures sharing a name); null otherwise.
  std::shared_ptr<engine::Sprite> Shared(const engine::Sprite* sprite) const;
  std::shared_ptr<engine::Texture> Shared(const engine::Texture* texture) const;

  std::optional<base::Vector3> MeshSize(std::string_view id) const override;
  std::vector<AssetPart> Parts(std::string_view id) const override;

 private:
  static const AssetId& NoAsset();
  // The assets of one kind by id, and the ids of the assets added.
  template <class T>
  struct Shelf {
    struct Added {
      const AssetId* id;
      std::shared_ptr<T> asset;
    };
    std::map<AssetId, std::shared_ptr<T>, std::less<>> byId;
    std::unordered_map<const T*, Added> added;
  };

  // The first resource path of every registered template and texture (the registry's own text),
  // read from engine::Resources again whenever the registry changed since.
  const std::string* RegisteredPath(const void* asset);
  void ReadRegistry();
  template <class T>
  static const AssetId& Shelve(Shelf<T>& shelf, const std::shared_ptr<T>& asset, AssetId id);
  template <class T>
  static void CopyShelf(const Shelf<T>& from, Shelf<T>& to);
  template <class T>
  static std::shared_ptr<T> SharedOn(const Shelf<T>& shelf, const T* asset);

  Shelf<engine::ObjectTemplate> templates_;
  Shelf<engine::Sprite> sprites_;
  Shelf<engine::Texture> textures_;
  std::unordered_map<const void*, const std::string*> registeredPaths_;
  std::uint64_t registryRevision_ = 0;
  bool registryRead_ = false;
};

}  // namespace DungeonGenerator
