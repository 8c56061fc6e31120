#include "summary.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include <korvane/korvane.h>

std::string DungeonSummary(const std::string& settingsFile) {
  korvane::Generator generator;
  const korvane::Dungeon dungeon = generator.Generate(korvane::Settings::FromFile(settingsFile));
  std::string text =
      "korvane " + std::string(KORVANE_VERSION_STRING) + ": seed " + std::to_string(dungeon.Seed());
  for (std::size_t i = 0; i < dungeon.StoreyCount(); ++i) {
    const korvane::Storey storey = dungeon.GetStorey(i);
    int walkable = 0;
    for (std::int32_t x = 0; x < storey.Width(); ++x)
      for (std::int32_t y = 0; y < storey.Height(); ++y) walkable += storey.IsWalkable({x, y}) ? 1 : 0;
    // The flat view, as a user copies it into an array of their own.
    int floors = 0;
    for (const korvane::PieceType type : storey.Types()) floors += korvane::IsFloor(type) ? 1 : 0;
    text += ", storey " + std::to_string(storey.Number()) + " " + std::to_string(storey.Width()) + "x" +
            std::to_string(storey.Height()) + " with " + std::to_string(floors) + " floors, " +
            std::to_string(walkable) + " walkable";
  }
  return text + "\n" + korvane::AsciiText(dungeon);
}
