#pragma once

// The part of a physical map that depends on its renderer's settings T: the three root objects,
// the finishing steps after all pieces exist (batching, plane orientation, player, entrance and
// exit) and the world position of a cell in the map's plane.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object_ref.h"
#include "engine/scene.h"
#include "engine/static_batching.h"
#include "engine/vector3.h"
#include "generation/map_plane_orientation.h"
#include "interpretation/map_interpreter.h"
#include "physical/physical_map.h"
#include "physical/physical_map_settings.h"

namespace DungeonGenerator {

template <class T>
class PhysicalMapOf : public PhysicalMap {
 public:
  // The renderer's settings; not owned. They outlive the building and the position queries (in a
  // scene they are the settings component on the carrier).
  T* settings = nullptr;
  // The scene object the roots hang under: its scene receives the pieces, and its name heads the
  // map's log lines. Read as missing once it is destroyed.
  engine::Ref<engine::GameObject> carrier;

  void BuildRootObjects() override {
    engine::Scene& scene = *carrier->scene();
    // Re-parenting keeps world poses, so the roots stay at the world origin whatever the
    // carrier's placement.
    engine::GameObject& root = scene.CreateObject("Map");
    root.transform().SetParent(&carrier->transform());
    rootMapGo = root;

    engine::GameObject& dynamicRoot = scene.CreateObject("DynamicMap");
    dynamicRoot.transform().SetParent(&root.transform());
    dynamicMapGo = dynamicRoot;
    dynamicMapTr = SceneNodeRef(&dynamicRoot);

    engine::GameObject& staticRoot = scene.CreateObject("StaticMap");
    staticRoot.transform().SetParent(&root.transform());
    staticMapGo = staticRoot;
    staticMapTr = SceneNodeRef(&staticRoot);
  }

  void FinalizeGeneration() override {
    // Only the pieces built so far join the batch; the markers placed below stay out of it.
    if (settings->enabledBatching && staticMapGo) {
      engine::StaticBatching::Combine(*staticMapGo);
      hadCombined = true;
    } else {
      hadCombined = false;
    }
    UpdateOrientation();
    if (settings->createPlayer) PlacePlayer();
    if (settings->createEntranceAndExit) PlaceEntranceAndExit();
  }

  engine::Vector3 GetWorldPosition(CellLocation l, std::int32_t storey) override {
    const engine::Vector3 p = interpreter->GetWorldPosition(l, storey);
    if (settings->AutomaticOrientation()) return p;
    switch (settings->mapPlaneOrientation) {
      case MapPlaneOrientation::XY:
        return {p.x, p.z, p.y};
      case MapPlaneOrientation::YZ:
        return {p.y, -p.x, p.z};
      case MapPlaneOrientation::XZ:
        break;
    }
    return p;
  }

  engine::Vector3 GetRealWorldPosition(CellLocation l, std::int32_t storey) override {
    return GetWorldPosition(l, storey);
  }

 protected:
  PhysicalMapOf() = default;

  // What the map's log lines are about: the carrier.
  const base::LogContext* LogContext() const { return carrier.get(); }

  void UpdateOrientation() {
    if (settings->AutomaticOrientation() || !rootMapGo) return;
    switch (settings->mapPlaneOrientation) {
      case MapPlaneOrientation::XY:
        rootMapGo->transform().SetLocalEulerAngles({-90, 0, 0});
        break;
      case MapPlaneOrientation::YZ:
        rootMapGo->transform().SetLocalEulerAngles({0, 0, -90});
        break;
      case MapPlaneOrientation::XZ:
        break;
    }
  }

  // The player comes only with the markers: both flags and a template are needed.
  void PlacePlayer() {
    if (!settings->createEntranceAndExit || !settings->playerTemplate || !dynamicMapTr) return;
    engine::Scene& scene = *carrier->scene();
    // The template's own rotation is kept; only the position is set.
    engine::GameObject& player = scene.Instantiate(*settings->playerTemplate);
    player.transform().SetPosition(GetStartPosition());
    player.transform().SetParent(dynamicMapTr.get());
    player.SetName("Player");
  }

  // The markers are neither static nor filed by type or zone.
  void PlaceEntranceAndExit() {
    PlaceMarker(settings->entranceTemplate, GetStartPosition(), "Entrance");
    PlaceMarker(settings->exitTemplate, GetEndPosition(), "Exit");
  }

 private:
  void PlaceMarker(const std::shared_ptr<engine::ObjectTemplate>& markerTemplate, engine::Vector3 position,
                   const std::string& name) {
    if (!staticMapTr) return;
    if (!markerTemplate) {
      // Neither the scene author nor the built-in assets gave one; the dungeon stays usable.
      engine::Log::Warning("No template for the " + name + " marker; it is not placed.", LogContext());
      return;
    }
    engine::Scene& scene = *carrier->scene();
    engine::GameObject& marker =
        scene.Instantiate(*markerTemplate, engine::Vector3::Zero(), engine::Quaternion::Identity());
    marker.transform().SetPosition(position);
    marker.transform().SetParent(staticMapTr.get());
    marker.SetName(name);
  }
};

// A physical map of kind M for the settings, building under the carrier: given the storeys, the
// generator and the interpreter, bound to the settings, prepared (the scene side installs its
// scene builder there), then generated.
template <class M, class T>
std::shared_ptr<PhysicalMap> GeneratePhysicalMapOf(T* settings, engine::GameObject& carrier,
                                                   const std::vector<std::shared_ptr<VirtualMap>>& maps,
                                                   GenerationDriver* generator,
                                                   std::shared_ptr<MapInterpreter> interpreter,
                                                   const std::function<void(M&)>& prepare = {}) {
  auto map = std::make_shared<M>();
  // Without storeys nothing is built, so nothing draws.
  if (!maps.empty()) settings->UseGenerationContext(maps.front()->context());
  map->Initialise(maps, generator, std::move(interpreter));
  map->settings = settings;
  map->carrier = carrier;
  map->pieceSink = settings->placedPieceSink;
  if (prepare) prepare(*map);
  map->Generate();
  return map;
}

}  // namespace DungeonGenerator
