/*
 * Works out a UI element's rectangle from its ancestors. LayoutOf climbs to the nearest canvas, or
 * to the screen layout if there is none, and ChildLayout then applies one object at a time on the
 * way back down.
 */
#include "platform/ui/RectTransform.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/Canvas.h"

namespace platform {

void RectTransform::Deserialize(FieldReader& fields) {
  bool stretch = false;
  fields.Read("stretch", stretch);
  // Applied before the other fields, so that any of them given as well override the stretched
  // values.
  if (stretch) Stretch();
  fields.Read("anchorMin", anchorMin);
  fields.Read("anchorMax", anchorMax);
  fields.Read("pivot", pivot);
  fields.Read("anchoredPosition", anchoredPosition);
  fields.Read("sizeDelta", sizeDelta);
}

void RectTransform::Stretch() {
  anchorMin = Vector2(0.0f);
  anchorMax = Vector2(1.0f);
  sizeDelta = Vector2(0.0f);
  anchoredPosition = Vector2(0.0f);
}

UiLayout RectTransform::LayoutIn(const UiLayout& parent) const {
  const UiRect& p = parent.local;
  const Vector2 a0{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
  const Vector2 a1{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
  // In a parent 400 wide, anchors 0 and 1 with a sizeDelta of -20 give 380; equal anchors give
  // sizeDelta itself.
  const Vector2 size = (a1 - a0) + sizeDelta;
  const Vector2 pivotPoint = a0 + (a1 - a0) * pivot + anchoredPosition;
  // Starting from the parent's layout carries its scale down to this element.
  UiLayout out = parent;
  out.local = {pivotPoint.x - pivot.x * size.x, pivotPoint.y - pivot.y * size.y, size.x, size.y};
  const Vector3& s = transform().localScale();
  if (s.x != 1.0f || s.y != 1.0f) out = out.ScaledAbout(pivotPoint, Vector2(s.x, s.y));
  return out;
}

UiLayout RectTransform::ChildLayout(const GameObject& object, const UiLayout& parent) {
  if (const auto* canvas = object.GetComponent<Canvas>()) return canvas->layout();
  if (const auto* rt = object.GetComponent<RectTransform>()) return rt->LayoutIn(parent);
  // Without a rectangle there is no pivot, so the scale works about the parent's centre.
  const Vector3& s = object.transform().localScale();
  if (s.x != 1.0f || s.y != 1.0f) return parent.ScaledAbout(parent.local.center(), Vector2(s.x, s.y));
  return parent;
}

UiLayout RectTransform::LayoutOf(const GameObject& object) {
  if (const auto* canvas = object.GetComponent<Canvas>()) return canvas->layout();
  const Transform* parent = object.transform().parent();
  const UiLayout parentLayout = parent ? LayoutOf(parent->gameObject()) : Canvas::ScreenLayout();
  return ChildLayout(object, parentLayout);
}

UiLayout RectTransform::layout() const { return LayoutOf(gameObject()); }

}  // namespace platform
