#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UiLayout.h"

namespace platform {

// The root of a UI tree. Children are laid out in reference pixels (1280x720 by default) and
// scaled uniformly to the screen, the short side deciding, so nothing is cut off; the extra
// room on the long side goes to stretched anchors. Canvases draw in sortingOrder, then in
// scene order; inside a canvas, in hierarchy order (parents before children).
class Canvas final : public Component {
 public:
  Vector2 referenceResolution{1280.0f, 720.0f};
  int sortingOrder = 0;

  void Awake() override;
  void Deserialize(FieldReader& fields) override;

  float scaleFactor() const;
  UiLayout layout() const;

  // The drawing surface in pixels; the front end sets it (the painter's size), pointer
  // positions are given in the same pixels.
  static void SetScreenSize(const Vector2& size);
  static const Vector2& screenSize() { return screenSize_; }
  static UiLayout ScreenLayout();
  static void ResetStatics() { screenSize_ = Vector2(1280.0f, 720.0f); }

 private:
  static inline Vector2 screenSize_{1280.0f, 720.0f};
};

}  // namespace platform
