// Randomised sweep over the whole settings space of the virtual map stage: sizes 1 x 1 to
// 40 x 40, 1 to 4 storeys, every modifier 0 to 100, rooms on and off, maximums below minimums,
// BSP depths 0 to 5 and room sizes 1 to 6 on any map (deeper than the map holds, larger than it). The
// settings come from a fixed std::mt19937 (never the generator's own source), so the sweep is the same on
// every run. Each run must either give every storey a start and an end (or log "Cannot find a suitable
// entrance!" for it) or end with one of the generator's documented errors, and two runs of the same settings
// must give identical dumps.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/korvane/settings_file.h"
#include "apps/korvane/virtual_dump_digest.h"
#include "apps/korvane/virtual_generation.h"
#include "generation/virtual_map_generator_errors.h"
#include "model/errors.h"

namespace korvane_tool {
namespace {

constexpr int kRuns = 200;

nlohmann::json RandomSettings(std::mt19937& rng, int run) {
  const auto between = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const auto coin = [&between] { return between(0, 1) == 1; };
  const int width = between(1, 40);
  const int height = between(1, 40);
  nlohmann::json generator = {{"MapWidth", width},
                              {"MapHeight", height},
                              {"seed", run * 7919 - 1000},
                              {"useSeed", true},
                              {"numberOfStoreys", between(1, 4)},
                              {"multiStorey", coin()}};
  nlohmann::json stage = {{"createStartAndEnd", coin()},
                          {"forceStartAndEndInRooms", between(0, 4) == 0},
                          {"minimumDistanceBetweenStartAndEnd", between(0, 100)},
                          {"maximumDistanceBetweenStartAndEnd", between(0, 100)}};
  if (run % 3 == 2) {
    stage["kind"] = "BSP";
    stage["nSplits"] = between(0, 5);
    stage["splitRange"] = between(0, 100) / 100.0;
    stage["roomSizeMinRange"] = between(0, 100) / 100.0;
    stage["roomSizeMaxRange"] = between(0, 100) / 100.0;
    stage["maxCorridorWidth"] = between(1, 4);
  } else {
    stage["kind"] = "Digging";
    stage["algorithmChoice"] = coin() ? "HuntAndKill" : "RecursiveBacktracker";
    stage["directionChangeModifier"] = between(0, 100);
    stage["sparsenessModifier"] = between(0, 100);
    stage["openDeadEndModifier"] = between(0, 100);
    stage["createRooms"] = coin();
    // Maximums are drawn independently, so about half of them lie below their minimums.
    stage["minRooms"] = between(0, 5);
    stage["maxRooms"] = between(0, 5);
    stage["minRoomWidth"] = between(1, 6);
    stage["maxRoomWidth"] = between(1, 6);
    stage["minRoomHeight"] = between(1, 6);
    stage["maxRoomHeight"] = between(1, 6);
    stage["forceRoomTransversal"] = between(0, 3) == 0;
    stage["doorsDensityModifier"] = between(0, 100);
  }
  return {{"generator", generator}, {"virtualMapGenerator", stage}};
}

// The errors with which the generator may end a generation.
bool IsDocumentedError(const DungeonGenerator::GenerationError& e) {
  if (dynamic_cast<const DungeonGenerator::StoreyWithoutStartError*>(&e)) return true;
  // Reading outside the grid: a BSP cut in an empty area at the map's edge can place a room
  // beyond the map, which the grid refuses.
  if (dynamic_cast<const DungeonGenerator::OutOfRangeError*>(&e)) return true;
  const std::string message = e.what();
  return message == "Location is already visited" || message == "Could not remove the dead end!";
}

struct Outcome {
  bool failed = false;
  std::string error;
  VirtualGenerationResult result;
  // Equal digests stand for equal dumps (the dump itself is slow to build a few hundred times).
  std::string digest;
};

Outcome RunSettings(const std::string& text) {
  ToolSettings settings = ParseSettings(text, "sweep.json");
  Outcome outcome;
  try {
    outcome.result = RunVirtualGeneration(settings);
    outcome.digest = VirtualDumpDigestText(outcome.result);
  } catch (const DungeonGenerator::GenerationError& e) {
    outcome.failed = true;
    outcome.error = e.what();
    EXPECT_TRUE(IsDocumentedError(e)) << "undocumented error \"" << e.what() << "\" for " << text;
  }
  return outcome;
}

TEST(GenerationSweepTest, EveryRunEndsWithPlacedStairsOrADocumentedErrorAndRepeatsExactly) {
  std::mt19937 rng(20240611u);
  int succeeded = 0;
  for (int run = 0; run < kRuns; ++run) {
    const std::string text = RandomSettings(rng, run).dump();
    SCOPED_TRACE("run " + std::to_string(run) + ": " + text);
    const Outcome first = RunSettings(text);
    const Outcome second = RunSettings(text);
    ASSERT_EQ(first.failed, second.failed);
    EXPECT_EQ(first.error, second.error);
    if (first.failed) continue;
    ++succeeded;
    ASSERT_EQ(first.digest, second.digest);

    std::size_t entranceErrors = 0;
    for (const engine::LogEntry& line : first.result.log) {
      if (line.level == engine::LogLevel::Error && line.text == "Cannot find a suitable entrance!")
        ++entranceErrors;
    }
    std::size_t unplaced = 0;
    for (const auto& storey : first.result.storeys) {
      const bool startSet = storey->start != DungeonGenerator::CellLocation::INVALID;
      const bool endSet = storey->end != DungeonGenerator::CellLocation::INVALID;
      EXPECT_EQ(startSet, endSet) << "storey " << storey->storey_number;
      if (!startSet) ++unplaced;
    }
    // Only the ground storey draws an entrance; an upper storey without one ends the run instead.
    EXPECT_EQ(unplaced, entranceErrors);
    EXPECT_LE(unplaced, 1u);
  }
  // The sweep must mostly exercise finished generations, not only failures.
  EXPECT_GT(succeeded, kRuns / 2);
}

}  // namespace
}  // namespace korvane_tool
