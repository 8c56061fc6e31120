#include "scenes/level_actors.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/character_controller.h"
#include "engine/character_controller_first_person.h"
#include "engine/collider.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "engine/navigation_agent.h"
#include "engine/preferences_current.h"
#include "engine/quaternion.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "game/candy_kinds.h"
#include "game/cauldron.h"
#include "game/endpoint.h"
#include "game/game_center.h"
#include "game/key_spin.h"
#include "game/level_management.h"
#include "game/music_script.h"
#include "game/skeleton_script.h"
#include "scenes/actor_looks.h"
#include "scenes/generated_assets.h"
#include "scenes/look_settings.h"
#include "scenes/scene_assets.h"
#include "scenes/skeleton_figure.h"
#include "ui/level_ui.h"

namespace Dreadmere::LevelActors {

namespace {

using engine::Vector3;

std::shared_ptr<engine::Material> Colour(const std::string& name, engine::Color32 c) {
  auto material = std::make_shared<engine::Material>();
  material->name = name;
  material->color = c;
  return material;
}

engine::GameObject& Child(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                          Vector3 at) {
  engine::GameObject& object = scene.CreateObject(name);
  object.transform().SetParent(&parent, false);
  object.transform().SetLocalPosition(at);
  return object;
}

void AddLook(engine::GameObject& object, Vector3 size, Vector3 centre, engine::Color32 colour) {
  auto mesh = engine::Mesh::Box(size);
  for (Vector3& v : mesh->vertices) v = v + centre;
  object.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
  object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Colour(object.name(), colour));
}

// Shows the object as the named figure, turned to the viewer wherever it is seen from, so a
// skeleton or a pickup never shows an edge. pivot: the point of the figure (0 to 1 across and
// up) that sits at the object's origin. False when no such figure is registered: the game
// registers its figures at start-up (RegisterGeneratedAssets); a bare scene, as in tests, has
// none and its actors keep their coloured boxes.
bool AddFigure(engine::GameObject& object, std::string_view figure, engine::Vector2 pivot) {
  const auto registered = engine::Resources::Load<engine::Sprite>(TexturePath(figure));
  if (!registered || !registered->texture) return false;
  // A copy, so this pivot does not change the shared sprite.
  auto sprite = std::make_shared<engine::Sprite>(*registered);
  sprite->pivot = pivot;
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.billboard = true;
  return true;
}

// A pickup or hazard: touched (not entered), so it carries a solid box.
void AddSolidBox(engine::GameObject& object, Vector3 size, Vector3 centre) {
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = size;
  box.center = centre;
}

}  // namespace

engine::GameObject& AddGameCenter(engine::Scene& scene) {
  engine::GameObject& center = scene.CreateObject("GameCenter");
  center.SetTag("GameCenter");
  center.AddComponent<GameCenter>();
  return center;
}

engine::GameObject& AddPlayer(engine::Scene& scene, Vector3 at, float yaw) {
  engine::GameObject& player = scene.CreateObject("Player");
  player.SetTag("Player");
  player.transform().SetPosition(at);
  player.transform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
  engine::GameObject& camera = Child(scene, player.transform(), "Main Camera", {0, kEyeHeight, 0});
  camera.SetTag("MainCamera");
  // A red pane just in front of the eyes, shown for a moment on every hit; wide and tall enough
  // to fill the view at any window shape (at 0.2 ahead a 60 degree view is 0.23 high, and 32:9
  // makes it 0.82 wide).
  engine::GameObject& hitScreen = Child(scene, camera.transform(), "Hit screen", {0, 0, kHitScreenDistance});
  hitScreen.AddComponent<engine::MeshFilter>().sharedMesh =
      engine::Mesh::Quad(kHitScreenWidth, kHitScreenHeight);
  hitScreen.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Colour("Hit screen", {200, 0, 0, 110}));

  player.AddComponent<engine::AudioSource>();
  auto& controller = AddPlayerBody(player);
  controller.view = &camera;
  LookSettings::Read(engine::CurrentPreferences()).ApplyTo(controller);
  auto& level = player.AddComponent<LevelManagement>();
  level.s1 = SceneAssets::Skin();
  level.PowerBar = SceneAssets::PowerBar();
  level.PowerBarBack = SceneAssets::PowerBarBack();
  level.RedPowerBar = SceneAssets::RedPowerBar();
  level.hitSound = SceneAssets::Clip(SceneAssets::Sound::Hit);
  level.hitScreen = &hitScreen;
  level.playerController = &controller;
  AttachLevelUi(level);
  return player;
}

engine::FirstPersonController& AddPlayerBody(engine::GameObject& player) {
  auto& body = player.AddComponent<engine::CharacterController>();
  body.radius = kPlayerRadius;
  body.height = kPlayerHeight;
  // Lifted a little off the floor slab, so the body never starts inside it.
  body.center = {0, kPlayerHeight * 0.5f + 0.05f, 0};
  auto& controller = player.AddComponent<engine::FirstPersonController>();
  controller.speed = kPlayerSpeed;
  controller.viewNearPlane = kViewNearPlane;
  return controller;
}

engine::GameObject& AddKey(engine::Scene& scene, engine::Transform& parent, Vector3 at) {
  engine::GameObject& key = Child(scene, parent, "Key", at + Vector3{0, kPickupHeight, 0});
  // A solid key stood on end: its spin about its own X axis turns it about the vertical.
  key.transform().SetLocalRotation(ActorLooks::KeyStandUp());
  key.AddComponent<engine::MeshFilter>().sharedMesh = ActorLooks::KeyMesh();
  key.AddComponent<engine::MeshRenderer>().SetSharedMaterial(ActorLooks::KeyMaterial());
  AddSolidBox(key, {0.5f, 0.5f, 0.5f}, {});
  key.AddComponent<engine::AudioSource>();
  key.AddComponent<KeySpin>().keysound = SceneAssets::Clip(SceneAssets::Sound::Key);
  return key;
}

engine::GameObject& AddCandy(engine::Scene& scene, engine::Transform& parent, Vector3 at, int kind) {
  // Pink, green and blue, as their wrapped figures.
  static const engine::Color32 colours[3] = {{235, 60, 140, 255}, {60, 200, 70, 255}, {50, 110, 240, 255}};
  static const char* const figures[3] = {"Candy", "Candy2", "Candy3"};
  kind = ((kind % 3) + 3) % 3;
  engine::GameObject& candy =
      Child(scene, parent, "Candy " + std::to_string(kind + 1), at + Vector3{0, kPickupHeight, 0});
  if (!AddFigure(candy, figures[kind], {0.5f, 0.5f}))
    AddLook(candy, {0.35f, 0.35f, 0.35f}, {}, colours[kind]);
  AddSolidBox(candy, {0.45f, 0.45f, 0.45f}, {});
  candy.AddComponent<engine::AudioSource>();
  const auto sound = SceneAssets::Clip(SceneAssets::Sound::Candy);
  if (kind == 0) candy.AddComponent<Candy>().candySound = sound;
  if (kind == 1) candy.AddComponent<Candy2>().candySound = sound;
  if (kind == 2) candy.AddComponent<Candy3>().candySound = sound;
  return candy;
}

engine::GameObject& AddCauldron(engine::Scene& scene, engine::Transform& parent, Vector3 at) {
  engine::GameObject& cauldron = Child(scene, parent, "Cauldron", at);
  const Vector3 size{1.0f, ActorLooks::kCauldronRimHeight, 1.0f};
  // A round-bellied pot on legs over glowing embers, its green brew lit from within.
  cauldron.AddComponent<engine::MeshFilter>().sharedMesh = ActorLooks::CauldronPotMesh();
  cauldron.AddComponent<engine::MeshRenderer>().SetSharedMaterial(ActorLooks::CauldronPotMaterial());
  engine::GameObject& brew =
      Child(scene, cauldron.transform(), "Cauldron brew", {0, ActorLooks::kCauldronBrewHeight, 0});
  brew.AddComponent<engine::MeshFilter>().sharedMesh = ActorLooks::CauldronBrewMesh();
  brew.AddComponent<engine::MeshRenderer>().SetSharedMaterial(ActorLooks::CauldronBrewMaterial());
  engine::GameObject& embers = Child(scene, cauldron.transform(), "Cauldron embers", {});
  embers.AddComponent<engine::MeshFilter>().sharedMesh = ActorLooks::CauldronEmbersMesh();
  embers.AddComponent<engine::MeshRenderer>().SetSharedMaterial(ActorLooks::CauldronEmbersMaterial());
  AddSolidBox(cauldron, size, {0, size.y * 0.5f, 0});
  cauldron.AddComponent<Culdron>();
  return cauldron;
}

engine::GameObject& AddExit(engine::Scene& scene, engine::Transform& parent, Vector3 at) {
  engine::GameObject& exit = Child(scene, parent, "Exit", at);
  AddLook(exit, {1.2f, 0.05f, 1.2f}, {0, 0.025f, 0}, {60, 220, 90, 255});
  auto& trigger = exit.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {1.4f, 2.4f, 1.4f};
  trigger.center = {0, 1.2f, 0};
  exit.AddComponent<Endpoint>();
  return exit;
}

engine::GameObject& AddEntrance(engine::Scene& scene, engine::Transform& parent, Vector3 at) {
  engine::GameObject& entrance = Child(scene, parent, "Entrance", at);
  AddLook(entrance, {1.2f, 0.05f, 1.2f}, {0, 0.025f, 0}, {60, 90, 220, 255});
  return entrance;
}

engine::GameObject& AddSkeleton(engine::Scene& scene, engine::Transform& parent,
                                const std::array<Vector3, 4>& waypoints, int number) {
  const std::string name = "Skeleton " + std::to_string(number);
  engine::GameObject& skeleton = Child(scene, parent, name, waypoints[0]);
  // A figure of bones that faces its way and walks and strikes by the animator's flags.
  SkeletonFigure::Build(scene, skeleton);
  AddSkeletonBody(scene, skeleton);
  skeleton.AddComponent<engine::Animator>();
  auto& chase = skeleton.AddComponent<engine::AudioSource>();
  chase.clip = SceneAssets::Clip(SceneAssets::Sound::Chase);
  chase.loop = true;
  auto& sight = skeleton.AddComponent<engine::BoxCollider>();
  sight.isTrigger = true;
  sight.size = {2 * kSkeletonSight, 2.0f, 2 * kSkeletonSight};
  sight.center = {0, 1.0f, 0};
  auto& script = skeleton.AddComponent<SkeletonScript>();
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& point = Child(scene, parent, name + " waypoint " + std::to_string(i + 1),
                                      waypoints[static_cast<std::size_t>(i)]);
    script.waypoints.push_back(&point);
  }
  return skeleton;
}

engine::NavigationAgent& AddSkeletonBody(engine::Scene& scene, engine::GameObject& skeleton) {
  auto& agent = skeleton.AddComponent<engine::NavigationAgent>();
  agent.radius = kSkeletonRadius;
  agent.height = kSkeletonHeight;
  agent.speed = SkeletonScript::kWalkSpeed;
  // The player neither walks through a skeleton (its solid body below) nor is walked into.
  agent.blockedByCharacters = true;
  engine::GameObject& body = Child(scene, skeleton.transform(), skeleton.name() + " body", {});
  AddSolidBox(body, {2 * kSkeletonBodyRadius, kSkeletonHeight, 2 * kSkeletonBodyRadius},
              {0, kSkeletonHeight * 0.5f, 0});
  // A player walking into it is turned aside round it, where the corridor leaves room.
  body.GetComponent<engine::BoxCollider>()->charactersGoRound = true;
  return agent;
}

engine::GameObject& AddMusic(engine::Scene& scene) {
  engine::GameObject& music = scene.CreateObject("Music");
  // The player's music volume, not the effects one, applies to it.
  music.AddComponent<engine::AudioSource>().group = engine::AudioGroup::Music;
  auto& script = music.AddComponent<MusicScript>();
  for (int track = 0; track < MusicScript::kTracks; ++track)
    script.Music.push_back(SceneAssets::MusicTrack(track));
  return music;
}

}  // namespace Dreadmere::LevelActors
