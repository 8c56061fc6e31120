#pragma once

// What an interpreter builds its pieces into: one CreateObject per piece, with the grid position
// being built set around the call. The physical map (physical/physical_map.h) is one; the
// interpreter needs nothing else of it.

#include <cstdint>
#include <optional>

#include "model/cell_location.h"
#include "model/cell_type.h"
#include "model/direction_type.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

// The interpreter's piece that a built object was made for: its cell on the storey's grid, the
// storey, the cell type and the orientation. Kept beside the scene for exports and the piece
// stream; building does not read it.
struct BuiltPieceOrigin {
  CellLocation cell;
  std::int32_t storey = 0;
  CellType cellType = CellType::None;
  DirectionType orientation = DirectionType::None;
};

class PieceBuilder {
 public:
  virtual ~PieceBuilder() = default;

  // The piece being built (the interpreter sets it around each CreateObject; empty between
  // pieces).
  std::optional<BuiltPieceOrigin> buildingPiece;

  // Builds one piece.
  virtual void CreateObject(VirtualMap& map, MetricLocation l, CellType cellType,
                            DirectionType orientation) = 0;

 protected:
  PieceBuilder() = default;
  PieceBuilder(const PieceBuilder&) = delete;
  PieceBuilder& operator=(const PieceBuilder&) = delete;
};

}  // namespace DungeonGenerator
