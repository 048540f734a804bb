#pragma once
#include "platform/Math.h"

namespace platform {

class GameObject;

// One pointer event as the EventSystem delivers it. Positions are screen pixels (the same
// pixels as Input::pointerPosition and RectTransform::rect()).
struct PointerEventData {
  Vector2 position{0.0f};
  Vector2 pressPosition{0.0f};        // where the current press started
  Vector2 delta{0.0f};                // movement since the previous event of this press
  GameObject* pressTarget = nullptr;  // the object that received the press, if any
};

// Components implement these to receive pointer events. The EventSystem sends an event to the
// first enabled handler found on the hit object or, failing that, on its nearest ancestor.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Sent to the object that received the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Sent to the pressed object each frame the held pointer moves.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};

// Sent when the pointer is released over the object that received the press.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};

}  // namespace platform
