/*
 * Works out how an effect looks at the current moment from one stored value, the time of its last
 * activation. OnEnable takes that time, Age measures from it, and size, fade and height all follow
 * from Age, so nothing is updated per frame. Switching the object off and on again replays the
 * shape from the start.
 */
#include "effects/EffectVisual.h"

#include <algorithm>
#include <vector>

#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/resources/FieldReader.h"

namespace game {

void EffectVisual::Deserialize(platform::FieldReader& fields) {
  fields.ReadEnum("shape", shape,
                  {{"burst", Shape::Burst},
                   {"ring", Shape::Ring},
                   {"spark", Shape::Spark},
                   {"dust", Shape::Dust},
                   {"coin", Shape::Coin},
                   {"flash", Shape::Flash},
                   {"aura", Shape::Aura}});
  if (fields.Has("color")) {
    std::vector<float> rgba;
    fields.Read("color", rgba);
    if (rgba.size() != 3 && rgba.size() != 4) fields.Fail("color", "expected [r, g, b] or [r, g, b, a]");
    for (float c : rgba) {
      if (c < 0.0f || c > 1.0f) fields.Fail("color", "colour channels run from 0 to 1");
    }
    color = glm::vec4(rgba[0], rgba[1], rgba[2], rgba.size() == 4 ? rgba[3] : 1.0f);
  }
  fields.Read("size", size, platform::Range::NotNegative());
  fields.Read("endSize", endSize, platform::Range::NotNegative());
  fields.Read("lifetime", lifetime, platform::Range::Positive());
  fields.Read("rise", rise);
  fields.Read("count", count, platform::Range::AtLeast(1));
}

void EffectVisual::OnEnable() { enabledAt_ = platform::Time::timeAsDouble(); }

// Subtracts in double and narrows only the small difference, so ages stay exact late in a long
// session.
float EffectVisual::Age() const { return static_cast<float>(platform::Time::timeAsDouble() - enabledAt_); }

float EffectVisual::Progress() const {
  // Counts as played out, which also avoids dividing by zero.
  if (lifetime <= 0.0f) return 1.0f;
  return std::clamp(Age() / lifetime, 0.0f, 1.0f);
}

float EffectVisual::CurrentSize() const { return size + (endSize - size) * Progress(); }

float EffectVisual::Alpha() const {
  const float p = Progress();
  // At progress 0.75 the fade is 1 - 0.25 * 2 = 0.5, half the authored alpha.
  const float fade = p <= 0.5f ? 1.0f : 1.0f - (p - 0.5f) * 2.0f;
  return color.a * fade;
}

glm::vec3 EffectVisual::DrawPosition() const {
  // Age has no upper limit, so it is capped here: with rise 2 and lifetime 0.4 the shape stops 0.8
  // up.
  return transform().position() + glm::vec3(0.0f, rise * std::min(Age(), lifetime), 0.0f);
}

}  // namespace game
