#include "ui/UIPointsText.h"

#include <string>

#include "platform/resources/FieldReader.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimator.h"

// The score comes from the game manager; until that class is part of the build the label
// listens to a channel of its own that nobody raises.
#include "flow/MyGameManager.h"

namespace game {

void UIPointsText::Deserialize(platform::FieldReader& fields) { fields.ReadComponent("pointsText", pointsText); }

void UIPointsText::Awake() {
  if (!pointsText) return;
  pointsAnimator = pointsText->GetComponent<platform::UiAnimator>();
  showPointsAnimation = platform::UiAnimator::StringToHash(kPointsTrigger);
}

void UIPointsText::OnEnable() {
  scoreChanged_ = MyGameManager::OnScoreChanged.Subscribe([this](int points) { UpdatePoints(points); });
}

void UIPointsText::OnDisable() { scoreChanged_.Reset(); }

void UIPointsText::Start() {
  if (pointsText) pointsText->text = "0";
}

void UIPointsText::UpdatePoints(int points) {
  if (!pointsText) return;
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
