#include "physical/physical_map.h"

#include <string>

#include "engine/log.h"
#include "interpretation/map_interpreter.h"
#include "model/errors.h"

namespace DungeonGenerator {

void PhysicalMap::Initialise(const std::vector<std::shared_ptr<VirtualMap>>& maps, GenerationDriver* g,
                             std::shared_ptr<MapInterpreter> i) {
  virtualMaps = maps;
  generator = g;
  interpreter = std::move(i);
  // Every cell type gets its own empty list up front, in ascending order of value.
  objectLists = CellTypeObjectListDict::Create();
  for (std::int32_t type = 0; type < kCellTypeCount; ++type) {
    objectLists->Set(static_cast<CellType>(type), std::make_shared<SceneObjectList>());
  }
  zones.clear();
  for (std::size_t storey = 0; storey < maps.size(); ++storey) zones.push_back(PhysicalMapZone::Create());
}

void PhysicalMap::Generate() {
  if (!StartGeneration()) return;
  if (GetShallBuildRootObjects()) BuildRootObjects();
  if (!interpreter) {
    engine::Log::Error("The physical map has no interpreter; no piece is built.");
    return;
  }
  if (pieceSink) pieceSink->Begin(virtualMaps.size());
  interpreter->Initialise(virtualMaps, this, generator);
  // Storeys the pipeline interpreted already are built as they are: reading them again would
  // convert the pieces a second time and draw the orientations again.
  if (interpreter->interpretedMaps != virtualMaps) {
    const auto storeys = static_cast<std::int64_t>(virtualMaps.size());
    const auto report = [&](std::int64_t done) {
      if (!virtualMaps.empty() && virtualMaps.front())
        virtualMaps.front()->context().ReportProgress({"interpreting", -1, done, storeys});
    };
    report(0);
    interpreter->ReadMaps(virtualMaps);
    report(storeys);
  }
  interpreter->BuildMaps(virtualMaps);
  EndGeneration();
  FinalizeGeneration();
}

void PhysicalMap::AddToMapObject(CellType cellType, engine::GameObject& obj) {
  // The short form files a static piece on the lowest storey, so pieces of higher storeys need the
  // long form.
  AddToMapObject(cellType, obj, false, 0);
}

namespace {

// With 3 storeys, zones 0 to 2 pass, while -1 and 3 throw.
void CheckZone(std::int32_t zone, std::size_t zoneCount) {
  if (zone < 0 || static_cast<std::size_t>(zone) >= zoneCount) {
    throw OutOfRangeError("Zone " + std::to_string(zone) + " does not exist; the map has " +
                          std::to_string(zoneCount) + " storeys.");
  }
}

}  // namespace

void PhysicalMap::AddToMapObject(CellType cellType, engine::GameObject& obj, bool dynamic,
                                 std::int32_t zone) {
  // Checked first, so that a bad zone throws before the object is re-parented or filed anywhere.
  CheckZone(zone, zones.size());
  if (dynamic) {
    if (dynamicMapTr) obj.transform().SetParent(dynamicMapTr.get());
  } else {
    if (staticMapTr) obj.transform().SetParent(staticMapTr.get());
    // Direct children only: the batching looks no deeper into a piece.
    obj.SetStatic(true);
    for (engine::Transform* child : obj.transform().children()) child->gameObject().SetStatic(true);
  }
  objectLists->Get(cellType).push_back(engine::Ref<engine::GameObject>(obj));
  if (buildingPiece) pieceOrigins.emplace_back(&obj, *buildingPiece);
  zones[static_cast<std::size_t>(zone)]->AddObject(engine::Ref<engine::GameObject>(obj));
}

PlacedPiece PhysicalMap::NewPlacedPiece(CellType cellType, bool dynamic, std::int32_t zone) const {
  PlacedPiece piece;
  piece.cellType = cellType;
  piece.dynamic = dynamic;
  piece.zone = zone;
  if (buildingPiece) {
    piece.origin = *buildingPiece;
    piece.hasOrigin = true;
  }
  return piece;
}

void PhysicalMap::Deliver(const PlacedPiece& piece) {
  if (pieceSink != nullptr) {
    CheckZone(piece.zone, zones.size());
    pieceSink->Add(piece);
  } else if (sceneBuilder) {
    sceneBuilder->Add(piece);
  }
}

CellLocation PhysicalMap::GetStartLocation() const {
  if (virtualMaps.empty() || !virtualMaps.front()) return CellLocation::INVALID;
  return virtualMaps.front()->start;
}

CellLocation PhysicalMap::GetEndLocation() const {
  // The end lies on the topmost storey and the start on the lowest; with one storey both come from
  // the same map.
  if (virtualMaps.empty() || !virtualMaps.back()) return CellLocation::INVALID;
  return virtualMaps.back()->end;
}

}  // namespace DungeonGenerator
