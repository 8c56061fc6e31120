#pragma once

// The level's door variations: templates whose root stands on the door's passage with a trigger
// volume and a door behaviour, and a hinged leaf child ("Leaf", holding the solid "Panel", solid
// only while the leaf is closed). The mesh-block renderer builds them facing East (the leaf across
// the x axis, the tiles it joins at -x and +x) and turns them like every other piece. Four kinds
// come out of the variation lists (turning with sound, turning silently, sliding up, a recorded
// clip lifting the leaf); the key-locked turning door is placed on its own. Sliding and clip doors
// lift their leaf into the wall above; turning doors swing it about a post into a tile beside the
// passage, where it lies along that tile's side.

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/object_template.h"
#include "engine/scene.h"
#include "physical/generic_choice.h"

namespace Dreadmere::DoorTemplates {

inline constexpr char kLeafName[] = "Leaf";
// Parts of the key-locked door's panel that no other door has.
inline constexpr char kLockPlateName[] = "Lock plate";
inline constexpr char kLockBandName[] = "Band";

// The variations for the renderer's corridor and room door lists, made once.
const std::vector<DungeonGenerator::TemplateChoice>& CorridorDoors();
const std::vector<DungeonGenerator::TemplateChoice>& RoomDoors();
// The key-locked door.
std::shared_ptr<engine::ObjectTemplate> KeyLockedDoor();

// Hangs a turning door's leaf on the post at local z = post * half the leaf (post -1 or +1) and
// makes it swing into the tile at local x = swing (-1 or +1), where it lies along that tile's
// side at the post's z. Call before the door's first frame (the turn is read once). False, and
// nothing changes, for a door that does not turn.
bool HangTurningLeaf(engine::GameObject& door, int post, int swing);

// Points the door behaviour of an instantiated door at its own leaf, clip player and sounds:
// instantiating copies references as they are, so they still name the template's parts.
void BindDoorParts(engine::GameObject& door);

}  // namespace Dreadmere::DoorTemplates
