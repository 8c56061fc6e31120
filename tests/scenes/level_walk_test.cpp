// The walk over built pieces: which floor positions join through their passages, distances,
// shortest ways and the passages that are the only way into a part.

#include "scenes/level_walk.h"

#include <gtest/gtest.h>

#include <vector>

namespace Dreadmere {
namespace {

using Piece = LevelWalk::Piece;

// A corridor of floor positions along x: (1,1), (3,1), ..., with the given pieces on the
// passages between them.
LevelWalk Corridor(const std::vector<Piece>& passages) {
  LevelWalk walk(static_cast<int>(2 * passages.size() + 3), 3);
  for (int i = 0; i <= static_cast<int>(passages.size()); ++i) walk.Mark({2 * i + 1, 1}, Piece::Floor);
  for (int i = 0; i < static_cast<int>(passages.size()); ++i) walk.Mark({2 * i + 2, 1}, passages[i]);
  return walk;
}

TEST(LevelWalk, PassagesJoinFloorsUnlessSomethingSolidStandsThere) {
  struct Case {
    Piece passage;
    int distance;
  };
  for (const Case& c : {Case{Piece::Nothing, 1}, Case{Piece::Door, 1}, Case{Piece::Floor, 1},
                        Case{Piece::Solid, LevelWalk::kUnreached}}) {
    const LevelWalk walk = Corridor({c.passage});
    EXPECT_EQ(walk.Distances({1, 1})[static_cast<std::size_t>(walk.Index({3, 1}))], c.distance)
        << static_cast<int>(c.passage);
  }
}

TEST(LevelWalk, APieceOnlyEverTurnsMoreSolid) {
  LevelWalk walk(3, 3);
  walk.Mark({1, 1}, Piece::Solid);
  walk.Mark({1, 1}, Piece::Floor);
  EXPECT_EQ(walk.At({1, 1}), Piece::Solid);
  walk.Mark({5, 5}, Piece::Floor);  // outside: ignored
  EXPECT_EQ(walk.At({5, 5}), Piece::Nothing);
}

TEST(LevelWalk, ClosedPassagesAndFloorsCutTheWay) {
  const LevelWalk walk = Corridor({Piece::Nothing, Piece::Door, Piece::Nothing});
  LevelWalk::Closed door;
  door.passages.push_back({4, 1});
  EXPECT_EQ(walk.Distances({1, 1}, door)[static_cast<std::size_t>(walk.Index({5, 1}))],
            LevelWalk::kUnreached);
  EXPECT_EQ(walk.Distances({1, 1})[static_cast<std::size_t>(walk.Index({7, 1}))], 3);
  LevelWalk::Closed floor;
  floor.floors.push_back({3, 1});
  EXPECT_TRUE(walk.Path({1, 1}, {7, 1}, floor).empty());
  const std::vector<GridCell> path = walk.Path({1, 1}, {5, 1});
  const std::vector<GridCell> expected = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
  EXPECT_EQ(path, expected);
}

TEST(LevelWalk, OnlyWaysAreThePassagesOfALineButNoneOfALoop) {
  const LevelWalk line = Corridor({Piece::Nothing, Piece::Nothing});
  const std::vector<GridCell> lineWays = {{2, 1}, {4, 1}};
  EXPECT_EQ(line.OnlyWays({1, 1}), lineWays);

  // A square of four floor positions joined all round.
  LevelWalk loop(5, 5);
  for (GridCell c : {GridCell{1, 1}, GridCell{3, 1}, GridCell{1, 3}, GridCell{3, 3}})
    loop.Mark(c, Piece::Floor);
  EXPECT_TRUE(loop.OnlyWays({1, 1}).empty());
  EXPECT_EQ(loop.Distances({1, 1})[static_cast<std::size_t>(loop.Index({3, 3}))], 2);
}

}  // namespace
}  // namespace Dreadmere
