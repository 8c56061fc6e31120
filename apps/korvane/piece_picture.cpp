#include "apps/korvane/piece_picture.h"

#include <array>
#include <optional>

#include "apps/korvane/picture_font.h"
#include "apps/korvane/storey_layout.h"
#include "apps/korvane/storey_picture.h"
#include "model/virtual_cell.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::CellLocation;
using DungeonGenerator::CellType;
using DungeonGenerator::VirtualMap;

// Indexed by the kind's value.
constexpr std::array<engine::Color32, DungeonGenerator::kCellTypeCount> kPieceColors = {{
    {16, 16, 16, 255},     // EmptyPassage (nothing built)
    {90, 90, 90, 255},     // Border
    {70, 80, 110, 255},    // CorridorWall
    {130, 80, 40, 255},    // RoomWall
    {240, 150, 20, 255},   // Door
    {250, 190, 60, 255},   // RoomDoor
    {150, 40, 150, 255},   // PerimeterWall
    {0, 0, 0, 255},        // None (nothing built)
    {48, 44, 40, 255},     // Rock
    {200, 200, 200, 255},  // CorridorFloor
    {230, 205, 150, 255},  // RoomFloor
    {170, 210, 230, 255},  // CorridorFloorU
    {190, 230, 190, 255},  // CorridorFloorI
    {230, 230, 170, 255},  // CorridorFloorL
    {230, 190, 210, 255},  // CorridorFloorT
    {210, 180, 240, 255},  // CorridorFloorX
    {240, 220, 180, 255},  // RoomFloorInside
    {220, 180, 120, 255},  // RoomFloorBorder
    {200, 160, 100, 255},  // RoomFloorCorner
    {40, 60, 120, 255},    // CorridorWallO
    {50, 80, 150, 255},    // CorridorWallU
    {60, 100, 170, 255},   // CorridorWallI
    {70, 120, 190, 255},   // CorridorWallL
    {80, 140, 210, 255},   // CorridorWallT
    {90, 160, 230, 255},   // CorridorWallX
    {120, 60, 20, 255},    // RoomWallU
    {100, 50, 20, 255},    // RoomWallO
    {140, 70, 30, 255},    // RoomWallI
    {160, 90, 40, 255},    // RoomWallL
    {180, 100, 50, 255},   // RoomWallT
    {200, 120, 60, 255},   // RoomWallX
    {120, 130, 140, 255},  // CorridorCeiling
    {160, 140, 120, 255},  // RoomCeiling
    {35, 40, 60, 255},     // CorridorColumn
    {70, 40, 20, 255},     // RoomColumn
    {110, 90, 70, 255},    // InsideRoomColumn
    {160, 100, 10, 255},   // PassageColumn
    {100, 20, 100, 255},   // PerimeterColumn
    {40, 200, 70, 255},    // Ladder
    {20, 140, 50, 255},    // Ladder2
    {80, 100, 120, 255},   // Fake3D_Corridor_WallAbove
    {100, 120, 140, 255},  // Fake3D_Corridor_WallFront
    {150, 100, 70, 255},   // Fake3D_Room_WallAbove
    {170, 120, 90, 255},   // Fake3D_Room_WallFront
    {220, 120, 10, 255},   // DoorVertical
    {200, 100, 0, 255},    // DoorHorizontalBottom
}};

// Both kinds have rows in the colour table, yet they count as nothing built here, so a cell
// holding only these ends up as background.
bool IsNothing(CellType type) { return type == CellType::None || type == CellType::EmptyPassage; }

engine::Color32 Darker(engine::Color32 c) {
  return {static_cast<std::uint8_t>(c.r * 3 / 5), static_cast<std::uint8_t>(c.g * 3 / 5),
          static_cast<std::uint8_t>(c.b * 3 / 5), 255};
}

// The floor (or, where the floor was left out, the ceiling) a cell shows under its other pieces.
std::optional<engine::Color32> GroundOf(const VirtualMap& map, CellLocation l) {
  if (map.LocationIsOutsideBounds(l)) return std::nullopt;
  const DungeonGenerator::CellPtr cell = map.GetCell(l.x, l.y);
  if (cell == nullptr) return std::nullopt;
  std::optional<engine::Color32> ceiling;
  for (const auto& instance : cell->GetCellInstances()) {
    const PieceShape shape = PieceShapeOf(instance->type);
    if (shape == PieceShape::Floor || shape == PieceShape::Ladder || shape == PieceShape::Stairs)
      return PieceColor(shape == PieceShape::Floor ? instance->type : CellType::CorridorFloor);
    if (shape == PieceShape::Fill && !ceiling) ceiling = PieceColor(instance->type);
  }
  return ceiling;
}

bool StandsUpright(const VirtualMap& map, CellLocation l) {
  if (map.LocationIsOutsideBounds(l)) return false;
  const DungeonGenerator::CellPtr cell = map.GetCell(l.x, l.y);
  if (cell == nullptr) return false;
  for (const auto& instance : cell->GetCellInstances()) {
    const PieceShape shape = PieceShapeOf(instance->type);
    if (shape == PieceShape::Wall || shape == PieceShape::Column || shape == PieceShape::Door) return true;
  }
  return false;
}

struct Square {
  engine::Image& image;
  int left, top, size;
  void Fill(int x, int y, int w, int h, engine::Color32 c) const {
    FillRect(image, left + x, top + y, w, h, c);
  }
};

// A cell between two floor positions (x odd and y even: they lie north and south) is an edge of
// them; a cell at even x and y is a corner; one at odd x and y is a floor position.
enum class Place { Floor, EdgeAcross, EdgeAlong, Corner };

Place PlaceOf(CellLocation l) {
  const bool oddX = l.x % 2 != 0, oddY = l.y % 2 != 0;
  if (oddX && oddY) return Place::Floor;
  if (oddX) return Place::EdgeAcross;  // the wall runs east-west
  if (oddY) return Place::EdgeAlong;   // the wall runs north-south
  return Place::Corner;
}

// The floors around a cell that has none: the two it separates, or the four diagonal ones of a corner.
void PaintGroundAround(const Square& q, const VirtualMap& map, CellLocation l, Place place) {
  const int s = q.size, half = s / 2;
  const auto ground = [&](int dx, int dy) { return GroundOf(map, CellLocation(l.x + dx, l.y + dy)); };
  if (place == Place::EdgeAcross) {
    if (auto c = ground(0, 1)) q.Fill(0, 0, s, half, *c);
    if (auto c = ground(0, -1)) q.Fill(0, half, s, s - half, *c);
  } else if (place == Place::EdgeAlong) {
    if (auto c = ground(-1, 0)) q.Fill(0, 0, half, s, *c);
    if (auto c = ground(1, 0)) q.Fill(half, 0, s - half, s, *c);
  } else if (place == Place::Corner) {
    if (auto c = ground(-1, 1)) q.Fill(0, 0, half, half, *c);
    if (auto c = ground(1, 1)) q.Fill(half, 0, s - half, half, *c);
    if (auto c = ground(-1, -1)) q.Fill(0, half, half, s - half, *c);
    if (auto c = ground(1, -1)) q.Fill(half, half, s - half, s - half, *c);
  }
}

int LineWidthOf(int size) { return std::max(2, (size + 2) / 5); }

// A wall: a line along the edge it stands on; elsewhere a knot with arms to the upright neighbours.
void PaintWall(const Square& q, const VirtualMap& map, CellLocation l, Place place, engine::Color32 color) {
  const int s = q.size, t = LineWidthOf(s), mid = (s - t) / 2;
  if (place == Place::EdgeAcross) return q.Fill(0, mid, s, t, color);
  if (place == Place::EdgeAlong) return q.Fill(mid, 0, t, s, color);
  q.Fill(mid, mid, t, t, color);
  if (StandsUpright(map, CellLocation(l.x, l.y + 1))) q.Fill(mid, 0, t, mid, color);
  if (StandsUpright(map, CellLocation(l.x, l.y - 1))) q.Fill(mid, mid + t, t, s - mid - t, color);
  if (StandsUpright(map, CellLocation(l.x - 1, l.y))) q.Fill(0, mid, mid, t, color);
  if (StandsUpright(map, CellLocation(l.x + 1, l.y))) q.Fill(mid + t, mid, s - mid - t, t, color);
}

// A door: the wall's line with a gap, and the door leaf drawn thin across it between two posts.
void PaintDoor(const Square& q, Place place, engine::Color32 color) {
  const int s = q.size, t = LineWidthOf(s), mid = (s - t) / 2;
  const int post = std::max(1, s / 5), leaf = std::max(1, t / 2), leafMid = (s - leaf) / 2;
  const engine::Color32 jamb = Darker(color);
  if (place == Place::EdgeAlong) {
    q.Fill(mid - 1, 0, t + 2, post, jamb);
    q.Fill(mid - 1, s - post, t + 2, post, jamb);
    q.Fill(leafMid, post, leaf, s - 2 * post, color);
  } else {
    q.Fill(0, mid - 1, post, t + 2, jamb);
    q.Fill(s - post, mid - 1, post, t + 2, jamb);
    q.Fill(post, leafMid, s - 2 * post, leaf, color);
  }
}

void PaintColumn(const Square& q, engine::Color32 color) {
  const int s = q.size, side = std::max(LineWidthOf(s) + 2, s / 2), at = (s - side) / 2;
  q.Fill(at, at, side, side, color);
  q.Fill(at, at, side, 1, Darker(color));
  q.Fill(at, at + side - 1, side, 1, Darker(color));
}

// A ladder: two rails and rungs, north to south.
void PaintLadder(const Square& q, engine::Color32 color) {
  const int s = q.size, rail = std::max(1, s / 10);
  q.Fill(s / 4, s / 8, rail, s - s / 4, color);
  q.Fill(s - s / 4 - rail, s / 8, rail, s - s / 4, color);
  for (int i = 1; i <= 3; ++i) q.Fill(s / 4, i * s / 4 - rail / 2, s / 2, rail, color);
}

// Stairs rise towards +x: steps across them, each a little longer, rising to the east.
void PaintStairs(const Square& q, engine::Color32 color) {
  const int s = q.size, step = std::max(1, s / 10);
  for (int i = 0; i < 4; ++i) {
    const int x = s / 8 + i * (s * 3 / 4 - step) / 3;
    const int reach = s / 5 + i * s / 10;
    q.Fill(x, s / 2 - reach, step, 2 * reach, color);
  }
}

void PaintPieceCell(engine::Image& image, const VirtualMap& map, CellLocation l, int left, int top,
                    int size) {
  // Too small for shapes: the piece's colour alone.
  if (size < 5) return FillRect(image, left, top, size, size, PieceCellColor(map, l));
  const DungeonGenerator::CellPtr cell = map.GetCell(l.x, l.y);
  if (cell == nullptr) return;
  const Square q{image, left, top, size};
  const Place place = PlaceOf(l);
  if (const auto ground = GroundOf(map, l))
    q.Fill(0, 0, size, size, *ground);
  else
    PaintGroundAround(q, map, l, place);
  // Uprights over the ground, marks over the uprights.
  for (const PieceShape pass : {PieceShape::Fill, PieceShape::Wall, PieceShape::Column, PieceShape::Door,
                                PieceShape::Ladder, PieceShape::Stairs}) {
    for (const auto& instance : cell->GetCellInstances()) {
      if (PieceShapeOf(instance->type) != pass) continue;
      const engine::Color32 color = PieceColor(instance->type);
      switch (pass) {
        case PieceShape::Fill:
          // Rock, borders and facades cover the cell; a ceiling over a floor is not seen from above.
          if (!GroundOf(map, l) || instance->type == CellType::Rock || instance->type == CellType::Border)
            q.Fill(0, 0, size, size, color);
          break;
        case PieceShape::Wall:
          PaintWall(q, map, l, place, color);
          break;
        case PieceShape::Column:
          PaintColumn(q, color);
          break;
        case PieceShape::Door:
          PaintDoor(q, place, color);
          break;
        case PieceShape::Ladder:
          PaintLadder(q, {20, 120, 40, 255});
          break;
        case PieceShape::Stairs:
          PaintStairs(q, {10, 90, 30, 255});
          break;
        default:
          break;
      }
    }
  }
}

}  // namespace

PieceShape PieceShapeOf(CellType type) {
  switch (type) {
    case CellType::EmptyPassage:
    case CellType::None:
      return PieceShape::Nothing;
    case CellType::CorridorFloor:
    case CellType::RoomFloor:
    case CellType::CorridorFloorU:
    case CellType::CorridorFloorI:
    case CellType::CorridorFloorL:
    case CellType::CorridorFloorT:
    case CellType::CorridorFloorX:
    case CellType::RoomFloorInside:
    case CellType::RoomFloorBorder:
    case CellType::RoomFloorCorner:
      return PieceShape::Floor;
    case CellType::CorridorWall:
    case CellType::RoomWall:
    case CellType::PerimeterWall:
    case CellType::CorridorWallO:
    case CellType::CorridorWallU:
    case CellType::CorridorWallI:
    case CellType::CorridorWallL:
    case CellType::CorridorWallT:
    case CellType::CorridorWallX:
    case CellType::RoomWallU:
    case CellType::RoomWallO:
    case CellType::RoomWallI:
    case CellType::RoomWallL:
    case CellType::RoomWallT:
    case CellType::RoomWallX:
      return PieceShape::Wall;
    case CellType::CorridorColumn:
    case CellType::RoomColumn:
    case CellType::InsideRoomColumn:
    case CellType::PassageColumn:
    case CellType::PerimeterColumn:
      return PieceShape::Column;
    case CellType::Door:
    case CellType::RoomDoor:
    case CellType::DoorVertical:
    case CellType::DoorHorizontalBottom:
      return PieceShape::Door;
    case CellType::Ladder:
      return PieceShape::Ladder;
    case CellType::Ladder2:
      return PieceShape::Stairs;
    default:
      return PieceShape::Fill;  // rock, borders, ceilings, the flat maps' facades
  }
}

// The row order of the table must follow the enum's values: value 4 reads the fifth row, {240,
// 150, 20}. A value beyond the table gets the background instead of an out-of-bounds read.
engine::Color32 PieceColor(CellType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < kPieceColors.size() ? kPieceColors[index] : storey_colors::kBackground;
}

// Goes over the instances twice, because a ladder must win wherever it stands in the list. A cell
// holding CorridorFloor and then Ladder comes out as the ladder's {40, 200, 70}, not the floor's
// grey.
engine::Color32 PieceCellColor(const VirtualMap& map, CellLocation l) {
  const DungeonGenerator::CellPtr cell = map.GetCell(l.x, l.y);
  if (cell == nullptr) return storey_colors::kBackground;
  const auto& instances = cell->GetCellInstances();
  for (const auto& instance : instances)
    if (instance->type == CellType::Ladder || instance->type == CellType::Ladder2)
      return PieceColor(instance->type);
  // Order decides here: with None first and RoomCeiling second, the None is skipped and the
  // ceiling's colour is returned.
  for (const auto& instance : instances)
    if (!IsNothing(instance->type)) return PieceColor(instance->type);
  return storey_colors::kBackground;
}

engine::Image RenderPieceStoreys(const std::vector<std::shared_ptr<VirtualMap>>& storeys, int pixelsPerCell) {
  return PaintStoreys(storeys, pixelsPerCell, PaintPieceCell);
}

void PaintPieceSwatch(engine::Image& image, int left, int top, int size, CellType type) {
  const Square q{image, left, top, size};
  const engine::Color32 floor{210, 210, 210, 255};
  const PieceShape shape = PieceShapeOf(type);
  q.Fill(0, 0, size, size,
         shape == PieceShape::Floor || shape == PieceShape::Fill ? PieceColor(type) : floor);
  switch (shape) {
    case PieceShape::Wall:
      q.Fill(0, (size - LineWidthOf(size)) / 2, size, LineWidthOf(size), PieceColor(type));
      break;
    case PieceShape::Column:
      PaintColumn(q, PieceColor(type));
      break;
    case PieceShape::Door:
      PaintDoor(q, Place::EdgeAcross, PieceColor(type));
      break;
    case PieceShape::Ladder:
      PaintLadder(q, {20, 120, 40, 255});
      break;
    case PieceShape::Stairs:
      PaintStairs(q, {10, 90, 30, 255});
      break;
    default:
      break;
  }
}

}  // namespace korvane_tool
