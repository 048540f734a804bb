/*
 * Draws effects and props as flat shapes in screen pixels. DrawEffect reads an effect's position,
 * size, alpha and progress, then branches on its shape; DrawProp turns a prop into a pixel box and
 * passes it to DrawPropShape, which needs no world view and so can fill a box from elsewhere. No
 * state is kept between frames: movement comes from the effect's age and progress or the platform
 * clock, and variety from a hash of the effect's address.
 */
#include "app/draw/EffectDrawer.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "effects/EffectVisual.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/PropLook.h"

namespace app {

namespace {

constexpr float kTwoPi = 6.2831853f;

// The given alpha replaces the colour's own, so a caller that wants both must multiply them, as
// Flash does.
Color ToColor(const glm::vec4& c, float alpha) { return Color::FromUnit(c.r, c.g, c.b, alpha); }
Color ToColor(const platform::Color& c) { return Color::FromUnit(c.r, c.g, c.b, c.a); }
// Moves each channel towards white by t and keeps alpha: 100 at t = 0.35 becomes 154.
Color Lighter(Color c, float t) {
  auto ch = [t](std::uint8_t v) { return static_cast<std::uint8_t>(v + (255 - v) * t); };
  return Color(ch(c.r), ch(c.g), ch(c.b), c.a);
}
// Here k is the share of brightness kept, not removed: 0.5 turns 200 into 100. It must stay within
// 0 to 1 for the result to fit a byte.
Color Darker(Color c, float k) {
  return Color(static_cast<std::uint8_t>(c.r * k), static_cast<std::uint8_t>(c.g * k),
               static_cast<std::uint8_t>(c.b * k), c.a);
}

// A fixed per-object angle offset, so two sparks side by side do not look stamped.
float Jitter(const void* object, int i) {
  // Gives one of 1000 values from 0 to 0.999. The same object and index give the same value each
  // frame, so shapes vary without shaking.
  const auto h = std::hash<const void*>{}(object) ^ (static_cast<std::size_t>(i) * 0x9E3779B97F4A7C15ull);
  return static_cast<float>(h % 1000) / 1000.0f;
}

std::vector<PointF> Ellipse(PointF c, float rx, float ry, int steps = 20) {
  std::vector<PointF> pts;
  for (int i = 0; i < steps; ++i) {
    const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(steps);
    pts.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
  }
  return pts;
}

}  // namespace

void EffectDrawer::DrawEffect(Painter& painter, const game::EffectVisual& e, const WorldView& view) {
  using Shape = game::EffectVisual::Shape;
  const glm::vec3 at = e.DrawPosition();
  const PointF c = view.Project(at);
  const float ppu = view.PixelsAt(at.z);
  const float size = e.CurrentSize() * ppu;
  const float alpha = e.Alpha();
  const float p = e.Progress();
  // Applies to all shapes, so Flash and Aura also need a positive size and alpha here, though they
  // set their own opacity below.
  if (alpha <= 0.0f || size <= 0.0f) return;
  const Color color = ToColor(e.color, alpha);
  // At least one, because the angles below divide by it.
  const int count = std::max(1, e.count);
  const float countF = static_cast<float>(count);

  switch (e.shape) {
    case Shape::Burst: {
      for (int i = 0; i < count; ++i) {
        // Spokes are evenly spaced, then each is turned by up to 0.4 of a step. With 8 spokes a
        // step is 45 degrees and the shift stays under 18.
        const float a = kTwoPi * (static_cast<float>(i) + Jitter(&e, i) * 0.4f) / countF;
        const float len = size * (0.75f + 0.5f * Jitter(&e, i + 7));
        // Half the angle of a spoke's base, so the base takes 44% of its step and gaps remain
        // between spokes.
        const float half = kTwoPi / countF * 0.22f;
        painter.FillPolygon({{c.x + std::cos(a - half) * size * 0.25f, c.y + std::sin(a - half) * size * 0.25f},
                             {c.x + std::cos(a) * len, c.y + std::sin(a) * len},
                             {c.x + std::cos(a + half) * size * 0.25f, c.y + std::sin(a + half) * size * 0.25f}},
                            color);
      }
      // Wider than the ring of spoke bases at 0.25 of the size, so it hides where they start.
      painter.FillCircle(c, size * 0.38f, color);
      painter.FillCircle(c, size * 0.22f, Lighter(color, 0.7f));
      break;
    }
    case Shape::Ring: {
      // The line thins as the effect ages: at a size of 100 it goes from 14 pixels to 5.6, and it
      // stops at 2 for small rings.
      const float thickness = std::max(2.0f, size * 0.14f * (1.0f - 0.6f * p));
      constexpr int kSteps = 28;
      for (int i = 0; i < kSteps; ++i) {
        const float a0 = kTwoPi * static_cast<float>(i) / kSteps;
        const float a1 = kTwoPi * static_cast<float>(i + 1) / kSteps;
        painter.DrawLine({c.x + std::cos(a0) * size, c.y + std::sin(a0) * size * 0.8f},
                         {c.x + std::cos(a1) * size, c.y + std::sin(a1) * size * 0.8f}, color, thickness);
      }
      break;
    }
    case Shape::Spark: {
      for (int i = 0; i < count; ++i) {
        const float a = kTwoPi * (static_cast<float>(i) + Jitter(&e, i) * 0.6f) / countF;
        // The inner end travels from 0.25 to 0.6 of the size while the outer stays at 0.7 or more,
        // so the spark shortens from the inside without turning over.
        const float inner = size * (0.25f + 0.35f * p);
        const float outer = size * (0.7f + 0.3f * Jitter(&e, i + 3));
        painter.DrawLine({c.x + std::cos(a) * inner, c.y + std::sin(a) * inner},
                         {c.x + std::cos(a) * outer, c.y + std::sin(a) * outer}, color,
                         std::max(1.5f, size * 0.09f * (1.0f - p)));
      }
      // A bright core that shrinks to nothing at 35% of the effect's life.
      if (p < 0.35f) painter.FillCircle(c, size * 0.3f * (1.0f - p / 0.35f), Lighter(color, 0.8f));
      break;
    }
    case Shape::Dust: {
      for (int i = 0; i < count; ++i) {
        // Spreads the puffs from -1 to 1: five of them sit at -1, -0.5, 0, 0.5 and 1. The inner
        // max avoids a division by zero when there is one.
        const float spread = (static_cast<float>(i) / static_cast<float>(std::max(1, count - 1)) - 0.5f) * 2.0f;
        const float r = size * (0.28f + 0.12f * Jitter(&e, i)) * (0.7f + 0.5f * p);
        const PointF puff{c.x + spread * size * 0.9f, c.y - r * 0.6f - p * size * 0.3f * Jitter(&e, i + 11)};
        painter.FillCircle(puff, r, color);
      }
      break;
    }
    case Shape::Flash:
      // Strongest at once, gone by the end of its life.
      painter.FillRect({0.0f, 0.0f, static_cast<float>(view.width), static_cast<float>(view.height)},
                       ToColor(e.color, e.color.a * (1.0f - p)));
      break;
    case Shape::Aura: {
      // Tongues of light licking up round the body, flickering, over the whole life.
      const float height = e.CurrentSize() * ppu;
      const float flicker = 0.7f + 0.3f * std::sin(e.Age() * 31.0f);
      // A fixed 0.55 stands in for the effect's own alpha. With flicker between 0.4 and 1, opacity
      // runs from 0.22 to 0.55.
      const Color glow = ToColor(e.color, 0.55f * flicker);
      for (int i = 0; i < count; ++i) {
        // Centres the tongues on the body: four give -0.375, -0.125, 0.125 and 0.375. The same
        // value tilts each tip outwards.
        const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f;  // across the body
        const float wave = std::sin(e.Age() * 14.0f + static_cast<float>(i) * 1.7f);
        const float top = height * (0.75f + 0.3f * Jitter(&e, i) + 0.12f * wave);
        const float x = c.x + u * height * 0.55f;
        painter.FillPolygon({{x - height * 0.09f, c.y}, {x + u * height * 0.2f, c.y - top}, {x + height * 0.09f, c.y}},
                            glow);
      }
      painter.FillPolygon(Ellipse(c, height * 0.42f, height * 0.1f, 20), ToColor(e.color, 0.4f * flicker));
      break;
    }
    case Shape::Coin: {
      const float r = size * 0.5f;
      // The absolute cosine narrows the coin to its edge and widens it again, so both sides look
      // alike.
      const float spin = std::fabs(std::cos(e.Age() * 9.0f));
      // Keeps 12% of the radius, so the coin does not vanish when seen edge-on.
      const float rx = std::max(r * spin, r * 0.12f);
      painter.FillPolygon(Ellipse(c, rx + 2.0f, r + 2.0f, 24), Darker(color, 0.55f));
      painter.FillPolygon(Ellipse(c, rx, r, 24), color);
      painter.FillPolygon(Ellipse(c, rx * 0.62f, r * 0.62f, 20), Lighter(color, 0.35f));
      painter.FillCircle({c.x - rx * 0.3f, c.y - r * 0.35f}, r * 0.14f,
                         Color(255, 255, 255, static_cast<std::uint8_t>(200 * alpha)));
      break;
    }
  }
}

// Lays each shape out in fractions of the box, so it scales with it. Some parts, such as outlines,
// the barrel's lid and the bullet's glow, reach past the box, so icons need some room around them.
void EffectDrawer::DrawPropShape(Painter& painter, platform::PropLook::Shape shape, const RectF& box, Color fill,
                                 Color ink, float line) {
  using Shape = platform::PropLook::Shape;
  const float w = box.w;
  const float h = box.h;
  switch (shape) {
    case Shape::Box:
      painter.FillRect(box, fill);
      painter.DrawRect(box, ink, line);
      break;
    case Shape::Crate:
      painter.FillRect(box, fill);
      painter.DrawLine({box.x, box.y}, {box.x + w, box.y + h}, Darker(fill, 0.7f), line * 1.5f);
      painter.DrawLine({box.x + w, box.y}, {box.x, box.y + h}, Darker(fill, 0.7f), line * 1.5f);
      painter.DrawRect(box, ink, line * 1.5f);
      break;
    case Shape::Barrel:
      painter.FillRect(box, fill);
      // The lid is centred on the box's top edge, so it rises 0.15 of the width above it: 6 pixels
      // for a width of 40.
      painter.FillPolygon(Ellipse({box.x + w * 0.5f, box.y}, w * 0.5f, w * 0.15f), Lighter(fill, 0.25f));
      for (float t : {0.25f, 0.75f}) painter.FillRect({box.x, box.y + h * t, w, line * 1.5f}, Darker(fill, 0.6f));
      painter.DrawRect(box, ink, line);
      break;
    case Shape::Bat: {
      // Lying on the ground: handle to the left, barrel to the right.
      const float y = box.y + h * 0.5f;
      // A thick ink line goes down first, and the fill on top leaves its border showing as the
      // outline.
      painter.DrawLine({box.x, y}, {box.x + w, y}, ink, h + 2 * line);
      painter.FillPolygon({{box.x, y - h * 0.22f},
                           {box.x + w * 0.45f, y - h * 0.3f},
                           {box.x + w, y - h * 0.5f},
                           {box.x + w, y + h * 0.5f},
                           {box.x + w * 0.45f, y + h * 0.3f},
                           {box.x, y + h * 0.22f}},
                          fill);
      break;
    }
    case Shape::Knife:
      painter.FillPolygon(
          {{box.x + w * 0.35f, box.y + h * 0.2f}, {box.x + w, box.y + h * 0.55f}, {box.x + w * 0.35f, box.y + h}},
          fill);
      // The handle is 0.36 wide while the blade starts at 0.35, a small overlap that hides the
      // join.
      painter.FillRect({box.x, box.y + h * 0.35f, w * 0.36f, h * 0.5f}, Darker(fill, 0.35f));
      break;
    case Shape::Gun:
      painter.FillRect({box.x, box.y, w, h * 0.4f}, fill);
      painter.FillPolygon({{box.x + w * 0.05f, box.y + h * 0.4f},
                           {box.x + w * 0.35f, box.y + h * 0.4f},
                           {box.x + w * 0.3f, box.y + h},
                           {box.x, box.y + h}},
                          fill);
      painter.DrawRect({box.x, box.y, w, h * 0.4f}, ink, line);
      break;
    case Shape::Fist: {
      // Four knuckles over a palm, a thumb across the front.
      painter.FillRect({box.x + w * 0.1f, box.y + h * 0.35f, w * 0.8f, h * 0.55f}, fill);
      for (int i = 0; i < 4; ++i) {
        // Knuckles sit 0.2 of the width apart with a radius of 0.12, so neighbours overlap into
        // one row.
        const float x = box.x + w * (0.2f + 0.2f * static_cast<float>(i));
        painter.FillCircle({x, box.y + h * 0.35f}, w * 0.12f, fill);
        painter.FillCircle({x, box.y + h * 0.3f}, w * 0.05f, Lighter(fill, 0.45f));
      }
      painter.DrawLine({box.x + w * 0.15f, box.y + h * 0.62f}, {box.x + w * 0.62f, box.y + h * 0.7f},
                       Darker(fill, 0.7f), line * 2.0f);
      painter.DrawRect({box.x + w * 0.1f, box.y + h * 0.35f, w * 0.8f, h * 0.55f}, ink, line);
      break;
    }
    case Shape::Bullet: {
      const PointF c{box.x + w * 0.5f, box.y + h * 0.5f};
      // The glow's radius is 1.6 times the longer side: 16 pixels for a bullet 10 long.
      painter.FillCircle(c, std::max(w, h) * 1.6f, Color(fill.r, fill.g, fill.b, 60));
      painter.FillPolygon(Ellipse(c, w * 0.5f, h * 0.5f, 12), fill);
      painter.FillPolygon(Ellipse(c, w * 0.3f, h * 0.25f, 10), Lighter(fill, 0.7f));
      break;
    }
    case Shape::Health:
      // The background is a fixed near-white; the prop's fill colours just the cross.
      painter.FillRect(box, Color(245, 245, 245));
      painter.DrawRect(box, ink, line);
      painter.FillRect({box.x + w * 0.38f, box.y + h * 0.2f, w * 0.24f, h * 0.6f}, fill);
      painter.FillRect({box.x + w * 0.2f, box.y + h * 0.38f, w * 0.6f, h * 0.24f}, fill);
      break;
  }
}

void EffectDrawer::DrawProp(Painter& painter, const platform::PropLook& prop, const WorldView& view) {
  platform::Vector3 at = prop.transform().position();
  // Floats between 0.02 and 0.14 units above the prop's position, so a bobbing prop does not sink
  // below it.
  if (prop.bob) at.y += 0.08f + std::sin(platform::Time::time() * 3.0f) * 0.06f;
  const float ppu = view.PixelsAt(at.z);
  const PointF base = view.Project(at);
  const float w = prop.size.x * ppu;
  const float h = prop.size.y * ppu;
  const Color fill = ToColor(prop.color);
  const Color ink = ToColor(prop.outline);
  const float line = std::max(1.5f, 0.03f * ppu);
  // The prop's position is the middle of its bottom edge. Screen rows grow downwards, so the box's
  // top is the base minus the height.
  const RectF box{base.x - w * 0.5f, base.y - h, w, h};

  DrawPropShape(painter, prop.shape, box, fill, ink, line);
  // The glint takes the first 0.25 of each 1.6 on the clock. It crosses the box from left to right
  // and its size follows a half sine, nothing at either end and largest halfway.
  if (prop.bob && std::fmod(platform::Time::time(), 1.6f) < 0.25f) {
    // A glint now and then so a pickup catches the eye.
    const float t = std::fmod(platform::Time::time(), 1.6f) / 0.25f;
    const PointF g{box.x + w * t, box.y + h * 0.3f};
    const float s = 0.12f * ppu * std::sin(t * 3.14159f);
    painter.FillPolygon({{g.x, g.y - s}, {g.x + s * 0.3f, g.y}, {g.x, g.y + s}, {g.x - s * 0.3f, g.y}},
                        Color(255, 255, 255, 220));
    painter.FillPolygon({{g.x - s, g.y}, {g.x, g.y - s * 0.3f}, {g.x + s, g.y}, {g.x, g.y + s * 0.3f}},
                        Color(255, 255, 255, 220));
  }
}

}  // namespace app
