/*
 * Draws the warnings that sit on top of the enemies: a glint on the limb about to strike, a marker
 * over the enemy whose health bar is showing, and arrows at the screen edge for enemies just out
 * of view. Draw visits objects tagged "Enemy", passes over inactive and dead ones, and returns how
 * many cues of each kind it drew. The cues are independent, so one enemy can get several in a
 * frame. The glint finds its limb by solving the figure's pose through WorldRenderer and
 * FigureDrawer.
 */
#include "app/draw/EnemyCueDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/draw/FigureDrawer.h"
#include "app/draw/WorldRenderer.h"
#include "enemies/EnemyActions.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/FigureLook.h"
#include "ui/UIHUDHealthBar.h"

namespace app {
namespace {

constexpr Color kOutline(16, 14, 18);
constexpr Color kMarker(255, 214, 64);
constexpr Color kArrow(255, 128, 40);
constexpr float kEdgeInset = 30.0f;  // pixels from the screen edge to the arrow's tip
constexpr float kArrowSize = 22.0f;
constexpr float kBodyHalfWidth = 0.4f;  // world units
constexpr Color kGlintCore(255, 255, 240);
constexpr Color kGlintEarly(255, 232, 110);
constexpr Color kGlintLate(255, 64, 40);
constexpr float kGlintSize = 16.0f;       // pixels at the start of a wind-up, at scale 1
constexpr float kGlintGrowth = 18.0f;     // pixels more by the time the blow lands
constexpr float kFlashShare = 0.3f;       // of the wind-up, the opening flash lasts this long
constexpr float kChamberedThigh = 45.0f;  // degrees: a front thigh raised past this is a kick coming

// Swings between 0.5 and 1, about once every 0.7 of unscaled time.
float Pulse() { return 0.75f + 0.25f * std::sin(platform::Time::unscaledTime() * 9.0f); }

// Replaces the colour's alpha. The value must lie within 0 to 1 to fit a byte, which is why
// callers clamp sums and products that involve the pulse.
Color Faded(Color c, float alpha) { return Color(c.r, c.g, c.b, static_cast<std::uint8_t>(255 * alpha)); }

// A triangle whose tip is at |tip|, pointing along |dir| (a unit vector), with a dark rim.
void Triangle(Painter& painter, PointF tip, PointF dir, float size, Color fill) {
  const PointF side{-dir.y, dir.x};
  const PointF back{tip.x - dir.x * size, tip.y - dir.y * size};
  const std::vector<PointF> inner{tip,
                                  {back.x + side.x * size * 0.6f, back.y + side.y * size * 0.6f},
                                  {back.x - side.x * size * 0.6f, back.y - side.y * size * 0.6f}};
  const PointF c{(inner[0].x + inner[1].x + inner[2].x) / 3.0f, (inner[0].y + inner[1].y + inner[2].y) / 3.0f};
  // Scaling about the centroid gives the rim: a size of 14 grows by 20 / 14, about 1.43. The size
  // must not be zero.
  const float rim = (size + 6.0f) / size;
  std::vector<PointF> outer;
  for (const PointF& q : inner) outer.push_back({c.x + (q.x - c.x) * rim, c.y + (q.y - c.y) * rim});
  painter.FillPolygon(outer, Faded(kOutline, fill.a / 255.0f));
  painter.FillPolygon(inner, fill);
}

Color Blend(Color a, Color b, float t) {
  // The difference is taken as an int, so a falling channel works too: 232 to 64 at t = 0.5 gives
  // 148.
  const auto mix = [t](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(x + (y - x) * t); };
  return Color(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a));
}

// A four-pointed glint: two thin crossed diamonds over a bright core.
void Glint(Painter& painter, PointF at, float size, Color rays) {
  const float thin = size * 0.22f;
  painter.FillPolygon({{at.x - size, at.y}, {at.x, at.y - thin}, {at.x + size, at.y}, {at.x, at.y + thin}}, rays);
  painter.FillPolygon({{at.x, at.y - size}, {at.x + thin, at.y}, {at.x, at.y + size}, {at.x - thin, at.y}}, rays);
  painter.FillCircle(at, size * 0.28f, Faded(kGlintCore, rays.a / 255.0f));
}

// Where the blow is being drawn back, on screen: the front fist, or the front foot when its thigh
// is raised (a kick being chambered).
PointF StrikingLimb(const platform::GameObject& enemy, const WorldView& view) {
  const auto* look = enemy.GetComponentInChildren<platform::FigureLook>();
  const platform::Vector3 p = enemy.transform().position();
  // Without a figure to solve, the cue falls back to a point at 80% of the standard body height.
  if (!look) return view.Project({p.x, p.y + platform::FigureLook::kBaseHeight * 0.8f, p.z});
  const platform::Vector3 feet = look->transform().position();
  const platform::Pose pose = WorldRenderer::PoseOf(*look);
  const FigureDrawer::Skeleton s = FigureDrawer::Solve(*look, pose);
  const platform::Vector2 limb = pose[platform::Joint::ThighFront] > kChamberedThigh ? s.ankleFront : s.wristFront;
  const PointF at = view.Project(feet);
  const float ppu = view.PixelsAt(feet.z);
  // The limb is measured from the feet in world units with y upwards, so its height is subtracted
  // on screen, and the facing mirrors its sideways offset.
  return {at.x + limb.x * ppu * WorldRenderer::FacingOf(look->transform()), at.y - limb.y * ppu};
}

void WindUpCue(Painter& painter, const platform::GameObject& enemy, const game::BlowWindUp& windUp,
               const WorldView& view, float pulse) {
  const float t = windUp.Progress(platform::Time::time());
  const PointF at = StrikingLimb(enemy, view);
  const float scale = view.ScaleAt(enemy.transform().position().z);
  // At scale 1 the glint grows from 16 to 34 pixels over the wind-up.
  const float size = (kGlintSize + kGlintGrowth * t) * scale;
  if (t < kFlashShare) {
    // Over the first 30% of the wind-up, a disc swells from 1 to 2.5 times the glint's size while
    // fading from 0.55 to nothing.
    const float flash = t / kFlashShare;
    painter.FillCircle(at, size * (1.0f + 1.5f * flash), Faded(kGlintCore, 0.55f * (1.0f - flash)));
  }
  Glint(painter, at, size, Faded(Blend(kGlintEarly, kGlintLate, t), std::clamp(0.7f + 0.3f * pulse, 0.0f, 1.0f)));
}

// Takes the first bar that is not the player's and has a unit. Null means no bar qualifies, and
// then no enemy gets the marker.
const platform::GameObject* ShownEnemy(const platform::Scene& scene) {
  for (const auto* bar : scene.FindObjectsOfType<game::UIHUDHealthBar>()) {
    if (!bar->isPlayer && bar->shownUnit()) return bar->shownUnit();
  }
  return nullptr;
}

float HeadHeight(const platform::GameObject& enemy) {
  const auto* look = enemy.GetComponentInChildren<platform::FigureLook>();
  return look ? look->height() : platform::FigureLook::kBaseHeight;
}

}  // namespace

EnemyCueDrawer::Drawn EnemyCueDrawer::Draw(Painter& painter, const platform::Scene& scene, const WorldView& view) {
  Drawn drawn;
  const float pulse = Pulse();
  const platform::GameObject* shown = ShownEnemy(scene);
  for (const platform::GameObject* enemy : scene.FindGameObjectsWithTag("Enemy")) {
    if (!enemy->activeInHierarchy()) continue;
    const auto* actions = enemy->GetComponent<game::EnemyActions>();
    if (!actions || actions->IsDead()) continue;
    const platform::Vector3 p = enemy->transform().position();
    if (const auto windUp = actions->WindingUp()) {
      WindUpCue(painter, *enemy, *windUp, view, pulse);
      ++drawn.windUps;
    }
    if (enemy == shown) {
      const PointF head = view.Project({p.x, p.y + HeadHeight(*enemy) + 0.12f, p.z});
      // Screen y grows downwards, so the direction (0, 1) points the tip at the head from above.
      Triangle(painter, head, {0.0f, 1.0f}, 14.0f * view.ScaleAt(p.z), kMarker);
      ++drawn.markers;
    }
    // Off-screen: not even a shoulder shows yet.
    const bool left = p.x < view.LeftX() - kBodyHalfWidth;
    const bool right = p.x > view.RightX() + kBodyHalfWidth;
    if (!left && !right) continue;
    const float beyond = left ? view.LeftX() - p.x : p.x - view.RightX();
    // Enemies further out than the arrow's reach get no arrow, which also keeps the nearness below
    // from going negative.
    if (beyond > kArrowReach) continue;
    // Brighter the closer it is to walking in.
    const float near = 1.0f - beyond / kArrowReach;
    // Follows the enemy's height at one unit above its position but stays 90 pixels clear of top
    // and bottom. The clamp needs a view at least 180 pixels high.
    const float y = std::clamp(view.Project({p.x, p.y + 1.0f, p.z}).y, 90.0f, static_cast<float>(view.height) - 90.0f);
    const PointF tip{left ? kEdgeInset : static_cast<float>(view.width) - kEdgeInset, y};
    // The arrow grows as the enemy approaches, from 0.8 towards 1.2 times its base size, or 17.6
    // towards 26.4 pixels.
    Triangle(painter, tip, {left ? -1.0f : 1.0f, 0.0f}, kArrowSize * (0.8f + 0.4f * near),
             Faded(kArrow, std::clamp(pulse * (0.55f + 0.45f * near), 0.0f, 1.0f)));
    ++(left ? drawn.leftArrows : drawn.rightArrows);
  }
  return drawn;
}

}  // namespace app
