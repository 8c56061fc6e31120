/*
 * Checks that newly made settings of the base, standard, section and tile kinds start with their
 * flags clear, so that a feature stays off until it is switched on.
 */
#include "interpretation/map_interpreter_settings.h"

#include <gtest/gtest.h>

#include "interpretation/section_interpreter_settings.h"
#include "interpretation/standard_map_interpreter_settings.h"
#include "interpretation/tile_map_interpreter_settings.h"

namespace DungeonGenerator {
namespace {

// A template lets one list of shared flags serve the four settings types. A flag added to the base
// settings has to be added to this list to be covered.
template <class S>
void ExpectEveryFlagClear(const S& s) {
  for (const bool flag :
       {s.drawRocks, s.drawWallCorners, s.drawDoors, s.createColumnsInRooms, s.randomOrientations,
        s.useDirectionalFloors, s.isolateDirectionalWallsForRooms, s.usePerimeter, s.internalPerimeter,
        s.addCeilingToCorridors, s.addCeilingToRooms}) {
    EXPECT_FALSE(flag);
  }
}

TEST(MapInterpreterSettingsTest, NewSettingsOfEveryKindHaveEveryFlagClear) {
  ExpectEveryFlagClear(MapInterpreterSettings{});
  ExpectEveryFlagClear(StandardMapInterpreterSettings{});
  ExpectEveryFlagClear(SectionMapInterpreterSettings{});
  // Kept in a variable because the tile settings have three flags of their own, which the shared
  // check does not read.
  const TileMapInterpreterSettings tiles;
  ExpectEveryFlagClear(tiles);
  EXPECT_FALSE(tiles.fillWithFloors);
  EXPECT_FALSE(tiles.useFake3DWalls);
  EXPECT_FALSE(tiles.orientPerimeter);
}

}  // namespace
}  // namespace DungeonGenerator
