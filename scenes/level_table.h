#pragma once

// The twenty levels: the dungeon each one is generated from (size, algorithm, seed) and how much
// it holds. Level 1 is a small gentle maze for the tutorial; the levels grow towards level 20, a
// large dungeon with many skeletons. Every level has a fixed seed, so level N is always the same.

#include <cstdint>

#include "generation/digging_map_generator_algorithm_choice.h"

namespace Dreadmere {

enum class LevelAlgorithm { Digging, BSP };

struct LevelSettings {
  int level = 1;
  std::int32_t width = 6;  // floor positions across
  std::int32_t height = 6;
  std::int32_t seed = 0;
  LevelAlgorithm algorithm = LevelAlgorithm::Digging;
  DungeonGenerator::DiggingMapGeneratorAlgorithmChoice digging =
      DungeonGenerator::DiggingMapGeneratorAlgorithmChoice::RecursiveBacktracker;
  std::int32_t directionChange = 30;  // digging only
  std::int32_t sparseness = 20;       // digging only
  std::int32_t openDeadEnds = 10;     // digging only
  bool rooms = false;                 // digging only (BSP always has rooms)
  std::int32_t maxRooms = 0;
  std::int32_t bspSplits = 3;  // BSP only
  int skeletons = 1;
  // Of the skeletons, how many patrol across the shortest way over the key to the exit.
  int routeSkeletons = 0;
  int candies = 3;
  int cauldrons = 0;
};

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 20;

// The settings of a level from 1 to 20; other numbers give level 1's.
const LevelSettings& LevelSettingsOf(int level);

}  // namespace Dreadmere
