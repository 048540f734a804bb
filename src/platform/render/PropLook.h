#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Color.h"

namespace platform {

// How a thing that is not a person looks: weapons lying in the street, health pickups, bullets,
// crates. Drawn as a flat shape standing on (or, for bullets, centred at) the object's position.
//
// Authored fields: "shape" (box, crate, barrel, bat, knife, gun, fist, bullet, health), "color",
// "outline", "size" ([width, height] in world units), "shadow" (bool, default true), "bob" (bool:
// pickups bob and glint so they catch the eye).
class PropLook : public Component {
 public:
  enum class Shape { Box, Crate, Barrel, Bat, Knife, Gun, Fist, Bullet, Health };

  Shape shape = Shape::Box;
  Color color{0.6f, 0.45f, 0.25f, 1.0f};
  Color outline{0.06f, 0.05f, 0.07f, 1.0f};
  Vector2 size{0.6f, 0.6f};
  bool shadow = true;
  bool bob = false;

  void Deserialize(FieldReader& fields) override;
};

}  // namespace platform
