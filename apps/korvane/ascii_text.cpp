#include "apps/korvane/ascii_text.h"

#include "apps/korvane/storey_picture.h"
#include "engine/log.h"

namespace korvane_tool {

std::string AsciiText(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys) {
  std::string text;
  for (const auto& map : storeys) {
    // Print() writes to the engine log; catch its lines instead of re-deriving the format.
    engine::LogCapture capture;
    // The capture lives for one turn of the loop, so its entries belong to this storey alone.
    map->Print();
    for (const engine::LogEntry& entry : capture.Entries()) {
      text += entry.text;
      // Ends each entry with exactly one added newline if it has none. The empty test comes first
      // because back() needs a character to look at.
      if (entry.text.empty() || entry.text.back() != '\n') text += '\n';
    }
  }
  return text;
}

namespace {

bool Same(engine::Color32 a, engine::Color32 b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The picture's character for a cell, from the colour the PNG gives it.
char CellCharacter(const DungeonGenerator::VirtualMap& map, DungeonGenerator::CellLocation l) {
  namespace c = storey_colors;
  // Asking for the colour instead of classifying the cell again keeps this picture in step with
  // the PNG.
  const engine::Color32 color = CellColor(map, l);
  if (Same(color, c::kEntrance)) return 'S';
  if (Same(color, c::kExit)) return 'E';
  if (Same(color, c::kDoor)) return '+';
  if (Same(color, c::kCorridorFloor)) return '.';
  if (Same(color, c::kRoomFloor)) return ':';
  if (Same(color, c::kCorridorWall)) return '#';
  if (Same(color, c::kRoomWall)) return '%';
  // Any other colour is shown as blank.
  return ' ';
}

}  // namespace

std::string AsciiStoreyPicture(const DungeonGenerator::VirtualMap& map) {
  std::string text = "storey " + std::to_string(map.storey_number) + " (" + std::to_string(map.Width()) +
                     " x " + std::to_string(map.Height()) + " cells, north up)\n";
  for (std::int32_t y = map.Height() - 1; y >= 0; --y) {
    std::string line;
    for (std::int32_t x = 0; x < map.Width(); ++x)
      line += CellCharacter(map, DungeonGenerator::CellLocation(x, y));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text + "\n";
}

std::string AsciiPicture(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys) {
  std::string text;
  for (const auto& map : storeys) text += AsciiStoreyPicture(*map);
  text +=
      "legend: S entrance, E exit, . corridor floor, : room floor, # corridor wall, % room wall, + door, "
      "blank rock\n";
  return text;
}

}  // namespace korvane_tool
