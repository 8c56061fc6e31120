/*
 * Checks the text that Print and PrintDistances send to the log: one entry with the grid size,
 * then one with the map, written as a line per x.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {
namespace {

TEST(VirtualMapPrint, PrintWritesOneLinePerColumn) {
  VirtualMap map(2, 1, 0);
  map.ResetToWalls();
  // The door prints as x, like the columns on both sides of it, so the middle line is xxx.
  map.GetCell(2, 1)->SetType(CellType::Door);
  engine::LogCapture capture;
  map.Print();
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_EQ(capture.Entries()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(capture.Entries()[0].text, "5X3");
  EXPECT_EQ(capture.Entries()[1].text, "x|x\n|o|\nxxx\n|o|\nx|x\n");
}

TEST(VirtualMapPrint, PrintDistancesShowsFloorsAndRocks) {
  VirtualMap map(3, 1, 0);
  map.ResetToRocks();
  map.CreateCorridor(CellLocation(1, 1), DirectionType::East, 1, false);
  // Carving on rock records no connection, so the link between the two cells is added by hand.
  map.ConnectCells(CellLocation(1, 1), CellLocation(3, 1));
  map.ComputeCellDistances(CellLocation(3, 1));
  engine::LogCapture capture;
  map.PrintDistances();
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_EQ(capture.Entries()[0].text, "7X3");
  // The distance is 0 at (3,1) and 1 at (1,1); the untouched rock (5,1) shows X, and the lines for
  // even x are empty.
  EXPECT_EQ(capture.Entries()[1].text, "\n1\n\n0\n\nX\n\n");
}

}  // namespace
}  // namespace DungeonGenerator
