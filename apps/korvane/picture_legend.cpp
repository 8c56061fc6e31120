#include "apps/korvane/picture_legend.h"

#include <algorithm>
#include <set>

#include "apps/korvane/picture_font.h"
#include "apps/korvane/piece_picture.h"
#include "apps/korvane/storey_layout.h"
#include "apps/korvane/storey_picture.h"

namespace korvane_tool {
namespace {

using engine::Color32;

constexpr int kSwatch = 16;
constexpr int kGap = 8;        // between swatch and name, and around the strip
constexpr int kEntryGap = 20;  // between one entry's name and the next swatch
constexpr int kLineHeight = kSwatch + 8;
constexpr Color32 kStrip{32, 32, 32, 255};
constexpr Color32 kText{235, 235, 235, 255};

int EntryWidth(const LegendEntry& entry) {
  return kSwatch + kGap + TextWidth(entry.name, kLabelPixels) + kEntryGap;
}

}  // namespace

std::vector<LegendEntry> StoreyLegend() {
  namespace c = storey_colors;
  return {{c::kCorridorFloor, "corridor floor"},
          {c::kRoomFloor, "room floor"},
          {c::kCorridorWall, "corridor wall"},
          {c::kRoomWall, "room wall"},
          {c::kDoor, "door"},
          {c::kRock, "rock"},
          {c::kEntrance, "entrance"},
          {c::kExit, "exit"}};
}

std::vector<LegendEntry> PieceLegend(
    const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys) {
  std::set<int> kinds;
  for (const auto& map : storeys)
    for (std::int32_t x = 0; x < map->Width(); ++x)
      for (std::int32_t y = 0; y < map->Height(); ++y) {
        // The cell view must outlive the walk over its pieces.
        const DungeonGenerator::CellPtr cell = map->GetCell(x, y);
        for (const auto& instance : cell->GetCellInstances()) kinds.insert(static_cast<int>(instance->type));
      }
  std::vector<LegendEntry> entries;
  for (const int kind : kinds) {
    const auto type = static_cast<DungeonGenerator::CellType>(kind);
    if (PieceShapeOf(type) == PieceShape::Nothing) continue;  // drawn as nothing, so not named
    entries.push_back({PieceColor(type), std::string(DungeonGenerator::CellTypeName(type)), type});
  }
  entries.push_back({storey_colors::kEntrance, "entrance", std::nullopt});
  entries.push_back({storey_colors::kExit, "exit", std::nullopt});
  return entries;
}

engine::Image WithLegendStrip(const engine::Image& picture, const std::vector<LegendEntry>& entries) {
  int widest = 0;
  for (const LegendEntry& entry : entries) widest = std::max(widest, EntryWidth(entry) + kGap);
  const int width = std::max({picture.width, widest, 1});
  // Lay the entries out in rows that fit the width.
  std::vector<std::pair<int, int>> places;
  int x = kGap, row = 0;
  for (const LegendEntry& entry : entries) {
    if (x + EntryWidth(entry) > width && x > kGap) {
      x = kGap;
      ++row;
    }
    places.push_back({x, row});
    x += EntryWidth(entry);
  }
  const int rows = entries.empty() ? 0 : row + 1;
  engine::Image result(width, picture.height + rows * kLineHeight + (rows ? 2 * kGap : 0));
  FillRect(result, 0, 0, result.width, result.height, kStrip);
  for (int y = 0; y < picture.height; ++y)
    for (int px = 0; px < picture.width; ++px) result.SetPixel(px, y, picture.GetPixel(px, y));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int left = places[i].first;
    const int top = picture.height + kGap + places[i].second * kLineHeight;
    if (entries[i].piece)
      PaintPieceSwatch(result, left, top, kSwatch, *entries[i].piece);
    else
      FillRect(result, left, top, kSwatch, kSwatch, entries[i].color);
    DrawText(result, left + kSwatch + kGap, top + (kSwatch - kLabelPixels) / 2 - 1, entries[i].name,
             kLabelPixels, kText);
  }
  return result;
}

}  // namespace korvane_tool
