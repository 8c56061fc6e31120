#pragma once

// The whole game without a window: the headless application with a physics world and the
// game's scenes registered, for `dreadmere --headless`, the playthrough tests and benchmarks.
//
//   Dreadmere::HeadlessGame game;            // fixed step of 1/60 s
//   game.Start();                            // the main menu
//   game.app().gui().PressButton("Start");   // presses land in the next frame
//   game.app().Step(60);
//   std::cout << game.StateSummary();
//
// The preference store is the process-wide one (engine/preferences_current.h); install the
// file store before starting.

#include <string>

#include "engine/headless/headless_app.h"
#include "engine/physics_world.h"

namespace Dreadmere {

class HeadlessGame {
 public:
  explicit HeadlessGame(float step = 1.0f / 60.0f, int screenWidth = 1024, int screenHeight = 768);
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  engine::HeadlessApp& app() { return app_; }
  engine::PhysicsWorld& physics() { return physics_; }
  engine::Scene& scene() { return app_.scene(); }

  // Loads the scene at once (the menu by default); false when the number is not a game scene.
  bool Start(int scene = 0);

  // Lines "key: value" describing the state now: frame, game time, scene, the level's health,
  // lives, keys, score, clock and flags, the unlocked levels, and the buttons on screen.
  std::string StateSummary();

 private:
  engine::HeadlessApp app_;
  engine::PhysicsWorld physics_;  // after the engine it belongs to, so it goes first
};

// The same summary for any engine running the game's scenes.
std::string GameStateSummary(engine::Engine& engine, const engine::HeadlessGui* gui);

}  // namespace Dreadmere
