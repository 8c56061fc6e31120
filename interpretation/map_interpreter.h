#pragma once

// The interpretation stage as the other stages see it. An interpreter rewrites the storeys'
// cells into pieces (ReadMaps) and hands every piece to the physical map (BuildMaps); the
// physical map calls Initialise, ReadMaps and BuildMaps in that order within one generation.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/vector3.h"
#include "model/cell_location.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class GenerationDriver;
class PieceBuilder;

class MapInterpreter {
 public:
  virtual ~MapInterpreter() = default;

  // ---- fields ----
  // The storeys, lowest first.
  std::vector<std::shared_ptr<VirtualMap>> virtual_maps;
  // Receiver of built pieces; it owns the interpreter's generation, so it is not owned here.
  PieceBuilder* physical_map = nullptr;
  // The driver, whose mapDimensionsType is read; not owned.
  GenerationDriver* generator = nullptr;
  // The storeys ReadMaps has already rewritten, when the pipeline interpreted them before the
  // placement (pipeline/generation_pipeline.h); the physical map then only builds them.
  std::vector<std::shared_ptr<VirtualMap>> interpretedMaps;

  // ---- virtual operations, in slot order ----
  // Virtual cells between two neighbouring tiles.
  virtual std::int32_t TileSeparationSteps() const { return 2; }
  // Stores the three fields.
  virtual void Initialise(const std::vector<std::shared_ptr<VirtualMap>>& virtual_maps_,
                          PieceBuilder* physical_map_, GenerationDriver* generator_) {
    virtual_maps = virtual_maps_;
    physical_map = physical_map_;
    generator = generator_;
  }
  // The conversion pass: rewrites the cells of every storey in place.
  virtual void ReadMaps(const std::vector<std::shared_ptr<VirtualMap>>& maps) = 0;
  // Hands every piece to physical_map->CreateObject.
  virtual void BuildMaps(const std::vector<std::shared_ptr<VirtualMap>>& maps) = 0;
  virtual MetricLocation GetWorldLocation(CellLocation l, std::int32_t storey) const = 0;

  // (x of the world location, storey, y of the world location).
  base::Vector3 GetWorldPosition(CellLocation l, std::int32_t storey) const {
    const MetricLocation m = GetWorldLocation(l, storey);
    return base::Vector3(m.x, static_cast<float>(m.storey), m.y);
  }

 protected:
  MapInterpreter() = default;
};

}  // namespace DungeonGenerator
