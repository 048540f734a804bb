#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Intersection.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

constexpr float kMargin = 0.1f;        // grid boxes are this much larger, for small moves between syncs
constexpr size_t kMaxLoose = 64;       // past this many unsorted boxes a query re-sorts the grid
constexpr float kSkin = 1e-5f;         // shallower overlaps are resting contact, not penetration
constexpr int kResolveIterations = 4;  // a corner between ground and wall needs two or three
constexpr int kMaxSubsteps = 32;
constexpr int kContactPasses = 2;
// How far past what it was gathered for a body's list of still colliders reaches: past all of
// its unit's probes (a little ahead, to the sides, below the feet) and its own sweep, and a
// walking unit takes a good many steps to leave it.
constexpr float kStillReach = 1.0f;

// A grid box: the bounds grown by the margin.
Bounds Fat(const Bounds& bounds) {
  Bounds b = bounds;
  b.Expand(kMargin);
  return b;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Valid(const WorldShape& s) {
  if (s.kind == WorldShape::Kind::Box) return Finite(s.center) && Finite(s.halfExtents);
  return Finite(s.p0) && Finite(s.p1) && std::isfinite(s.radius) && s.radius >= 0.0f;
}

// Broad-phase groups: a layer's colliders that stand still (no body, or a kinematic one), then
// the same layer's colliders that move with a body.
constexpr int kMovingGroups = 32;
constexpr BroadPhase::GroupMask kStillGroups = 0xFFFFFFFFu;

BroadPhase::GroupMask GroupsOfLayers(int layerMask) {
  const BroadPhase::GroupMask layers = static_cast<std::uint32_t>(layerMask);
  return layers | (layers << kMovingGroups);
}

bool SameShape(const WorldShape& a, const WorldShape& b) {
  if (a.kind != b.kind || a.center != b.center) return false;
  // A capsule's axes and half sizes, and a box's end points and radius, are never set.
  if (a.kind == WorldShape::Kind::Capsule) return a.p0 == b.p0 && a.p1 == b.p1 && a.radius == b.radius;
  return a.axes == b.axes && a.halfExtents == b.halfExtents;
}

// The smallest feature a body can slip past in one move.
float Thinnest(const WorldShape& s) {
  if (s.kind == WorldShape::Kind::Capsule) return s.radius;
  return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
}

// The boxes are further apart than any rounding of the exact tests could bridge, so the shapes
// in them cannot touch: skipping the exact test changes no answer.
bool ClearlyApart(const Bounds& a, const Bounds& b) {
  const Vector3 gap = glm::abs(a.center - b.center) - (a.extents + b.extents);
  const Vector3 slack = Vector3(1e-3f) + 1e-5f * (glm::abs(a.center) + glm::abs(b.center) + a.extents + b.extents);
  return gap.x > slack.x || gap.y > slack.y || gap.z > slack.z;
}

bool Inside(const Vector3& min, const Vector3& max, const Vector3& outerMin, const Vector3& outerMax) {
  return min.x >= outerMin.x && min.y >= outerMin.y && min.z >= outerMin.z && max.x <= outerMax.x &&
         max.y <= outerMax.y && max.z <= outerMax.z;
}

}  // namespace

PhysicsWorld::Stamp PhysicsWorld::Now() { return {Time::frameCount(), Time::fixedStepCount()}; }

int PhysicsWorld::Group(const Proxy& proxy) {
  const int layer = proxy.collider->gameObject().layer();
  // Queries never accept a layer out of range, so any group of the right motion will do.
  const int row = layer >= 0 && layer < kMovingGroups ? layer : 0;
  return proxy.body && !proxy.body->isKinematic ? kMovingGroups + row : row;
}

bool PhysicsWorld::IsStillGroup(int group) { return group < kMovingGroups; }

void PhysicsWorld::Place(int slot) { Place(slot, proxies_[static_cast<size_t>(slot)].collider->worldShape()); }

void PhysicsWorld::Place(int slot, const WorldShape& shape) {
  Proxy& p = proxies_[static_cast<size_t>(slot)];
  const int group = Group(p);
  if ((IsStillGroup(group) || IsStillGroup(p.group)) && (group != p.group || !SameShape(shape, p.shape))) {
    ++stillVersion_;
  }
  p.shape = shape;
  p.group = group;
  p.bounds = shape.bounds();
  broad_.Set(slot, Fat(p.bounds), p.group);
}

void PhysicsWorld::Register(Collider& collider) {
  if (collider.slot_ >= 0) return;
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(proxies_.size());
    proxies_.emplace_back();
  }
  const Stamp now = Now();
  proxies_[static_cast<size_t>(slot)] = {&collider, nextSerial_++, collider.attachedRigidbody(), now.frame,
                                         now.fixedStep};
  collider.slot_ = slot;
  ++stillVersion_;  // a new box in whichever group it lands
  Place(slot);
  fresh_.push_back(slot);
}

void PhysicsWorld::Unregister(Collider& collider, bool notify) {
  const int slot = collider.slot_;
  if (slot < 0) return;
  const std::uint64_t serial = proxies_[static_cast<size_t>(slot)].serial;
  if (IsStillGroup(proxies_[static_cast<size_t>(slot)].group)) ++stillVersion_;
  proxies_[static_cast<size_t>(slot)] = {};
  freeSlots_.push_back(slot);
  broad_.Remove(slot);
  std::erase(fresh_, slot);
  collider.slot_ = -1;

  // Detach every contact first: the exits below may enable or disable more colliders.
  std::vector<Contact> ended;
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (it->first.first == serial || it->first.second == serial) {
      ended.push_back(it->second);
      it = contacts_.erase(it);
    } else {
      ++it;
    }
  }
  if (!notify) return;
  for (const Contact& c : ended) {
    Collider* a = c.a.get();
    Collider* b = c.b.get();
    if (!a || !b) continue;
    if (c.enteredA) Send(*a, *b, false);
    if (c.enteredB) Send(*b, *a, false);
  }
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  attachmentsChanged_ = true;
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  attachmentsChanged_ = true;
  std::erase(bodies_, &body);
  body.stillNearby_ = {};
}

void PhysicsWorld::OnObjectDestroyed(GameObject& object) {
  // OnDisable has normally unregistered everything already; never keep a pointer into freed memory.
  for (Collider* collider : object.GetComponents<Collider>()) Unregister(*collider, false);
  for (Rigidbody* body : object.GetComponents<Rigidbody>()) {
    if (std::erase(bodies_, body) > 0) attachmentsChanged_ = true;
    body->stillNearby_ = {};
  }
}

void PhysicsWorld::OnLayerChanged(GameObject& object) {
  for (Collider* collider : object.GetComponents<Collider>()) {
    if (collider->slot_ >= 0) Place(collider->slot_);
  }
}

void PhysicsWorld::Sync() {
  const bool reattach = attachmentsChanged_;
  attachmentsChanged_ = false;
  if (reattach) bodyCollidersStale_ = true;
  for (size_t i = 0; i < proxies_.size(); ++i) {
    Proxy& p = proxies_[i];
    if (!p.collider) continue;
    if (reattach) p.body = p.collider->attachedRigidbody();
    // What has not moved keeps its place (a body turned kinematic changes group); a few moved
    // ones wait in the loose list.
    if (reattach || Group(p) != p.group) {
      Place(static_cast<int>(i));
      continue;
    }
    if (WorldShape shape = p.collider->worldShape(); !SameShape(shape, p.shape)) Place(static_cast<int>(i), shape);
  }
  Settle();
  synced_ = Now();
  std::erase_if(fresh_, [this](int slot) {
    const Proxy& p = proxies_[static_cast<size_t>(slot)];
    return !(Stamp{p.enabledInFrame, p.enabledInStep} == synced_);
  });
}

void PhysicsWorld::SyncTransforms() { Sync(); }

void PhysicsWorld::Settle() {
  if (broad_.looseCount() > kMaxLoose) broad_.Rebuild();
}

void PhysicsWorld::Prepare() {
  if (!(synced_ == Now()) || broad_.looseCount() > kMaxLoose) {
    Sync();
    return;
  }
  // Just enabled: often moved into place right after, so read them again until the next step.
  for (int slot : fresh_) Place(slot);
}

bool PhysicsWorld::Accepts(const Collider& collider, int layerMask, QueryTriggerInteraction triggers) const {
  const GameObject& o = collider.gameObject();
  if (o.destroyed()) return false;
  if (collider.isTrigger && triggers == QueryTriggerInteraction::Ignore) return false;
  const int layer = o.layer();
  return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

std::vector<Collider*> PhysicsWorld::Overlap(const WorldShape& shape, int layerMask, QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  if (!Valid(shape)) return found;
  Prepare();
  const Bounds b = shape.bounds();
  candidates_.clear();
  broad_.Query(b.min(), b.max(), GroupsOfLayers(layerMask), candidates_);
  std::vector<std::pair<std::uint64_t, Collider*>> hits;
  for (int slot : candidates_) {
    const Proxy& p = proxies_[static_cast<size_t>(slot)];
    if (!Accepts(*p.collider, layerMask, triggers)) continue;
    if (intersection::Overlap(shape, p.collider->worldShape())) hits.emplace_back(p.serial, p.collider);
  }
  std::sort(hits.begin(), hits.end());
  found.reserve(hits.size());
  for (const auto& h : hits) found.push_back(h.second);
  return found;
}

bool PhysicsWorld::Check(const WorldShape& shape, int layerMask, QueryTriggerInteraction triggers,
                         const GameObject* ignored, const Rigidbody* around) {
  if (!Valid(shape)) return false;
  Prepare();
  const Bounds b = shape.bounds();
  const Vector3 lo = b.min(), hi = b.max();
  const BroadPhase::GroupMask groups = GroupsOfLayers(layerMask);
  // Whether anything is there: the first collider found answers, so nothing is listed first.
  const auto hits = [&](int slot) {
    const Proxy& p = proxies_[static_cast<size_t>(slot)];
    return &p.collider->gameObject() != ignored && Accepts(*p.collider, layerMask, triggers) &&
           intersection::Overlap(shape, p.collider->worldShape());
  };
  if (!around) return broad_.Any(lo, hi, groups, hits);
  for (int slot : StillAround(*around, lo, hi)) {
    const Proxy& p = proxies_[static_cast<size_t>(slot)];
    if (((groups >> p.group) & 1u) != 0 && InGridBox(slot, lo, hi) && hits(slot)) return true;
  }
  const BroadPhase::GroupMask moving = groups & ~BroadPhase::GroupMask{kStillGroups};
  return moving != 0 && broad_.Any(lo, hi, moving, hits);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit, const Rigidbody* around) {
  const float length = glm::length(direction);
  if (!Finite(origin) || !(length > 1e-12f) || !std::isfinite(length) || std::isnan(maxDistance) ||
      maxDistance < 0.0f) {
    return false;
  }
  const Vector3 dir = direction / length;
  Prepare();
  // Per axis, so a vertical endless ray stays one column of cells wide.
  Vector3 lo = origin;
  Vector3 hi = origin;
  for (int i = 0; i < 3; ++i) {
    if (dir[i] == 0.0f) continue;
    const float end = origin[i] + dir[i] * maxDistance;
    lo[i] = std::min(lo[i], end);
    hi[i] = std::max(hi[i], end);
  }
  QueryCandidates(lo, hi, GroupsOfLayers(layerMask), around);
  const Proxy* best = nullptr;
  intersection::RayHit bestHit;
  bestHit.distance = maxDistance;
  for (int slot : candidates_) {
    const Proxy& p = proxies_[static_cast<size_t>(slot)];
    if (!Accepts(*p.collider, layerMask, triggers)) continue;
    intersection::RayHit h;
    if (!intersection::Raycast(p.collider->worldShape(), origin, dir, bestHit.distance, h)) continue;
    if (!best || h.distance < bestHit.distance || (h.distance == bestHit.distance && p.serial < best->serial)) {
      best = &p;
      bestHit = h;
    }
  }
  if (!best) return false;
  if (hit) {
    hit->collider = best->collider;
    hit->rigidbody = best->collider->attachedRigidbody();
    hit->distance = bestHit.distance;
    hit->normal = bestHit.normal;
    hit->point = origin + dir * bestHit.distance;
  }
  return true;
}

void PhysicsWorld::FixedStep(float dt) {
  Sync();
  if (bodyCollidersStale_) SortBodyColliders();
  std::vector<int>& own = ownSolids_;
  const std::vector<Rigidbody*> bodies = bodies_;
  for (size_t i = 0; i < bodies.size(); ++i) {
    Rigidbody* body = bodies[i];
    if (body->gameObject().destroyed()) continue;
    if (body->isKinematic) {
      body->ClearPendingForces();  // nothing pushes a kinematic body
      continue;
    }
    OwnSolids(i, own);
    StepBody(*body, own, dt);
  }
  // Moved bodies take their new place before the contact and trigger passes look. The grid is
  // re-sorted only after the contact pass: that pass sweeps the bodies on its own, and the
  // push-out from walls reads each body's list of what stands still.
  PlaceMovedBodies();
  SeparateBodies();
  KeepPushedBodiesOutOfWalls();
  PlaceMovedBodies();
  Settle();
  UpdateTriggers();
}

void PhysicsWorld::OwnSolids(size_t index, std::vector<int>& out) const {
  out.clear();
  const auto [begin, end] = bodyColliderRuns_[index];
  for (size_t k = begin; k < end; ++k) {
    const int slot = bodyColliders_[k].second;
    const Collider* collider = proxies_[static_cast<size_t>(slot)].collider;
    if (collider && !collider->isTrigger) out.push_back(slot);
  }
}

void PhysicsWorld::PlaceMovedBodies() {
  for (size_t i = 0; i < proxies_.size(); ++i) {
    const Proxy& p = proxies_[i];
    if (!p.collider || !p.body || p.body->isKinematic || !p.body->moved_) continue;
    if (WorldShape shape = p.collider->worldShape(); !SameShape(shape, p.shape)) Place(static_cast<int>(i), shape);
  }
  for (Rigidbody* body : bodies_) body->moved_ = false;
}

bool PhysicsWorld::PushesBodies(const Proxy& proxy) const {
  return proxy.collider && !proxy.collider->isTrigger && proxy.body && !proxy.body->isKinematic &&
         proxy.body->contactLayers != 0 && !proxy.collider->gameObject().destroyed();
}

void PhysicsWorld::Shift(Proxy& proxy, const Vector3& offset) {
  Rigidbody& body = *proxy.body;
  if (body.contactHeld_) {
    body.contactPosition_ += offset;
  } else {
    ShiftUnheld(body, offset);
  }
  proxy.shape.Translate(offset);
  body.contactShift_ += offset;
  body.moved_ = true;
}

void PhysicsWorld::ShiftUnheld(Rigidbody& body, const Vector3& offset) {
  Transform& t = body.transform();
  if (t.parent()) {
    t.SetPosition(t.position() + offset);
    return;
  }
  // A top-level body's position is set once the pass is over, to the same sum of its shifts.
  body.contactHeld_ = true;
  body.contactPosition_ = t.position() + offset;
  shifted_.push_back(&body);
}

// The touching pairs are found once, by one sweep of the moving bodies' own grid, then pushed
// apart a few passes over (a press of several bodies in a row needs more than one), pair by pair
// in the order of their slots, so the result never depends on the grid. Only along the ground
// plane: a unit is never lifted onto another's head, and one landing on top slides off.
void PhysicsWorld::SeparateBodies() {
  sweep_.Clear();
  for (size_t i = 0; i < proxies_.size(); ++i) {
    const Proxy& p = proxies_[i];
    if (!PushesBodies(p)) continue;
    const Bounds box = p.shape.bounds();
    const Bounds fat = Fat(box);
    const int layer = p.collider->gameObject().layer();
    const std::uint32_t layerBit = layer >= 0 && layer < 32 ? std::uint32_t{1} << layer : 0u;
    sweep_.Add({box.min(), box.max(), fat.min(), fat.max(), layerBit, static_cast<std::uint32_t>(p.body->contactLayers),
                p.serial, p.body, static_cast<int>(i)});
  }
  sweep_.Pairs(contactPairs_);
  for (int pass = 0; pass < kContactPasses; ++pass) {
    for (const auto& [first, second] : contactPairs_) {
      Proxy& p = proxies_[static_cast<size_t>(first)];
      Proxy& o = proxies_[static_cast<size_t>(second)];
      Vector3 normal;
      float depth;
      if (!intersection::Penetration(p.shape, o.shape, normal, depth) || depth <= kSkin) continue;
      Vector3 apart(normal.x, 0.0f, normal.z);
      if (glm::length(apart) < 1e-3f) {
        // Stacked or on the same spot: part them by their centres, else along x.
        apart = p.shape.bounds().center - o.shape.bounds().center;
        apart.y = 0.0f;
        if (glm::length(apart) < 1e-4f) apart = Vector3(1.0f, 0.0f, 0.0f);
      }
      apart = glm::normalize(apart);
      const float share = o.body->mass / (p.body->mass + o.body->mass);
      Shift(p, apart * (depth * share));
      Shift(o, apart * (-depth * (1.0f - share)));
    }
  }
  for (Rigidbody* body : shifted_) {
    body->transform().SetPosition(body->contactPosition_);
    body->contactHeld_ = false;
  }
  shifted_.clear();
}

void PhysicsWorld::SortBodyColliders() {
  bodyColliders_.clear();
  for (size_t i = 0; i < proxies_.size(); ++i) {
    const Proxy& p = proxies_[i];
    if (p.collider && p.body) bodyColliders_.emplace_back(p.body, static_cast<int>(i));
  }
  std::sort(bodyColliders_.begin(), bodyColliders_.end());
  bodyColliderRuns_.clear();
  for (Rigidbody* body : bodies_) {
    const auto run = std::equal_range(bodyColliders_.begin(), bodyColliders_.end(), std::make_pair(body, -1),
                                      [](const auto& x, const auto& y) { return x.first < y.first; });
    bodyColliderRuns_.emplace_back(run.first - bodyColliders_.begin(), run.second - bodyColliders_.begin());
  }
  bodyCollidersStale_ = false;
}

void PhysicsWorld::StepBody(Rigidbody& body, const std::vector<int>& solids, float dt) {
  body.moved_ = true;
  if (body.useGravity) body.velocity += scene_->gravity() * dt;
  body.ApplyPendingForces(dt);
  Transform& t = body.transform();
  const float spin = glm::length(body.angularVelocity);
  if (!body.freezeRotation && spin > 1e-9f && std::isfinite(spin)) {
    t.SetRotation(glm::normalize(glm::angleAxis(spin * dt, body.angularVelocity / spin) * t.rotation()));
  }
  const Vector3 delta = body.velocity * dt;
  if (!Finite(delta)) {
    // A broken velocity must not fling the body out of the world, nor go unnoticed.
    Log::Warning("physics: the body of " + body.gameObject().name() + " had a velocity that is not finite; stopped it");
    body.velocity = Vector3(0.0f);
    return;
  }
  if (solids.empty()) {
    t.SetPosition(t.position() + delta);
    return;
  }

  // Kept between bodies: a crowd steps hundreds of bodies a step, each needing both lists.
  std::vector<WorldShape>& shapes = bodyShapes_;
  shapes.clear();
  for (int slot : solids) shapes.push_back(proxies_[static_cast<size_t>(slot)].collider->worldShape());
  Vector3 offset(0.0f);
  MoveAgainstStatics(body, shapes, delta, &body.velocity, offset);
  t.SetPosition(t.position() + offset);
}

void PhysicsWorld::GatherStatics(const Rigidbody& body, const std::vector<WorldShape>& shapes, const Vector3& delta,
                                 float& thinnest) {
  Bounds sweep;
  thinnest = std::numeric_limits<float>::max();
  for (size_t i = 0; i < shapes.size(); ++i) {
    const Bounds b = shapes[i].bounds();
    if (i == 0) sweep = b;
    sweep.Encapsulate(b);
    sweep.Encapsulate(Bounds(b.center + delta, b.size()));
    thinnest = std::min(thinnest, Thinnest(shapes[i]));
  }
  sweep.Expand(kMargin);
  const Vector3 lo = sweep.min(), hi = sweep.max();
  std::vector<WorldShape>& statics = staticShapes_;
  statics.clear();
  staticBounds_.clear();
  // Exactly what a grid query of the sweep would give, in the cache's registration order.
  for (int slot : StillAround(body, lo, hi)) {
    const Proxy& p = proxies_[static_cast<size_t>(slot)];
    if (!InGridBox(slot, lo, hi)) continue;
    if (p.collider->isTrigger || p.collider->gameObject().destroyed()) continue;
    if (p.body && !p.body->isKinematic) continue;  // bodies never push bodies
    statics.push_back(p.shape);
    staticBounds_.push_back(p.bounds);
  }
}

bool PhysicsWorld::InGridBox(int slot, const Vector3& min, const Vector3& max) const {
  return broad_.Touches(slot, min, max);  // the box Place gave the grid
}

const std::vector<int>& PhysicsWorld::StillAround(const Rigidbody& body, const Vector3& min, const Vector3& max) {
  Rigidbody::StillNearby& near = body.stillNearby_;
  if (near.version == stillVersion_ && Inside(min, max, near.regionMin, near.regionMax)) return near.slots;
  near.version = stillVersion_;
  near.regionMin = min - Vector3(kStillReach);
  near.regionMax = max + Vector3(kStillReach);
  candidates_.clear();
  broad_.Query(near.regionMin, near.regionMax, kStillGroups, candidates_);
  // In registration order, so the push-outs do not depend on how the grid happens to be laid out.
  std::sort(candidates_.begin(), candidates_.end(), [this](int x, int y) {
    return proxies_[static_cast<size_t>(x)].serial < proxies_[static_cast<size_t>(y)].serial;
  });
  near.slots.assign(candidates_.begin(), candidates_.end());
  return near.slots;
}

void PhysicsWorld::QueryCandidates(const Vector3& min, const Vector3& max, BroadPhase::GroupMask groups,
                                   const Rigidbody* around) {
  if (!around) {
    candidates_.clear();
    broad_.Query(min, max, groups, candidates_);
    return;
  }
  const std::vector<int>& still = StillAround(*around, min, max);
  candidates_.clear();
  for (int slot : still) {
    const Proxy& p = proxies_[static_cast<size_t>(slot)];
    if (((groups >> p.group) & 1u) != 0 && InGridBox(slot, min, max)) candidates_.push_back(slot);
  }
  if (const BroadPhase::GroupMask moving = groups & ~BroadPhase::GroupMask{kStillGroups}; moving != 0) {
    broad_.Query(min, max, moving, candidates_);
  }
}

bool PhysicsWorld::MoveAgainstStatics(const Rigidbody& body, std::vector<WorldShape>& shapes, const Vector3& delta,
                                      Vector3* velocity, Vector3& offset) {
  float thinnest;
  GatherStatics(body, shapes, delta, thinnest);
  const std::vector<WorldShape>& statics = staticShapes_;
  // Short moves, so a fast body cannot skip through a thin wall between two steps.
  const float maxMove = std::max(0.5f * thinnest, 0.01f);
  const int substeps =
      static_cast<int>(std::clamp(std::ceil(glm::length(delta) / maxMove), 1.0f, static_cast<float>(kMaxSubsteps)));
  Vector3 step = delta / static_cast<float>(substeps);
  bool pushedAtAll = false;
  const auto shift = [&](const Vector3& d) {
    for (WorldShape& s : shapes) s.Translate(d);
    offset += d;
  };
  for (int k = 0; k < substeps; ++k) {
    shift(step);
    for (int iteration = 0; iteration < kResolveIterations; ++iteration) {
      bool pushed = false;
      for (size_t i = 0; i < shapes.size(); ++i) {
        for (size_t w = 0; w < statics.size(); ++w) {
          // Most walls near a body are not touching it: their boxes tell, far cheaper.
          if (ClearlyApart(shapes[i].bounds(), staticBounds_[w])) continue;
          Vector3 normal;
          float depth;
          if (!intersection::Penetration(shapes[i], statics[w], normal, depth) || depth <= kSkin) continue;
          shift(normal * depth);
          // Lose the speed into the surface, so landing zeroes the fall and a wall stops the walk.
          if (velocity) {
            const float into = glm::dot(*velocity, normal);
            if (into < 0.0f) *velocity -= normal * into;
          }
          const float stepInto = glm::dot(step, normal);
          if (stepInto < 0.0f) step -= normal * stepInto;
          pushed = true;
        }
      }
      pushedAtAll |= pushed;
      if (!pushed) break;
    }
  }
  return pushedAtAll;
}

bool PhysicsWorld::NearStatic(const Rigidbody& body, const std::vector<WorldShape>& shapes, const Vector3& delta) {
  Bounds sweep = shapes.front().bounds();
  for (const WorldShape& shape : shapes) {
    const Bounds b = shape.bounds();
    sweep.Encapsulate(b);
    sweep.Encapsulate(Bounds(b.center + delta, b.size()));
  }
  const Vector3 lo = sweep.min() + Vector3(kSkin);
  const Vector3 hi = sweep.max() - Vector3(kSkin);
  // Shape bounds that overlap the box lie within their grid box, so the cache's wider list
  // finds the same ones a grid query of the box would.
  for (int slot : StillAround(body, sweep.min(), sweep.max())) {
    const Proxy& p = proxies_[static_cast<size_t>(slot)];
    if (p.collider->isTrigger || p.collider->gameObject().destroyed() || (p.body && !p.body->isKinematic)) continue;
    const Vector3 bMin = p.bounds.min(), bMax = p.bounds.max();
    if (bMin.x < hi.x && bMax.x > lo.x && bMin.y < hi.y && bMax.y > lo.y && bMin.z < hi.z && bMax.z > lo.z) return true;
  }
  return false;
}

// The contact pass moves bodies without looking at the walls, so a press of bodies can shove
// one into a wall or through it. Each body it moved makes that move again against the walls,
// from where it stood; one the walls stopped ends where they let it. A body no wall touched keeps
// the exact place the contact pass gave it.
void PhysicsWorld::KeepPushedBodiesOutOfWalls() {
  std::vector<int>& own = ownSolids_;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody* body = bodies_[i];
    const Vector3 shift = body->contactShift_;
    if (shift == Vector3(0.0f)) continue;
    body->contactShift_ = Vector3(0.0f);
    if (body->gameObject().destroyed() || body->isKinematic) continue;
    OwnSolids(i, own);
    if (own.empty()) continue;
    std::vector<WorldShape>& shapes = bodyShapes_;
    shapes.clear();
    for (int slot : own) {
      shapes.push_back(proxies_[static_cast<size_t>(slot)].shape);
      shapes.back().Translate(-shift);
    }
    // Most of a crowd is shoved about in the open: a move whose boxes overlap no wall by more
    // than the resting skin cannot be pushed back (boxes overlap at least as deep as shapes).
    if (!NearStatic(*body, shapes, shift)) continue;
    Vector3 offset(0.0f);
    if (!MoveAgainstStatics(*body, shapes, shift, nullptr, offset)) continue;
    Transform& t = body->transform();
    t.SetPosition(t.position() + (offset - shift));
  }
}

void PhysicsWorld::UpdateTriggers() {
  struct Touch {
    PairKey key;
    Collider* a;
    Collider* b;
  };
  std::vector<Touch> touching;
  for (size_t i = 0; i < proxies_.size(); ++i) {
    const Proxy& t = proxies_[i];
    if (!t.collider || !t.collider->isTrigger || t.collider->gameObject().destroyed()) continue;
    const WorldShape& shape = t.shape;
    const Bounds b = shape.bounds();
    candidates_.clear();
    broad_.Query(b.min(), b.max(), BroadPhase::kAllGroups, candidates_);
    for (int slot : candidates_) {
      if (slot == static_cast<int>(i)) continue;
      const Proxy& o = proxies_[static_cast<size_t>(slot)];
      if (o.collider->isTrigger && o.serial < t.serial) continue;  // that trigger's own pass tests the pair
      if (!t.body && !o.body) continue;                            // two static volumes never meet
      if (t.body && t.body == o.body) continue;                    // parts of one body
      if (&o.collider->gameObject() == &t.collider->gameObject() || o.collider->gameObject().destroyed()) continue;
      if (!intersection::Overlap(shape, o.shape)) continue;
      if (t.serial < o.serial) {
        touching.push_back({{t.serial, o.serial}, t.collider, o.collider});
      } else {
        touching.push_back({{o.serial, t.serial}, o.collider, t.collider});
      }
    }
  }
  std::sort(touching.begin(), touching.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });

  std::vector<Contact> exits;
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    const bool still = std::binary_search(touching.begin(), touching.end(), Touch{it->first, nullptr, nullptr},
                                          [](const Touch& x, const Touch& y) { return x.key < y.key; });
    if (still) {
      ++it;
    } else {
      exits.push_back(it->second);
      it = contacts_.erase(it);
    }
  }
  std::vector<PairKey> enters;
  for (const Touch& touch : touching) {
    if (contacts_.count(touch.key)) continue;
    contacts_[touch.key] = Contact{touch.a, touch.b, false, false};
    enters.push_back(touch.key);
  }

  // Handlers may enable, disable or destroy anything, so every step re-checks what is left.
  for (const Contact& c : exits) {
    Collider* a = c.a.get();
    Collider* b = c.b.get();
    if (!a || !b) continue;
    if (c.enteredA) Send(*a, *b, false);
    if (c.enteredB) Send(*b, *a, false);
  }
  for (const PairKey& key : enters) {
    auto it = contacts_.find(key);
    if (it == contacts_.end()) continue;
    Collider* a = it->second.a.get();
    Collider* b = it->second.b.get();
    if (!a || !b) continue;
    it->second.enteredA = true;
    Send(*a, *b, true);
    it = contacts_.find(key);
    if (it == contacts_.end()) continue;
    it->second.enteredB = true;
    Send(*b, *a, true);
  }
}

void PhysicsWorld::Send(Collider& self, Collider& other, bool enter) {
  WeakRef<Collider> otherRef(&other);
  std::vector<GameObject*> targets{&self.gameObject()};
  if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject()) {
    targets.push_back(&body->gameObject());
  }
  for (GameObject* object : targets) {
    if (!object->activeInHierarchy() || object->destroyed()) continue;
    std::vector<WeakRef<Component>> listeners;
    for (const auto& c : object->components()) listeners.emplace_back(c.get());
    for (const WeakRef<Component>& ref : listeners) {
      Component* c = ref.get();
      if (!c || !otherRef || !c->isActiveAndEnabled()) continue;
      if (enter) {
        c->OnTriggerEnter(other);
      } else {
        c->OnTriggerExit(other);
      }
    }
  }
}

}  // namespace platform
