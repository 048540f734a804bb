#pragma once
#include <functional>

#include "platform/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiBindings.h"

namespace platform {

class Graphic;

// An on/off switch. A click or the submit key flips it; the check graphic shows the state.
// Every change of state calls the onValueChanged bindings (argument: the new state unless the
// binding authors its own) and the C++ listeners.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn = false;
  Graphic* graphic = nullptr;  // the check mark, enabled exactly when on
  UiBindings onValueChanged;

  void Deserialize(FieldReader& fields) override;
  void Awake() override;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  [[nodiscard]] Subscription AddListener(std::function<void(bool)> listener) {
    return valueChanged_.Subscribe(std::move(listener));
  }

  void OnPointerClick(const PointerEventData& event) override;
  void OnSubmit() override;

 private:
  void Flip();
  void UpdateGraphic();
  Event<bool> valueChanged_;
};

}  // namespace platform
