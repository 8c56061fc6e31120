/*
 * Keeps the collision shapes and bodies of one engine, moves the bodies each step and reports
 * trigger enters, trigger exits and new contacts to components. Shapes and bodies sit in slots
 * addressed by id; the broad phase proposes shape ids for a box or ray, and exact box tests
 * decide. PhysicsStep and Raycast call RefreshShapes first to bring the filed boxes up to date,
 * while OverlapBox and UpdateContacts use them as last filed. Hooks can add or destroy objects, so
 * Refs and copied pairs are held across them and slots are looked up again by id.
 */
#include "engine/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/navigation_system.h"
#include "engine/physics_body.h"
#include "engine/scene.h"

namespace engine {
namespace {

// A function-local static exists from its first use, so a world can register whenever it is built.
// The list owns nothing; constructor and destructor keep it in step.
std::vector<PhysicsWorld*>& Worlds() {
  static std::vector<PhysicsWorld*> worlds;
  return worlds;
}

// Equal borders count as overlap: x ranges 0..1 and 1..2 meet, so a body that just touches a
// trigger's face is inside it.
bool Overlaps(const Bounds& a, const Bounds& b) {
  const Vector3 alo = a.min(), ahi = a.max(), blo = b.min(), bhi = b.max();
  return alo.x <= bhi.x && blo.x <= ahi.x && alo.y <= bhi.y && blo.y <= ahi.y && alo.z <= bhi.z &&
         blo.z <= ahi.z;
}

bool Finite(const Bounds& b) {
  return std::isfinite(b.center.x) && std::isfinite(b.center.y) && std::isfinite(b.center.z) &&
         std::isfinite(b.extents.x) && std::isfinite(b.extents.y) && std::isfinite(b.extents.z);
}

bool InHierarchyOf(const GameObject& object, const GameObject* root) {
  return root && object.transform().IsChildOf(root->transform());
}

// Hooks go to a snapshot of the components, because a hook may add or destroy components.
template <class F>
void SendToComponents(GameObject& target, F&& hook) {
  std::vector<Ref<Component>> receivers;
  for (Component* c : target.components()) receivers.emplace_back(c);
  for (const Ref<Component>& r : receivers) {
    // Checked before each hook, because the one before may have destroyed or deactivated the
    // target.
    if (!target.IsAlive() || !target.activeInHierarchy()) return;
    if (Component* c = r.get()) hook(*c);
  }
}

void SendTriggerEnter(GameObject* to, GameObject* other) {
  if (to && other) SendToComponents(*to, [&](Component& c) { c.OnTriggerEnter(*other); });
}
void SendTriggerExit(GameObject* to, GameObject* other) {
  if (to && other) SendToComponents(*to, [&](Component& c) { c.OnTriggerExit(*other); });
}

// Where a contact is: the point of the shape's box nearest the body's centre, with the normal of
// the box face the body is on.
void ContactGeometry(const Bounds& body, const Bounds& shape, Vector3& point, Vector3& normal) {
  const Vector3 c = body.center, lo = shape.min(), hi = shape.max();
  point = {std::clamp(c.x, lo.x, hi.x), std::clamp(c.y, lo.y, hi.y), std::clamp(c.z, lo.z, hi.z)};
  const Vector3 d = body.center - shape.center;
  // Each offset is divided by the summed half sizes, so that large flat shapes get the right face.
  // Take a floor at 0 with extents (5, 0.5, 5) and a body at (2, 1.5, 0) with extents (0.5, 1,
  // 0.5): the ratios are 0.36, 1 and 0, so the normal is +y, although the plain x offset is
  // larger. Ties go to x, then y.
  const Vector3 reach = body.extents + shape.extents;
  const float rx = reach.x > 0 ? std::fabs(d.x) / reach.x : 0;
  const float ry = reach.y > 0 ? std::fabs(d.y) / reach.y : 0;
  const float rz = reach.z > 0 ? std::fabs(d.z) / reach.z : 0;
  if (rx >= ry && rx >= rz)
    normal = {d.x >= 0 ? 1.0f : -1.0f, 0, 0};
  else if (ry >= rz)
    normal = {0, d.y >= 0 ? 1.0f : -1.0f, 0};
  else
    normal = {0, 0, d.z >= 0 ? 1.0f : -1.0f};
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine, float cellSize)
    : engine_(&engine), navigation_(std::make_unique<NavigationSystem>()), broadPhase_(cellSize) {
  Worlds().push_back(this);
  engine_->AddFrameStepHook(this);
  // Picks up what is already in the scene. The engine must outlive this world, since the
  // destructor unregisters from it.
  Scan();
}

PhysicsWorld::~PhysicsWorld() {
  engine_->RemoveFrameStepHook(this);
  std::erase(Worlds(), this);
}

PhysicsWorld* PhysicsWorld::Of(const Engine* engine) {
  if (!engine) return nullptr;
  for (PhysicsWorld* w : Worlds())
    if (w->engine_ == engine) return w;
  return nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return Of(Engine::Current()); }

void PhysicsWorld::Scan() {
  for (GameObject* o : engine_->scene().AllObjects())
    for (Component* c : o->components()) {
      // Two separate tests, so a component that is both a shape and a body is entered as both.
      if (auto* shape = dynamic_cast<Collider*>(c)) AddShape(*shape);
      if (auto* body = dynamic_cast<PhysicsBody*>(c)) AddBody(*body);
    }
}

// Removal calls that come from the old objects after this find no id and return at once. Slots and
// free lists must be cleared together, as a leftover free id would index a slot that no longer
// exists.
void PhysicsWorld::SceneUnloading(Scene&) {
  // The old scene's objects are about to go; none of them hears an exit.
  broadPhase_.Clear();
  shapes_.clear();
  shapeIds_.clear();
  freeShapeIds_.clear();
  releasedShapeIds_.clear();
  bodies_.clear();
  bodyIds_.clear();
  freeBodyIds_.clear();
  releasedBodyIds_.clear();
  navigation_->Clear();
}

// ---- membership ------------------------------------------------------------------------------

void PhysicsWorld::AddShape(Collider& shape) {
  if (shapeIds_.count(&shape)) return;
  int id;
  // Reuses a free id before growing the list, which keeps the ids dense. The slot reference is
  // taken only afterwards, because growing the list can move the slots.
  if (!freeShapeIds_.empty()) {
    id = freeShapeIds_.back();
    freeShapeIds_.pop_back();
  } else {
    id = static_cast<int>(shapes_.size());
    shapes_.emplace_back();
  }
  ShapeSlot& slot = shapes_[id];
  slot = ShapeSlot{};
  slot.ref = Ref<Collider>(shape);
  slot.shape = &shape;
  shapeIds_[&shape] = id;
  Reindex(id);
}

void PhysicsWorld::RemoveShape(Collider& shape) {
  auto it = shapeIds_.find(&shape);
  if (it == shapeIds_.end()) return;
  const int id = it->second;
  shapeIds_.erase(it);
  // Must come before the slot is reset, since the slot holds the range the shape was filed under.
  broadPhase_.Remove(id, shapes_[id].range);
  shapes_[id] = ShapeSlot{};
  // Parked in the released list rather than the free one, so no new shape takes this id before the
  // next step begins.
  releasedShapeIds_.push_back(id);
  GameObject* shapeObject = &shape.gameObject();
  // Bodies overlapping or touching the shape let go of it; those inside a trigger hear the exit.
  for (std::size_t b = 0; b < bodies_.size(); ++b) {
    if (!bodies_[b].body) continue;
    // Contacts end silently; only triggers have an exit hook.
    std::erase_if(bodies_[b].contacts, [&](const Pair& p) { return p.shapeId == id; });
    auto& triggers = bodies_[b].triggers;
    const auto pos =
        std::find_if(triggers.begin(), triggers.end(), [&](const Pair& p) { return p.shapeId == id; });
    if (pos == triggers.end()) continue;
    // Erased before the hook runs, so that a nested removal cannot report the same exit again.
    triggers.erase(pos);
    if (PhysicsBody* body = bodies_[b].ref.get()) SendTriggerExit(&body->gameObject(), shapeObject);
  }
}

void PhysicsWorld::AddBody(PhysicsBody& body) {
  // Scan and Awake can both offer the same body; the second call changes nothing.
  if (bodyIds_.count(&body)) return;
  int id;
  if (!freeBodyIds_.empty()) {
    id = freeBodyIds_.back();
    freeBodyIds_.pop_back();
  } else {
    id = static_cast<int>(bodies_.size());
    bodies_.emplace_back();
  }
  bodies_[id] = BodySlot{};
  bodies_[id].ref = Ref<PhysicsBody>(body);
  bodies_[id].body = &body;
  bodyIds_[&body] = id;
}

void PhysicsWorld::RemoveBody(PhysicsBody& body) {
  auto it = bodyIds_.find(&body);
  if (it == bodyIds_.end()) return;
  const int id = it->second;
  // The map entry goes first, so a hook that removes this body again returns early. The slot is
  // reset only after EndBodyPairs, which still needs its body pointer.
  bodyIds_.erase(it);
  EndBodyPairs(id, true);
  bodies_[id] = BodySlot{};
  releasedBodyIds_.push_back(id);
}

void PhysicsWorld::EndBodyPairs(int bodyId, bool notifyTriggers) {
  // Uses the raw pointer, because the Ref gives nullptr once the body's life token has ended.
  GameObject* bodyObject = bodies_[bodyId].body ? &bodies_[bodyId].body->gameObject() : nullptr;
  // The pairs are taken out of the slot before any hook runs, so nested calls find none left. Only
  // the shapes' objects are told here, not the body.
  std::vector<Pair> ended = std::move(bodies_[bodyId].triggers);
  bodies_[bodyId].triggers.clear();
  bodies_[bodyId].contacts.clear();
  if (!notifyTriggers || !bodyObject) return;
  for (const Pair& p : ended)
    if (PairLive(p)) SendTriggerExit(p.object.get(), bodyObject);
}

bool PhysicsWorld::PairLive(const Pair& pair) const {
  GameObject* object = pair.object.get();
  return pair.shape && object && object->activeInHierarchy();
}

// ---- index -----------------------------------------------------------------------------------

bool PhysicsWorld::ChainChanged(const ShapeSlot& slot) const {
  // Compares the shape and every transform up to the root with the values stored by Reindex.
  // Moving a grandparent, for instance, shows up in the third link, so parents need not announce
  // changes. The world box is not computed for this, which keeps the check cheap for shapes that
  // stay put. The slot's shape must still exist.
  const Collider& shape = *slot.shape;
  if (shape.enabled() != slot.enabled || shape.isTrigger != slot.trigger ||
      !(shape.LocalBounds() == slot.local))
    return true;
  std::size_t i = 0;
  for (const Transform* t = &shape.transform(); t; t = t->parent(), ++i) {
    if (i >= slot.chain.size()) return true;
    const Link& l = slot.chain[i];
    if (l.transform != t || !(l.position == t->localPosition()) || !(l.rotation == t->localRotation()) ||
        !(l.scale == t->localScale()) || l.active != t->gameObject().activeSelf())
      return true;
  }
  // A shorter chain means that the shape or one of its parents was moved up the hierarchy.
  return i != slot.chain.size();
}

void PhysicsWorld::Reindex(int id) {
  ShapeSlot& slot = shapes_[id];
  // Unfiles with the old range before it is overwritten; otherwise the id would stay behind in its
  // former cells.
  broadPhase_.Remove(id, slot.range);
  slot.range = {};
  const Collider& shape = *slot.shape;
  // The snapshot is stored before the early returns below, so that a disabled shape is not indexed
  // again on every refresh while it stays unchanged.
  slot.enabled = shape.enabled();
  slot.trigger = shape.isTrigger;
  slot.local = shape.LocalBounds();
  slot.chain.clear();
  for (const Transform* t = &shape.transform(); t; t = t->parent())
    slot.chain.push_back(
        {t, t->localPosition(), t->localRotation(), t->localScale(), t->gameObject().activeSelf()});
  slot.usable = false;
  if (!shape.enabled() || !shape.gameObject().activeInHierarchy()) return;
  slot.bounds = shape.WorldBounds();
  if (!Finite(slot.bounds)) {
    Log::Warning("A collision shape with a non-finite box is left out of the physics", &shape.gameObject());
    return;
  }
  slot.range = broadPhase_.Insert(id, slot.bounds);
  // Finite centre and extents can still add up to an infinite corner. Insert refuses such a box,
  // and the shape then stays unusable.
  slot.usable = slot.range.filed;
}

void PhysicsWorld::RefreshShapes() {
  for (std::size_t id = 0; id < shapes_.size(); ++id) {
    ShapeSlot& slot = shapes_[id];
    if (!slot.shape) continue;
    if (!slot.ref) {  // ended without OnDestroy (template scenes never run it)
      // The pointer serves only as a map key here, because the shape it names has already ended.
      // No exit is sent at this point; during a step, ResolveBody notices that the shape is
      // missing.
      shapeIds_.erase(slot.shape);
      broadPhase_.Remove(static_cast<int>(id), slot.range);
      slot = ShapeSlot{};
      releasedShapeIds_.push_back(static_cast<int>(id));
      continue;
    }
    if (ChainChanged(slot)) Reindex(static_cast<int>(id));
  }
}

void PhysicsWorld::CollectCandidates(const Bounds& box, const GameObject* ignore) {
  // candidates_ is shared by all queries of this world, so a caller must finish reading it before
  // it runs a hook or starts another query.
  candidates_.clear();
  broadPhase_.Query(box, candidates_);
  // The broad phase goes by cells only. At cell size 4, boxes at x 0..1 and 3..3.5 share cell 0
  // without meeting, so the boxes themselves are compared here. The ascending id order is kept.
  std::erase_if(candidates_, [&](int id) {
    const ShapeSlot& s = shapes_[id];
    return !s.shape || !s.usable || !s.ref || InHierarchyOf(s.shape->gameObject(), ignore) ||
           !Overlaps(s.bounds, box);
  });
}

void PhysicsWorld::OverlapBox(const Bounds& box, bool triggers, const GameObject* ignore,
                              std::vector<ShapeHit>& out) {
  out.clear();
  CollectCandidates(box, ignore);
  for (int id : candidates_)
    if (shapes_[id].trigger == triggers) out.push_back({shapes_[id].shape, shapes_[id].bounds});
}

void PhysicsWorld::OverlapBodies(const Bounds& box, const GameObject* ignore,
                                 std::vector<PhysicsBody*>& out) {
  out.clear();
  // Overlap must exceed this on all three axes, so a body that merely rests against the box is not
  // reported, unlike with Overlaps. Bodies are not in the broad phase, so each one is checked.
  constexpr float kTouch = 1e-4f;
  const Vector3 lo = box.min(), hi = box.max();
  for (const BodySlot& slot : bodies_) {
    PhysicsBody* body = slot.ref.get();
    if (!body || !body->enabled() || !body->gameObject().activeInHierarchy() ||
        InHierarchyOf(body->gameObject(), ignore))
      continue;
    Bounds b;
    if (!body->BodyBounds(b) || !Finite(b)) continue;
    const Vector3 blo = b.min(), bhi = b.max();
    if (std::min(hi.x, bhi.x) - std::max(lo.x, blo.x) > kTouch &&
        std::min(hi.y, bhi.y) - std::max(lo.y, blo.y) > kTouch &&
        std::min(hi.z, bhi.z) - std::max(lo.z, blo.z) > kTouch)
      out.push_back(body);
  }
}

// ---- step ------------------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(Scene&, float dt) {
  // Ids released since the last step become available only now. An id given up inside a hook is
  // thus not passed to a newcomer while loops further up the call stack still use it.
  freeShapeIds_.insert(freeShapeIds_.end(), releasedShapeIds_.begin(), releasedShapeIds_.end());
  releasedShapeIds_.clear();
  freeBodyIds_.insert(freeBodyIds_.end(), releasedBodyIds_.begin(), releasedBodyIds_.end());
  releasedBodyIds_.clear();
  // Highest first off the back, so the lowest free id is reused first.
  std::sort(freeShapeIds_.rbegin(), freeShapeIds_.rend());
  std::sort(freeBodyIds_.rbegin(), freeBodyIds_.rend());

  // Taken before anything moves, so bodies that hooks append in new slots wait for the next step.
  // The second loop condition covers a list that shrinks meanwhile, as when a scene unloads.
  const std::size_t bodyCount = bodies_.size();
  for (std::size_t b = 0; b < bodyCount && b < bodies_.size(); ++b) {
    PhysicsBody* body = bodies_[b].ref.get();
    if (body && body->enabled() && body->gameObject().activeInHierarchy()) body->PhysicsMove(dt);
  }
  // Runs after all the moves, so shapes carried along by moving objects are filed at their new
  // place before overlaps are resolved.
  RefreshShapes();
  for (std::size_t b = 0; b < bodyCount && b < bodies_.size(); ++b) ResolveBody(static_cast<int>(b));
}

void PhysicsWorld::ResolveBody(int bodyId) {
  if (!bodies_[bodyId].body) return;
  PhysicsBody* body = bodies_[bodyId].ref.get();
  if (!body) {  // ended without OnDestroy
    // The body has ended, so its address is used only to find the map entry.
    bodyIds_.erase(bodies_[bodyId].body);
    bodies_[bodyId] = BodySlot{};
    releasedBodyIds_.push_back(bodyId);
    return;
  }
  GameObject& bodyObject = body->gameObject();
  Bounds box;
  if (!body->enabled() || !bodyObject.activeInHierarchy() || !body->BodyBounds(box) || !Finite(box)) {
    // A body that is switched off or has no usable box counts as having left everything it was in.
    EndBodyPairs(bodyId, true);
    return;
  }
  Bounds reach = box;
  reach.extents += Vector3(kContactSkin, kContactSkin, kContactSkin);
  CollectCandidates(reach, &bodyObject);
  // Built in full before the first hook, since hooks may lead to queries that overwrite
  // candidates_. The query was widened by the skin, so each trigger is tested again against the
  // plain box.
  std::vector<Pair> nowInside;
  for (int id : candidates_)
    if (shapes_[id].trigger && Overlaps(shapes_[id].bounds, box))
      nowInside.push_back({id, shapes_[id].ref, Ref<GameObject>(shapes_[id].shape->gameObject())});
  // The shape is compared along with the id, so a reused id is not taken for the shape that had it
  // before.
  const auto same = [](const Pair& a, const Pair& b) { return a.shapeId == b.shapeId && a.shape == b.shape; };
  const auto contains = [&](const std::vector<Pair>& list, const Pair& p) {
    return std::any_of(list.begin(), list.end(), [&](const Pair& q) { return same(p, q); });
  };

  // Exits first, so that a door counting bodies never sees an entry before the matching exit.
  std::vector<Pair> left;
  // The ended pairs leave the stored list before any hook is called, so a shape removed inside a
  // hook does not send its exit a second time.
  std::erase_if(bodies_[bodyId].triggers, [&](const Pair& p) {
    if (contains(nowInside, p)) return false;
    left.push_back(p);
    return true;
  });
  const Ref<PhysicsBody> bodyRef(body);
  for (const Pair& p : left) {
    // An earlier hook may have destroyed the body, and bodyObject must not be used after that.
    if (!bodyRef) return;
    if (!PairLive(p)) continue;  // inactive or gone: only the body hears it
    SendTriggerExit(p.object.get(), &bodyObject);
    if (bodyRef) SendTriggerExit(&bodyObject, p.object.get());
  }
  for (const Pair& p : left)
    if (bodyRef && !PairLive(p) && p.object) SendTriggerExit(&bodyObject, p.object.get());
  for (const Pair& p : nowInside) {
    if (!bodyRef || !bodyObject.activeInHierarchy()) return;
    // A pair already in the list was entered in an earlier step, so staying inside sends nothing
    // more.
    if (contains(bodies_[bodyId].triggers, p) || !PairLive(p)) continue;
    // Stored before the hooks, so that if one of them removes the shape, RemoveShape finds the
    // pair and tells the body it has left.
    bodies_[bodyId].triggers.push_back(p);
    SendTriggerEnter(p.object.get(), &bodyObject);
    if (bodyRef && p.object) SendTriggerEnter(&bodyObject, p.object.get());
  }
  // Contacts found by the step itself carry no movement, hence the zero direction and length.
  if (bodyRef) UpdateContacts(*body, Vector3::Zero(), 0);
}

void PhysicsWorld::UpdateContacts(PhysicsBody& body, Vector3 moveDirection, float moveLength) {
  auto it = bodyIds_.find(&body);
  if (it == bodyIds_.end()) return;
  const int bodyId = it->second;
  GameObject& bodyObject = body.gameObject();
  Bounds box;
  if (!body.enabled() || !bodyObject.activeInHierarchy() || !body.BodyBounds(box) || !Finite(box)) {
    bodies_[bodyId].contacts.clear();
    return;
  }
  Bounds reach = box;
  // The skin makes a shape count as touched when a small gap remains, so a body stopped just short
  // of a wall still gets its contact.
  reach.extents += Vector3(kContactSkin, kContactSkin, kContactSkin);
  CollectCandidates(reach, &bodyObject);
  std::vector<Pair> touching;
  for (int id : candidates_)
    if (!shapes_[id].trigger)
      touching.push_back({id, shapes_[id].ref, Ref<GameObject>(shapes_[id].shape->gameObject())});
  // Only contacts that were not there before are reported. If shapes 1 and 3 were touched and now
  // 3 and 4 are, only 4 fires; 1 is dropped without a call and fires again when next touched.
  std::vector<Pair> fresh;
  for (const Pair& p : touching) {
    const auto& old = bodies_[bodyId].contacts;
    if (std::none_of(old.begin(), old.end(),
                     [&](const Pair& q) { return q.shapeId == p.shapeId && q.shape == p.shape; }))
      fresh.push_back(p);
  }
  // Saved before the hooks, so a nested UpdateContacts sees these contacts as known and does not
  // fire them again.
  bodies_[bodyId].contacts = touching;
  const Ref<PhysicsBody> bodyRef(body);
  for (const Pair& p : fresh) {
    if (!bodyRef || !bodyObject.activeInHierarchy()) return;
    if (!PairLive(p)) continue;
    FireContact(bodyObject, body, p, box, moveDirection, moveLength);
  }
}

void PhysicsWorld::FireContact(GameObject& bodyObject, PhysicsBody& body, const Pair& pair,
                               const Bounds& bodyBox, Vector3 moveDirection, float moveLength) {
  const Ref<PhysicsBody> bodyRef(body);
  // An earlier hook may have removed the shape, in which case its slot no longer holds its box.
  const auto found = shapeIds_.find(pair.shape.get());
  if (found == shapeIds_.end()) return;
  ContactHit toBody;
  toBody.other = pair.object.get();
  toBody.otherCollider = pair.shape.get();
  ContactGeometry(bodyBox, shapes_[pair.shapeId].bounds, toBody.point, toBody.normal);
  toBody.moveDirection = moveDirection;
  toBody.moveLength = moveLength;
  // Both sides get the same point and movement; only the other party and the normal differ, so
  // each side's normal points towards itself.
  ContactHit toShape = toBody;
  toShape.other = &bodyObject;
  toShape.otherCollider = &body;
  toShape.normal = -toBody.normal;
  SendToComponents(bodyObject, [&](Component& c) { c.OnContact(toBody); });
  // The body's side is told first. If that destroys the body, the shape's side is skipped, because
  // toShape points at the body and its object.
  if (bodyRef && pair.object)
    SendToComponents(*pair.object.get(), [&](Component& c) { c.OnContact(toShape); });
}

// ---- ray cast --------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                           bool includeTriggers) {
  const float length = direction.Magnitude();
  // The negated comparisons also turn away NaN lengths and distances.
  if (!(length > 1e-12f) || !std::isfinite(length) || !(maxDistance >= 0) || !std::isfinite(origin.x) ||
      !std::isfinite(origin.y) || !std::isfinite(origin.z))
    return false;
  // With a unit direction, the ray parameters below are distances in world units and compare
  // directly with maxDistance.
  const Vector3 dir = direction / length;
  RefreshShapes();
  float best = std::numeric_limits<float>::infinity();
  int bestId = -1;
  Vector3 bestNormal;
  // An id can come up again in each cell its box covers. Testing it twice gives the same result,
  // so repeats are not filtered.
  const auto test = [&](int id) {
    const ShapeSlot& s = shapes_[id];
    if (!s.shape || !s.usable || !s.ref || (s.trigger && !includeTriggers)) return;
    if (s.bounds.Contains(origin) && s.bounds.extents.x > 0 && s.bounds.extents.y > 0 &&
        s.bounds.extents.z > 0) {
      // Starting strictly inside a box: the box is not seen.
      const Vector3 lo = s.bounds.min(), hi = s.bounds.max();
      if (origin.x > lo.x && origin.x < hi.x && origin.y > lo.y && origin.y < hi.y && origin.z > lo.z &&
          origin.z < hi.z)
        return;
    }
    // Narrows the stretch of the ray that lies between both planes of every axis. From x 0 along
    // +x, a box at x 3..5 gives t0 = 3 and t1 = 5, so the hit is at distance 3 with normal (-1, 0,
    // 0).
    float tNear = 0, tFar = maxDistance;
    Vector3 normal;
    const Vector3 lo = s.bounds.min(), hi = s.bounds.max();
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    for (int a = 0; a < 3; ++a) {
      if (std::fabs(d[a]) < 1e-12f) {
        if (o[a] < l[a] || o[a] > h[a]) return;
        continue;
      }
      float t0 = (l[a] - o[a]) / d[a], t1 = (h[a] - o[a]) / d[a];
      const float side = t0 <= t1 ? -1.0f : 1.0f;  // the face met first when entering
      if (t0 > t1) std::swap(t0, t1);
      // The last axis to be entered is the face that is met. A ray starting on the surface can hit
      // at distance 0, and its normal then keeps its default value.
      if (t0 > tNear) {
        tNear = t0;
        normal = {a == 0 ? side : 0, a == 1 ? side : 0, a == 2 ? side : 0};
      }
      tFar = std::min(tFar, t1);
      if (tNear > tFar) return;
    }
    // Equal distances go to the lower id, so the order in which a cell lists its shapes does not
    // affect the result.
    if (tNear < best || (tNear == best && id < bestId)) {
      best = tNear;
      bestId = id;
      bestNormal = normal;
    }
  };
  broadPhase_.VisitRay(origin, dir, maxDistance, [&](const std::vector<int>& ids, float leave) {
    for (int id : ids) test(id);
    // A hit only ends the walk if it lies no further than the point where the ray leaves this
    // cell. A large box filed here may be met at 6 while the ray leaves at 4, and a later cell
    // could still hold something nearer.
    return !(bestId >= 0 && best <= leave);
  });
  if (bestId < 0) return false;
  // hit is written only on success; after a miss the caller's struct is unchanged.
  hit.collider = shapes_[bestId].shape;
  hit.gameObject = &hit.collider->gameObject();
  hit.distance = best;
  hit.point = origin + dir * best;
  hit.normal = bestNormal;
  return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                      bool includeTriggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world && world->Raycast(origin, direction, maxDistance, hit, includeTriggers);
}

}  // namespace engine
