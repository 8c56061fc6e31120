#include "physical/asset_catalog.h"

namespace DungeonGenerator {

float MeshExtent(const AssetCatalog& catalog, std::string_view id, float base::Vector3::*axis) {
  const std::optional<base::Vector3> size = catalog.MeshSize(id);
  return size ? (*size).*axis : 0;
}

std::optional<base::Vector3> FirstShapeSize(const AssetCatalog& catalog, std::string_view id) {
  for (const AssetPart& part : catalog.Parts(id))
    if (part.shapeSize) return part.shapeSize;
  return std::nullopt;
}

}  // namespace DungeonGenerator
