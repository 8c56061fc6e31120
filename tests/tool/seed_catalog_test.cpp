// The seed catalog (tests/data/seed_catalog.txt) lists, for a few dozen fixed settings and
// seeds, the digest of each virtual dump. It guards reproducibility across versions and
// platforms: any change in the number or order of draws, or in what a stage carves, changes
// digests here.
//
// The catalog is rewritten only on purpose, and the commit that does it says why:
//   KORVANE_WRITE_SEED_CATALOG=1 build/<dir>/tests/tool/tool_tests --gtest_filter='SeedCatalog*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "apps/korvane/settings_file.h"
#include "apps/korvane/virtual_dump_digest.h"
#include "apps/korvane/virtual_generation.h"
#include "model/errors.h"

namespace korvane_tool {
namespace {

// The same path is read for the comparison and overwritten in rewrite mode.
const std::string kCatalogFile = std::string(KORVANE_TEST_DATA_DIR) + "/seed_catalog.txt";

struct CatalogSettings {
  // Goes into the catalog as the first field of a line, so renaming an entry changes its lines
  // even if its dumps stay the same. The names hold no spaces, which keeps the three fields apart.
  const char* name;
  // The settings file with "SEED" standing for the seed.
  const char* text;
};

// Eight settings with four seeds each give 32 catalog lines. Their order here is the order in the
// file, so inserting or moving an entry shifts the lines after it and calls for a rewritten
// catalog.
const CatalogSettings kSettings[] = {
    {"backtracker-12x9",
     R"({"generator": {"MapWidth": 12, "MapHeight": 9, "seed": SEED, "useSeed": true},
         "virtualMapGenerator": {"kind": "Digging", "algorithmChoice": "RecursiveBacktracker", "directionChangeModifier": 40}})"},
    {"hunt-and-kill-sparse-16x16",
     R"({"generator": {"MapWidth": 16, "MapHeight": 16, "seed": SEED, "useSeed": true},
         "virtualMapGenerator": {"kind": "Digging", "algorithmChoice": "HuntAndKill", "directionChangeModifier": 70,
           "sparsenessModifier": 45, "openDeadEndModifier": 30, "createStartAndEnd": true,
           "minimumDistanceBetweenStartAndEnd": 50, "maximumDistanceBetweenStartAndEnd": 100}})"},
    {"backtracker-rooms-20x14",
     R"({"generator": {"MapWidth": 20, "MapHeight": 14, "seed": SEED, "useSeed": true},
         "virtualMapGenerator": {"kind": "Digging", "sparsenessModifier": 20, "openDeadEndModifier": 60,
           "createRooms": true, "minRooms": 2, "maxRooms": 5, "minRoomWidth": 2, "maxRoomWidth": 4,
           "minRoomHeight": 2, "maxRoomHeight": 4, "doorsDensityModifier": 40}})"},
    {"hunt-and-kill-rooms-three-storeys-10x10",
     R"({"generator": {"MapWidth": 10, "MapHeight": 10, "seed": SEED, "useSeed": true, "numberOfStoreys": 3},
         "virtualMapGenerator": {"kind": "Digging", "algorithmChoice": "HuntAndKill", "createRooms": true,
           "minRooms": 1, "maxRooms": 3, "maxRoomWidth": 3, "maxRoomHeight": 3, "createStartAndEnd": true,
           "forceStartAndEndInRooms": true, "doorsDensityModifier": 80}})"},
    {"bsp-default-24x24",
     R"({"generator": {"MapWidth": 24, "MapHeight": 24, "seed": SEED, "useSeed": true},
         "virtualMapGenerator": {"kind": "BSP"}})"},
    {"bsp-deep-wide-corridors-two-storeys-32x20",
     R"({"generator": {"MapWidth": 32, "MapHeight": 20, "seed": SEED, "useSeed": true, "numberOfStoreys": 2},
         "virtualMapGenerator": {"kind": "BSP", "nSplits": 5, "splitRange": 0.5, "roomSizeMinRange": 0.3,
           "roomSizeMaxRange": 0.9, "maxCorridorWidth": 3}})"},
    {"bsp-clamped-ranges-16x12",
     R"({"generator": {"MapWidth": 16, "MapHeight": 12, "seed": SEED, "useSeed": true},
         "virtualMapGenerator": {"kind": "BSP", "nSplits": 2, "splitRange": 1.5, "roomSizeMaxRange": 1.2,
           "maxCorridorWidth": 1}})"},
    {"single-position-1x1",
     R"({"generator": {"MapWidth": 1, "MapHeight": 1, "seed": SEED, "useSeed": true},
         "virtualMapGenerator": {"kind": "Digging", "sparsenessModifier": 100, "openDeadEndModifier": 100}})"},
};

// Includes zero and a negative seed beside ordinary ones. Adding a seed adds one line for each of
// the settings.
const int kSeeds[] = {0, 1, 42, -1};

std::string Substitute(std::string text, int seed) {
  // The search is case-sensitive, so "seed" and "useSeed" are passed over and only the placeholder
  // matches; with seed -1 the text reads "seed": -1. Only the first match is replaced. A text
  // without the placeholder would make replace throw std::out_of_range.
  const std::size_t at = text.find("SEED");
  text.replace(at, 4, std::to_string(seed));
  return text;
}

// "NAME SEED DIGEST" per line; a generation that ends with an error is listed as "error: MESSAGE".
std::vector<std::string> CatalogLines() {
  std::vector<std::string> lines;
  for (const CatalogSettings& settings : kSettings) {
    for (int seed : kSeeds) {
      // Parsing stays outside the try block: settings that are refused are a mistake in the table
      // and must fail the test, not become a catalog line. The entry's name stands in for a file
      // name in such an error.
      ToolSettings tool = ParseSettings(Substitute(settings.text, seed), settings.name);
      std::string digest;
      try {
        digest = VirtualDumpDigestText(RunVirtualGeneration(tool));
      } catch (const DungeonGenerator::GenerationError& e) {
        digest = std::string("error: ") + e.what();
      }
      lines.push_back(std::string(settings.name) + " " + std::to_string(seed) + " " + digest);
    }
  }
  return lines;
}

TEST(SeedCatalogTest, EveryListedDumpStillHasItsDigest) {
  // The lines are made before the catalog is opened, so an exception during generation leaves the
  // old file untouched.
  const std::vector<std::string> lines = CatalogLines();
  // Only the exact value 1 switches to rewriting; an unset variable or any other value means
  // compare.
  if (const char* write = std::getenv("KORVANE_WRITE_SEED_CATALOG"); write && std::string(write) == "1") {
    std::ofstream out(kCatalogFile);
    out << "# Digests of virtual dumps: NAME SEED DIGEST. Rewritten only on purpose (see "
           "seed_catalog_test.cpp).\n";
    for (const std::string& line : lines) out << line << "\n";
    // A failed open or write leaves the stream in a failed state, so this one check after the loop
    // covers both.
    ASSERT_TRUE(out.good()) << "cannot write " << kCatalogFile;
    // Leaves the test here and reports it as skipped, so a rewriting run is not mistaken for a
    // comparison that passed.
    GTEST_SKIP() << "rewrote " << kCatalogFile;
  }
  std::ifstream in(kCatalogFile);
  ASSERT_TRUE(in) << "missing " << kCatalogFile;
  std::vector<std::string> listed;
  for (std::string line; std::getline(in, line);) {
    // Blank lines and comment lines do not count, which lets the file carry its header.
    if (!line.empty() && line[0] != '#') listed.push_back(line);
  }
  // Must be fatal, because the loop below uses one index for both lists and would run past the end
  // of a shorter catalog.
  ASSERT_EQ(listed.size(), lines.size());
  // Lines are compared by position. EXPECT lets the loop go on, so one run shows every line that
  // changed.
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], listed[i]);
}

}  // namespace
}  // namespace korvane_tool
