#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// The view the renderer draws: centred on this object's world position, looking along +z at the
// x/y plane of the stage. The view height is fixed in world units; the width follows the window.
class Camera : public Component {
 public:
  float orthographicSize = 4.0f;  // half the view height, world units

  void Deserialize(FieldReader& fields) override;

  float ViewHeight() const { return orthographicSize * 2.0f; }
  float ViewWidth(float aspect) const { return ViewHeight() * aspect; }
  Vector3 position() const;

  // The first enabled camera on an active object of the active scene, or null.
  static Camera* main();
};

}  // namespace platform
