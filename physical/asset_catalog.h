#pragma once

// What placement needs to know of an asset, asked by the asset's id: the size of its own mesh
// and the parts it is made of. Placement measures grid steps and wall heights through it and
// names assets by id in what it emits; which objects, meshes or files stand behind an id is the
// catalog's business, so this header includes nothing of a scene.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/vector3.h"

namespace DungeonGenerator {

// Names one asset of a catalog; empty names no asset.
using AssetId = std::string;

// One object of an asset (the asset's own object first, then its descendants depth first, in
// child order, inactive ones included).
struct AssetPart {
  std::string name;
  // The full size of the part's mesh bounds in its local units, when it has a mesh.
  std::optional<base::Vector3> meshSize;
  // The size of the part's first 2D box shape (z is 0), when it has one.
  std::optional<base::Vector3> shapeSize;
};

class AssetCatalog {
 public:
  virtual ~AssetCatalog() = default;
  // The full size of the asset's own mesh bounds; nullopt for an unknown id or an asset whose own
  // object has no mesh.
  virtual std::optional<base::Vector3> MeshSize(std::string_view id) const = 0;
  // The asset's parts; empty for an unknown id.
  virtual std::vector<AssetPart> Parts(std::string_view id) const = 0;

 protected:
  AssetCatalog() = default;
  AssetCatalog(const AssetCatalog&) = default;
  AssetCatalog& operator=(const AssetCatalog&) = default;
};

// The full extent of the asset's own mesh along one axis; 0 for no asset or no mesh.
float MeshExtent(const AssetCatalog& catalog, std::string_view id, float base::Vector3::*axis);

// The first 2D box shape among the asset's parts, in part order; nullopt when none has one.
std::optional<base::Vector3> FirstShapeSize(const AssetCatalog& catalog, std::string_view id);

}  // namespace DungeonGenerator
