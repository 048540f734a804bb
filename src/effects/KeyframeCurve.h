#pragma once
#include <string>
#include <vector>

namespace platform {
class FieldReader;
}

namespace game {

// A value over time authored as keyframes. Between two keys that both carry tangents the curve
// is a cubic Hermite; otherwise it is a straight line. Before the first and after the last key
// it holds the end value; a curve without keys reads 0.
class KeyframeCurve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    bool hasTangents = false;
  };

  KeyframeCurve() = default;
  explicit KeyframeCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

  // Keys as [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...] in rising time.
  static void Read(platform::FieldReader& fields, const std::string& key, KeyframeCurve& out);

  float Evaluate(float time) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace game
