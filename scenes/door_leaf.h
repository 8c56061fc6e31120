#pragma once

// Keeps a door leaf's solid panel solid only while the leaf stands closed. A door opens before a
// walking body reaches its leaf (the level's door speeds see to that) and closes only once every
// body has left its trigger volume, so a moving or open leaf never needs to stop anyone; left
// solid, a turning leaf's box would shove a body standing beside the doorway out of its way.
//
// Sits on the panel's object; the closed pose is the pose of the panel's parent (the hinge that
// the door's behaviour turns or lifts) when the scene starts.

#include "engine/component.h"
#include "engine/quaternion.h"
#include "engine/vector3.h"

namespace Dreadmere {

class DoorLeafBlocking : public engine::ComponentOf<DoorLeafBlocking> {
 public:
  // How far the hinge may stand from its closed pose and still count as closed.
  static constexpr float kClosedTolerance = 1e-3f;

  void Start() override;
  void Update() override;

  // True while the hinge stands in its closed pose.
  bool closed() const { return closed_; }

 private:
  engine::Vector3 closedPosition_;
  engine::Quaternion closedRotation_;
  bool closed_ = true;
};

}  // namespace Dreadmere
