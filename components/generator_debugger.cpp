/*
 * Selections go through the driver's current physical map: it is asked for the pieces of a
 * category or a storey, and a category's pieces may then be given a shared debug material.
 * originalMaterials links selecting and clearing: SelectInternal records the replaced material
 * there, and ClearList paints it back and empties the entry.
 */
#include "components/generator_debugger.h"

#include "components/generator_behaviour.h"
#include "engine/log.h"
#include "engine/mesh_components.h"

namespace DungeonGenerator {

namespace {

// The mesh renderers on the object and on its active descendants.
std::vector<engine::MeshRenderer*> RenderersOf(const engine::GameObject& obj) {
  // The object's own renderers come before those of its descendants, so SelectInternal, which
  // takes the first one, prefers the material of the piece itself.
  std::vector<engine::MeshRenderer*> renderers = obj.GetComponents<engine::MeshRenderer>();
  for (const engine::Transform* child : obj.transform().children()) {
    for (auto* renderer : child->gameObject().GetComponentsInChildren<engine::MeshRenderer>(false)) {
      renderers.push_back(renderer);
    }
  }
  return renderers;
}

void Paint(const GeneratorDebugger::Objects& objects, const std::shared_ptr<engine::Material>& material) {
  for (const auto& obj : objects) {
    if (!obj) continue;
    for (auto* renderer : RenderersOf(*obj)) renderer->SetSharedMaterial(material);
  }
}

}  // namespace

PhysicalMap* GeneratorDebugger::CurrentMap() const {
  return generator ? generator->physicalMap.get() : nullptr;
}

std::optional<GeneratorDebugger::Objects> GeneratorDebugger::SelectObjects(SelectionObjectType type) {
  return SelectInternal(CurrentMap(), type);
}

std::optional<GeneratorDebugger::Objects> GeneratorDebugger::SelectInternal(PhysicalMap* physicalMap,
                                                                            SelectionObjectType type) {
  if (physicalMap == nullptr) {
    engine::Log::Info("NO PHYSICAL MAP!");
    return std::nullopt;
  }
  Objects objects = physicalMap->GetObjectsOfType(type);
  // An empty category still yields a list, so callers can tell it from nullopt, which means there
  // is no map.
  if (objects.empty()) {
    engine::Log::Info("NO ITEMS!");
    return objects;
  }
  if (!OVERRIDE_MATERIALS) return objects;

  std::shared_ptr<engine::Material> source;
  for (auto* renderer : RenderersOf(*objects.front())) {
    source = renderer->sharedMaterial();
    break;
  }
  // Nothing to copy the look from (sprite tiles, pieces without a renderer): the category stays
  // plain rather than being recorded with no material to restore.
  if (!source) return objects;
  // A recorded entry means the category is already painted. Recording again would store the blue
  // copy as the original, and ClearList would then restore blue.
  const auto recorded = originalMaterials.find(type);
  if (recorded != originalMaterials.end() && recorded->second) return objects;
  originalMaterials[type] = source;

  // The colour is changed on a copy, since other objects may share the source material and
  // ClearList needs it unaltered.
  auto debugMaterial = source->Copy();
  debugMaterial->color = {0, 0, 255, 255};
  debugMaterial->name = "Debug Material";
  Paint(objects, debugMaterial);
  return objects;
}

std::optional<GeneratorDebugger::Objects> GeneratorDebugger::SelectObjectsByZone(std::int32_t zone_number) {
  PhysicalMap* physicalMap = CurrentMap();
  if (physicalMap == nullptr) {
    engine::Log::Info("NO PHYSICAL MAP!");
    return std::nullopt;
  }
  Objects objects = physicalMap->GetObjectsOfZone(zone_number);
  if (objects.empty()) engine::Log::Info("NO ITEMS!");
  return objects;
}

void GeneratorDebugger::Clear() {
  PhysicalMap* physicalMap = CurrentMap();
  if (physicalMap == nullptr) return;
  // Walks the categories by number from 0 to kSelectionObjectTypeCount - 1, so the enumerators
  // must stay contiguous and start at 0.
  for (std::int32_t value = 0; value < kSelectionObjectTypeCount; ++value) {
    ClearList(physicalMap, static_cast<SelectionObjectType>(value));
  }
}

void GeneratorDebugger::ClearList(PhysicalMap* physicalMap, SelectionObjectType type) {
  if (physicalMap == nullptr) return;
  const Objects objects = physicalMap->GetObjectsOfType(type);
  if (!OVERRIDE_MATERIALS) return;
  const auto recorded = originalMaterials.find(type);
  if (recorded == originalMaterials.end() || !recorded->second) return;
  Paint(objects, recorded->second);
  // With the entry null, a repeated clear does nothing and the next selection records a material
  // afresh.
  recorded->second = nullptr;
}

}  // namespace DungeonGenerator
