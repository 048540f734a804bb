#include "ui/UIFader.h"

#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Image.h"

namespace game {

void UIFader::Deserialize(platform::FieldReader& fields) { fields.ReadComponent("img", img); }

void UIFader::Fade(FADE fadeDirection, float fadeDuration, float startDelay) {
  if (!isActiveAndEnabled() || !img) return;
  if (fadeDirection == FADE::FadeIn) {
    StartCoroutine(FadeSequence(1.0f, 0.0f, fadeDuration, startDelay, true));
  } else {
    StartCoroutine(FadeSequence(0.0f, 1.0f, fadeDuration, startDelay, false));
  }
}

// In real time, as the rest of the interface: a screen opened while the game is paused (the
// pause screen itself) fades in then, not as a black flash after the game resumes.
platform::Coroutine UIFader::FadeSequence(float from, float to, float duration, float startDelay,
                                          bool disableOnFinish) {
  co_await platform::WaitForSecondsRealtime{startDelay};
  float t = 0.0f;
  const platform::Color start = img->color;
  img->SetEnabled(true);
  img->color = start.WithAlpha(from);
  while (true) {
    // A zero or negative duration finishes at once instead of never.
    if (t >= 1.0f || duration <= 0.0f) {
      img->color.a = to;
      img->SetEnabled(!disableOnFinish);
      co_return;
    }
    img->color.a = platform::math::Lerp(from, to, t);
    t += platform::Time::unscaledDeltaTime() / duration;
    co_await platform::NextFrame{};
  }
}

}  // namespace game
