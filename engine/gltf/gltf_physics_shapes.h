#pragma once

// Collision boxes in glTF, as the OMI_physics_shape and OMI_physics_body extensions give them,
// so that an importer that knows them builds the colliders:
// - every distinct box size is one shape of the document's OMI_physics_shape "shapes" list
//   ({"type": "box", "box": {"size": [x, y, z]}});
// - a shape is centred on the node that uses it: an object's first solid box whose centre is its
//   origin (and its first such trigger box) goes on the object's own node as the "collider" (or
//   "trigger") of its OMI_physics_body; every other box gets a child node of its own, translated
//   to the box's centre, named "Collider" (or "Trigger") and its number among the object's boxes;
// - an object with a KinematicBody gets the motion type "kinematic"; a box without motion is a
//   static collider, as the extension says.
// Only enabled 3D boxes count. 2D box shapes (sprite tiles) have no glTF form and are left out,
// as are boxes with a size of zero or numbers that are not finite (with a warning naming the
// object).

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/vector3.h"

namespace engine {

// A box that needs a node of its own, below the node of its object.
struct GltfColliderNode {
  Vector3 translation;  // in glTF coordinates
  int shape = -1;
  bool trigger = false;
  int number = 0;  // among the object's boxes, from 0
};

struct GltfObjectColliders {
  // Shapes on the object's own node; -1 for none.
  int collider = -1;
  int trigger = -1;
  bool kinematic = false;
  std::vector<GltfColliderNode> children;
};

class GltfPhysicsShapes {
 public:
  // The boxes of o, registering their shapes; the same object gives the same answer again.
  GltfObjectColliders CollidersOf(const GameObject& o);

  // Appends the node's "extensions" member (with a leading comma) when it carries a body.
  static void AppendBodyExtension(std::string& json, int collider, int trigger, bool kinematic);
  // Appends a collider child node's object (from its opening brace).
  static void AppendColliderNode(std::string& json, const GltfColliderNode& node);

  bool empty() const { return sizes_.empty(); }
  // Appends the document's "extensions" member with the shapes (with a leading comma), or
  // nothing when no shape was registered.
  void AppendDocumentExtension(std::string& json) const;

 private:
  int ShapeOf(const std::array<float, 3>& size);

  std::map<std::array<float, 3>, int> index_;
  std::vector<std::array<float, 3>> sizes_;
};

}  // namespace engine
