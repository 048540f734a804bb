#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Color.h"
#include "platform/ui/UiRect.h"

namespace platform {

// Base of everything a canvas draws. `color` is what content and game code set; `stateTint`
// is the selectable's normal/highlighted/pressed/disabled tint, multiplied in when drawn.
class Graphic : public Component {
 public:
  Color color = Color::White();
  Color stateTint = Color::White();
  bool raycastTarget = true;

  void Deserialize(FieldReader& fields) override;

  Color drawColor() const { return color * stateTint; }
  // Whether a screen point inside the element's rect hits the drawn shape.
  virtual bool HitShape(const Vector2& screenPoint, const UiRect& rect) const { return rect.Contains(screenPoint); }
};

}  // namespace platform
