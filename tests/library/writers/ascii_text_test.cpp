#include "library/writers/ascii_text.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "library/writers/storey_cell_class.h"
#include "model/generation_context.h"
#include "pipeline/generation_pipeline.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::CellLocation;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AsciiTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DungeonGenerator::GenerationSettings driver;
    driver.MapWidth = 4;
    driver.MapHeight = 3;
    driver.useSeed = true;
    driver.seed = 3;
    DungeonGenerator::BSPVirtualMapGeneratorSettings bsp;
    bsp.nSplits = 2;
    bsp.createStartAndEnd = true;
    storeys = DungeonGenerator::GenerateStoreys(driver, bsp, context).storeys;
    ASSERT_EQ(storeys.size(), 1u);
  }

  DungeonGenerator::GenerationContext context;
  std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>> storeys;
};

// Every character is the one of the cell's class, the northmost row first, trailing blanks cut.
TEST_F(AsciiTextTest, EachCharacterIsTheCellsClassNorthUp) {
  const DungeonGenerator::VirtualMap& map = *storeys.front();
  const std::map<StoreyCellClass, char> characters = {
      {StoreyCellClass::Outside, ' '},       {StoreyCellClass::Rock, ' '},
      {StoreyCellClass::CorridorFloor, '.'}, {StoreyCellClass::RoomFloor, ':'},
      {StoreyCellClass::CorridorWall, '#'},  {StoreyCellClass::RoomWall, '%'},
      {StoreyCellClass::Door, '+'},          {StoreyCellClass::Entrance, 'S'},
      {StoreyCellClass::Exit, 'E'},
  };
  const std::vector<std::string> lines = Lines(AsciiStoreyPicture(map));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(map.Height()) + 2);
  EXPECT_EQ(lines.front(), "storey 0 (" + std::to_string(map.Width()) + " x " + std::to_string(map.Height()) +
                               " cells, north up)");
  EXPECT_EQ(lines.back(), "");
  int entrances = 0;
  int exits = 0;
  for (std::int32_t y = 0; y < map.Height(); ++y) {
    const std::string& line = lines[static_cast<std::size_t>(map.Height() - y)];
    for (std::int32_t x = 0; x < map.Width(); ++x) {
      const char shown = static_cast<std::size_t>(x) < line.size() ? line[static_cast<std::size_t>(x)] : ' ';
      EXPECT_EQ(shown, characters.at(ClassifyStoreyCell(map, CellLocation(x, y)))) << x << "," << y;
      entrances += shown == 'S';
      exits += shown == 'E';
    }
  }
  EXPECT_EQ(entrances, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(ClassifyStoreyCell(map, map.start), StoreyCellClass::Entrance);
  EXPECT_EQ(ClassifyStoreyCell(map, CellLocation(map.Width(), 0)), StoreyCellClass::Outside);
}

TEST_F(AsciiTextTest, ThePictureEndsWithItsLegend) {
  const std::string picture = AsciiPicture(storeys);
  EXPECT_EQ(picture.substr(0, AsciiStoreyPicture(*storeys.front()).size()),
            AsciiStoreyPicture(*storeys.front()));
  EXPECT_EQ(
      Lines(picture).back(),
      "legend: S entrance, E exit, . corridor floor, : room floor, # corridor wall, % room wall, + door, "
      "blank rock");
}

}  // namespace
}  // namespace korvane_tool
