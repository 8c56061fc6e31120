#include "library/writers/ascii_text.h"

#include "base/log.h"
#include "library/writers/storey_cell_class.h"

namespace korvane_tool {

std::string AsciiText(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys) {
  std::string text;
  for (const auto& map : storeys) {
    // Print() writes to the log; catch its lines instead of re-deriving the format.
    base::LogCapture capture;
    map->Print();
    for (const base::LogEntry& entry : capture.Entries()) {
      text += entry.text;
      if (entry.text.empty() || entry.text.back() != '\n') text += '\n';
    }
  }
  return text;
}

namespace {

// The picture's character for a cell, by the class the PNG colours it by.
char CellCharacter(const DungeonGenerator::VirtualMap& map, DungeonGenerator::CellLocation l) {
  switch (ClassifyStoreyCell(map, l)) {
    case StoreyCellClass::Entrance:
      return 'S';
    case StoreyCellClass::Exit:
      return 'E';
    case StoreyCellClass::Door:
      return '+';
    case StoreyCellClass::CorridorFloor:
      return '.';
    case StoreyCellClass::RoomFloor:
      return ':';
    case StoreyCellClass::CorridorWall:
      return '#';
    case StoreyCellClass::RoomWall:
      return '%';
    case StoreyCellClass::Outside:
    case StoreyCellClass::Rock:
      return ' ';
  }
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
