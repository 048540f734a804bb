/*
 * Walks the objects tagged as enemies once, painting a pointer over the one on the HUD's enemy bar
 * and an arrow at the side of the screen for those a short way outside it. Distances are judged in
 * world units and only the results are projected to pixels. Inactive or dead enemies, and those
 * without EnemyActions, get nothing, while one enemy can earn both cues. The counts returned tell
 * what was painted.
 */
#include "app/desktop/EnemyCueDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// Swings between 0.5 and 1.
float Pulse() { return 0.75f + 0.25f * std::sin(platform::Time::unscaledTime() * 9.0f); }

// Replaces the colour's alpha instead of scaling it; |alpha| must lie within 0 to 1 to fit the
// byte.
Color Faded(Color c, float alpha) { return Color(c.r, c.g, c.b, static_cast<std::uint8_t>(255 * alpha)); }

// A triangle whose tip is at |tip|, pointing along |dir| (a unit vector), with a dark rim.
void Triangle(Painter& painter, PointF tip, PointF dir, float size, Color fill) {
  // A quarter turn of |dir|; both must have length 1 for the base to come out 1.2 times |size|
  // wide.
  const PointF side{-dir.y, dir.x};
  const PointF back{tip.x - dir.x * size, tip.y - dir.y * size};
  const std::vector<PointF> inner{
      tip, {back.x + side.x * size * 0.6f, back.y + side.y * size * 0.6f},
      {back.x - side.x * size * 0.6f, back.y - side.y * size * 0.6f}};
  const PointF c{(inner[0].x + inner[1].x + inner[2].x) / 3.0f, (inner[0].y + inner[1].y + inner[2].y) / 3.0f};
  // Growing the triangle about its centroid by this factor moves the tip out 4 pixels and the base
  // 2, whatever the size. |size| must not be zero.
  const float rim = (size + 6.0f) / size;
  std::vector<PointF> outer;
  for (const PointF& q : inner) outer.push_back({c.x + (q.x - c.x) * rim, c.y + (q.y - c.y) * rim});
  painter.FillPolygon(outer, Faded(kOutline, fill.a / 255.0f));
  painter.FillPolygon(inner, fill);
}

// The first enemy bar that has a unit wins; with none the result is null and no marker is drawn.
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
    if (enemy == shown) {
      // Screen y grows downward, so the direction (0, 1) makes the marker point down at the head.
      const PointF head = view.Project({p.x, p.y + HeadHeight(*enemy) + 0.12f, p.z});
      Triangle(painter, head, {0.0f, 1.0f}, 14.0f * view.ScaleAt(p.z), kMarker);
      ++drawn.markers;
    }
    // Off-screen: not even a shoulder shows yet.
    const bool left = p.x < view.LeftX() - kBodyHalfWidth;
    const bool right = p.x > view.RightX() + kBodyHalfWidth;
    if (!left && !right) continue;
    // Measured from the edge itself, without the body margin, so for an arrow it starts just above
    // 0.4.
    const float beyond = left ? view.LeftX() - p.x : p.x - view.RightX();
    if (beyond > kArrowReach) continue;
    // Brighter the closer it is to walking in.
    const float near = 1.0f - beyond / kArrowReach;
    // Follows the enemy's height on screen but stays 90 pixels off top and bottom; the clamp needs
    // a view at least 180 pixels high.
    const float y = std::clamp(view.Project({p.x, p.y + 1.0f, p.z}).y, 90.0f, static_cast<float>(view.height) - 90.0f);
    const PointF tip{left ? kEdgeInset : static_cast<float>(view.width) - kEdgeInset, y};
    // At 3.5 units out |near| is 0.5, giving an arrow of 22 pixels and an alpha of 0.775 times the
    // pulse.
    Triangle(painter, tip, {left ? -1.0f : 1.0f, 0.0f}, kArrowSize * (0.8f + 0.4f * near),
             Faded(kArrow, std::clamp(pulse * (0.55f + 0.45f * near), 0.0f, 1.0f)));
    // The conditional picks the counter itself, so the increment lands in |drawn|.
    ++(left ? drawn.leftArrows : drawn.rightArrows);
  }
  return drawn;
}

}  // namespace app
