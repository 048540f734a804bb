#pragma once
#include <functional>
#include <unordered_set>
#include <vector>

#include "platform/Event.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiBindings.h"

namespace platform {

// A pressable control. A click (press and release over it), the submit key while it has the
// focus, or Press() from code calls the authored onClick bindings, then the C++ listeners.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UiBindings onClick;
  // The back key (Escape, joypad B) presses the topmost reachable button marked so: a popup's
  // cancel, a window's close.
  bool backKey = false;
  // Keys that press the button while it can be reached, focused or not: the fight's pause
  // button answers Escape, P and the pad's Start. Authored by name: ["Escape", "P"].
  std::vector<KeyCode> shortcutKeys;

  Button();
  void Deserialize(FieldReader& fields) override;
  void Awake() override;

  [[nodiscard]] Subscription AddListener(std::function<void()> listener) {
    return clicked_.Subscribe(std::move(listener));
  }
  // Fires the button whether or not it is interactable (code asked for it).
  void Press();
  // Whether one of the shortcut keys went down this frame.
  bool ShortcutPressed() const;
  // The same for any enabled button: the cheap test before looking for the button itself.
  static bool AnyShortcutPressed();
  static void ResetStatics() { shortcutButtons_.clear(); }

  void OnEnable() override;
  void OnDisable() override;

  void OnPointerClick(const PointerEventData& event) override;
  void OnSubmit() override;

 private:
  Event<> clicked_;
  static inline std::unordered_set<const Button*> shortcutButtons_;
};

}  // namespace platform
