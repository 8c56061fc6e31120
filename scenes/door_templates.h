#pragma once

// The level's door variations: templates whose root stands on the door's passage with a trigger
// volume and a door behaviour, and a hinged leaf child ("Leaf", holding the solid "Panel"). The
// mesh-block renderer builds them facing East (the leaf across the x axis) and turns them like
// every other piece. Four kinds come out of the variation lists (turning with sound, turning
// silently, sliding up, a recorded clip); the key-locked turning door is placed on its own.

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

// Points the door behaviour of an instantiated door at its own leaf, clip player and sounds:
// instantiating copies references as they are, so they still name the template's parts.
void BindDoorParts(engine::GameObject& door);

}  // namespace Dreadmere::DoorTemplates
