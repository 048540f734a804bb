#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Named tween states for UI objects ("Panel Open", "Expand", "combo", "reward"); the figure
// Animator poses joints, this one moves UI properties. Each state moves a few properties
// (alpha, scale, anchored position, colour) of this object or of objects below it from a start
// value to an end value over its duration. Playing a state replaces the running one; a track
// without "from" starts from the current value.
//   {"type": "UiAnimator", "defaultState": "Hidden", "states": [
//     {"name": "Panel Open", "duration": 0.3, "tracks": [
//       {"property": "alpha", "from": 0, "to": 1},
//       {"property": "scale", "from": [0.6, 0.6], "to": [1, 1], "ease": "OutBack"}]}]}
class UiAnimator : public Component {
 public:
  enum class Property { Alpha, Scale, Position, Color };
  enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };
  struct Track {
    Property property = Property::Alpha;
    GameObject* target = nullptr;  // null: the animator's own object
    bool hasFrom = false;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    float delay = 0.0f;
    float duration = -1.0f;  // negative: the state's duration
    Ease ease = Ease::Linear;
  };
  struct State {
    std::string name;
    std::int32_t hash = 0;
    float duration = 0.25f;
    bool loop = false;
    std::vector<Track> tracks;
  };

  std::vector<State> states;
  std::string defaultState;   // played when the object becomes active and nothing plays
  bool unscaledTime = false;  // true keeps animating while the game is paused

  void Deserialize(FieldReader& fields) override;
  void OnEnable() override;
  void Update() override;

  // The same stable hash as Animator::StringToHash, so names hash alike for both animators.
  static std::int32_t StringToHash(const std::string& name);

  // Unknown names are logged and ignored.
  void Play(const std::string& stateName);
  void Play(std::int32_t stateHash);
  // Triggers name the state they start ("combo" plays the state "combo").
  void SetTrigger(const std::string& name) { Play(name); }
  void SetTrigger(std::int32_t hash) { Play(hash); }

  bool HasState(const std::string& name) const;
  const std::string& currentState() const;
  bool isPlaying() const { return current_ >= 0 && !finished_; }
  // Jumps the running state to its end values.
  void Finish();

 private:
  struct Running {
    glm::vec4 from{0.0f};
  };
  void StartState(int index);
  void Apply(float elapsed);
  glm::vec4 Read(const Track& track) const;
  void Write(const Track& track, const glm::vec4& value) const;
  GameObject& TargetOf(const Track& track) const;
  static float Eased(Ease ease, float t);

  int current_ = -1;
  bool finished_ = true;
  float elapsed_ = 0.0f;
  std::vector<Running> running_;
};

}  // namespace platform
