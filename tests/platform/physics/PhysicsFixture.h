#pragma once
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace testing_support {

// Counts trigger callbacks and remembers who they named.
struct TriggerRecorder : platform::Component {
  int enters = 0;
  int exits = 0;
  std::vector<std::string> log;  // "+Name" / "-Name" in arrival order
  void OnTriggerEnter(platform::Collider& other) override {
    ++enters;
    // The entry is a new string, so it stays readable after the other object is gone.
    log.push_back("+" + other.gameObject().name());
  }
  void OnTriggerExit(platform::Collider& other) override {
    ++exits;
    log.push_back("-" + other.gameObject().name());
  }
};

// Sets the body's velocity every physics step, the way the game's movement does.
struct Walker : platform::Component {
  platform::Vector3 speed{0.0f};
  void FixedUpdate() override {
    auto* body = GetComponent<platform::Rigidbody>();
    body->velocity = platform::Vector3(speed.x, body->velocity.y, speed.z);
  }
};

// Builds small physics scenes in code.
class PhysicsTest : public RuntimeTest {
 protected:
  using Vector3 = platform::Vector3;

  // Position, rotation, scale and layer are all set before the object is returned, so a component
  // added by the caller starts out in the right place and layer.
  platform::GameObject& Object(const std::string& name, const Vector3& position, const Vector3& euler = Vector3(0.0f),
                               const Vector3& scale = Vector3(1.0f), int layer = platform::Layers::Default) {
    platform::GameObject& o = scene().CreateGameObject(name);
    o.transform().SetPosition(position);
    o.transform().SetRotation(platform::math::Euler(euler));
    o.transform().SetLocalScale(scale);
    o.SetLayer(layer);
    return o;
  }
  // The scale stays at 1, so size is the full world size and not the half extents.
  platform::BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size,
                             int layer = platform::Layers::Default) {
    auto& box = Object(name, position, Vector3(0.0f), Vector3(1.0f), layer).AddComponent<platform::BoxCollider>();
    box.size = size;
    return box;
  }
  // A fighter-sized capsule standing on its feet at `feet`, with a body.
  platform::Rigidbody& Fighter(const std::string& name, const Vector3& feet, int layer = platform::Layers::Player) {
    platform::GameObject& o = Object(name, feet, Vector3(0.0f), Vector3(1.0f), layer);
    auto& capsule = o.AddComponent<platform::CapsuleCollider>();
    capsule.radius = kFighterRadius;
    capsule.height = kFighterHeight;
    // Lifting the centre by half the height, 0.9, makes the capsule span 0 to 1.8 above the
    // object's position. The body's position is therefore where the feet are.
    capsule.center = Vector3(0.0f, kFighterHeight / 2, 0.0f);
    return o.AddComponent<platform::Rigidbody>();
  }
  // A 60-unit street whose top is y = 0, on the Environment layer.
  platform::BoxCollider& Ground() {
    // Centred at x = 30, the street covers x from 0 to 60 and z from -4 to 4.
    return Box("Ground", Vector3(30.0f, -0.5f, 0.0f), Vector3(60.0f, 1.0f, 8.0f), platform::Layers::Environment);
  }
  // Keeps the order of the input, so tests can check the order of results by name.
  static std::vector<std::string> Names(const std::vector<platform::Collider*>& colliders) {
    std::vector<std::string> out;
    for (const platform::Collider* c : colliders) out.push_back(c->gameObject().name());
    return out;
  }
  // Runs whole physics steps: one 0.02 s frame each.
  void Steps(int count) { Frames(count, 0.02f); }

  static constexpr float kFighterRadius = 0.3f;
  static constexpr float kFighterHeight = 1.8f;
};

}  // namespace testing_support
