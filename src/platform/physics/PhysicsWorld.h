#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/SceneSystem.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/ContactSweep.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/WorldShape.h"

namespace platform {

class Collider;
class Rigidbody;
class Scene;

// The physics of one scene (scene.System<PhysicsWorld>()). Each fixed step: gravity and
// velocity move the dynamic bodies, which are then pushed out of solid static colliders
// (those without a body, or with a kinematic one) — ground and walls — losing the speed that
// pointed into them. Then dynamic bodies that name each other's layers in contactLayers are
// pushed apart along the ground plane, shared by mass, so units never stand inside each other;
// a body that push moved makes the same move again against the walls, so none ends in or past one.
//
// Then trigger contacts: a pair where one side is a trigger and one side moves with a body
// (not the same body) gets OnTriggerEnter when it starts touching and OnTriggerExit when it
// stops, on every enabled component of each collider's object, and of its body's object when
// that is a parent. A collider that is deactivated, disabled or destroyed ends its contacts at
// once; whichever side is still active hears the exit. An inactive object hears nothing.
//
// The broad phase keeps a grid per layer and per motion (moving with a body, or not), so a query
// walks only the layers of its mask, and the push-out only what stands still.
// Each body keeps the list of still colliders around it, for its step's sweeps and for its
// unit's probes (Check and Raycast given `around`), gathered again when what it asks about
// leaves the list's region or anything still is placed anew or removed; a crowd then walks the
// grid only now and then. Only the bodies the step moved are placed again after it.
//
// Queries see colliders where they stood at the start of the current fixed step or frame,
// within a small margin, and exactly for colliders enabled since then; SyncTransforms re-reads
// every transform for a query right after a teleport.
class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene) : scene_(&scene) {}
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(float dt) override;
  void OnObjectDestroyed(GameObject& object) override;
  void OnLayerChanged(GameObject& object) override;
  void OnParentChanged(GameObject&) override { attachmentsChanged_ = true; }

  void Register(Collider& collider);
  // Ends the collider's contacts; with `notify`, both sides that can still listen hear OnTriggerExit.
  void Unregister(Collider& collider, bool notify);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);

  // Colliders in registration order.
  std::vector<Collider*> Overlap(const WorldShape& shape, int layerMask, QueryTriggerInteraction triggers);
  // With `ignored`, colliders of that object do not count; stops at the first that does. With
  // `around`, a body the query is made next to (a unit's probe), the still colliders come from
  // that body's own list instead of the grid; the answer is the same.
  bool Check(const WorldShape& shape, int layerMask, QueryTriggerInteraction triggers,
             const GameObject* ignored = nullptr, const Rigidbody* around = nullptr);
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers, RaycastHit* hit, const Rigidbody* around = nullptr);
  void SyncTransforms();

  size_t colliderCount() const { return proxies_.size() - freeSlots_.size(); }

 private:
  struct Proxy {
    Collider* collider = nullptr;  // null: a free slot
    std::uint64_t serial = 0;      // registration order; a re-enabled collider is a new one
    Rigidbody* body = nullptr;     // attached body as of the last sync
    long enabledInFrame = -1;
    long enabledInStep = -1;
    // The volume when last placed in the grid. Within a step nothing moves what stands still,
    // so the push-out and the trigger pass read it instead of working it out again.
    WorldShape shape;
    int group = 0;  // its broad-phase group when last placed
    Bounds bounds;  // shape.bounds(), for what stands still
  };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  struct Contact {
    WeakRef<Collider> a;  // the lower serial
    WeakRef<Collider> b;
    bool enteredA = false;  // OnTriggerEnter has gone to this side, so it is owed an exit
    bool enteredB = false;
  };
  struct Stamp {
    long frame = -1;
    long fixedStep = -1;
    bool operator==(const Stamp&) const = default;
  };

  static Stamp Now();
  static int Group(const Proxy& proxy);
  static bool IsStillGroup(int group);
  void Place(int slot);
  void Place(int slot, const WorldShape& shape);
  void Prepare();
  void Sync();
  // Re-sorts the grid once too many boxes wait unsorted in the loose list.
  void Settle();
  void SortBodyColliders();
  void StepBody(Rigidbody& body, const std::vector<int>& solids, float dt);
  // The solid colliders that move with bodies_[index].
  void OwnSolids(size_t index, std::vector<int>& out) const;
  // Fills staticShapes_ with what stands still around `shapes` and their move by `delta`, and
  // gives the thinnest of the shapes.
  void GatherStatics(const Rigidbody& body, const std::vector<WorldShape>& shapes, const Vector3& delta,
                     float& thinnest);
  // The still colliders whose grid boxes may touch [min, max], from the body's list when it
  // holds, else gathered anew a little wider.
  const std::vector<int>& StillAround(const Rigidbody& body, const Vector3& min, const Vector3& max);
  // Its grid box touches [min, max].
  bool InGridBox(int slot, const Vector3& min, const Vector3& max) const;
  // Fills candidates_ as a grid query of [min, max] for `groups` would, the still part from
  // around's probe list when there is a body.
  void QueryCandidates(const Vector3& min, const Vector3& max, BroadPhase::GroupMask groups, const Rigidbody* around);
  // Moves `shapes` by `delta` in short steps, pushed out of whatever stands still; `offset` gains
  // where they went. A `velocity` given loses its speed into each surface met. True if any pushed.
  bool MoveAgainstStatics(const Rigidbody& body, std::vector<WorldShape>& shapes, const Vector3& delta,
                          Vector3* velocity, Vector3& offset);
  // Something standing still overlaps the boxes of `shapes` moved by `delta` deeper than the skin.
  bool NearStatic(const Rigidbody& body, const std::vector<WorldShape>& shapes, const Vector3& delta);
  void KeepPushedBodiesOutOfWalls();
  // Re-places the colliders of the bodies the step has moved since the last call.
  void PlaceMovedBodies();
  void SeparateBodies();
  bool PushesBodies(const Proxy& proxy) const;
  void Shift(Proxy& proxy, const Vector3& offset);
  // The first shift of a top-level body in a contact pass, or any of one under a parent.
  void ShiftUnheld(Rigidbody& body, const Vector3& offset);
  void UpdateTriggers();
  void Send(Collider& self, Collider& other, bool enter);
  bool Accepts(const Collider& collider, int layerMask, QueryTriggerInteraction triggers) const;

  Scene* scene_;
  std::vector<Proxy> proxies_;
  std::vector<int> freeSlots_;
  std::vector<int> fresh_;  // registered during the current step or frame
  std::vector<Rigidbody*> bodies_;
  // A body came or went, or an object changed parent, since the last sync: which collider moves
  // with which body has to be looked up again.
  bool attachmentsChanged_ = true;
  std::uint64_t nextSerial_ = 1;
  BroadPhase broad_;
  Stamp synced_;
  std::vector<int> candidates_;
  // Grows whenever a still collider is placed anew or removed, so a body's list of what stands
  // still around it (Rigidbody::StillNearby) knows it is out of date.
  std::uint64_t stillVersion_ = 1;
  // The colliders of each body, sorted by body; kept until bodies or colliders come, go or move
  // to another body (Sync notices).
  std::vector<std::pair<Rigidbody*, int>> bodyColliders_;
  // Per entry of bodies_, where its colliders start and end in bodyColliders_; sorted again
  // whenever bodies_ changes, so the two stay in step.
  std::vector<std::pair<size_t, size_t>> bodyColliderRuns_;
  bool bodyCollidersStale_ = true;
  std::vector<WorldShape> bodyShapes_;    // StepBody scratch
  std::vector<WorldShape> staticShapes_;  // StepBody scratch
  std::vector<Bounds> staticBounds_;      // StepBody scratch: the bounds of each of staticShapes_
  std::vector<int> ownSolids_;            // FixedStep scratch
  std::map<PairKey, Contact> contacts_;
  ContactSweep sweep_;                             // SeparateBodies scratch
  std::vector<std::pair<int, int>> contactPairs_;  // SeparateBodies scratch: slots of touching bodies
  std::vector<Rigidbody*> shifted_;                // SeparateBodies scratch: bodies holding a contactPosition_
};

}  // namespace platform
