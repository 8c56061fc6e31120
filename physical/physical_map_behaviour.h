#pragma once

// The settings component of the physical stage (a renderer). It sits on the driver's scene
// object next to the GeneratorBehaviour and, once per generation, creates the physical map
// that builds the scene objects of the dungeon.

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object_template.h"
#include "generation/map_plane_orientation.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

class GenerationDriver;
class MapInterpreter;
class PhysicalMap;
class PlacedPieceSink;

class PhysicalMapBehaviour : public engine::Component {
 public:
  // ---- fields, in order ----
  // After building, combine all static pieces into static batches.
  bool enabledBatching = false;
  // Place a player object at the start position.
  bool createPlayer = false;
  std::shared_ptr<engine::ObjectTemplate> playerTemplate;
  MapPlaneOrientation mapPlaneOrientation = MapPlaneOrientation::XZ;
  // Place entrance and exit markers.
  bool createEntranceAndExit = false;
  std::shared_ptr<engine::ObjectTemplate> entranceTemplate;
  std::shared_ptr<engine::ObjectTemplate> exitTemplate;
  // When set, the maps this component makes hand their pieces to the sink as records instead of
  // building piece objects (the roots and markers are still built). Not owned; set by tools
  // that write the pieces out rather than play them.
  PlacedPieceSink* placedPieceSink = nullptr;

  // ---- virtual operations, in slot order ----
  virtual bool AutomaticBatching() const { return false; }
  // When true, the map is not turned into its plane after building.
  virtual bool AutomaticOrientation() const { return false; }
  virtual bool ForcedOrientation() const { return false; }
  virtual bool SupportsThreeDeeMap() const { return false; }
  // Measures the templates; called by the driver before the random source is seeded.
  virtual void MeasureSizes() {}
  // Fills missing settings with defaults; false stops the generation.
  virtual bool CheckDefaults() = 0;
  // Creates this renderer's physical map, initialises it with the arguments, sets its behaviour
  // to this component, runs its Generate() and returns it.
  virtual std::shared_ptr<PhysicalMap> Generate(const std::vector<std::shared_ptr<VirtualMap>>& maps,
                                                GenerationDriver* generator,
                                                std::shared_ptr<MapInterpreter> interpreter) = 0;

 protected:
  PhysicalMapBehaviour() = default;
  PhysicalMapBehaviour(const PhysicalMapBehaviour&) = default;
};

}  // namespace DungeonGenerator
