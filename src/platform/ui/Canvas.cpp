/*
 * Maps the reference pixels that content is laid out in to the one screen size shared by every
 * canvas.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/EventSystem.h"

namespace platform {

void Canvas::Awake() {
  // A canvas is what makes pointer and key routing worth running in this scene.
  scene().System<EventSystem>();
}

void Canvas::Deserialize(FieldReader& fields) {
  fields.Read("referenceResolution", referenceResolution);
  fields.Read("sortingOrder", sortingOrder);
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
    fields.Fail("referenceResolution", "the reference resolution must be positive");
  }
}

float Canvas::scaleFactor() const {
  // The smaller ratio lets both sides fit: a 1920x720 screen over 1280x720 gives min(1.5, 1) = 1,
  // and layout() then hands out a local area 1920 wide.
  return std::min(screenSize_.x / referenceResolution.x, screenSize_.y / referenceResolution.y);
}

UiLayout Canvas::layout() const {
  const float s = scaleFactor();
  UiLayout out;
  out.scale = Vector2(s);
  out.local = {0.0f, 0.0f, s > 0.0f ? screenSize_.x / s : 0.0f, s > 0.0f ? screenSize_.y / s : 0.0f};
  return out;
}

void Canvas::SetScreenSize(const Vector2& size) {
  // At least one pixel a side, so an empty surface cannot bring the scale down to zero.
  screenSize_ = Vector2(std::max(size.x, 1.0f), std::max(size.y, 1.0f));
}

UiLayout Canvas::ScreenLayout() {
  UiLayout out;
  out.local = {0.0f, 0.0f, screenSize_.x, screenSize_.y};
  return out;
}

}  // namespace platform
