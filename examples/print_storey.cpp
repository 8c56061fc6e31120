// Prints a storey as text, from settings built in code.
//
// A generation needs settings: the driver's own fields (size, seed, storeys) and a virtual map
// generator section that says which maze algorithm digs the storeys. korvane::Generate runs the
// virtual stage and returns a Dungeon: plain values that can be read at every grid position.

#include <iostream>

#include <korvane/korvane.h>

int main() {
  korvane::Settings settings;
  // 8 x 6 floor positions; the grid of cells around them is 17 x 13.
  settings.generator.MapWidth = 8;
  settings.generator.MapHeight = 6;
  // A fixed seed gives the same dungeon on every run and every machine.
  settings.generator.seed = 42;
  settings.generator.useSeed = true;
  // The fields of a section are the settings file's keys (docs/dungeon-files.md).
  settings.virtualMapGenerator = korvane::Section("Digging")
                                     .Set("algorithmChoice", "RecursiveBacktracker")
                                     .Set("createRooms", true)
                                     .Set("minRooms", 1)
                                     .Set("maxRooms", 2);

  const korvane::Dungeon dungeon = korvane::Generate(settings);
  const korvane::Storey storey = dungeon.GetStorey(0);

  // Walk the grid top row first, so north is up, and draw each cell by what its main piece is.
  for (std::int32_t y = storey.Height() - 1; y >= 0; --y) {
    for (std::int32_t x = 0; x < storey.Width(); ++x) {
      const korvane::GridPosition at{x, y};
      char c = '#';
      if (at == storey.Start())
        c = 'S';
      else if (at == storey.End())
        c = 'E';
      else if (storey.IsDoor(at))
        c = '+';
      else if (storey.MainTypeAt(at) == korvane::PieceType::RoomFloor)
        c = '.';
      else if (storey.IsWalkable(at))  // corridors and the open passages between floors
        c = ' ';
      std::cout << c;
    }
    std::cout << '\n';
  }
  std::cout << "seed " << dungeon.Seed() << ", " << storey.Rooms().size() << " rooms\n";
  return 0;
}
