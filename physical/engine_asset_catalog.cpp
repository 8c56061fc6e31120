#include "physical/engine_asset_catalog.h"

#include "engine/game_object.h"
#include "engine/mesh_components.h"
#include "engine/resources.h"
#include "engine/transform.h"

namespace DungeonGenerator {

namespace {

std::optional<base::Vector3> OwnMeshSize(const engine::GameObject& object) {
  const auto* filter = object.GetComponent<engine::MeshFilter>();
  if (filter == nullptr || !filter->sharedMesh) return std::nullopt;
  return filter->bounds().size();
}

void AddParts(const engine::GameObject& object, std::vector<AssetPart>& parts) {
  if (object.destroyed()) return;
  AssetPart part;
  part.name = object.name();
  part.meshSize = OwnMeshSize(object);
  if (const auto* shape = object.GetComponent<engine::BoxCollider2D>())
    part.shapeSize = base::Vector3(shape->size.x, shape->size.y, 0);
  parts.push_back(std::move(part));
  for (const engine::Transform* child : object.transform().children()) AddParts(child->gameObject(), parts);
}

template <class T>
std::shared_ptr<T> Find(const std::map<AssetId, std::shared_ptr<T>, std::less<>>& byId, std::string_view id) {
  const auto found = byId.find(id);
  return found == byId.end() ? nullptr : found->second;
}

}  // namespace

const AssetId& EngineAssetCatalog::NoAsset() {
  static const AssetId none;
  return none;
}

EngineAssetCatalog::EngineAssetCatalog(const EngineAssetCatalog& other) : AssetCatalog(other) {
  *this = other;
}

EngineAssetCatalog& EngineAssetCatalog::operator=(const EngineAssetCatalog& other) {
  if (this == &other) return *this;
  CopyShelf(other.templates_, templates_);
  CopyShelf(other.sprites_, sprites_);
  CopyShelf(other.textures_, textures_);
  registeredPaths_ = other.registeredPaths_;
  registryRevision_ = other.registryRevision_;
  registryRead_ = other.registryRead_;
  return *this;
}

template <class T>
void EngineAssetCatalog::CopyShelf(const Shelf<T>& from, Shelf<T>& to) {
  to.byId = from.byId;
  to.added.clear();
  // The ids point at the copy's own keys.
  for (const auto& [key, added] : from.added)
    to.added.emplace(key, typename Shelf<T>::Added{&to.byId.find(*added.id)->first, added.asset});
}

template <class T>
const AssetId& EngineAssetCatalog::Shelve(Shelf<T>& shelf, const std::shared_ptr<T>& asset, AssetId id) {
  // An asset sharing the id of an earlier one is named by it and found as the earlier one.
  const auto at = shelf.byId.try_emplace(std::move(id), asset).first;
  shelf.added.emplace(asset.get(), typename Shelf<T>::Added{&at->first, asset});
  return at->first;
}

void EngineAssetCatalog::ReadRegistry() {
  registeredPaths_.clear();
  registryRevision_ = engine::Resources::Revision();
  registryRead_ = true;
  // The first path in path order names the asset.
  const auto note = [this](const std::string& path, const auto& asset) {
    if (asset) registeredPaths_.try_emplace(asset.get(), &path);
  };
  engine::Resources::ForEach<engine::ObjectTemplate>(note);
  engine::Resources::ForEach<engine::Texture>(note);
}

const std::string* EngineAssetCatalog::RegisteredPath(const void* asset) {
  if (!registryRead_ || registryRevision_ != engine::Resources::Revision()) ReadRegistry();
  const auto found = registeredPaths_.find(asset);
  return found == registeredPaths_.end() ? nullptr : found->second;
}

const AssetId& EngineAssetCatalog::Add(const std::shared_ptr<engine::ObjectTemplate>& pieceTemplate) {
  if (!pieceTemplate) return NoAsset();
  const auto known = templates_.added.find(pieceTemplate.get());
  if (known != templates_.added.end()) return *known->second.id;
  if (const std::string* path = RegisteredPath(pieceTemplate.get())) {
    // Another template may have taken the path as its own name before this one was registered.
    if (templates_.byId.count(*path) == 0) return Shelve(templates_, pieceTemplate, *path);
  }
  AssetId id = pieceTemplate->name();
  for (int suffix = 2; templates_.byId.count(id) != 0 || engine::Resources::Contains(id); ++suffix)
    id = pieceTemplate->name() + "#" + std::to_string(suffix);
  return Shelve(templates_, pieceTemplate, std::move(id));
}

const AssetId& EngineAssetCatalog::Add(const std::shared_ptr<engine::Sprite>& sprite) {
  if (!sprite) return NoAsset();
  const auto known = sprites_.added.find(sprite.get());
  if (known != sprites_.added.end()) return *known->second.id;
  return Shelve(sprites_, sprite, sprite->name);
}

const AssetId& EngineAssetCatalog::Add(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture) return NoAsset();
  const auto known = textures_.added.find(texture.get());
  if (known != textures_.added.end()) return *known->second.id;
  const std::string* path = RegisteredPath(texture.get());
  return Shelve(textures_, texture, path ? *path : texture->name);
}

std::shared_ptr<engine::ObjectTemplate> EngineAssetCatalog::Template(std::string_view id) const {
  return Find(templates_.byId, id);
}

std::shared_ptr<engine::Sprite> EngineAssetCatalog::Sprite(std::string_view id) const {
  return Find(sprites_.byId, id);
}

std::shared_ptr<engine::Texture> EngineAssetCatalog::Texture(std::string_view id) const {
  return Find(textures_.byId, id);
}

template <class T>
std::shared_ptr<T> EngineAssetCatalog::SharedOn(const Shelf<T>& shelf, const T* asset) {
  const auto found = shelf.added.find(asset);
  return found == shelf.added.end() ? nullptr : found->second.asset;
}

std::shared_ptr<engine::Sprite> EngineAssetCatalog::Shared(const engine::Sprite* sprite) const {
  return SharedOn(sprites_, sprite);
}

std::shared_ptr<engine::Texture> EngineAssetCatalog::Shared(const engine::Texture* texture) const {
  return SharedOn(textures_, texture);
}

std::optional<base::Vector3> EngineAssetCatalog::MeshSize(std::string_view id) const {
  const auto pieceTemplate = Template(id);
  if (!pieceTemplate) return std::nullopt;
  return OwnMeshSize(pieceTemplate->root());
}

std::vector<AssetPart> EngineAssetCatalog::Parts(std::string_view id) const {
  std::vector<AssetPart> parts;
  if (const auto pieceTemplate = Template(id)) AddParts(pieceTemplate->root(), parts);
  return parts;
}

}  // namespace DungeonGenerator
