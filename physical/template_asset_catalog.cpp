#include "physical/template_asset_catalog.h"

#include "engine/game_object.h"
#include "engine/mesh_components.h"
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

}  // namespace

AssetId TemplateAssetCatalog::Add(const std::shared_ptr<engine::ObjectTemplate>& pieceTemplate) {
  if (!pieceTemplate) return {};
  const auto known = ids_.find(pieceTemplate.get());
  if (known != ids_.end()) return known->second;
  AssetId id = pieceTemplate->name();
  for (int suffix = 2; templates_.count(id) != 0; ++suffix)
    id = pieceTemplate->name() + "#" + std::to_string(suffix);
  templates_.emplace(id, pieceTemplate);
  ids_.emplace(pieceTemplate.get(), id);
  return id;
}

std::shared_ptr<engine::ObjectTemplate> TemplateAssetCatalog::Template(std::string_view id) const {
  const auto found = templates_.find(id);
  return found == templates_.end() ? nullptr : found->second;
}

std::optional<base::Vector3> TemplateAssetCatalog::MeshSize(std::string_view id) const {
  const auto pieceTemplate = Template(id);
  if (!pieceTemplate) return std::nullopt;
  return OwnMeshSize(pieceTemplate->root());
}

std::vector<AssetPart> TemplateAssetCatalog::Parts(std::string_view id) const {
  std::vector<AssetPart> parts;
  if (const auto pieceTemplate = Template(id)) AddParts(pieceTemplate->root(), parts);
  return parts;
}

}  // namespace DungeonGenerator
