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
  bool Check(const WorldShape& shape, int layerMask, QueryTriggerInteraction triggers);
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers, RaycastHit* hit);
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
  void Place(int slot);
  void Prepare();
  void Sync();
  // Re-sorts the grid once too many boxes wait unsorted in the loose list.
  void Settle();
  void SortBodyColliders();
  void StepBody(Rigidbody& body, const std::vector<int>& solids, float dt);
  // The solid colliders that move with `body`.
  void OwnSolids(const Rigidbody& body, std::vector<int>& out) const;
  // Fills staticShapes_ with what stands still around `shapes` and their move by `delta`, and
  // gives the thinnest of the shapes.
  void GatherStatics(const std::vector<WorldShape>& shapes, const Vector3& delta, float& thinnest);
  // Moves `shapes` by `delta` in short steps, pushed out of whatever stands still; `offset` gains
  // where they went. A `velocity` given loses its speed into each surface met. True if any pushed.
  bool MoveAgainstStatics(std::vector<WorldShape>& shapes, const Vector3& delta, Vector3* velocity, Vector3& offset);
  // Something standing still overlaps the boxes of `shapes` moved by `delta` deeper than the skin.
  bool NearStatic(const std::vector<WorldShape>& shapes, const Vector3& delta);
  void KeepPushedBodiesOutOfWalls();
  void PlaceMovedBodies();
  void SeparateBodies();
  bool PushesBodies(const Proxy& proxy) const;
  void Shift(Proxy& proxy, const Vector3& offset);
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
  // The colliders of each body, sorted by body; kept until bodies or colliders come, go or move
  // to another body (Sync notices).
  std::vector<std::pair<Rigidbody*, int>> bodyColliders_;
  bool bodyCollidersStale_ = true;
  std::vector<WorldShape> bodyShapes_;    // StepBody scratch
  std::vector<WorldShape> staticShapes_;  // StepBody scratch
  std::vector<int> ownSolids_;            // FixedStep scratch
  std::map<PairKey, Contact> contacts_;
  ContactSweep sweep_;                             // SeparateBodies scratch
  std::vector<std::pair<int, int>> contactPairs_;  // SeparateBodies scratch: slots of touching bodies
};

}  // namespace platform
