#include "scenes/level_table.h"

#include <array>

namespace Dreadmere {

namespace {

using DungeonGenerator::DiggingMapGeneratorAlgorithmChoice;
constexpr auto kBacktracker = DiggingMapGeneratorAlgorithmChoice::RecursiveBacktracker;
constexpr auto kHuntAndKill = DiggingMapGeneratorAlgorithmChoice::HuntAndKill;

// What every level sets, whichever algorithm digs it.
LevelSettings Level(int level, int size, int seed, LevelAlgorithm algorithm, int skeletons, int candies,
                    int cauldrons) {
  LevelSettings s;
  s.level = level;
  s.width = size;
  s.height = size;
  s.seed = seed;
  s.algorithm = algorithm;
  s.skeletons = skeletons;
  s.candies = candies;
  s.cauldrons = cauldrons;
  // After the two first levels one patrol walks across the way over the key to the exit; the
  // challenge rises with the number and reach of the others. (Two across the way from level 9 on
  // proved too many for the scripted player: chased between them, it died on level 11.)
  s.routeSkeletons = level < 3 ? 0 : 1;
  return s;
}

LevelSettings Dig(int level, int size, int seed, DiggingMapGeneratorAlgorithmChoice algorithm, int sparseness,
                  int openDeadEnds, int maxRooms, int skeletons, int candies, int cauldrons) {
  LevelSettings s = Level(level, size, seed, LevelAlgorithm::Digging, skeletons, candies, cauldrons);
  s.digging = algorithm;
  s.sparseness = sparseness;
  s.openDeadEnds = openDeadEnds;
  // A maximum of 0 would switch rooms off altogether.
  s.rooms = maxRooms > 0;
  s.maxRooms = maxRooms;
  return s;
}

// Its rows are shorter than the column list below: Bsp(4, 9, 1404, 3, 3, 4, 1) means 3 splits, 3
// skeletons, 4 candies and 1 cauldron.
LevelSettings Bsp(int level, int size, int seed, int splits, int skeletons, int candies, int cauldrons) {
  LevelSettings s = Level(level, size, seed, LevelAlgorithm::BSP, skeletons, candies, cauldrons);
  s.bspSplits = splits;
  return s;
}

// level, size, seed, algorithm, sparseness, open dead ends, rooms, skeletons, candies, cauldrons
const std::array<LevelSettings, kLastLevel> kLevels = {
    Dig(1, 8, 1101, kBacktracker, 30, 0, 1, 1, 3, 0),
    Dig(2, 7, 1202, kBacktracker, 20, 10, 1, 2, 3, 1),
    Dig(3, 8, 1303, kHuntAndKill, 20, 10, 2, 2, 4, 1),
    Bsp(4, 9, 1404, 3, 3, 4, 1),
    Dig(5, 9, 1505, kBacktracker, 30, 20, 2, 3, 4, 1),
    Dig(6, 10, 1606, kHuntAndKill, 30, 20, 3, 4, 5, 1),
    Bsp(7, 11, 1707, 4, 4, 5, 2),
    Dig(8, 11, 1808, kBacktracker, 30, 30, 3, 5, 5, 2),
    Dig(9, 12, 1909, kHuntAndKill, 40, 30, 3, 5, 6, 2),
    Bsp(10, 13, 2010, 4, 6, 6, 2),
    Dig(11, 13, 2111, kBacktracker, 40, 30, 4, 6, 6, 2),
    Dig(12, 14, 2212, kHuntAndKill, 40, 40, 4, 7, 7, 3),
    Bsp(13, 15, 2322, 5, 7, 7, 3),
    Dig(14, 15, 2414, kBacktracker, 50, 40, 4, 8, 7, 3),
    Dig(15, 16, 2515, kHuntAndKill, 50, 40, 5, 9, 8, 3),
    Bsp(16, 17, 2616, 5, 9, 8, 3),
    Dig(17, 17, 2717, kBacktracker, 50, 50, 5, 10, 8, 4),
    Dig(18, 18, 2818, kHuntAndKill, 50, 50, 6, 11, 9, 4),
    Bsp(19, 19, 2928, 6, 12, 9, 4),
    Dig(20, 20, 3020, kBacktracker, 50, 50, 6, 14, 10, 4),
};

}  // namespace

const LevelSettings& LevelSettingsOf(int level) {
  if (level < kFirstLevel || level > kLastLevel) return kLevels.front();
  // Rows are found by position, not by their level field, so level 4 reads index 3 and the table
  // must stay in level order. A row left out would still compile and leave a default entry at the
  // end.
  return kLevels[static_cast<std::size_t>(level - kFirstLevel)];
}

}  // namespace Dreadmere
