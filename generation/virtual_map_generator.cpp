#include "generation/virtual_map_generator.h"

#include "base/log.h"
#include "generation/virtual_map_generator_errors.h"
#include "model/random.h"

namespace DungeonGenerator {

namespace {

// Where an upper storey can start: a floor position (odd/odd) of a grid of that size.
bool IsFloorPositionOf(const VirtualMap& map, CellLocation l) {
  return l.isValid() && !map.LocationIsOutsideBounds(l) && l.x % 2 == 1 && l.y % 2 == 1;
}

}  // namespace

void VirtualMapGenerator::Initialise(bool forceStartAndEndInRooms_) {
  forceStartAndEndInRooms = forceStartAndEndInRooms_;
}

std::uint32_t VirtualMapGenerator::InitialiseSeed(bool useSeed, std::int32_t seed,
                                                  GenerationContext& context) {
  Random& random = context.random();
  return useSeed ? random.Initialize(seed) : random.Initialize();
}

std::vector<std::shared_ptr<VirtualMap>> VirtualMapGenerator::GenerateAllMaps(std::int32_t width,
                                                                              std::int32_t height,
                                                                              std::int32_t nStoreys,
                                                                              GenerationContext& context) {
  std::vector<std::shared_ptr<VirtualMap>> maps;
  if (nStoreys <= 0) return maps;
  maps.reserve(static_cast<std::size_t>(nStoreys));
  for (std::int32_t i = 0; i < nStoreys; ++i) {
    VirtualMap* below = i == 0 ? nullptr : maps.back().get();
    maps.push_back(Generate(width, height, i, below, context));
  }
  return maps;
}

std::shared_ptr<VirtualMap> VirtualMapGenerator::Generate(std::int32_t width, std::int32_t height,
                                                          std::int32_t storey_number, VirtualMap* vmapBelow,
                                                          GenerationContext& context) {
  auto map = std::make_shared<VirtualMap>(width, height, storey_number, context);
  // The storey below ends where this one starts; without a floor position there, digging would
  // start off the maze grid and corrupt this storey.
  if (vmapBelow != nullptr && !IsFloorPositionOf(*map, vmapBelow->end)) {
    throw StoreyWithoutStartError(storey_number, vmapBelow->storey_number, vmapBelow->end.ToString());
  }
  const std::int64_t positions = static_cast<std::int64_t>(map->ActualWidth()) * map->ActualHeight();
  context.ReportProgress({"digging", storey_number, 0, positions});
  GenerateWithAlgorithm(*map, vmapBelow);
  context.ReportProgress({"digging", storey_number, positions, positions});
  CreateRocks(*map);
  if (verbose) base::Log::Info("Added rocks!");
  ComputeStartAndEnd(*map, vmapBelow);
  return map;
}

void VirtualMapGenerator::GenerateWithAlgorithm(VirtualMap& /*map*/, VirtualMap* /*vmapBelow*/) {}

void VirtualMapGenerator::CreateRocks(VirtualMap& map) {
  for (CellLocation l : map.visitedCells) {
    if (map.IsSurroundedByWalls(l)) map.GetCell(l)->SetType(CellType::Rock);
  }
}

void VirtualMapGenerator::ComputeStartAndEnd(VirtualMap& map, VirtualMap* vmapBelow) {
  std::vector<CellLocation> candidates;
  // At most every listed position qualifies; pages of the reserve that stay unused are not
  // touched, so growing never copies the list.
  candidates.reserve(forceStartAndEndInRooms ? map.roomCells.size() : map.floorCells.size());
  if (forceStartAndEndInRooms) {
    for (CellLocation l : map.RoomWalkableLocations()) candidates.push_back(l);
  } else {
    for (CellLocation l : map.WalkableLocations()) candidates.push_back(l);
  }

  if (vmapBelow != nullptr) {
    map.start = vmapBelow->end;
  } else {
    std::vector<CellLocation> preferred;
    preferred.reserve(candidates.size());
    // Only reads here: the rooms stay as they are while the candidates are sorted.
    const VirtualMap::RoomCoverageHold coverage(map);
    for (CellLocation l : candidates) {
      if (map.IsDeadEnd(l, false) || map.IsInRoom(l)) preferred.push_back(l);
    }
    const std::vector<CellLocation>& pool = preferred.empty() ? candidates : preferred;
    // The draw is made even for an empty pool, so the sequence of later draws does not depend
    // on whether an entrance was found.
    const std::int32_t i = map.random().Next(0, static_cast<std::int32_t>(pool.size()) - 1);
    if (i == -1 || pool.empty()) {
      base::Log::Error("Cannot find a suitable entrance!");
      return;
    }
    map.start = pool[static_cast<std::size_t>(i)];
  }

  map.ComputeCellDistances(map.start);
  const auto longest = static_cast<float>(map.GetMaximumDistance());
  // Divide first, then multiply, in single precision.
  const float lower = minimumDistanceBetweenStartAndEnd / 100.0f * longest;
  const float upper = maximumDistanceBetweenStartAndEnd / 100.0f * longest;
  map.end = map.GetCellLocationInLimits(candidates, lower, upper);
}

}  // namespace DungeonGenerator
