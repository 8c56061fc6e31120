#pragma once

// The physics of one engine: it indexes the collision shapes, moves navigation agents, raises
// trigger and contact hooks and answers ray casts.
//
// Create one per engine, after the engine and destroyed before it; it plugs into the frame loop
// as a FrameStepHook and finds shapes and bodies that already exist.
//
// Every physics step (after the starts, before the updates):
//  1. navigation agents walk their paths (speed * dt);
//  2. shapes that moved, changed, were disabled or deactivated are re-indexed;
//  3. for every body, in the order they joined: trigger volumes it no longer overlaps get
//     OnTriggerExit, then those it newly overlaps get OnTriggerEnter; solid shapes it newly
//     touches (boxes within kContactSkin) get OnContact. Both sides hear each event: the
//     components of the trigger's (shape's) object with the body's object as the other, and the
//     components of the body's object with the trigger's (shape's) object as the other.
// Hooks go to every live component of an object active in the hierarchy, disabled ones too,
// like named messages.
//
// Leaving without moving out:
//  - A body or trigger that is destroyed ends its overlaps at once, inside the destruction: the
//    other side gets OnTriggerExit with the destroyed object (still readable) as argument. The
//    destroyed side gets nothing.
//  - A body or trigger that is deactivated or disabled ends its overlaps in the next physics
//    step: the side that is still active gets OnTriggerExit; the inactive side gets nothing.
//    Re-activated, it enters again.
//  - A contact is once per touch: it ends silently when the boxes part (or a side goes), and
//    touching again raises OnContact again.
// Scene loads drop all overlaps and contacts without hooks.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/bounds.h"
#include "engine/frame_hooks.h"
#include "engine/object_ref.h"
#include "engine/physics.h"
#include "engine/physics_broad_phase.h"
#include "engine/quaternion.h"

namespace engine {

class Collider;
class Engine;
class GameObject;
class NavigationSystem;
class PhysicsBody;
class Transform;

class PhysicsWorld final : public FrameStepHook {
 public:
  // Boxes closer than this count as touching.
  static constexpr float kContactSkin = 0.01f;

  struct ShapeHit {
    Collider* collider = nullptr;
    Bounds bounds;  // the indexed world box
  };

  explicit PhysicsWorld(Engine& engine, float cellSize = 4.0f);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of an engine, or of Engine::Current(); nullptr when it has none.
  static PhysicsWorld* Of(const Engine* engine);
  static PhysicsWorld* Current();

  Engine& engine() const { return *engine_; }
  NavigationSystem& navigation() { return *navigation_; }

  void PhysicsStep(Scene& scene, float dt) override;
  void SceneUnloading(Scene& scene) override;

  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
               bool includeTriggers = false);
  // Usable shapes whose boxes overlap box (touching counts), solid ones or trigger volumes,
  // skipping shapes on ignore's object and its children. Ascending shape id order.
  void OverlapBox(const Bounds& box, bool triggers, const GameObject* ignore, std::vector<ShapeHit>& out);
  // Enabled bodies on active objects whose boxes overlap box by more than a touch, skipping
  // ignore's object and its children. In the order the bodies joined.
  void OverlapBodies(const Bounds& box, const GameObject* ignore, std::vector<PhysicsBody*>& out);
  // Brings the index up to date with the shapes' transforms and settings.
  void RefreshShapes();
  // Raises OnContact for the solid shapes the body touches now and did not touch at its last
  // check; forgets those it no longer touches.
  void UpdateContacts(PhysicsBody& body, Vector3 moveDirection, float moveLength);

  // Membership; the components call these from Awake and OnDestroy.
  void AddShape(Collider& shape);
  void RemoveShape(Collider& shape);
  void AddBody(PhysicsBody& body);
  void RemoveBody(PhysicsBody& body);
  std::size_t shapeCount() const { return shapeIds_.size(); }
  std::size_t bodyCount() const { return bodyIds_.size(); }

 private:
  struct Link {
    const Transform* transform;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool active;
  };
  struct ShapeSlot {
    Ref<Collider> ref;
    Collider* shape = nullptr;
    bool usable = false;
    bool trigger = false;
    bool enabled = false;
    Bounds local;
    Bounds bounds;
    PhysicsBroadPhase::CellRange range;
    std::vector<Link> chain;  // the transforms from the shape's object up, as last indexed
  };
  struct Pair {
    int shapeId = -1;
    Ref<Collider> shape;
    Ref<GameObject> object;  // the shape's object
  };
  struct BodySlot {
    Ref<PhysicsBody> ref;
    PhysicsBody* body = nullptr;
    std::vector<Pair> triggers;
    std::vector<Pair> contacts;
  };

  void Scan();
  bool ChainChanged(const ShapeSlot& slot) const;
  void Reindex(int id);
  void ResolveBody(int bodyId);
  void EndBodyPairs(int bodyId, bool notifyTriggers);
  bool PairLive(const Pair& pair) const;
  void CollectCandidates(const Bounds& box, const GameObject* ignore);
  void FireContact(GameObject& bodyObject, PhysicsBody& body, const Pair& pair, const Bounds& bodyBox,
                   Vector3 moveDirection, float moveLength);

  Engine* engine_;
  std::unique_ptr<NavigationSystem> navigation_;
  PhysicsBroadPhase broadPhase_;
  std::vector<ShapeSlot> shapes_;
  std::vector<int> freeShapeIds_;
  std::vector<int> releasedShapeIds_;  // reusable from the next step, never mid-step
  std::unordered_map<const Collider*, int> shapeIds_;
  std::vector<BodySlot> bodies_;
  std::vector<int> freeBodyIds_;
  std::vector<int> releasedBodyIds_;
  std::unordered_map<const PhysicsBody*, int> bodyIds_;
  std::vector<int> candidates_;
};

}  // namespace engine
