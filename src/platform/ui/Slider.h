#pragma once
#include <functional>

#include "platform/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiBindings.h"

namespace platform {

class Image;

// A value between minValue and maxValue shown by the fill amount of fillImage. Bars author it
// with interactable false; an interactable slider follows the pointer along its direction and
// the left/right (or up/down) keys while it has the focus.
class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Image* fillImage = nullptr;
  UiBindings onValueChanged;

  void Deserialize(FieldReader& fields) override;
  void Awake() override;
  void LateUpdate() override;

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); listeners hear real changes only.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetRange(float min, float max);
  [[nodiscard]] Subscription AddListener(std::function<void(float)> listener) {
    return valueChanged_.Subscribe(std::move(listener));
  }

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  bool OnMove(const Vector2& direction) override;

 private:
  float Constrain(float v) const;
  void SetFromPointer(const Vector2& screenPosition);
  void UpdateFill();
  float value_ = 0.0f;
  Event<float> valueChanged_;
};

}  // namespace platform
