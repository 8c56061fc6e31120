// A program outside the Korvane tree: generates, interprets and builds a dungeon with only
// <korvane/korvane.h>, counts the built pieces and writes the dungeon as glTF.
//
//   consumer OUT.glb

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include <korvane/korvane.h>

// Exits with 2 on a wrong argument count, 1 when no piece was built and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: consumer OUT.glb\n";
    return 2;
  }
  korvane::Settings settings = korvane::Settings::FromJson(R"({
    "generator": { "MapWidth": 4, "MapHeight": 3, "seed": 11, "useSeed": true, "mapDimensionsType": "THREE_DEE" },
    "virtualMapGenerator": { "kind": "Digging", "createRooms": true, "maxRooms": 1 },
    "interpreter": { "kind": "Standard" },
    "physicalMap": { "kind": "Meshes3D" }
  })",
                                                           "consumer settings");

  // Generate leaves its result unchanged by the next step: Interpret returns a second dungeon, and
  // both the build and the glTF below take that one.
  const korvane::Dungeon generated = korvane::Generate(settings);
  const korvane::Dungeon interpreted = korvane::Interpret(generated);

  std::map<std::string, int> byType;
  // The sink's lambda holds byType by reference, so the map must outlive it; operator[] starts an
  // unseen type at 0 before the increment.
  korvane::PieceFunctionSink count([&](const korvane::PieceRecord& r) { ++byType[r.cellType]; });
  korvane::Build(interpreted, count);
  int total = 0;
  for (const auto& [type, n] : byType) total += n;

  korvane::WriteGltf(interpreted, argv[1]);
  // Width and height count grid cells, not floor positions: 4 x 3 positions give 2n + 1 each way,
  // so 9 x 7.
  std::cout << "korvane " << KORVANE_VERSION_STRING << ": seed " << generated.Seed() << ", "
            << interpreted.GetStorey(0).Width() << "x" << interpreted.GetStorey(0).Height() << " cells, "
            << total << " pieces of " << byType.size() << " kinds, glTF written to " << argv[1] << "\n";
  return total > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
