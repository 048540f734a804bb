#pragma once
#include <unordered_set>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Color.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class Graphic;

// Base of the controls the player can press or focus. Tints its target graphic by state and
// takes part in key and joypad navigation (EventSystem) when navigable.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  // False for controls that keys must not reach, such as the in-fight touch buttons whose keys
  // already mean punch and jump.
  bool navigable = true;
  Color normalColor = Color::White();
  Color highlightedColor{0.88f, 0.88f, 0.88f, 1.0f};
  Color pressedColor{0.7f, 0.7f, 0.7f, 1.0f};
  Color selectedColor{0.88f, 0.88f, 0.88f, 1.0f};
  Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};
  Graphic* targetGraphic = nullptr;  // authored, else the first graphic on this object

  void Deserialize(FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Whether any navigable selectable is enabled: in the fight there is none, and the keys need
  // not look for a control to move to.
  static bool AnyNavigableEnabled() { return !enabledNavigables_.empty(); }
  static void ResetStatics() { enabledNavigables_.clear(); }

  // Interactable, and no enclosing CanvasGroup switches interaction off.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }
  bool isSelected() const { return selected_; }

  // Keyboard and joypad: the submit key, and a direction the control may use itself (a slider
  // moves its value); false lets the EventSystem move the focus instead.
  virtual void OnSubmit() {}
  virtual bool OnMove(const Vector2& direction) { return false; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerEnter(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;

  Color CurrentTint() const;
  void ApplyTint();

 private:
  friend class EventSystem;
  bool pressed_ = false;
  bool hovered_ = false;
  bool selected_ = false;
  static inline std::unordered_set<const Selectable*> enabledNavigables_;
};

}  // namespace platform
