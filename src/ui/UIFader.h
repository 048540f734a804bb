#pragma once
#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace platform {
class Image;
}

namespace game {

// The full-screen fade overlay: FadeIn uncovers the screen (opaque to clear, then hides the
// image), FadeOut covers it (clear to opaque, the image stays). Fades run in game time; a new
// fade does not stop a running one.
class UIFader : public platform::Component {
 public:
  enum class FADE { FadeIn = 0, FadeOut = 1 };

  platform::Image* img = nullptr;

  void Deserialize(platform::FieldReader& fields) override;
  void Fade(FADE fadeDirection, float fadeDuration, float startDelay);

 private:
  platform::Coroutine FadeSequence(float from, float to, float duration, float startDelay, bool disableOnFinish);
};

}  // namespace game
