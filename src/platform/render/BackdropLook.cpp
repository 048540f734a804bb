/*
 * Turns authored fields into a backdrop's settings, then derives two rows of buildings and a star
 * field from them on demand. Deserialize only marks the derived data stale. The first call to
 * Skyline or Stars after that runs Regenerate, which fills both rows and the stars in mutable
 * caches, so the const getters can do it. The random values come from one generator in a fixed
 * order, so adding, removing or moving a draw changes everything drawn after it for the same seed.
 */
#include "platform/render/BackdropLook.h"

#include <algorithm>
#include <random>

#include "platform/resources/FieldReader.h"

namespace platform {

namespace {

// The stage's own generator: drawing the backdrop must not consume the game's seeded Random.
class SkylineRandom {
 public:
  // A multiplicative generator cannot leave state zero, so seed 0 becomes 1 and both seeds give
  // the same skyline.
  explicit SkylineRandom(std::uint32_t seed) : engine_(seed == 0 ? 1u : seed) {}
  // Scales one draw to 0..1 with both ends possible, then maps it: a unit of 0.25 in Range(2, 4)
  // gives 2.5.
  float Range(float lo, float hi) {
    const float unit =
        static_cast<float>(engine_() - engine_.min()) / static_cast<float>(engine_.max() - engine_.min());
    return lo + (hi - lo) * unit;
  }
  // Uses up one draw whatever the result; a p of 0 never succeeds, as no draw is below 0.
  bool Chance(float p) { return Range(0.0f, 1.0f) < p; }

 private:
  std::minstd_rand engine_;
};

// One factor for all three channels keeps the hue, alpha is left alone, and the clamp stops a
// factor above 1 from pushing a bright channel past 1.
Color Shade(const Color& c, float factor) {
  return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
          std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

// How much of the layer the camera can see past the stage ends: room for a wide window.
constexpr float kViewMargin = 24.0f;

}  // namespace

void BackdropLook::Deserialize(FieldReader& fields) {
  Color::Read(fields, "skyTop", skyTop);
  Color::Read(fields, "skyBottom", skyBottom);
  Color::Read(fields, "buildingFar", buildingFar);
  Color::Read(fields, "buildingNear", buildingNear);
  Color::Read(fields, "windowLit", windowLit);
  Color::Read(fields, "windowDark", windowDark);
  Color::Read(fields, "sidewalk", sidewalk);
  Color::Read(fields, "curb", curb);
  Color::Read(fields, "street", street);
  Color::Read(fields, "laneMark", laneMark);
  Color::Read(fields, "lampLight", lampLight);
  fields.Read("seed", seed);
  fields.Read("litFraction", litFraction);
  fields.Read("groundY", groundY);
  fields.Read("depthNear", depthNear);
  fields.Read("depthFar", depthFar);
  fields.Read("left", left);
  fields.Read("right", right);
  fields.Read("parallax", parallax);
  fields.Read("night", night);
  fields.Read("streetLamps", streetLamps);
  fields.Read("lampSpacing", lampSpacing, Range::AtLeast(1));
  fields.ReadEnum("structures", structures,
                  {{"city", Structures::City}, {"docks", Structures::Docks}, {"subway", Structures::Subway}});
  ReadProps(fields);
  ReadForeground(fields);
  fields.Read("foregroundParallax", foregroundParallax, Range::Between(1, 3));
  Color::Read(fields, "foregroundColor", foregroundColor);
  // Fail throws, so the checks from here on stop at the first broken rule and leave the fields
  // read so far in place.
  if (litFraction < 0.0f || litFraction > 1.0f) fields.Fail("litFraction", "must be from 0 to 1");
  // Compares the final values, not just the authored ones: a file that gives only depthNear as 3
  // fails against the default depthFar of 2.
  if (depthFar <= depthNear) fields.Fail("depthFar", "must be further (larger) than depthNear");
  if (right <= left) fields.Fail("right", "must be to the right of left");
  // Bounds the work in Regenerate: a near block and its alley take at least 3 units, so at
  // parallax 1 the near row stays around 683 blocks (2048 / 3).
  if (right - left > 2000.0f) fields.Fail("right", "the stage may span at most 2000 units");
  if (parallax < 0.0f || parallax > 1.0f) fields.Fail("parallax", "must be from 0 to 1");
  generated_ = false;
}

void BackdropLook::ReadProps(FieldReader& fields) {
  using Kind = Prop::Kind;
  // An authored list replaces the current one, so reading the same object twice does not double
  // the props. A missing or null list keeps what is there.
  if (fields.Has("props")) props.clear();
  fields.ReadEach("props", [this](FieldReader& entry) {
    // Made afresh for each entry, so a field left out falls back to the default and not to the
    // previous entry's value.
    Prop prop;
    entry.ReadEnum("kind", prop.kind,
                   {{"hydrant", Kind::Hydrant},
                    {"bin", Kind::Bin},
                    {"bench", Kind::Bench},
                    {"crate", Kind::Crate},
                    {"barrel", Kind::Barrel},
                    {"bollard", Kind::Bollard},
                    {"sign", Kind::Sign}});
    entry.Read("x", prop.x, Range::Between(-5000, 5000));
    Color::Read(entry, "color", prop.color);
    props.push_back(prop);
  });
}

void BackdropLook::ReadForeground(FieldReader& fields) {
  using Kind = ForegroundPiece::Kind;
  // Replaced as a whole when authored, in the same way as props.
  if (fields.Has("foreground")) foreground.clear();
  fields.ReadEach("foreground", [this](FieldReader& entry) {
    ForegroundPiece piece;
    entry.ReadEnum("kind", piece.kind, {{"post", Kind::Post}, {"pillar", Kind::Pillar}, {"rope", Kind::Rope}});
    entry.Read("x", piece.x, Range::Between(-5000, 5000));
    foreground.push_back(piece);
  });
}

const std::vector<BackdropLook::Building>& BackdropLook::Skyline(int layer) const {
  if (!generated_) Regenerate();
  // Out-of-range layers are pulled in: -1 gives the far row and 5 the near one. The reference is
  // to the cached row, which the next Regenerate refills in place.
  return layers_[std::clamp(layer, 0, kLayers - 1)];
}

const std::vector<BackdropLook::Star>& BackdropLook::Stars() const {
  if (!generated_) Regenerate();
  return stars_;
}

void BackdropLook::Regenerate() const {
  // The cast wraps a negative seed to a large unsigned one, so -1 is a usable seed too.
  SkylineRandom random(static_cast<std::uint32_t>(seed));
  for (int layer = 0; layer < kLayers; ++layer) {
    auto& buildings = layers_[layer];
    buildings.clear();
    const float p = parallaxOf(layer);
    // With the default stage (-20 to 60, parallax 0.6) the near row runs from -36 to 60, and the
    // far row, at half the parallax, from -30 to 42. Taking min and max keeps the loop going
    // forward even when left and right are swapped in code.
    const float from = std::min(left, right) * p - kViewMargin;
    const float to = std::max(left, right) * p + kViewMargin;
    const bool far = layer == 0;
    for (float x = from; x < to;) {
      Building b;
      b.x = x;
      b.width = far ? random.Range(2.0f, 4.0f) : random.Range(2.6f, 5.0f);
      b.height = far ? random.Range(4.0f, 8.0f) : random.Range(3.0f, 6.5f);
      b.color = Shade(far ? buildingFar : buildingNear, random.Range(0.82f, 1.18f));
      // Whole windows that fit after a side margin of 0.3 in all: a near block 2.6 wide gets 2.3 /
      // 0.65 = 3 columns.
      b.columns = std::max(1, static_cast<int>((b.width - 0.3f) / (far ? 0.55f : 0.65f)));
      b.rows = std::max(1, static_cast<int>((b.height - 0.6f) / (far ? 0.6f : 0.75f)));
      b.lit.resize(static_cast<std::size_t>(b.columns * b.rows));
      // The far row is dimmer: at the default 0.35 about 21% of its windows are lit.
      const float lit = far ? litFraction * 0.6f : litFraction;
      for (auto& w : b.lit) w = random.Chance(lit) ? 1 : 0;
      b.antenna = random.Chance(far ? 0.25f : 0.15f);
      // A roof carries an antenna or a box, not both. The box draw is skipped when there is an
      // antenna, so the number of draws varies by building.
      b.rooftopBox = !b.antenna && random.Chance(0.3f);
      // The window list moves into the row here, so the step to the next building takes its width
      // from the stored element.
      buildings.push_back(std::move(b));
      // Alleys between the near blocks let the far row and the sky show through.
      x += buildings.back().width + (far ? random.Range(0.0f, 0.3f) : random.Range(0.4f, 2.2f));
    }
  }
  stars_.clear();
  // Braced values are evaluated left to right, so x, y and size take their draws in the same order
  // on each compiler. The stars come after the buildings, so changing the stage's extent moves
  // them as well.
  for (int i = 0; i < 70; ++i)
    stars_.push_back({random.Range(0.0f, 1.0f), random.Range(0.0f, 0.75f), random.Range(1.0f, 2.2f)});
  generated_ = true;
}

}  // namespace platform
