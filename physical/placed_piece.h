#pragma once

// One built piece as its renderer placed it: the asset it shows, its pose under its root, where
// it is filed and which interpreter piece it shows. A renderer makes one record per piece; with
// a sink (PlacedPieceSink) the records are all the build produces, and without one the map's scene
// builder (components/piece_scene_builder.h) turns each record into a scene object under
// "StaticMap" or "DynamicMap". Both ways read the same record, so the objects of a scene and the
// records of a sink agree field for field.
//
// The record is small and holds no string: its name is made from the cell type (and, for the
// oriented-section renderer, the orientation) when asked for, and the assets and the text of the
// asset's id are borrowed from the renderer's settings, which outlive the build.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/vector3.h"
#include "interpretation/piece_builder.h"
#include "model/cell_type.h"
#include "model/direction_type.h"
#include "physical/asset_catalog.h"

namespace engine {
class ObjectTemplate;
struct Sprite;
struct Texture;
}  // namespace engine

namespace DungeonGenerator {

struct PlacedPiece {
  // The id of the asset the piece shows, as the renderer's asset catalog names it: the picked
  // template, or for the tile renderers the tile's sprite or texture when its template shows one;
  // null for none. The text is the catalog's (a pointer keeps the record at its old size).
  const AssetId* asset = nullptr;
  // The template the piece is an instance of (for the tile renderers, the tile's template).
  const engine::ObjectTemplate* objectTemplate = nullptr;
  // What a tile shows instead of its template's own: the 2D sprite renderer's sprite (shown by
  // the template's sprite renderer, when replacesSprite) and the textured quad's texture (the main
  // texture of a copy of the template's material, when replacesTexture); either may be null when
  // the pick chose no asset.
  const engine::Sprite* sprite = nullptr;
  const engine::Texture* texture = nullptr;
  // Local position under its root, and local Euler angles in degrees when the renderer turned
  // the piece (hasEuler); an unturned piece keeps its template's identity rotation.
  base::Vector3 position;
  base::Vector3 euler;
  // The interpreter's piece this one shows (hasOrigin: built while the interpreter named one).
  BuiltPieceOrigin origin;
  // The physical map zone it is filed under.
  std::int32_t zone = 0;
  CellType cellType = CellType::None;
  // The orientation that ends the name ("RoomWall_North"), when nameHasOrientation.
  DirectionType nameOrientation = DirectionType::None;
  bool nameHasOrientation = false;
  bool replacesSprite = false;
  bool replacesTexture = false;
  bool hasEuler = false;
  bool hasOrigin = false;
  // Under "DynamicMap" (moving pieces such as doors); otherwise under "StaticMap".
  bool dynamic = false;
  // The object's static flag: every piece under "StaticMap", and a dynamic piece whose template
  // is static.
  bool isStatic = true;
};

// The orientation's enumerator name; a value outside the enumeration is named by its number.
std::string PlacedPieceOrientationName(DirectionType orientation);

// The object name of the piece: its cell type's name, followed by "_" and the orientation's name
// (or number, for a value outside the enumeration) when the record says so.
std::string PlacedPieceName(const PlacedPiece& piece);

// Where a build hands its pieces when it builds no scene objects.
class PlacedPieceSink {
 public:
  virtual ~PlacedPieceSink() = default;
  // Before the first piece: the number of storeys the build goes through.
  virtual void Begin(std::size_t /*storeys*/) {}
  // One piece, in build order.
  virtual void Add(const PlacedPiece& piece) = 0;

 protected:
  PlacedPieceSink() = default;
  PlacedPieceSink(const PlacedPieceSink&) = default;
  PlacedPieceSink& operator=(const PlacedPieceSink&) = default;
};

// A sink that keeps every piece in build order.
class PlacedPieceList : public PlacedPieceSink {
 public:
  std::vector<PlacedPiece> pieces;
  PlacedPieceList() = default;
  void Add(const PlacedPiece& piece) override { pieces.push_back(piece); }
};

}  // namespace DungeonGenerator
