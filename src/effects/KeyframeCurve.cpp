/*
 * Read builds a key list from authored fields, and Evaluate finds the two keys around a time and
 * blends between them. Evaluate relies on the strictly rising order that Read demands; the public
 * constructor does not check it.
 */
#include "effects/KeyframeCurve.h"

#include <algorithm>

#include "platform/resources/FieldReader.h"

namespace game {

void KeyframeCurve::Read(platform::FieldReader& fields, const std::string& key, KeyframeCurve& out) {
  // An absent key leaves out as it was, so a default curve survives.
  if (!fields.Has(key)) return;
  std::vector<Key> keys;
  fields.ReadEach(key, [&keys](platform::FieldReader& k) {
    Key entry;
    if (!k.Has("time") || !k.Has("value")) k.Fail("", "a keyframe needs \"time\" and \"value\"");
    k.Read("time", entry.time);
    k.Read("value", entry.value);
    entry.hasTangents = k.Has("inTangent") || k.Has("outTangent");
    k.Read("inTangent", entry.inTangent);
    k.Read("outTangent", entry.outTangent);
    // Equal times fail as well, because Evaluate divides by the gap between neighbouring keys.
    if (!keys.empty() && entry.time <= keys.back().time) k.Fail("time", "keyframes must be in rising time");
    keys.push_back(entry);
  });
  out = KeyframeCurve(std::move(keys));
}

float KeyframeCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Finds the first key later than time. The end checks above put time strictly between the first
  // and last key, so next and next - 1 both exist.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  const float span = b.time - a.time;
  const float u = (time - a.time) / span;
  if (!a.hasTangents || !b.hasTangents) return a.value + (b.value - a.value) * u;
  const float u2 = u * u;
  const float u3 = u2 * u;
  // Tangents are slopes per unit of time, while u runs from 0 to 1, hence the factor span.
  // Halfway, at u = 0.5, the four weights are 0.5, 0.125, 0.5 and -0.125.
  return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.outTangent + (-2 * u3 + 3 * u2) * b.value +
         (u3 - u2) * span * b.inTangent;
}

}  // namespace game
