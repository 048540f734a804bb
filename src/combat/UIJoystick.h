#pragma once
#include <array>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {
class RectTransform;
}

namespace game {

class InputManager;

// The on-screen stick. The knob follows the finger within `radius` of the centre and the offset,
// scaled to -1..1 with y up, goes out as the direction. Two touches within
// doubleTapSensibility seconds mark every direction of the drag that follows as a double tap.
// Held, the stick repeats its direction every frame, as a held key does, so a fighter that could
// not walk when the finger went down (hit, attacking) walks as soon as it can again.
// Released, the knob glides back and zero directions go out until it is home.
class UIJoystick : public platform::Component,
                   public platform::IPointerDownHandler,
                   public platform::IPointerUpHandler,
                   public platform::IDragHandler {
 public:
  platform::RectTransform* handle = nullptr;
  float radius = 75.0f;
  float invertedRadius = 1.0f / 75.0f;
  float autoReturnSpeed = 8.0f;
  bool returnToStartPos = true;
  platform::RectTransform* parentRect = nullptr;
  platform::WeakRef<InputManager> inputmanager;
  bool isDoubleTap = false;
  float doubleTapSensibility = 0.2f;
  std::array<float, 2> tapTimes{0.0f, 0.0f};
  int currentTapIndex = 0;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  void OnPointerDown(const platform::PointerEventData& event) override;
  void OnDrag(const platform::PointerEventData& event) override;
  void OnPointerUp(const platform::PointerEventData& event) override;

  // The knob's offset from the centre in the joystick's layout units, y up.
  platform::Vector2 offset() const { return offset_; }

 private:
  // Moves the knob under the pointer, kept within the radius.
  void MoveKnob(const platform::Vector2& screenPoint);
  void PlaceKnob();
  void Report();
  bool CanSend() const;

  platform::Vector2 offset_{0.0f};
  bool held_ = false;
  long lastReportFrame_ = -1;
  InputManager* authoredInputManager_ = nullptr;
};

}  // namespace game
