#pragma once

// What an interpreter builds its pieces into: one CreateObject per piece, with the grid position
// being built set around the call. The physical map (physical/physical_map.h) is one; the
// interpreter needs nothing else of it.

#include "model/cell_location.h"
#include "model/cell_type.h"
#include "model/direction_type.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class PieceBuilder {
 public:
  virtual ~PieceBuilder() = default;

  // The grid position whose piece is being built (the interpreter sets it around each
  // CreateObject; INVALID between pieces).
  CellLocation buildingLocation = CellLocation::INVALID;

  // Builds one piece.
  virtual void CreateObject(VirtualMap& map, MetricLocation l, CellType cellType,
                            DirectionType orientation) = 0;

 protected:
  PieceBuilder() = default;
  PieceBuilder(const PieceBuilder&) = delete;
  PieceBuilder& operator=(const PieceBuilder&) = delete;
};

}  // namespace DungeonGenerator
