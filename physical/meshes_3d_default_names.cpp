/*
 * Pairs list members of the mesh-block settings with the asset names they fall back to, one name
 * for each of two asset families. A row holds a pointer to member rather than a list, so one
 * constant table serves any number of settings objects: FillDefaultLists applies the pointer to
 * its own object and picks the name column by family. The columns follow no common rule, so
 * neither can be derived from the other. The O list of corridor walls, for example, is
 * "DefaultCorridorColumnO" in the standard family but "DefaultBlockCorridorWallO" in the block
 * family.
 */
#include "physical/meshes_3d_default_names.h"

namespace DungeonGenerator {

namespace {

using B = Meshes3DPhysicalMapSettings;

// In the standard family inside-room columns share the room column and inside room floors the
// room floor; in the block family only inside room floors share (the room floor).
const Meshes3DDefaultName kNames[] = {
    {&B::corridorWallVariations, "DefaultCorridorWall", "DefaultBlockCorridorWall"},
    {&B::corridorFloorVariations, "DefaultCorridorFloor", "DefaultBlockCorridorFloor"},
    {&B::corridorColumnVariations, "DefaultCorridorColumn", "DefaultBlockCorridorColumn"},
    {&B::corridorCeilingVariations, "DefaultCorridorCeiling", "DefaultBlockCorridorCeiling"},
    {&B::roomWallVariations, "DefaultRoomWall", "DefaultBlockRoomWall"},
    {&B::roomFloorVariations, "DefaultRoomFloor", "DefaultBlockRoomFloor"},
    {&B::roomColumnVariations, "DefaultRoomColumn", "DefaultBlockRoomColumn"},
    {&B::insideRoomColumnVariations, "DefaultRoomColumn", "DefaultBlockRoomInsideColumn"},
    {&B::roomCeilingVariations, "DefaultRoomCeiling", "DefaultBlockRoomCeiling"},
    {&B::corridorFloorUVariations, "DefaultCorridorU", "DefaultBlockCorridorU"},
    {&B::corridorFloorIVariations, "DefaultCorridorI", "DefaultBlockCorridorI"},
    {&B::corridorFloorLVariations, "DefaultCorridorL", "DefaultBlockCorridorL"},
    {&B::corridorFloorTVariations, "DefaultCorridorT", "DefaultBlockCorridorT"},
    {&B::corridorFloorXVariations, "DefaultCorridorX", "DefaultBlockCorridorX"},
    {&B::roomFloorInsideVariations, "DefaultRoomFloor", "DefaultBlockRoomFloor"},
    {&B::roomFloorCornerVariations, "DefaultRoomFloorCorner", "DefaultBlockRoomFloorCorner"},
    {&B::roomFloorBorderVariations, "DefaultRoomFloorBorder", "DefaultBlockRoomFloorBorder"},
    {&B::corridorWallOVariations, "DefaultCorridorColumnO", "DefaultBlockCorridorWallO"},
    {&B::corridorWallUVariations, "DefaultCorridorColumnU", "DefaultBlockCorridorWallU"},
    {&B::corridorWallIVariations, "DefaultCorridorColumnI", "DefaultBlockCorridorWallI"},
    {&B::corridorWallLVariations, "DefaultCorridorColumnL", "DefaultBlockCorridorWallL"},
    {&B::corridorWallTVariations, "DefaultCorridorColumnT", "DefaultBlockCorridorWallT"},
    {&B::corridorWallXVariations, "DefaultCorridorColumnX", "DefaultBlockCorridorWallX"},
    {&B::roomWallOVariations, "DefaultRoomColumnO", "DefaultBlockRoomWallO"},
    {&B::roomWallUVariations, "DefaultRoomColumnU", "DefaultBlockRoomWallU"},
    {&B::roomWallIVariations, "DefaultRoomColumnI", "DefaultBlockRoomWallI"},
    {&B::roomWallLVariations, "DefaultRoomColumnL", "DefaultBlockRoomWallL"},
    {&B::roomWallTVariations, "DefaultRoomColumnT", "DefaultBlockRoomWallT"},
    {&B::roomWallXVariations, "DefaultRoomColumnX", "DefaultBlockRoomWallX"},
    {&B::perimeterWallVariations, "DefaultPerimeter", "DefaultBlockPerimeterWall"},
    {&B::perimeterColumnVariations, "DefaultPerimeterColumn", "DefaultBlockPerimeterColumn"},
    {&B::doorVariations, "DefaultDoor", "DefaultBlockDoor"},
    {&B::roomDoorVariations, "DefaultRoomDoor", "DefaultBlockRoomDoor"},
    {&B::passageColumnVariations, "DefaultDoorColumn", "DefaultBlockDoorColumn"},
    {&B::rockVariations, "DefaultRock", "DefaultBlockRock"},
    {&B::ladderVariations, "DefaultLadder1", "DefaultBlockLadder1"},
    {&B::ladder2Variations, "DefaultLadder2", "DefaultBlockLadder2"},
};

}  // namespace

// Hands out a view of the constant table, not a copy; the table has static storage, so the view
// may be kept. FillDefaultLists walks these rows and nothing else, so a list added to the settings
// gets no default until it has a row here with both names. Names must match the registered assets
// letter for letter, since they become the last part of the resource path.
std::span<const Meshes3DDefaultName> Meshes3DDefaultNames() { return kNames; }

}  // namespace DungeonGenerator
