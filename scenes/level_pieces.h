#pragma once

// The level's own variations of the built-in mesh-block pieces: copies of the standard
// templates that carry the level's textured materials, with texture coordinates laid out by
// size so that bricks and stones keep their scale on every face and run on across neighbouring
// pieces. The built-in templates stay as they are; only the level's renderer uses the copies.

#include <memory>

#include "components/meshes_3d_physical_map_behaviour.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/object_template.h"

namespace Dreadmere::LevelPieces {

// Sets every floor, wall, column, ceiling, door post and rock list that is still absent to one
// textured copy of its built-in template (weight 1, as the default list would be, so the
// generation draws exactly as before). Built-in templates that are not registered are left to
// the renderer's own defaults. The copies are made once.
void UseTexturedPieces(DungeonGenerator::Meshes3DPhysicalMapBehaviour& meshes);
// The same in the surfaces of theme 1 to 5 (scenes/level_themes.h); the copies are made once per
// theme. Every theme's lists hold one record of weight 1, so a dungeon draws alike in any look.
void UseTexturedPieces(DungeonGenerator::Meshes3DPhysicalMapBehaviour& meshes, int theme);

// The mesh with texture coordinates taken from each vertex's position on the plane its normal
// faces, one texture repeat per worldSize units (worldSize <= 0 keeps one per unit).
std::shared_ptr<engine::Mesh> WithSizedUvs(const engine::Mesh& mesh, float worldSize);

// Lays the textures of the static batches under root (StaticBatching's combined meshes) out by
// where their faces are rather than where each piece's own origin is, one repeat per worldSize
// units, so that bricks and stones run on across the joins of walls, columns and floors. Without
// it a column between two walls shows its bricks shifted against theirs: a thin streak.
void ContinueSurfacesAcrossPieces(engine::GameObject& root, float worldSize);

// A copy of a template of one object: the same name, tag and components, its mesh laid out by
// WithSizedUvs and drawn with the material. A template with children is returned unchanged.
std::shared_ptr<engine::ObjectTemplate> TexturedCopy(const std::shared_ptr<engine::ObjectTemplate>& original,
                                                     std::shared_ptr<engine::Material> material,
                                                     float worldSize);

}  // namespace Dreadmere::LevelPieces
