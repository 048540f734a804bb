/*
 * Paints the docks and the subway behind the street from the same generated skyline blocks a city
 * would use. ForEachBlock turns each block into a screen position at its layer's scale and scroll,
 * and hands the visible ones to a lambda that decides what stands there. Everything is measured up
 * from `horizon` or down from the top of the view, and painted back to front, so the order of the
 * calls is what puts near things over far ones. Colours are blends of the look's palette.
 */
#include "app/draw/StructureDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/BackdropLook.h"

namespace app {

namespace {

using platform::BackdropLook;

Color ToColor(const platform::Color& c) { return Color::FromUnit(c.r, c.g, c.b, c.a); }
// `t` is the share of `b`: 0 gives `a`, 1 gives `b`. The result is opaque whatever alpha the two
// had.
Color Mix(const platform::Color& a, const platform::Color& b, float t) {
  return Color::FromUnit(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}

// A layer's block in screen space: where the generated building stands at this scroll.
struct Block {
  float x = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  float ppu = 0.0f;
};

template <typename Paint>
void ForEachBlock(const BackdropLook& look, const WorldView& view, int layer, Paint paint) {
  const float ppu = view.pixelsPerUnit * (layer == 0 ? 0.36f : 0.5f);
  const float scroll = view.centreX * look.parallaxOf(layer);
  int index = 0;
  for (const auto& b : look.Skyline(layer)) {
    // `x` is the block's left edge. With a view 1280 wide, ppu 50 and scroll 5, a block at 8
    // starts at 640 + 3 * 50 = 790.
    const Block block{static_cast<float>(view.width) * 0.5f + (b.x - scroll) * ppu, b.width * ppu, b.height * ppu, ppu};
    if (block.x <= static_cast<float>(view.width) && block.x + block.w >= 0.0f) paint(b, block, index);
    // Counted for blocks out of view too. The lambdas choose shapes by index, so skipping the
    // hidden ones would make buildings change as the street scrolls.
    ++index;
  }
}

// `base` is the height the mast stands on, here a warehouse roof. The jib reaches further to the
// right (1.4 block widths) than the counter-arm to the left (0.9), and the load is centred on its
// cable at 1.1.
void DrawCrane(Painter& painter, const Block& at, float base, Color steel) {
  const float thick = std::max(2.0f, 0.12f * at.ppu);
  const float mastX = at.x + at.w * 0.5f;
  const float top = base - at.h * 1.6f;
  painter.DrawLine({mastX, base}, {mastX, top}, steel, thick);
  painter.DrawLine({mastX - at.w * 0.9f, top + 0.3f * at.ppu}, {mastX + at.w * 1.4f, top + 0.3f * at.ppu}, steel,
                   thick);
  painter.DrawLine({mastX, top - 0.6f * at.ppu}, {mastX + at.w * 1.4f, top + 0.3f * at.ppu}, steel, thick * 0.5f);
  painter.DrawLine({mastX + at.w * 1.1f, top + 0.3f * at.ppu}, {mastX + at.w * 1.1f, top + 1.6f * at.ppu}, steel, 1.5f);
  painter.FillRect({mastX + at.w * 1.0f, top + 1.6f * at.ppu, at.w * 0.2f, 0.2f * at.ppu}, steel);
}

}  // namespace

void StructureDrawer::DrawDocks(Painter& painter, const BackdropLook& look, const WorldView& view, float horizon) {
  // Far: warehouses with a crane over every third one, hazy against the dusk.
  ForEachBlock(look, view, 0, [&](const BackdropLook::Building& b, const Block& at, int index) {
    const Color wall = Mix(b.color, look.skyBottom, 0.35f);
    const float h = at.h * 0.55f;
    // Runs two pixels past the horizon so that it overlaps whatever meets it there.
    painter.FillRect({at.x, horizon - h, at.w, h + 2.0f}, wall);
    painter.FillPolygon(
        {{at.x, horizon - h}, {at.x + at.w * 0.5f, horizon - h - 0.5f * at.ppu}, {at.x + at.w, horizon - h}}, wall);
    if (index % 3 == 0) DrawCrane(painter, at, horizon - h, Mix(look.buildingFar, look.skyTop, 0.2f));
  });
  // Near: containers stacked one to three high, each with its ribs and a door line.
  ForEachBlock(look, view, 1, [&](const BackdropLook::Building& b, const Block& at, int index) {
    const float boxH = 1.1f * at.ppu;
    // One to three boxes, fixed by the block's data and place, so a stack looks the same every
    // frame: 4 rows at index 1 gives 1 + 5 % 3 = 3.
    const int stack = 1 + (b.rows + index) % 3;
    for (int level = 0; level < stack; ++level) {
      const platform::Color tint = (level + index) % 2 == 0 ? b.color : look.windowDark;
      const Color box = Mix(tint, look.windowLit, 0.12f * static_cast<float>(level));
      const float top = horizon - boxH * static_cast<float>(level + 1);
      // Every second box starts 8 percent further in on the left but ends at the same right edge,
      // so the stack looks uneven.
      const float inset = static_cast<float>(level % 2) * at.w * 0.08f;
      // Two pixels short of the full box height, which leaves a thin gap between levels.
      painter.FillRect({at.x + inset, top, at.w - inset, boxH - 2.0f}, box);
      // Ribs stop a tenth of a unit before the right edge. At ppu 50 a flush box 100 pixels wide
      // gets six, from 12.5 to 87.5 pixels in.
      for (float rib = at.x + inset + 0.25f * at.ppu; rib < at.x + at.w - 0.1f * at.ppu; rib += 0.3f * at.ppu) {
        painter.DrawLine({rib, top + 3.0f}, {rib, top + boxH - 5.0f}, Mix(tint, look.skyTop, 0.35f), 1.5f);
      }
    }
  });
}

void StructureDrawer::DrawSubway(Painter& painter, const BackdropLook& look, const WorldView& view, float horizon) {
  const float w = static_cast<float>(view.width);
  painter.FillRect({0.0f, 0.0f, w, horizon}, Mix(look.buildingNear, look.skyBottom, 0.2f));
  // Tile joints scroll with the near layer; the tunnel roof is a dark band with its strip lights.
  const float ppu = view.pixelsPerUnit * 0.5f;
  const float scroll = view.centreX * look.parallaxOf(1);
  // The loops below step by this size, so the view's scale must be above zero or they would not
  // end.
  const float tile = 0.5f * ppu;
  const Color joint = Mix(look.buildingNear, look.windowDark, 0.5f);
  const float roof = horizon * 0.18f;
  for (float y = roof; y < horizon; y += tile * 0.5f) painter.DrawLine({0.0f, y}, {w, y}, joint, 1.0f);
  // fmod keeps the sign of its first argument, so for a positive scroll the first joint lies at or
  // left of the edge and the pattern has no gap there. A scroll of 165 pixels with tiles of 25
  // starts at -15, then 10, then 35.
  const float offset = std::fmod(-scroll * ppu, tile);
  for (float x = offset; x < w; x += tile) painter.DrawLine({x, roof}, {x, horizon}, joint, 1.0f);
  painter.FillRect({0.0f, 0.0f, w, roof}, Mix(look.skyTop, look.windowDark, 0.5f));
  // Each strip is 1.6 units long in a step of 3, leaving 1.4 dark between two lights. They sit
  // just inside the roof's lower edge, so the roof has to be painted first.
  const float lightStep = 3.0f * ppu;
  for (float x = std::fmod(-scroll * ppu, lightStep); x < w; x += lightStep) {
    painter.FillRect({x, roof - 0.14f * ppu, 1.6f * ppu, 0.1f * ppu}, Mix(look.lampLight, look.windowLit, 0.5f));
  }
  painter.FillRect({0.0f, horizon * 0.62f, w, 0.22f * ppu}, Mix(look.laneMark, look.buildingNear, 0.2f));
  // Station panels and posters, one per generated block.
  ForEachBlock(look, view, 1, [&](const BackdropLook::Building& b, const Block& at, int index) {
    const float top = horizon * 0.3f;
    if (index % 2 == 0) {
      painter.FillRect({at.x, top, at.w * 0.7f, 0.6f * at.ppu}, Mix(look.windowDark, look.skyTop, 0.3f));
      painter.FillRect({at.x + 0.1f * at.ppu, top + 0.22f * at.ppu, at.w * 0.7f - 0.2f * at.ppu, 0.16f * at.ppu},
                       ToColor(look.windowLit));
    } else {
      painter.FillRect({at.x, top + 0.1f * at.ppu, at.w * 0.45f, 1.3f * at.ppu}, Mix(b.color, look.windowLit, 0.25f));
      painter.DrawRect({at.x, top + 0.1f * at.ppu, at.w * 0.45f, 1.3f * at.ppu}, ToColor(look.windowDark), 2.0f);
    }
  });
}

}  // namespace app
