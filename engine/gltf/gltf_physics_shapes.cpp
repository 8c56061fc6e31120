#include "engine/gltf/gltf_physics_shapes.h"

#include <charconv>
#include <cmath>

#include "engine/collider.h"
#include "engine/gltf/gltf_coordinates.h"
#include "engine/kinematic_body.h"
#include "engine/log.h"

namespace engine {
namespace {

void AppendNumber(std::string& json, float value) {
  std::array<char, 32> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value + 0.0f).ptr;
  json.append(digits.data(), end);
}

void AppendNumbers(std::string& json, std::initializer_list<float> numbers) {
  json += '[';
  bool first = true;
  for (const float n : numbers) {
    if (!first) json += ',';
    first = false;
    AppendNumber(json, n);
  }
  json += ']';
}

void AppendInteger(std::string& json, int value) {
  std::array<char, 16> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  json.append(digits.data(), end);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

GltfObjectColliders GltfPhysicsShapes::CollidersOf(const GameObject& o) {
  GltfObjectColliders colliders;
  colliders.kinematic = o.GetComponent<KinematicBody>() != nullptr;
  int number = 0;
  for (const BoxCollider* box : o.GetComponents<BoxCollider>()) {
    if (!box->enabled()) continue;
    // A negative size spans the same box.
    const std::array<float, 3> size{std::fabs(box->size.x), std::fabs(box->size.y), std::fabs(box->size.z)};
    if (!Finite(box->center) || !Finite(box->size) || size[0] == 0 || size[1] == 0 || size[2] == 0) {
      Log::Warning("a box collider of \"" + o.name() + "\" not exported: its size is zero or not finite", &o);
      continue;
    }
    const int shape = ShapeOf(size);
    int& onNode = box->isTrigger ? colliders.trigger : colliders.collider;
    const Vector3 c = box->center;
    if (onNode < 0 && c.x == 0 && c.y == 0 && c.z == 0) {
      onNode = shape;
    } else {
      colliders.children.push_back(
          GltfColliderNode{gltf_coordinates::Position(c), shape, box->isTrigger, number});
    }
    ++number;
  }
  return colliders;
}

void GltfPhysicsShapes::AppendBodyExtension(std::string& json, int collider, int trigger, bool kinematic) {
  if (collider < 0 && trigger < 0 && !kinematic) return;
  json += ",\"extensions\":{\"OMI_physics_body\":{";
  bool first = true;
  const auto member = [&](const char* name) {
    if (!first) json += ',';
    first = false;
    json += name;
  };
  if (kinematic) member("\"motion\":{\"type\":\"kinematic\"}");
  if (collider >= 0) {
    member("\"collider\":{\"shape\":");
    AppendInteger(json, collider);
    json += '}';
  }
  if (trigger >= 0) {
    member("\"trigger\":{\"shape\":");
    AppendInteger(json, trigger);
    json += '}';
  }
  json += "}}";
}

void GltfPhysicsShapes::AppendColliderNode(std::string& json, const GltfColliderNode& node) {
  json += node.trigger ? "{\"name\":\"Trigger" : "{\"name\":\"Collider";
  AppendInteger(json, node.number);
  json += '"';
  const Vector3 t = node.translation;
  if (t.x != 0 || t.y != 0 || t.z != 0) {
    json += ",\"translation\":";
    AppendNumbers(json, {t.x, t.y, t.z});
  }
  AppendBodyExtension(json, node.trigger ? -1 : node.shape, node.trigger ? node.shape : -1, false);
  json += '}';
}

void GltfPhysicsShapes::AppendDocumentExtension(std::string& json) const {
  if (sizes_.empty()) return;
  json += ",\"extensions\":{\"OMI_physics_shape\":{\"shapes\":[";
  for (std::size_t i = 0; i < sizes_.size(); ++i) {
    if (i > 0) json += ',';
    json += "{\"type\":\"box\",\"box\":{\"size\":";
    AppendNumbers(json, {sizes_[i][0], sizes_[i][1], sizes_[i][2]});
    json += "}}";
  }
  json += "]}}";
}

int GltfPhysicsShapes::ShapeOf(const std::array<float, 3>& size) {
  if (auto found = index_.find(size); found != index_.end()) return found->second;
  const int index = static_cast<int>(sizes_.size());
  sizes_.push_back(size);
  index_.emplace(size, index);
  return index;
}

}  // namespace engine
