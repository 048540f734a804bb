#pragma once
#include <string>

#include "combat/CallbackResponse.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/PointerHandlers.h"

namespace game {

class InputManager;

// An on-screen touch button: a press sends actionDown, a release sends actionUp, both through
// the input manager's touch path (so they are dropped while it is locked). Variants that want
// the consumer's answer set buttonCallback. While a finger holds it, its picture is tinted
// pressedColor, so the player sees the press took.
class UIButton : public platform::Component, public platform::IPointerDownHandler, public platform::IPointerUpHandler {
 public:
  std::string actionDown;
  std::string actionUp;
  platform::WeakRef<InputManager> inputmanager;
  ResponseCallback buttonCallback;
  platform::Color pressedColor{0.6f, 0.6f, 0.6f, 1.0f};

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void OnPointerDown(const platform::PointerEventData& event) override;
  void OnPointerUp(const platform::PointerEventData& event) override;

 protected:
  void Send(const std::string& action, bool pressed);
  void ShowPressed(bool pressed);

 private:
  InputManager* authoredInputManager_ = nullptr;
};

}  // namespace game
