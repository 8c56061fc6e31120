#pragma once

// Generates a dungeon when its scene object starts and places a trigger at the exit that
// generates the next one when a body walks into it. It needs the GeneratorBehaviour on the same
// scene object.
//
// A generation that ends with one of the model's errors is logged here and the game goes on:
// these calls come from the frame loop, which has no caller to hand the error to.

#include "engine/component.h"
#include "engine/object_ref.h"

namespace DungeonGenerator {

class GeneratorBehaviour;

class RuntimeGeneratorBehaviour : public engine::ComponentOf<RuntimeGeneratorBehaviour> {
 public:
  engine::Ref<GeneratorBehaviour> generator;

  void Start() override;
  void OnMessage(std::string_view name) override;

  // Builds a new dungeon (for the game's own controls).
  void GenerateNewMap();
  // Receives the driver's "DungeonGenerated" broadcast: places the exit trigger.
  void DungeonGenerated();

  // Side of the cube-shaped exit trigger volume.
  static constexpr float EXIT_TRIGGER_SIZE = 5.0f;
};

// Runs the generator's Generate() and logs a model error instead of letting it leave the frame.
void GenerateLoggingErrors(GeneratorBehaviour& generator);

}  // namespace DungeonGenerator
