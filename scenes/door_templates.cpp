#include "scenes/door_templates.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/collider.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "game/key_locked_door.h"
#include "game/open_doors_animation_trigger.h"
#include "game/open_doors_rotate_trigger.h"
#include "game/open_doors_rotate_trigger_lock.h"
#include "game/open_doors_slide_trigger.h"
#include "physical/default_asset_dimensions.h"
#include "scenes/door_leaf.h"
#include "scenes/level_textures.h"
#include "scenes/scene_assets.h"

namespace Dreadmere::DoorTemplates {

namespace {

namespace dims = DungeonGenerator::default_assets;
using engine::Vector3;

// The leaf fills the passage between the posts beside it.
constexpr float kLeafLength = dims::kTileSize - dims::kWallThickness - 0.1f;
constexpr float kHingeHeight = dims::kWallHeight;
// The trigger volume covers the floor of the two tiles beside the passage and nothing past their
// far walls: a body standing in the next corridor, behind a wall, never reaches into it.
constexpr float kTriggerDepth = 2 * (dims::kTileSize - dims::kWallThickness);
constexpr float kOpenTurn = 90.0f;
constexpr float kSlideHeight = dims::kWallHeight - 0.05f;
// Full openings per second. From where a walking body enters the volume to where it would reach
// the leaf takes it about 0.45 s at the player's 4 units per second: every door is open by then.
constexpr float kTurnSpeed = 2.5f;
constexpr float kSilentTurnSpeed = 3.0f;
constexpr float kSlideSpeed = 2.5f;
constexpr float kClipSpeed = 2.0f;  // of a 0.8 s clip
constexpr float kClipLength = 0.8f;

enum class LeafHinge {
  Top,   // lifted straight up into the wall above the passage (sliding and clip doors)
  Side,  // turned about a post like an ordinary door, into one of the tiles beside the passage
};

// Root with the trigger volume and a hinge child ("Leaf") holding the solid panel ("Panel").
std::shared_ptr<engine::ObjectTemplate> DoorBody(const std::string& name, engine::Color32 colour,
                                                 LeafHinge hinge) {
  auto door = engine::ObjectTemplate::Create(name);
  engine::GameObject& root = door->root();
  auto& trigger = root.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.center = {0, dims::kWallHeight * 0.5f, 0};
  trigger.size = {kTriggerDepth, dims::kWallHeight, kLeafLength};
  engine::GameObject& leaf = door->CreateChild(root, kLeafName);
  engine::GameObject& panel = door->CreateChild(leaf, "Panel");
  if (hinge == LeafHinge::Top) {
    leaf.transform().SetLocalPosition({0, kHingeHeight, 0});
    panel.transform().SetLocalPosition({0, -dims::kWallHeight * 0.5f, 0});
  } else {
    // HangTurningLeaf picks the post and the way it swings once the door stands in its level.
    leaf.transform().SetLocalPosition({0, 0, -kLeafLength * 0.5f});
    panel.transform().SetLocalPosition({0, dims::kWallHeight * 0.5f, kLeafLength * 0.5f});
  }
  const Vector3 size{dims::kDoorThickness, dims::kWallHeight, kLeafLength};
  panel.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Box(size);
  panel.AddComponent<engine::MeshRenderer>().SetSharedMaterial(LevelTextures::DoorMaterial(name, colour));
  panel.AddComponent<engine::BoxCollider>().size = size;
  panel.AddComponent<DoorLeafBlocking>();
  return door;
}

void AddSound(engine::GameObject& object, SceneAssets::Sound sound) {
  auto& source = object.AddComponent<engine::AudioSource>();
  source.clip = SceneAssets::Clip(sound);
}

std::shared_ptr<engine::ObjectTemplate> TurningDoor(const std::string& name, engine::Color32 colour) {
  auto door = DoorBody(name, colour, LeafHinge::Side);
  AddSound(door->root(), SceneAssets::Sound::Door);
  auto& behaviour = door->root().AddComponent<OpenDoorsRotateTrigger>();
  behaviour.endRotation = {0, kOpenTurn, 0};
  behaviour.animationSpeed = kTurnSpeed;
  return door;
}

std::shared_ptr<engine::ObjectTemplate> SilentTurningDoor(const std::string& name, engine::Color32 colour) {
  auto door = DoorBody(name, colour, LeafHinge::Side);
  auto& behaviour = door->root().AddComponent<OpenDoorsRotateTriggerLock>();
  behaviour.endRotation = {0, kOpenTurn, 0};
  behaviour.animationSpeed = kSilentTurnSpeed;
  return door;
}

std::shared_ptr<engine::ObjectTemplate> SlidingDoor(const std::string& name, engine::Color32 colour) {
  auto door = DoorBody(name, colour, LeafHinge::Top);
  auto& behaviour = door->root().AddComponent<OpenDoorsSlideTrigger>();
  behaviour.startPosition = {0, kHingeHeight, 0};
  behaviour.endPosition = {0, kHingeHeight + kSlideHeight, 0};
  behaviour.animationSpeed = kSlideSpeed;
  return door;
}

std::shared_ptr<engine::ObjectTemplate> ClipDoor(const std::string& name, engine::Color32 colour) {
  auto door = DoorBody(name, colour, LeafHinge::Top);
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = std::string(OpenDoorsAnimationTrigger::kClipName);
  clip->length = kClipLength;
  engine::AnimationTrack track;
  track.path = kLeafName;
  // Lifted like the sliding door, but by the recorded clip.
  track.localPosition = {{0, {0, kHingeHeight, 0}}, {clip->length, {0, kHingeHeight + kSlideHeight, 0}}};
  clip->tracks.push_back(track);
  door->root().AddComponent<engine::Animation>().AddClip(clip);
  door->root().AddComponent<OpenDoorsAnimationTrigger>().animationSpeed = kClipSpeed;
  return door;
}

DungeonGenerator::TemplateChoice Weighted(std::shared_ptr<engine::ObjectTemplate> door, std::int32_t weight) {
  DungeonGenerator::TemplateChoice choice;
  choice.choice = std::move(door);
  choice.weight = weight;
  return choice;
}

template <class Door>
void BindTurning(engine::GameObject& door, engine::GameObject* leaf) {
  for (Door* behaviour : door.GetComponents<Door>()) behaviour->animatedGo = leaf;
}

// The key-locked door's own marks, on both faces of its panel: two iron bands across the planks
// and a brass lock plate with a black keyhole, of the metal of the key that opens it.
void AddLockMarks(engine::ObjectTemplate& door, engine::GameObject& panel) {
  auto plain = [](const char* name, engine::Color32 colour) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->color = colour;
    return material;
  };
  auto part = [&](const char* name, Vector3 at, Vector3 size, const std::shared_ptr<engine::Material>& m) {
    engine::GameObject& p = door.CreateChild(panel, name);
    p.transform().SetLocalPosition(at);
    p.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Box(size);
    p.AddComponent<engine::MeshRenderer>().SetSharedMaterial(m);
  };
  const auto iron = plain("Key-locked door band", {45, 45, 52, 255});
  const auto gold = plain("Key-locked door lock", {185, 140, 45, 255});  // old brass, duller than the key
  const auto hole = plain("Key-locked door keyhole", {5, 5, 5, 255});
  const float deep = dims::kDoorThickness + 0.04f;  // stands out of both faces
  for (float y : {-0.75f, 0.75f}) part(kLockBandName, {0, y, 0}, {deep, 0.16f, kLeafLength}, iron);
  part(kLockPlateName, {0, -0.1f, 0}, {deep + 0.02f, 0.42f, 0.32f}, gold);
  part("Keyhole", {0, -0.14f, 0}, {deep + 0.04f, 0.14f, 0.05f}, hole);
}

}  // namespace

const std::vector<DungeonGenerator::TemplateChoice>& CorridorDoors() {
  // Braced lists are evaluated in order, so the doors are made in the order they are listed.
  static const std::vector<DungeonGenerator::TemplateChoice> doors = {
      Weighted(TurningDoor("Door (turning)", {120, 75, 40, 255}), 3),
      Weighted(SilentTurningDoor("Door (silent)", {100, 65, 35, 255}), 2),
      Weighted(SlidingDoor("Door (sliding)", {90, 90, 100, 255}), 2),
      Weighted(ClipDoor("Door (clip)", {130, 85, 45, 255}), 1),
  };
  return doors;
}

const std::vector<DungeonGenerator::TemplateChoice>& RoomDoors() {
  static const std::vector<DungeonGenerator::TemplateChoice> doors = {
      Weighted(TurningDoor("Room door (turning)", {150, 50, 40, 255}), 2),
      Weighted(ClipDoor("Room door (clip)", {140, 55, 45, 255}), 2),
      Weighted(SlidingDoor("Room door (sliding)", {110, 60, 60, 255}), 1),
  };
  return doors;
}

std::shared_ptr<engine::ObjectTemplate> KeyLockedDoor() {
  static const std::shared_ptr<engine::ObjectTemplate> door = [] {
    // Dark red planks, unlike the brown and grey doors that open for anyone.
    auto t = DoorBody("Key-locked door", {120, 28, 30, 255}, LeafHinge::Side);
    AddLockMarks(*t, t->root().transform().Find(std::string(kLeafName) + "/Panel")->gameObject());
    AddSound(t->root(), SceneAssets::Sound::Door);
    engine::GameObject& lock = t->CreateChild(t->root(), "Lock");
    AddSound(lock, SceneAssets::Sound::DoorLock);
    auto& behaviour = t->root().AddComponent<OpenDoorsRotateTrigger1>();
    behaviour.endRotation = {0, kOpenTurn, 0};
    behaviour.animationSpeed = kTurnSpeed;
    return t;
  }();
  return door;
}

template <class Door>
void SwingTurning(engine::GameObject& door, float turn) {
  for (Door* behaviour : door.GetComponents<Door>()) behaviour->endRotation = {0, turn, 0};
}

bool HangTurningLeaf(engine::GameObject& door, int post, int swing) {
  const bool turning = door.GetComponent<OpenDoorsRotateTrigger>() ||
                       door.GetComponent<OpenDoorsRotateTrigger1>() ||
                       door.GetComponent<OpenDoorsRotateTriggerLock>();
  engine::GameObject* leaf = nullptr;
  for (engine::Transform* child : door.transform().children())
    if (child->gameObject().name() == kLeafName) leaf = &child->gameObject();
  if (!turning || !leaf || leaf->transform().children().empty()) return false;
  const float side = post < 0 ? -1.0f : 1.0f;
  leaf->transform().SetLocalPosition({0, 0, side * kLeafLength * 0.5f});
  engine::Transform& panel = *leaf->transform().children().front();
  panel.SetLocalPosition({0, dims::kWallHeight * 0.5f, -side * kLeafLength * 0.5f});
  // The panel reaches from the post towards the other one (-side along z); a turn by a about y
  // carries it to x = -side * sin(a) * length, so the sign of a picks the tile.
  const float turn = -side * (swing < 0 ? -1.0f : 1.0f) * kOpenTurn;
  SwingTurning<OpenDoorsRotateTrigger>(door, turn);
  SwingTurning<OpenDoorsRotateTrigger1>(door, turn);
  SwingTurning<OpenDoorsRotateTriggerLock>(door, turn);
  return true;
}

void BindDoorParts(engine::GameObject& door) {
  engine::GameObject* leaf = nullptr;
  for (engine::Transform* child : door.transform().children())
    if (child->gameObject().name() == kLeafName) leaf = &child->gameObject();
  BindTurning<OpenDoorsRotateTrigger>(door, leaf);
  BindTurning<OpenDoorsRotateTrigger1>(door, leaf);
  BindTurning<OpenDoorsRotateTriggerLock>(door, leaf);
  BindTurning<OpenDoorsSlideTrigger>(door, leaf);
  for (OpenDoorsAnimationTrigger* behaviour : door.GetComponents<OpenDoorsAnimationTrigger>())
    behaviour->doors_animation = door.GetComponent<engine::Animation>();
  for (OpenDoorsRotateTrigger1* behaviour : door.GetComponents<OpenDoorsRotateTrigger1>()) {
    for (engine::Transform* child : door.transform().children())
      if (child->gameObject().name() == "Lock")
        behaviour->doorLock = child->gameObject().GetComponent<engine::AudioSource>();
  }
}

}  // namespace Dreadmere::DoorTemplates
