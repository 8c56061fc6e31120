// Generations on several threads at once: eight different settings (both generators, every
// interpreter, flat and 3D renderers, several storeys) each on a thread of its own with a
// korvane::Generator of its own, all started together, give the very bytes each gives alone.
// scripts/thread_sanitizer.sh runs this suite under ThreadSanitizer, so a race between them fails even when
// the bytes happen to agree.

#include <gtest/gtest.h>

#include <cstdio>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "korvane/korvane.h"

namespace korvane {
namespace {

Settings Base(std::int32_t width, std::int32_t height, std::int32_t seed, MapDimensions dimensions) {
  Settings s;
  s.generator.MapWidth = width;
  s.generator.MapHeight = height;
  s.generator.seed = seed;
  s.generator.useSeed = true;
  s.generator.mapDimensionsType = dimensions;
  return s;
}

std::vector<Settings> EightSettings() {
  std::vector<Settings> all;
  {
    Settings s = Base(12, 10, 101, MapDimensions::ThreeDee);
    s.virtualMapGenerator = Section("Digging").Set("algorithmChoice", "HuntAndKill").Set("createRooms", true);
    s.interpreter = Section("Standard").Set("drawDoors", true).Set("useDirectionalFloors", true);
    s.physicalMap = Section("Meshes3D").Set("createEntranceAndExit", true);
    all.push_back(s);
  }
  {
    Settings s = Base(14, 9, 102, MapDimensions::TwoDee);
    s.virtualMapGenerator = Section("Digging").Set("algorithmChoice", "RecursiveBacktracker");
    s.interpreter = Section("TileMap").Set("fillWithFloors", true);
    s.physicalMap = Section("Sprites2D");
    all.push_back(s);
  }
  {
    Settings s = Base(16, 16, 103, MapDimensions::ThreeDee);
    s.virtualMapGenerator = Section("BSP").Set("nSplits", 4);
    s.interpreter = Section("Standard").Set("drawDoors", true);
    s.physicalMap = Section("Meshes3D");
    all.push_back(s);
  }
  {
    Settings s = Base(8, 8, 104, MapDimensions::ThreeDee);
    s.generator.numberOfStoreys = 3;
    s.generator.multiStorey = true;
    s.virtualMapGenerator = Section("Digging").Set("createRooms", true).Set("maxRooms", 2);
    s.interpreter = Section("Standard").Set("addCeilingToCorridors", true).Set("addCeilingToRooms", true);
    s.physicalMap = Section("Meshes3D").Set("createEntranceAndExit", true);
    all.push_back(s);
  }
  {
    Settings s = Base(10, 10, 105, MapDimensions::TwoDee);
    s.virtualMapGenerator = Section("Digging").Set("sparsenessModifier", 40);
    s.interpreter = Section("Section");
    s.physicalMap = Section("TemplateSections");
    all.push_back(s);
  }
  {
    Settings s = Base(9, 12, 106, MapDimensions::TwoDee);
    s.virtualMapGenerator = Section("Digging").Set("createRooms", true).Set("maxRooms", 3);
    s.interpreter = Section("TileMap").Set("useFake3DWalls", true).Set("drawDoors", true);
    s.physicalMap = Section("Templates2D");
    all.push_back(s);
  }
  {
    Settings s = Base(12, 12, 107, MapDimensions::TwoDee);
    s.virtualMapGenerator = Section("BSP").Set("nSplits", 3);
    s.interpreter = Section("TileMap");
    s.physicalMap = Section("Sprites3D");
    all.push_back(s);
  }
  {
    Settings s = Base(10, 7, 108, MapDimensions::ThreeDee);
    s.virtualMapGenerator = Section("Digging").Set("openDeadEndModifier", 50);
    s.interpreter = Section("Standard").Set("randomOrientations", true).Set("usePerimeter", true);
    s.physicalMap = Section("Meshes3D");
    all.push_back(s);
  }
  return all;
}

// Everything one generation gives, as bytes: both stages' dumps and every built piece in order,
// each stage continuing the dungeon of the stage before.
std::string Bytes(Generator& generator, const Settings& settings) {
  const Dungeon generated = generator.Generate(settings);
  std::string bytes = DumpJson(generated);
  bytes += DumpJson(generator.Interpret(generated));
  PieceFunctionSink sink([&](const PieceRecord& r) {
    char line[256];
    std::snprintf(line, sizeof line, "%s %d %d,%d %.9g %.9g %.9g %.9g %.9g %.9g\n", r.cellType.c_str(),
                  r.storey, r.grid.x, r.grid.y, r.position[0], r.position[1], r.position[2], r.rotation[0],
                  r.rotation[1], r.rotation[2]);
    bytes += r.name + " " + r.templateName.value_or("-") + " " + line;
  });
  generator.Build(generated, sink);
  return bytes;
}

TEST(LibraryThreadsTest, EightSettingsOnEightThreadsGiveWhatEachGivesAlone) {
  const std::vector<Settings> settings = EightSettings();
  std::vector<std::string> alone;
  for (const Settings& s : settings) {
    Generator generator;
    alone.push_back(Bytes(generator, s));
  }
  for (std::size_t i = 1; i < alone.size(); ++i) EXPECT_NE(alone[i], alone[0]) << i;

  // Each thread runs its settings twice on its own generator: the second run must not see
  // anything of the first.
  std::vector<std::string> together(settings.size()), again(settings.size());
  std::latch start(static_cast<std::ptrdiff_t>(settings.size()));
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < settings.size(); ++i) {
    threads.emplace_back([&, i] {
      Generator generator;
      start.arrive_and_wait();
      together[i] = Bytes(generator, settings[i]);
      again[i] = Bytes(generator, settings[i]);
    });
  }
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < settings.size(); ++i) {
    EXPECT_FALSE(together[i].empty()) << i;
    EXPECT_TRUE(together[i] == alone[i]) << "settings " << i << " gave other bytes on its thread";
    EXPECT_TRUE(again[i] == alone[i]) << "settings " << i << " gave other bytes the second time";
  }
}

}  // namespace
}  // namespace korvane
