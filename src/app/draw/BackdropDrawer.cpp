/*
 * Paints the stage from back to front, relying on later shapes to cover the lower ends of earlier
 * ones. Draw projects three ground depths to screen rows (horizon, far edge and near edge of the
 * street) and hangs the rest from them: sky and buildings down to the horizon, then the far
 * sidewalk with lamps and props, then the street, curbs and near sidewalk. Repeating details start
 * at a multiple of their world spacing, so they scroll with the view instead of sliding over the
 * ground.
 */
#include "app/draw/BackdropDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/draw/StreetPropDrawer.h"
#include "app/draw/StructureDrawer.h"
#include "platform/render/BackdropLook.h"

namespace app {

namespace {

using platform::BackdropLook;

Color ToColor(const platform::Color& c, float alpha = 1.0f) { return Color::FromUnit(c.r, c.g, c.b, c.a * alpha); }
// Gives a at t = 0 and b at t = 1. The result is opaque whatever alpha the inputs carry.
Color Mix(const platform::Color& a, const platform::Color& b, float t) {
  return Color::FromUnit(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}

void DrawSky(Painter& painter, const BackdropLook& look, const WorldView& view, float horizon) {
  constexpr int kBands = 32;
  // Keeps the bands at a positive height even when the horizon lies at or above the top of the
  // screen.
  const float bottom = std::max(horizon, 1.0f);
  for (int i = 0; i < kBands; ++i) {
    const float y0 = bottom * static_cast<float>(i) / kBands;
    const float y1 = bottom * static_cast<float>(i + 1) / kBands;
    // Each band is one pixel taller than its share, so no seam shows between fractional rows. Its
    // colour is taken at its middle: the first of 32 uses t = 0.5 / 32, about 0.016.
    painter.FillRect({0.0f, y0, static_cast<float>(view.width), y1 - y0 + 1.0f},
                     Mix(look.skyTop, look.skyBottom, (static_cast<float>(i) + 0.5f) / kBands));
  }
  if (!look.night) {
    const PointF sun{static_cast<float>(view.width) * 0.8f, bottom * 0.22f};
    painter.FillCircle(sun, 70.0f, Color(255, 240, 200, 40));
    painter.FillCircle(sun, 44.0f, Color(255, 244, 214));
    return;
  }
  // Star positions are scaled by the screen width and by 80% of the sky's height, which keeps them
  // off the horizon. Their size is used as pixels, unscaled.
  std::vector<RectF> stars;
  for (const auto& star : look.Stars())
    stars.push_back({star.x * static_cast<float>(view.width), star.y * bottom * 0.8f, star.size, star.size});
  painter.FillRects(stars, Color(255, 250, 235, 190));
  const PointF moon{static_cast<float>(view.width) * 0.8f, bottom * 0.16f};
  // The faint wide circles go first so the disc and its two darker spots stay crisp on top of the
  // halo.
  painter.FillCircle(moon, 80.0f, Color(240, 235, 255, 18));
  painter.FillCircle(moon, 56.0f, Color(240, 235, 255, 26));
  painter.FillCircle(moon, 36.0f, Color(246, 242, 226));
  painter.FillCircle({moon.x - 10.0f, moon.y - 6.0f}, 7.0f, Color(220, 214, 196));
  painter.FillCircle({moon.x + 12.0f, moon.y + 10.0f}, 5.0f, Color(225, 218, 200));
}

void DrawSkyline(Painter& painter, const BackdropLook& look, const WorldView& view, int layer, float base) {
  // Far blocks are drawn smaller and hazier: they read as further away than the near row.
  const float scale = layer == 0 ? 0.36f : 0.5f;
  const float ppu = view.pixelsPerUnit * scale;
  // Only this share of the camera's movement reaches the layer. A block 2 units right of the
  // scroll point at 50 pixels per unit starts 100 pixels right of the screen's middle.
  const float scroll = view.centreX * look.parallaxOf(layer);
  const float haze = layer == 0 ? 0.35f : 0.0f;
  std::vector<RectF> litPanes;
  std::vector<RectF> darkPanes;
  for (const auto& b : look.Skyline(layer)) {
    const float x = static_cast<float>(view.width) * 0.5f + (b.x - scroll) * ppu;
    const float w = b.width * ppu;
    if (x > static_cast<float>(view.width) || x + w < 0.0f) continue;
    const float h = b.height * ppu;
    const float top = base - h;
    const Color wall = Mix(b.color, look.skyBottom, haze);
    // Reaches 2 pixels below the base row so no gap opens above the sidewalk, which is painted
    // over the excess later.
    painter.FillRect({x, top, w, h + 2.0f}, wall);
    painter.FillRect({x, top, w, std::max(2.0f, 0.08f * ppu)}, Mix(b.color, look.skyTop, 0.3f));  // roof ledge
    if (b.antenna) {
      painter.DrawLine({x + w * 0.7f, top}, {x + w * 0.7f, top - 0.9f * ppu}, wall, std::max(1.5f, 0.05f * ppu));
      painter.FillCircle({x + w * 0.7f, top - 0.9f * ppu}, std::max(1.5f, 0.05f * ppu), Color(255, 60, 50));
    }
    if (b.rooftopBox) painter.FillRect({x + w * 0.15f, top - 0.35f * ppu, w * 0.3f, 0.36f * ppu}, wall);
    const float cellW = w / static_cast<float>(b.columns);
    // Window rows share the height less 0.6 units: 0.3 stay blank above the first row and 0.3
    // below the last.
    const float cellH = (h - 0.6f * ppu) / static_cast<float>(b.rows);
    // Panes do not overlap, so each colour goes down in one call.
    litPanes.clear();
    darkPanes.clear();
    for (int r = 0; r < b.rows; ++r) {
      for (int c = 0; c < b.columns; ++c) {
        // The flags are stored row by row, so the block needs rows * columns of them. With 4
        // columns, row 2, column 1 is entry 9.
        const bool lit = b.lit[static_cast<std::size_t>(r * b.columns + c)] != 0;
        (lit ? litPanes : darkPanes)
            .push_back({x + static_cast<float>(c) * cellW + cellW * 0.22f,
                        top + 0.3f * ppu + static_cast<float>(r) * cellH + cellH * 0.2f, cellW * 0.56f, cellH * 0.55f});
      }
    }
    painter.FillRects(litPanes, Mix(look.windowLit, look.skyBottom, haze));
    // Dark panes fade towards their own wall rather than the sky: 0.3 of the way in the near
    // layer, 0.65 in the far one.
    painter.FillRects(darkPanes, Mix(look.windowDark, b.color, 0.3f + haze));
  }
}

// The light of a lamp whose foot is at `foot`: its pool on the street (`pool`, or null when the
// street is drawn over all of it anyway) and the glow round its head.
void DrawLampLight(Painter& painter, const BackdropLook& look, PointF foot, float ppu, const PointF* pool) {
  // The pool is a flat ellipse, 1.9 units to each side and 0.75 up and down, approximated by 24
  // points.
  if (pool) {
    std::vector<PointF> ellipse;
    for (int i = 0; i < 24; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / 24.0f;
      ellipse.push_back({pool->x + std::cos(a) * 1.9f * ppu, pool->y + std::sin(a) * 0.75f * ppu});
    }
    painter.FillPolygon(ellipse, ToColor(look.lampLight, 0.07f));
  }
  const PointF glow{foot.x + 0.55f * ppu, foot.y - 3.15f * ppu};
  painter.FillCircle(glow, 0.6f * ppu, ToColor(look.lampLight, 0.07f));
  painter.FillCircle(glow, 0.3f * ppu, ToColor(look.lampLight, 0.12f));
}

void DrawLampPost(Painter& painter, const BackdropLook& look, PointF foot, float ppu) {
  const PointF head{foot.x + 0.55f * ppu, foot.y - 3.3f * ppu};
  const PointF top{foot.x, foot.y - 3.4f * ppu};
  const Color pole(74, 78, 92);
  painter.DrawLine(foot, top, pole, std::max(3.0f, 0.1f * ppu));
  painter.DrawLine(top, {head.x, top.y}, pole, std::max(2.0f, 0.06f * ppu));
  painter.FillRect({foot.x - 0.1f * ppu, foot.y - 0.25f * ppu, 0.2f * ppu, 0.25f * ppu}, pole);
  painter.FillRect({head.x - 0.2f * ppu, top.y, 0.4f * ppu, 0.12f * ppu}, pole);
  painter.FillRect({head.x - 0.15f * ppu, top.y + 0.12f * ppu, 0.3f * ppu, 0.07f * ppu},
                   look.night ? ToColor(look.lampLight) : Color(200, 200, 190));
}

// At night every lamp's light looks the same from its foot, so one kept picture serves them all;
// the posts are a few plain shapes. `hiddenFrom` is the first screen row that the street and curb
// paint over after the lamps.
void DrawLamps(Painter& painter, const BackdropLook& look, const WorldView& view, float hiddenFrom) {
  // Places the lamps 0.35 * 1.8 = 0.63 units behind the street's far edge.
  const float z = look.depthFar + BackdropDrawer::kSidewalkDepth * 0.35f;
  const float ppu = view.PixelsAt(z);
  const float middle = (look.depthFar + look.depthNear) * 0.5f;
  // Pixel offset from a lamp's foot to its pool: sideways to below the head, and down the screen
  // to the middle of the street.
  const PointF toPool{0.55f * view.pixelsPerUnit, (z - middle) * view.pixelsPerUnit * WorldView::kDepthRise};
  // Rounds down to a lamp position at or left of the view. With a spacing of 8, a left edge at 13
  // gives 8 and one at -3 gives -8. The spacing must be above zero, since the loop steps by it.
  const float first = std::floor(view.LeftX() / look.lampSpacing) * look.lampSpacing;
  const float footY = view.Project({first, look.groundY, z}).y;
  // True if the pool's top edge rises above the rows painted over later. Otherwise drawing it
  // would be wasted work.
  const bool poolShows = footY + toPool.y - 0.75f * ppu < hiddenFrom + 1.0f;

  constexpr float kMargin = 2.0f;
  // These bounds enclose the larger glow circle of DrawLampLight: centre 0.55 across and 3.15 up,
  // radius 0.6, hence -0.05 to 1.15 and -3.75 to -2.55. Change them together with that circle.
  float left = -0.05f * ppu - kMargin;
  float right = 1.15f * ppu + kMargin;
  float top = -3.75f * ppu - kMargin;
  float bottom = -2.55f * ppu + kMargin;
  if (poolShows) {
    left = std::min(left, toPool.x - 1.9f * ppu - kMargin);
    right = std::max(right, toPool.x + 1.9f * ppu + kMargin);
    bottom = std::max(bottom, toPool.y + 0.75f * ppu + kMargin);
  }
  const RectF light{left, top, right - left, bottom - top};
  // Holds each value that the light's picture depends on. Anything new that alters the drawing in
  // DrawLampLight must join the key, or a picture kept for other values could be reused.
  const LayerKey key{look.lampLight.r, look.lampLight.g, look.lampLight.b,       look.lampLight.a, ppu,
                     toPool.x,         toPool.y,         poolShows ? 1.0f : 0.0f};
  for (float x = first; x < view.RightX() + look.lampSpacing; x += look.lampSpacing) {
    const PointF foot = view.Project({x, look.groundY, z});
    if (look.night) {
      // The light is drawn as if its foot were at the origin, and the foot passed here places it
      // for this lamp.
      painter.DrawCachedLayer(key, light, foot, ToColor(look.lampLight, 0.0f), [&](Painter& p) {
        DrawLampLight(p, look, {0.0f, 0.0f}, ppu, poolShows ? &toPool : nullptr);
      });
    }
    DrawLampPost(painter, look, foot, ppu);
  }
}

}  // namespace

void BackdropDrawer::Draw(Painter& painter, const BackdropLook& look, const WorldView& view) {
  const float y = look.groundY;
  const float horizon = view.Project({0.0f, y, look.depthFar + kSidewalkDepth}).y;
  const float farEdge = view.Project({0.0f, y, look.depthFar}).y;
  const float nearEdge = view.Project({0.0f, y, look.depthNear}).y;
  const float w = static_cast<float>(view.width);

  // The subway gets no DrawSky call; its whole backdrop is left to StructureDrawer.
  switch (look.structures) {
    case BackdropLook::Structures::City:
      DrawSky(painter, look, view, horizon);
      DrawSkyline(painter, look, view, 0, horizon);
      DrawSkyline(painter, look, view, 1, horizon);
      break;
    case BackdropLook::Structures::Docks:
      DrawSky(painter, look, view, horizon);
      StructureDrawer::DrawDocks(painter, look, view, horizon);
      break;
    case BackdropLook::Structures::Subway: StructureDrawer::DrawSubway(painter, look, view, horizon); break;
  }

  // Sidewalk behind the street, with paving joints that scroll with the street.
  painter.FillRect({0.0f, horizon, w, farEdge - horizon + 1.0f}, ToColor(look.sidewalk));
  painter.FillRect({0.0f, horizon, w, std::max(3.0f, 0.06f * view.pixelsPerUnit)}, Color(0, 0, 0, 60));
  const Color joint = Mix(look.sidewalk, look.street, 0.45f);
  // Joints lie on multiples of 1.5 units: a left edge at 4.0 starts them at 3.0. Both ends are
  // projected separately because they lie at different depths.
  for (float x = std::floor(view.LeftX() / 1.5f) * 1.5f; x < view.RightX() + 1.5f; x += 1.5f) {
    const PointF a = view.Project({x, y, look.depthFar + kSidewalkDepth});
    const PointF b = view.Project({x, y, look.depthFar});
    painter.DrawLine(a, b, joint, 1.5f);
  }
  painter.DrawLine({0.0f, (horizon + farEdge) * 0.5f}, {w, (horizon + farEdge) * 0.5f}, joint, 1.5f);
  const float curb = std::max(4.0f, 0.12f * view.pixelsPerUnit);
  // The last argument is the row where the far curb begins, cut to a whole pixel. It must match
  // the curb rectangle painted below.
  if (look.streetLamps) DrawLamps(painter, look, view, std::trunc(farEdge - curb));
  // Drawn before the street and curb, which therefore cover any part of a prop that hangs below
  // the curb's top.
  StreetPropDrawer::DrawProps(painter, look, view);

  // Curb, street, lane marks, gutter and the near sidewalk to the bottom of the screen.
  painter.FillRect({0.0f, farEdge, w, nearEdge - farEdge}, ToColor(look.street));
  painter.FillRect({0.0f, farEdge - curb, w, curb}, ToColor(look.curb));
  painter.FillRect({0.0f, farEdge, w, curb * 0.6f}, Color(0, 0, 0, 70));
  const float middle = (look.depthFar + look.depthNear) * 0.5f;
  // Dashes are 1.5 units long in every 3. Starting at or before the left edge keeps a partly
  // visible dash from popping out of view.
  for (float x = std::floor(view.LeftX() / 3.0f) * 3.0f; x < view.RightX() + 3.0f; x += 3.0f) {
    const PointF a = view.Project({x, y, middle});
    painter.FillRect({a.x, a.y - 0.04f * view.pixelsPerUnit, 1.5f * view.pixelsPerUnit, 0.08f * view.pixelsPerUnit},
                     ToColor(look.laneMark, 0.8f));
  }
  painter.FillRect({0.0f, nearEdge, w, curb}, ToColor(look.curb));
  const float height = static_cast<float>(view.height);
  // Skipped when the near curb already reaches the bottom of the screen, where the height would be
  // zero or negative.
  if (nearEdge + curb < height) {
    painter.FillRect({0.0f, nearEdge + curb, w, height - nearEdge - curb}, Mix(look.sidewalk, look.street, 0.3f));
  }
}

}  // namespace app
