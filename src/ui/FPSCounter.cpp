/*
 * Counts frames and the real time they took, and writes the average to a label each time at least
 * kRefreshSeconds has passed, then starts counting anew.
 */
#include "ui/FPSCounter.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Text.h"
#include "progress/GameSettings.h"
#include "ui/LanguajeManager.h"
#include "ui/TextFormat.h"

namespace game {

void FPSCounter::Deserialize(platform::FieldReader& fields) { fields.ReadComponent("label", label); }

void FPSCounter::Start() {
  const auto settings = platform::Resources::Load<GameSettings>(GameSettings::ResourcePath);
  if (!settings || !settings->showFPSCounter) {
    // Both a missing settings record and a switched-off counter end here.
    scene().Destroy(&gameObject());
    return;
  }
  if (!label) label = GetComponent<platform::Text>();
}

void FPSCounter::Update() {
  // Real time: the counter tells how fast frames are drawn, paused or not.
  ++frames_;
  elapsed_ += platform::Time::unscaledDeltaTime();
  if (elapsed_ < kRefreshSeconds) return;
  // Divides by the time really elapsed, not by the nominal interval: 29 frames in 0.51 s give
  // 56.9, shown as 57.
  framesPerSecond_ = static_cast<int>(std::lround(static_cast<float>(frames_) / elapsed_));
  frames_ = 0;
  elapsed_ = 0.0f;
  if (label) label->text = TextFormat::Format(LanguajeManager::Text("hud.fps"), framesPerSecond_);
}

}  // namespace game
