#pragma once

// The settings component of the physical stage (a renderer). It sits on the driver's scene
// object next to the GeneratorBehaviour and, once per generation, creates the physical map
// that builds the scene objects of the dungeon. Each concrete kind is made of its renderer's
// settings (physical/physical_map_settings.h and the kinds derived from it).

#include <memory>
#include <vector>

#include "engine/component.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class GenerationDriver;
class MapInterpreter;
class PhysicalMap;
class PhysicalMapSettings;

class PhysicalMapBehaviour : public engine::Component {
 public:
  // The renderer's settings this component is made of.
  virtual PhysicalMapSettings& RendererSettings() = 0;
  // Fills missing settings with defaults that fit the interpreter settings beside this component
  // (the first ones on its object, which the driver uses); false stops the generation.
  virtual bool CheckDefaults() = 0;
  // Creates this renderer's physical map, initialises it with the arguments, binds it to these
  // settings and this component's object, runs its Generate() and returns it.
  virtual std::shared_ptr<PhysicalMap> Generate(const std::vector<std::shared_ptr<VirtualMap>>& maps,
                                                GenerationDriver* generator,
                                                std::shared_ptr<MapInterpreter> interpreter) = 0;

 protected:
  PhysicalMapBehaviour() = default;
  PhysicalMapBehaviour(const PhysicalMapBehaviour&) = default;
};

}  // namespace DungeonGenerator
