#pragma once

// The objects a level scene holds besides the dungeon: the player with its level controller,
// the "GameCenter" marker, the key, the three candy kinds, cauldrons, the exit and the entrance
// pad, skeletons with their waypoints, and the music. Positions are floor points (y = floor).

#include <array>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/vector3.h"

namespace Dreadmere::LevelActors {

// The player's walking body: slimmer than a corridor with room to spare, shorter than a wall.
inline constexpr float kPlayerRadius = 0.3f;
inline constexpr float kPlayerHeight = 1.8f;
inline constexpr float kEyeHeight = 1.6f;
// A skeleton walks with the player's radius but its solid body, which stops the player, is
// slimmer: beside a skeleton in the middle of a corridor (1.8 wide) a player can just slip by
// along the wall, so a skeleton never seals a corridor off.
inline constexpr float kSkeletonRadius = 0.3f;
inline constexpr float kSkeletonBodyRadius = 0.2f;
inline constexpr float kSkeletonHeight = 1.8f;
// A skeleton notices a player this close (half the side of its trigger volume).
inline constexpr float kSkeletonSight = 2.5f;
// The key and the candies float about chest high: a player looking ahead still sees them when
// close enough to touch them.
inline constexpr float kPickupHeight = 1.3f;

engine::GameObject& AddGameCenter(engine::Scene& scene);
// Tagged "Player", with an audio source, the walking body, the first-person controller (looking
// through the "Main Camera" child) and the level controller with its skin, bars, hit sound and
// hit overlay. yaw: the heading in degrees.
engine::GameObject& AddPlayer(engine::Scene& scene, engine::Vector3 at, float yaw);
engine::GameObject& AddKey(engine::Scene& scene, engine::Transform& parent, engine::Vector3 at);
// kind 0, 1, 2: Candy, Candy2, Candy3.
engine::GameObject& AddCandy(engine::Scene& scene, engine::Transform& parent, engine::Vector3 at, int kind);
engine::GameObject& AddCauldron(engine::Scene& scene, engine::Transform& parent, engine::Vector3 at);
engine::GameObject& AddExit(engine::Scene& scene, engine::Transform& parent, engine::Vector3 at);
engine::GameObject& AddEntrance(engine::Scene& scene, engine::Transform& parent, engine::Vector3 at);
// The skeleton stands on the first waypoint.
engine::GameObject& AddSkeleton(engine::Scene& scene, engine::Transform& parent,
                                const std::array<engine::Vector3, 4>& waypoints, int number);
engine::GameObject& AddMusic(engine::Scene& scene);

}  // namespace Dreadmere::LevelActors
