/*
 * Prints each score total it is sent and pulses the label. Awake caches the label's animator and
 * the trigger's hash for Animate, and the score event is followed only while the component is
 * enabled.
 */
#include "ui/UIPointsText.h"

#include <string>

#include "platform/resources/FieldReader.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimator.h"
#include "progress/ScoreEvents.h"

namespace game {

void UIPointsText::Deserialize(platform::FieldReader& fields) { fields.ReadComponent("pointsText", pointsText); }

void UIPointsText::Awake() {
  if (!pointsText) return;
  pointsAnimator = pointsText->GetComponent<platform::UiAnimator>();
  showPointsAnimation = platform::UiAnimator::StringToHash(kPointsTrigger);
}

void UIPointsText::OnEnable() {
  // The game manager raises this channel with each new total (MyGameManager::OnScoreChanged).
  scoreChanged_ = ScoreEvents::OnScoreChanged.Subscribe([this](int points) { UpdatePoints(points); });
}

void UIPointsText::OnDisable() { scoreChanged_.Reset(); }

void UIPointsText::Start() {
  if (pointsText) pointsText->text = "0";
}

void UIPointsText::UpdatePoints(int points) {
  if (!pointsText) return;
  // A reset is drawn without the pulse: 0 or less shows "0" and returns, while 250 shows "250" and
  // fires the trigger.
  if (points <= 0) {
    pointsText->text = "0";
    return;
  }
  pointsText->text = std::to_string(points);
  Animate();
}

void UIPointsText::Animate() {
  if (pointsAnimator) pointsAnimator->SetTrigger(showPointsAnimation);
}

}  // namespace game
