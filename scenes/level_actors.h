#pragma once

// The objects a level scene holds besides the dungeon: the player with its level controller,
// the "GameCenter" marker, the key, the three candy kinds, cauldrons, the exit and the entrance
// pad, skeletons with their waypoints, and the music. Positions are floor points (y = floor).

#include <array>

#include "engine/character_controller_first_person.h"
#include "engine/game_object.h"
#include "engine/navigation_agent.h"
#include "engine/scene.h"
#include "engine/vector3.h"

namespace Dreadmere::LevelActors {

// The player's walking body: slimmer than a corridor with room to spare, shorter than a wall.
inline constexpr float kPlayerRadius = 0.3f;
inline constexpr float kPlayerHeight = 1.8f;
inline constexpr float kEyeHeight = 1.6f;
inline constexpr float kPlayerSpeed = 4.0f;  // world units per second
// The red hit pane in front of the eyes: covers a 60 degree view up to a window 8 times as wide
// as it is high.
inline constexpr float kHitScreenDistance = 0.2f;
inline constexpr float kHitScreenWidth = 4.0f;
inline constexpr float kHitScreenHeight = 0.6f;
// A skeleton walks and stops for the player with the box of its solid body, which stops the
// player: beside a skeleton in the middle of a corridor (1.8 wide) a player slips by along the
// wall (0.28 + 2 x 0.3 < 0.9), and is turned aside round it when walking straight at it, so a
// skeleton never seals a corridor off.
inline constexpr float kSkeletonRadius = 0.28f;
inline constexpr float kSkeletonBodyRadius = kSkeletonRadius;
inline constexpr float kSkeletonHeight = 1.8f;
// The view's near plane and the skeleton figure's reach from its axis at eye height (arms raised
// to strike included): a player stopped by the body (kPlayerRadius + kSkeletonBodyRadius from
// the skeleton's axis) keeps the whole near plane, its corners too at the widest window, out of
// the figure, so the camera never looks from inside the bones.
inline constexpr float kViewNearPlane = 0.05f;
inline constexpr float kSkeletonFigureReach = 0.46f;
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
// The player's walking body and first-person controller (without a view object).
engine::FirstPersonController& AddPlayerBody(engine::GameObject& player);
engine::GameObject& AddKey(engine::Scene& scene, engine::Transform& parent, engine::Vector3 at);
// kind 0, 1, 2: Candy, Candy2, Candy3.
engine::GameObject& AddCandy(engine::Scene& scene, engine::Transform& parent, engine::Vector3 at, int kind);
engine::GameObject& AddCauldron(engine::Scene& scene, engine::Transform& parent, engine::Vector3 at);
engine::GameObject& AddExit(engine::Scene& scene, engine::Transform& parent, engine::Vector3 at);
engine::GameObject& AddEntrance(engine::Scene& scene, engine::Transform& parent, engine::Vector3 at);
// The skeleton stands on the first waypoint.
engine::GameObject& AddSkeleton(engine::Scene& scene, engine::Transform& parent,
                                const std::array<engine::Vector3, 4>& waypoints, int number);
// The skeleton's walking agent and the solid body the player is stopped by and goes round.
engine::NavigationAgent& AddSkeletonBody(engine::Scene& scene, engine::GameObject& skeleton);
engine::GameObject& AddMusic(engine::Scene& scene);

}  // namespace Dreadmere::LevelActors
