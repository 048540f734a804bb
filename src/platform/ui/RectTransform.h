#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UiLayout.h"

namespace platform {

// The rectangle of a UI element relative to its parent's rectangle. Screen convention: x to the
// right, y downward; anchor (0, 0) is the parent's top-left corner, (1, 1) its bottom-right.
// The element's rect spans its anchors plus sizeDelta, and its pivot sits at the anchor point
// plus anchoredPosition. The object's Transform local scale scales the element about its pivot.
class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f};
  Vector2 anchorMax{0.5f};
  Vector2 pivot{0.5f};
  Vector2 anchoredPosition{0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};

  void Deserialize(FieldReader& fields) override;

  // Fills the parent completely.
  void Stretch();
  // Layout of this element inside its parent's layout.
  UiLayout LayoutIn(const UiLayout& parent) const;

  // The element's layout and on-screen rect, worked out from the enclosing canvas.
  UiLayout layout() const;
  UiRect rect() const { return layout().screen(); }

  // Layout of any UI object: canvases start a new root; objects without a RectTransform fill
  // their parent.
  static UiLayout LayoutOf(const GameObject& object);
  static UiLayout ChildLayout(const GameObject& object, const UiLayout& parent);
};

}  // namespace platform
