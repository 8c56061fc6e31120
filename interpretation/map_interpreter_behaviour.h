#pragma once

// The settings component of the interpretation stage. The scene author attaches one concrete
// kind next to the generation driver and sets its flags; every generation asks it for a fresh
// interpreter bound to it.

#include <memory>

#include "engine/component.h"

namespace DungeonGenerator {

class MapInterpreter;

class MapInterpreterBehaviour : public engine::Component {
 public:
  // Rock positions become Rock pieces; when false they become nothing.
  bool drawRocks = false;
  // Passed as drawCorners to VirtualMap::IsColumnRemovable.
  bool drawWallCorners = false;
  // Door passages stay doors; when false they become open passages.
  bool drawDoors = false;
  // Passed to IsColumnRemovable; a column position inside a room becomes InsideRoomColumn
  // (when false, RoomFloorInside).
  bool createColumnsInRooms = false;
  // A piece left without orientation gets a random one.
  bool randomOrientations = false;
  // Floors and columns take the shaped kinds that match their surroundings.
  bool useDirectionalFloors = false;
  // Shaped room columns look only at room walls.
  bool isolateDirectionalWallsForRooms = false;
  // The map's outer ring becomes PerimeterWall and PerimeterColumn pieces.
  bool usePerimeter = false;
  // With usePerimeter, no PerimeterColumn is made.
  bool internalPerimeter = false;
  // Three-dimensional maps: corridor floors get a CorridorCeiling piece.
  bool addCeilingToCorridors = false;
  // Three-dimensional maps: room floors get a RoomCeiling piece.
  bool addCeilingToRooms = false;

  // Virtual operations in slot order.
  virtual bool SupportsRooms() const { return true; }
  // A new interpreter bound to this component.
  virtual std::shared_ptr<MapInterpreter> Generate() = 0;

 protected:
  MapInterpreterBehaviour() = default;
  MapInterpreterBehaviour(const MapInterpreterBehaviour&) = default;
};

}  // namespace DungeonGenerator
