/*
 * Fills a dungeon renderer's unset piece lists with textured copies of the built-in templates.
 * UseTexturedPieces picks the cache of the theme, PrepareMissing completes it by looking up each
 * built-in and passing it through TexturedCopy, and the finished copies are then handed to the
 * renderer's lists. ContinueSurfacesAcrossPieces is a separate, later step: it works on meshes
 * that static batching has already combined. Both paths get their texture coordinates from
 * WithSizedUvs.
 */
#include "scenes/level_pieces.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/mesh_components.h"
#include "engine/resources.h"
#include "physical/default_asset_dimensions.h"
#include "physical/default_asset_paths.h"
#include "physical/meshes_3d_default_names.h"
#include "scenes/level_textures.h"

namespace Dreadmere::LevelPieces {

namespace {

using DungeonGenerator::Meshes3DPhysicalMapBehaviour;
using LevelTextures::Surface;
using B = Meshes3DPhysicalMapBehaviour;

// One texture repeat per grid step: a floor tile shows the whole image and a wall runs on into
// the next wall without a seam.
constexpr float kRepeat = DungeonGenerator::default_assets::kTileSize;
// How StaticBatching names the meshes it combines.
constexpr std::string_view kCombinedMeshPrefix = "Combined Mesh";

// The list is a pointer to member, so one table serves every behaviour object through
// meshes.*list, and the same pointer is the key by which StandardNameOf finds the built-in's name.
struct TexturedList {
  B::Variations B::*list;
  Surface surface;
};

// Door lists are the level's own door templates; ladders are not built on one storey.
const TexturedList kTexturedLists[] = {
    {&B::corridorWallVariations, Surface::CorridorWall},
    {&B::corridorFloorVariations, Surface::CorridorFloor},
    {&B::corridorColumnVariations, Surface::CorridorWall},
    {&B::corridorCeilingVariations, Surface::CorridorCeiling},
    {&B::roomWallVariations, Surface::RoomWall},
    {&B::roomFloorVariations, Surface::RoomFloor},
    {&B::roomColumnVariations, Surface::RoomWall},
    {&B::insideRoomColumnVariations, Surface::RoomWall},
    {&B::roomCeilingVariations, Surface::RoomCeiling},
    {&B::corridorFloorUVariations, Surface::CorridorFloor},
    {&B::corridorFloorIVariations, Surface::CorridorFloor},
    {&B::corridorFloorLVariations, Surface::CorridorFloor},
    {&B::corridorFloorTVariations, Surface::CorridorFloor},
    {&B::corridorFloorXVariations, Surface::CorridorFloor},
    {&B::roomFloorInsideVariations, Surface::RoomFloor},
    {&B::roomFloorCornerVariations, Surface::RoomFloor},
    {&B::roomFloorBorderVariations, Surface::RoomFloor},
    {&B::corridorWallOVariations, Surface::CorridorWall},
    {&B::corridorWallUVariations, Surface::CorridorWall},
    {&B::corridorWallIVariations, Surface::CorridorWall},
    {&B::corridorWallLVariations, Surface::CorridorWall},
    {&B::corridorWallTVariations, Surface::CorridorWall},
    {&B::corridorWallXVariations, Surface::CorridorWall},
    {&B::roomWallOVariations, Surface::RoomWall},
    {&B::roomWallUVariations, Surface::RoomWall},
    {&B::roomWallIVariations, Surface::RoomWall},
    {&B::roomWallLVariations, Surface::RoomWall},
    {&B::roomWallTVariations, Surface::RoomWall},
    {&B::roomWallXVariations, Surface::RoomWall},
    {&B::perimeterWallVariations, Surface::PerimeterWall},
    {&B::perimeterColumnVariations, Surface::PerimeterWall},
    {&B::passageColumnVariations, Surface::DoorPost},
    {&B::rockVariations, Surface::Rock},
};

// Compares member pointers, not names. A list without a default entry gives an empty name, and the
// path built from it is then just the folder.
std::string_view StandardNameOf(B::Variations B::*list) {
  for (const DungeonGenerator::Meshes3DDefaultName& entry : DungeonGenerator::Meshes3DDefaultNames())
    if (entry.list == list) return entry.standardMapName;
  return {};
}

// One row of a theme's cache. The piece is shared by every renderer that is given this theme.
struct PreparedList {
  B::Variations B::*list;
  Surface surface;
  std::shared_ptr<engine::ObjectTemplate> piece;  // null when the built-in is not registered
};

// A copy is made the first time its built-in is found registered, and kept from then on.
// theme 0: the untinted surfaces.
void PrepareMissing(std::vector<PreparedList>& prepared, int theme) {
  // The rows are laid down once, with null pieces. Later calls only retry the rows that are still
  // null, so a built-in registered after the first call is still picked up.
  if (prepared.empty())
    for (const TexturedList& entry : kTexturedLists) prepared.push_back({entry.list, entry.surface, nullptr});
  for (PreparedList& entry : prepared) {
    if (entry.piece) continue;
    const std::string path =
        std::string(DungeonGenerator::kStandardMapFolder) + std::string(StandardNameOf(entry.list));
    // TexturedCopy hands a template with children back as it is, so such a piece is cached with
    // its own materials and coordinates.
    if (const auto original = engine::Resources::Load<engine::ObjectTemplate>(path))
      entry.piece = TexturedCopy(
          original,
          theme == 0 ? LevelTextures::Material(entry.surface) : LevelTextures::Material(theme, entry.surface),
          kRepeat);
  }
}

}  // namespace

// For example, with worldSize 2 a vertex at (3, 1, 5) gets (2.5, 0.5) when its normal is along x,
// (1.5, 0.5) when along z and (1.5, 2.5) when along y. The given mesh is not changed.
std::shared_ptr<engine::Mesh> WithSizedUvs(const engine::Mesh& mesh, float worldSize) {
  auto copy = std::make_shared<engine::Mesh>(mesh);
  const float scale = worldSize > 0 ? 1.0f / worldSize : 1.0f;
  // Sized by the vertices, since the source may carry no coordinates or a different number of
  // them.
  copy->uvs.assign(copy->vertices.size(), {});
  for (std::size_t i = 0; i < copy->vertices.size(); ++i) {
    const engine::Vector3 p = copy->vertices[i];
    // A vertex without a normal counts as facing up and is laid out like a floor.
    const engine::Vector3 n = i < copy->normals.size() ? copy->normals[i] : engine::Vector3{0, 1, 0};
    const float ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
    // Side faces run along their horizontal edge and up; level faces along x and z.
    engine::Vector2 uv;
    // Ties go to the level layout first, then to the x side, so a slope with the normal (0.7, 0.7,
    // 0) is mapped along x and z.
    if (ay >= ax && ay >= az)
      uv = {p.x, p.z};
    else if (ax >= az)
      uv = {p.z, p.y};
    else
      uv = {p.x, p.y};
    copy->uvs[i] = {uv.x * scale, uv.y * scale};
  }
  return copy;
}

std::shared_ptr<engine::ObjectTemplate> TexturedCopy(const std::shared_ptr<engine::ObjectTemplate>& original,
                                                     std::shared_ptr<engine::Material> material,
                                                     float worldSize) {
  // The result can therefore be null or the original itself; a caller must not edit it as if it
  // were always a fresh copy.
  if (!original || !original->root().transform().children().empty()) return original;
  const engine::GameObject& from = original->root();
  auto copy = engine::ObjectTemplate::Create(from.name());
  engine::GameObject& to = copy->root();
  to.SetTag(from.tag());
  to.SetStatic(from.isStatic());
  for (const engine::Component* component : from.components()) to.AddComponentCopy(*component);
  // Each filter gets a new mesh instead of having its present one edited, because that mesh may
  // still be shared with the original template.
  for (engine::MeshFilter* filter : to.GetComponents<engine::MeshFilter>())
    if (filter->sharedMesh) filter->sharedMesh = WithSizedUvs(*filter->sharedMesh, worldSize);
  for (engine::MeshRenderer* renderer : to.GetComponents<engine::MeshRenderer>())
    renderer->SetSharedMaterial(material);
  return copy;
}

void ContinueSurfacesAcrossPieces(engine::GameObject& root, float worldSize) {
  for (engine::MeshFilter* filter : root.GetComponentsInChildren<engine::MeshFilter>()) {
    // Several filters can hold the same batch, which is then laid out once for each. The result is
    // the same every time, as it follows from positions and normals and not from the old
    // coordinates.
    const std::shared_ptr<engine::Mesh>& mesh = filter->sharedMesh;
    // Only the batches: their vertices are all in one space, their root's.
    if (!mesh || mesh->name.rfind(kCombinedMeshPrefix, 0) != 0) continue;
    const engine::MeshRenderer* renderer = filter->gameObject().GetComponent<engine::MeshRenderer>();
    const auto material = renderer ? renderer->sharedMaterial() : nullptr;
    if (!material || !material->mainTexture) continue;
    // In place: every piece merged into the batch shares this mesh.
    mesh->uvs = WithSizedUvs(*mesh, worldSize)->uvs;
  }
}

void UseTexturedPieces(Meshes3DPhysicalMapBehaviour& meshes) { UseTexturedPieces(meshes, 0); }

void UseTexturedPieces(Meshes3DPhysicalMapBehaviour& meshes, int theme) {
  // An unknown theme falls back to the untinted surfaces, which also keeps the index below within
  // the array.
  if (theme < 0 || theme > kThemeCount) theme = 0;
  // Kept for the whole run and shared by all calls, with slot 0 for the untinted surfaces and one
  // slot for each theme.
  static std::array<std::vector<PreparedList>, kThemeCount + 1> preparedPerTheme;
  std::vector<PreparedList>& prepared = preparedPerTheme[static_cast<std::size_t>(theme)];
  PrepareMissing(prepared, theme);
  for (const PreparedList& entry : prepared) {
    B::Variations& list = meshes.*entry.list;
    // A list that is already set wins, so calling again with another theme does not change the
    // lists filled before. A row without a piece leaves its list unset, and a later call can still
    // fill it.
    if (list || !entry.piece) continue;
    DungeonGenerator::TemplateChoice choice;
    choice.choice = entry.piece;
    choice.weight = 1;
    list = std::vector<DungeonGenerator::TemplateChoice>{choice};
  }
}

}  // namespace Dreadmere::LevelPieces
