#pragma once
#include <string>

#include "combat/CallbackResponse.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/PointerHandlers.h"

namespace game {

class InputManager;

// An on-screen touch button: a press sends actionDown, a release sends actionUp, both through
// the input manager's touch path (so they are dropped while it is locked). Variants that want
// the consumer's answer set buttonCallback.
class UIButton : public platform::Component, public platform::IPointerDownHandler, public platform::IPointerUpHandler {
 public:
  std::string actionDown;
  std::string actionUp;
  platform::WeakRef<InputManager> inputmanager;
  ResponseCallback buttonCallback;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void Update() override;

  void OnPointerDown(const platform::PointerEventData& event) override;
  void OnPointerUp(const platform::PointerEventData& event) override;

 protected:
  void Send(const std::string& action, bool pressed);

 private:
  InputManager* authoredInputManager_ = nullptr;
};

}  // namespace game
