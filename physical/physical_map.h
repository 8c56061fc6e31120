#pragma once

// NOTE for the physical map layer: the non-virtual operations of PhysicalMap declared below
// (Initialise, Generate, both AddToMapObject forms, GetStartLocation, GetEndLocation and the
// queries) are implemented in physical/physical_map*.cpp, not here. The base CleanUp is in
// generation/physical_map_clean_up.cpp, so that every physical map's table of virtual
// operations links without the physical layer.
//
// The physical stage as the other stages see it: one object per generation that builds the
// scene objects of the dungeon under the roots "Map", "StaticMap" and "DynamicMap", keeps them
// by cell type and by storey, and answers where the start and end lie.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/transform.h"
#include "engine/vector3.h"
#include "interpretation/piece_builder.h"
#include "model/cell_location.h"
#include "model/cell_type.h"
#include "model/direction_type.h"
#include "model/selection_object_type.h"
#include "model/virtual_map.h"
#include "physical/cell_type_object_list_dict.h"
#include "physical/physical_map_zone.h"
#include "physical/placed_piece.h"
#include "physical/scene_object_list_container.h"

namespace DungeonGenerator {

class GenerationDriver;
class MapInterpreter;

// The node of a root object, reached through the object's reference so that it reads as
// missing once the root is destroyed instead of dangling.
class SceneNodeRef {
 public:
  SceneNodeRef() = default;
  explicit SceneNodeRef(engine::GameObject* go) : go_(go) {}
  engine::Transform* get() const { return go_ ? &go_->transform() : nullptr; }
  engine::Transform* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  engine::Ref<engine::GameObject> go_;
};

class PhysicalMap : public PieceBuilder {
 public:
  virtual ~PhysicalMap() = default;

  // AddToMapObject files every object added while the interpreter builds a piece (buildingPiece,
  // PieceBuilder) with that piece, in build order.
  std::vector<std::pair<const engine::GameObject*, BuiltPieceOrigin>> pieceOrigins;
  // When set, every piece goes to this sink as a record and no piece object is built; the
  // roots and the markers are still made. Not owned.
  PlacedPieceSink* pieceSink = nullptr;
  // What turns each record into its scene object when there is no pieceSink: the scene side
  // installs it (components/piece_scene_builder.h); without one no piece object is built.
  std::unique_ptr<PlacedPieceSink> sceneBuilder;

  // ---- fields, in order ----
  // The driver that asked for this map; not owned.
  GenerationDriver* generator = nullptr;
  std::shared_ptr<MapInterpreter> interpreter;
  std::shared_ptr<CellTypeObjectListDict> objectLists;
  // One zone per storey; index = storey number.
  std::vector<std::shared_ptr<PhysicalMapZone>> zones;
  engine::Ref<engine::GameObject> rootMapGo;
  engine::Ref<engine::GameObject> dynamicMapGo;
  engine::Ref<engine::GameObject> staticMapGo;
  SceneNodeRef staticMapTr;
  SceneNodeRef dynamicMapTr;
  // Static batching was performed; not kept with the map data.
  bool hadCombined = false;
  // The storeys, index 0 = lowest.
  std::vector<std::shared_ptr<VirtualMap>> virtualMaps;

  // ---- virtual operations, in slot order ----
  // Releases what this map created besides the scene objects.
  virtual void CleanUp();
  virtual void BuildRootObjects() = 0;
  virtual void FinalizeGeneration() {}
  virtual bool StartGeneration() { return true; }
  virtual void EndGeneration() {}
  virtual engine::Vector3 GetStartPosition() = 0;
  virtual engine::Vector3 GetEndPosition() = 0;
  virtual engine::Vector3 GetWorldPosition(CellLocation l, std::int32_t storey) = 0;
  virtual engine::Vector3 GetRealWorldPosition(CellLocation l, std::int32_t storey) = 0;
  virtual bool GetShallBuildRootObjects() { return true; }
  // Builds one piece.
  void CreateObject(VirtualMap& map, MetricLocation l, CellType cellType,
                    DirectionType orientation) override = 0;

  // ---- non-virtual operations (physical/physical_map*.cpp) ----
  void Initialise(const std::vector<std::shared_ptr<VirtualMap>>& maps, GenerationDriver* g,
                  std::shared_ptr<MapInterpreter> i);
  // The build sequence: roots, interpretation and building, finalisation.
  void Generate();
  void AddToMapObject(CellType cellType, engine::GameObject& obj);
  void AddToMapObject(CellType cellType, engine::GameObject& obj, bool dynamic, std::int32_t zone);
  // A record for a piece of the type, filed as given, showing the interpreter's piece being
  // built (when there is one).
  PlacedPiece NewPlacedPiece(CellType cellType, bool dynamic, std::int32_t zone) const;
  // Hands the record to pieceSink (the zone checked as AddToMapObject checks it), or else to
  // sceneBuilder, which builds and files its scene object.
  void Deliver(const PlacedPiece& piece);
  CellLocation GetStartLocation() const;
  CellLocation GetEndLocation() const;

  // ---- queries ----
  std::vector<engine::Ref<engine::GameObject>> GetAllObjects();
  std::vector<engine::Ref<engine::GameObject>> GetObjectsOfType(SelectionObjectType type);
  // The map's own list.
  SceneObjectList& GetObjectsOfType(CellType cellType);
  std::vector<engine::Vector3> GetPositionsOfType(SelectionObjectType type);
  // The zone's own list.
  SceneObjectList& GetObjectsOfZone(std::int32_t zone_number);
  engine::GameObject* GetObjectAtPosition(engine::Vector3 pos);
  std::vector<VirtualRoom::Dimensions> GetAllRoomDimensions() const;
  std::vector<VirtualMap::Dimensions> GetMapDimensions() const;

 protected:
  PhysicalMap() = default;
  PhysicalMap(const PhysicalMap&) = delete;
  PhysicalMap& operator=(const PhysicalMap&) = delete;
};

}  // namespace DungeonGenerator
