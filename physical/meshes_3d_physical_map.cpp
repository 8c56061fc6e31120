#include "physical/meshes_3d_physical_map.h"

#include <string>

#include "engine/log.h"
#include "engine/quaternion.h"
#include "model/virtual_cell.h"

namespace DungeonGenerator {

namespace {

// Pieces face East when unturned; the others are quarter turns about the vertical axis.
engine::Vector3 EulerFor(DirectionType orientation) {
  // East and orientations without a direction fall to the default and stay unturned.
  switch (orientation) {
    case DirectionType::North:
      return {0, 270, 0};
    case DirectionType::South:
      return {0, 90, 0};
    case DirectionType::West:
      return {0, 180, 0};
    default:
      return {0, 0, 0};
  }
}

bool IsCeiling(CellType cellType) {
  return cellType == CellType::CorridorCeiling || cellType == CellType::RoomCeiling;
}

}  // namespace

void Meshes3DPhysicalMap::CreateObject(VirtualMap& /*map*/, MetricLocation l, CellType cellType,
                                       DirectionType orientation) {
  const auto pieceTemplate = PickTemplate(cellType);
  if (!pieceTemplate) return;
  PlacedPiece piece = TemplatePiece(pieceTemplate, cellType, GetIsDynamicCell(cellType), l.storey);
  piece.position =
      engine::Vector3(settings->tileSize * l.x, settings->StoreyHeight() * static_cast<float>(l.storey),
                      settings->tileSize * l.y);
  if (orientation == DirectionType::North || orientation == DirectionType::South ||
      orientation == DirectionType::West) {
    piece.euler = EulerFor(orientation);
    piece.hasEuler = true;
  }
  if (IsCeiling(cellType)) {
    // Turned upside down at wall height, keeping the yaw it was given (an unturned piece reads
    // the angles of its identity rotation).
    piece.position = piece.position + engine::Vector3(0, settings->wallHeight, 0);
    const engine::Vector3 euler =
        piece.hasEuler ? piece.euler : engine::Quaternion::Identity().Normalized().EulerAngles();
    piece.euler = {180, euler.y, euler.z};
    piece.hasEuler = true;
  }
  Deliver(piece);
}

bool Meshes3DPhysicalMap::GetIsDynamicCell(CellType cellType) const {
  return VirtualCell::IsDynamic(cellType);
}

engine::Vector3 Meshes3DPhysicalMap::GetStartPosition() {
  return GetRealWorldPosition(GetStartLocation(), 0);
}

// The end is looked up on the top storey, the start on storey 0.
engine::Vector3 Meshes3DPhysicalMap::GetEndPosition() {
  return GetRealWorldPosition(GetEndLocation(), TopStorey());
}

engine::Vector3 Meshes3DPhysicalMap::GetRealWorldPosition(CellLocation l, std::int32_t storey) {
  const engine::Vector3 p = GetWorldPosition(l, storey);
  const float tile = settings->tileSize;
  const float storeyHeight = settings->StoreyHeight();
  // The axis that stands upright on the map plane is scaled by storey height, the two others by
  // tile size: z for XY, x for YZ and y for XZ, which uses the return below.
  switch (settings->mapPlaneOrientation) {
    case MapPlaneOrientation::XY:
      return {p.x * tile, p.y * tile, p.z * storeyHeight};
    case MapPlaneOrientation::YZ:
      return {p.x * storeyHeight, p.y * tile, p.z * tile};
    case MapPlaneOrientation::XZ:
      break;
  }
  return {p.x * tile, p.y * storeyHeight, p.z * tile};
}

}  // namespace DungeonGenerator
