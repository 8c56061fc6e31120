#pragma once

// The settings of the interpretation stage that every interpreter reads. Plain values: a program
// sets them in code and hands them to an interpreter; in a scene the interpreter's settings
// component (components/map_interpreter_behaviour.h) is made of them. Each interpreter kind has
// its own struct derived from this one, with the kind's own fields.

namespace DungeonGenerator {

struct MapInterpreterSettings {
  // Polymorphic, so that a renderer can tell the kind of the settings its pieces come from.
  virtual ~MapInterpreterSettings() = default;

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
};

}  // namespace DungeonGenerator
