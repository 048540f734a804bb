/*
 * Turns authored data, pointer positions and navigation keys into a value held in a range, and
 * shows that value as an image's fill. Each of these inputs goes through Constrain before it is
 * stored. Pointer and key input arrive by SetValue, which updates the fill first and then tells
 * the authored bindings, followed by the C++ listeners.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/resources/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Slider::Deserialize(FieldReader& fields) {
  Selectable::Deserialize(fields);
  fields.Read("minValue", minValue);
  fields.Read("maxValue", maxValue);
  fields.Read("wholeNumbers", wholeNumbers);
  fields.ReadEnum("direction", direction,
                  {{"LeftToRight", Direction::LeftToRight},
                   {"RightToLeft", Direction::RightToLeft},
                   {"BottomToTop", Direction::BottomToTop},
                   {"TopToBottom", Direction::TopToBottom}});
  fields.ReadComponent("fillImage", fillImage);
  onValueChanged.Read(fields, "onValueChanged");
  if (maxValue < minValue) fields.Fail("maxValue", "maxValue is below minValue");
  // Read after the range and wholeNumbers because Constrain depends on them. Storing the result
  // directly notifies nobody.
  float v = value_;
  fields.Read("value", v);
  value_ = Constrain(v);
}

void Slider::Awake() {
  Selectable::Awake();
  onValueChanged.Resolve();
  UpdateFill();
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  UpdateFill();  // the range may have been changed directly
}

float Slider::Constrain(float v) const {
  // NaN would pass through the clamp and, as it never equals itself, make SetValue report a change
  // on every call.
  if (std::isnan(v)) v = minValue;
  // std::clamp is undefined when the upper bound lies below the lower, which direct writes to the
  // public fields can cause.
  v = std::clamp(v, minValue, std::max(minValue, maxValue));
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compared after constraining, so pushing further past an end of the range is silent.
  if (value_ == before) return;
  onValueChanged.Invoke(*this, value_);
  valueChanged_.Raise(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Constrain(v);
  UpdateFill();
}

float Slider::normalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetRange(float min, float max) {
  minValue = min;
  maxValue = std::max(min, max);
  // Pulls the value into the new range and reports it if it moved: 80 becomes 50 after SetRange(0,
  // 50).
  SetValue(value_);
}

void Slider::UpdateFill() {
  if (fillImage) fillImage->SetFillAmount(normalizedValue());
}

void Slider::SetFromPointer(const Vector2& p) {
  const auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const UiRect r = rt->rect();
  float t = 0.0f;
  switch (direction) {
    case Direction::LeftToRight: t = r.width > 0 ? (p.x - r.x) / r.width : 0.0f; break;
    case Direction::RightToLeft: t = r.width > 0 ? (r.xMax() - p.x) / r.width : 0.0f; break;
    // Screen y grows downward, so the distance is measured up from the bottom edge.
    case Direction::BottomToTop: t = r.height > 0 ? (r.yMax() - p.y) / r.height : 0.0f; break;
    case Direction::TopToBottom: t = r.height > 0 ? (p.y - r.y) / r.height : 0.0f; break;
  }
  // A pointer at x 150 on a left-to-right rect starting at 100 and 200 wide gives t 0.25, or 2.5
  // in a range of 0 to 10. Dragging beyond the rect holds the end value.
  SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

bool Slider::OnMove(const Vector2& d) {
  if (!IsInteractable()) return false;
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  float sign = 0.0f;
  if (horizontal && d.x != 0.0f) sign = (direction == Direction::LeftToRight ? 1.0f : -1.0f) * (d.x > 0 ? 1.0f : -1.0f);
  // Navigation directions are in screen terms: up is negative y.
  if (!horizontal && d.y != 0.0f)
    sign = (direction == Direction::BottomToTop ? 1.0f : -1.0f) * (d.y < 0 ? 1.0f : -1.0f);
  // A direction across the slider's axis is handed back so the focus can move; one along it is
  // consumed even at the end of the range.
  if (sign == 0.0f) return false;
  const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
  SetValue(value_ + sign * step);
  return true;
}

}  // namespace platform
