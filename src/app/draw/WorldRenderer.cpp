/*
 * Turns one frame of a scene into painter calls. A single WorldView, derived from the camera, is
 * shared by the steps so that positions and sizes agree. Active components near the screen go into
 * one flat list, which is sorted by depth and walked twice: first for shadows, then for bodies. A
 * weapon held by a figure gets no entry and travels as a field of its holder's. The counts stay in
 * stats_ until the next Draw.
 */
#include "app/draw/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/draw/BackdropDrawer.h"
#include "app/draw/EffectDrawer.h"
#include "app/draw/EnemyCueDrawer.h"
#include "app/draw/FigureDrawer.h"
#include "app/draw/StreetPropDrawer.h"
#include "effects/EffectVisual.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/render/BackdropLook.h"
#include "platform/render/FigureLook.h"
#include "platform/render/PropLook.h"

namespace app {

namespace {

// Things further off-screen than this (world units) are skipped.
constexpr float kCullMargin = 3.0f;
constexpr Color kEmptyStage(22, 22, 28);

// One entry of the draw list. It borrows the component, and kind must match its real type because
// Draw casts by it. The order of the enumerators is the tie-break of the sort.
struct Item {
  enum class Kind { Prop, Figure, Effect };  // at the same depth, effects go over units
  Kind kind;
  float z;
  const platform::Component* component;
  platform::FigureLook::Weapon held = platform::FigureLook::Weapon::None;
};

// The figure holding a prop: the nearest look up the prop's parents (a weapon model hangs under
// the fighter's weapon bone).
const platform::FigureLook* HolderOf(const platform::PropLook& prop) {
  for (const platform::Transform* t = prop.transform().parent(); t; t = t->parent()) {
    if (const auto* look = t->gameObject().GetComponent<platform::FigureLook>()) return look;
  }
  return nullptr;
}

// None for a shape that isn't a weapon; Draw then keeps the prop as an item of its own, even under
// a figure.
platform::FigureLook::Weapon HeldWeapon(platform::PropLook::Shape shape) {
  using Shape = platform::PropLook::Shape;
  using Weapon = platform::FigureLook::Weapon;
  switch (shape) {
    case Shape::Bat: return Weapon::Bat;
    case Shape::Knife: return Weapon::Knife;
    case Shape::Gun: return Weapon::Gun;
    default: return Weapon::None;
  }
}

std::vector<PointF> Ellipse(PointF c, float rx, float ry) {
  std::vector<PointF> pts;
  for (int i = 0; i < 20; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 20.0f;
    pts.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
  }
  return pts;
}

// The shadow shrinks and pales as the body rises: 1.5 units up, fade is 0.5, so the radius is 80%
// and the alpha 55. From 2.4 units up fade stays at about 0.2, so the shadow never vanishes.
void DrawShadow(Painter& painter, const WorldView& view, const platform::Vector3& at, float groundY, float radius) {
  const float above = std::max(0.0f, at.y - groundY);
  const float fade = 1.0f - std::min(above / 3.0f, 0.8f);
  const float ppu = view.PixelsAt(at.z);
  // Projected at groundY rather than at.y, so the shadow stays on the street while the body jumps.
  const PointF c = view.Project({at.x, groundY, at.z});
  const float r = radius * ppu * (0.6f + 0.4f * fade);
  painter.FillPolygon(Ellipse(c, r, r * 0.28f), Color(0, 0, 0, static_cast<std::uint8_t>(110 * fade)));
}

}  // namespace

WorldView WorldRenderer::ViewFor(const platform::Scene& scene, int width, int height) {
  WorldView view;
  view.width = width;
  view.height = height;
  float orthographicSize = kDefaultOrthographicSize;
  platform::Camera* camera = nullptr;
  for (platform::Camera* c : scene.FindObjectsOfType<platform::Camera>()) {
    if (c->enabled()) {
      camera = c;
      break;
    }
  }
  if (camera) {
    const platform::Vector3 p = camera->position();  // includes the shake of the rig
    view.centreX = p.x;
    view.centreY = p.y;
    orthographicSize = camera->orthographicSize;
  } else if (const platform::GameObject* player = scene.FindGameObjectWithTag("Player")) {
    const platform::Vector3 p = player->transform().position();
    view.centreX = p.x;
    view.centreY = p.y + kDefaultHeightAboveTarget;
  } else {
    view.centreY = kDefaultHeightAboveTarget;
  }
  // Half the screen height spans orthographicSize units: 720 pixels at 3.6 give 720 / 7.2 = 100
  // pixels per unit. The floor of 0.1 avoids dividing by zero.
  view.pixelsPerUnit = static_cast<float>(height) / (2.0f * std::max(orthographicSize, 0.1f));
  if (const auto* backdrop = scene.FindObjectOfType<platform::BackdropLook>()) {
    // The middle of the street's depth is drawn at scale 1: depths 0 and 4 give 2, and things at
    // depth 4 then shrink to 0.93.
    view.referenceZ = (backdrop->depthNear + backdrop->depthFar) * 0.5f;
  }
  return view;
}

// For a turn about y, forward.z is the cosine of the angle: 0° gives 1, 180° gives -1, and 90°
// gives about 0, which is widened to 0.2 in size.
float WorldRenderer::FacingOf(const platform::Transform& transform) {
  const platform::Vector3 forward = transform.rotation() * platform::Vector3(0.0f, 0.0f, 1.0f);
  float facing = forward.z;
  // Edge-on to the camera mid-turn: keep a sliver of width rather than vanish.
  if (std::fabs(facing) < 0.2f) facing = facing < 0.0f ? -0.2f : 0.2f;
  // Mirrored after the minimum width is applied, so the sliver survives: 0.2 becomes -0.2.
  if (transform.lossyScale().x < 0.0f) facing = -facing;
  return std::clamp(facing, -1.0f, 1.0f);
}

platform::Pose WorldRenderer::PoseOf(const platform::FigureLook& look) {
  const platform::Animator* animator = look.GetComponent<platform::Animator>();
  if (!animator) animator = look.GetComponentInChildren<platform::Animator>();
  if (!animator) animator = look.GetComponentInParent<platform::Animator>();
  // The first Animator found decides: if it's inactive the result is a default pose, with no
  // further search.
  return animator && animator->isActiveAndEnabled() ? animator->CurrentPose() : platform::Pose{};
}

void WorldRenderer::Draw(Painter& painter, platform::Scene& scene) {
  stats_ = {};
  const WorldView view = ViewFor(scene, painter.width(), painter.height());
  const auto* backdrop = scene.FindObjectOfType<platform::BackdropLook>();
  if (backdrop && backdrop->isActiveAndEnabled()) {
    BackdropDrawer::Draw(painter, *backdrop, view);
  } else {
    painter.FillRect({0.0f, 0.0f, static_cast<float>(view.width), static_cast<float>(view.height)}, kEmptyStage);
  }
  const float groundY = backdrop ? backdrop->groundY : 0.0f;
  // With 1280 pixels at 100 per unit and centreX 0 the screen edges are at ±6.4, so origins from
  // -9.4 to 9.4 are kept.
  const float left = view.LeftX() - kCullMargin;
  const float right = view.RightX() + kCullMargin;

  std::vector<Item> items;
  auto collect = [&](auto* component, Item::Kind kind) {
    if (!component->isActiveAndEnabled()) return;
    const platform::Vector3 p = component->transform().position();
    if (p.x < left || p.x > right) return;
    items.push_back({kind, p.z, component});
  };
  for (auto* look : scene.FindObjectsOfType<platform::FigureLook>()) collect(look, Item::Kind::Figure);
  // Figures are collected first, so the entries below this index are all figures and the loop over
  // props can look for a holder among them.
  const std::size_t figureCount = items.size();
  for (auto* prop : scene.FindObjectsOfType<platform::PropLook>()) {
    // A weapon in a fighter's hand follows the drawn hand, not the bone it hangs from.
    const platform::FigureLook* holder = prop->isActiveAndEnabled() ? HolderOf(*prop) : nullptr;
    const auto weapon = HeldWeapon(prop->shape);
    if (holder && weapon != platform::FigureLook::Weapon::None) {
      for (std::size_t i = 0; i < figureCount; ++i) {
        if (items[i].component == holder) items[i].held = weapon;
      }
      // Skipped even when no entry matched: a weapon whose holder is culled or inactive isn't
      // drawn at all.
      continue;
    }
    collect(prop, Item::Kind::Prop);
  }
  for (auto* effect : scene.FindObjectsOfType<game::EffectVisual>()) collect(effect, Item::Kind::Effect);
  // Stable, so things equal in depth and kind keep the order they were collected in.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.z != b.z) return a.z > b.z;  // further first
    return a.kind < b.kind;
  });

  // Shadows lie on the ground under everything, so they go down before any body.
  for (const Item& item : items) {
    const platform::Vector3 p = item.component->transform().position();
    if (item.kind == Item::Kind::Figure) {
      const auto* look = static_cast<const platform::FigureLook*>(item.component);
      // A look 1.8 high and 1 wide gets a radius of 0.36 units. Effects cast no shadow.
      DrawShadow(painter, view, p, groundY, 0.2f * look->height() * look->width);
    } else if (item.kind == Item::Kind::Prop) {
      const auto* prop = static_cast<const platform::PropLook*>(item.component);
      if (prop->shadow) DrawShadow(painter, view, p, groundY, 0.6f * prop->size.x);
    }
  }
  for (const Item& item : items) {
    switch (item.kind) {
      case Item::Kind::Figure: {
        const auto* look = static_cast<const platform::FigureLook*>(item.component);
        const platform::Vector3 p = look->transform().position();
        FigureDrawer::Draw(painter, *look, PoseOf(*look), view.Project(p), view.PixelsAt(p.z),
                           FacingOf(look->transform()), item.held);
        ++stats_.figures;
        break;
      }
      case Item::Kind::Prop:
        EffectDrawer::DrawProp(painter, *static_cast<const platform::PropLook*>(item.component), view);
        ++stats_.props;
        break;
      case Item::Kind::Effect:
        EffectDrawer::DrawEffect(painter, *static_cast<const game::EffectVisual*>(item.component), view);
        ++stats_.effects;
        break;
    }
  }
  // After the bodies, so the foreground covers them, and before the cues, which go on top of both.
  if (backdrop && backdrop->isActiveAndEnabled()) StreetPropDrawer::DrawForeground(painter, *backdrop, view);
  const EnemyCueDrawer::Drawn cues = EnemyCueDrawer::Draw(painter, scene, view);
  stats_.markers = cues.markers;
  stats_.arrows = cues.leftArrows + cues.rightArrows;
  stats_.windUps = cues.windUps;
}

}  // namespace app
