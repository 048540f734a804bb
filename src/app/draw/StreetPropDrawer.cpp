/*
 * Draws a street's authored props and its foreground pieces out of plain rects, circles and lines,
 * with sizes in world units times a pixel scale. Props are projected onto one depth of the
 * sidewalk and share the scale found there. Foreground pieces skip the projection: they hang from
 * the view's bottom edge or span its full height, at a scale raised or lowered by the look's
 * parallax factor. Both walk their list in order, so later entries cover earlier ones, and both
 * pass over what lies well outside the view.
 */
#include "app/draw/StreetPropDrawer.h"

#include <algorithm>

#include "app/draw/BackdropDrawer.h"
#include "platform/render/BackdropLook.h"

namespace app {

namespace {

using platform::BackdropLook;
using Prop = BackdropLook::Prop;
using Piece = BackdropLook::ForegroundPiece;

// Shading above 1 lightens, and a channel that would pass full strength stops there. Alpha is not
// shaded.
Color ToColor(const platform::Color& c, float shade = 1.0f) {
  return Color::FromUnit(std::min(c.r * shade, 1.0f), std::min(c.g * shade, 1.0f), std::min(c.b * shade, 1.0f), c.a);
}

// One prop standing with its foot at `foot`, `u` screen pixels to a world unit.
void DrawProp(Painter& painter, const Prop& prop, PointF foot, float u) {
  // One authored colour gives all three tones, so recolouring a prop keeps its shading.
  const Color body = ToColor(prop.color);
  const Color dark = ToColor(prop.color, 0.6f);
  const Color light = ToColor(prop.color, 1.35f);
  switch (prop.kind) {
    case Prop::Kind::Hydrant:
      // Screen y grows downward, so heights are subtracted from the foot. At u = 50 this body is
      // 14 pixels wide and 30 high, ending exactly at the foot.
      painter.FillRect({foot.x - 0.14f * u, foot.y - 0.6f * u, 0.28f * u, 0.6f * u}, body);
      painter.FillCircle({foot.x, foot.y - 0.6f * u}, 0.15f * u, light);
      painter.FillRect({foot.x - 0.24f * u, foot.y - 0.45f * u, 0.48f * u, 0.1f * u}, dark);
      break;
    case Prop::Kind::Bin:
      painter.FillRect({foot.x - 0.3f * u, foot.y - 0.8f * u, 0.6f * u, 0.8f * u}, body);
      // The lid spans 0.88 to 0.78 units up and so overlaps the top of the body at 0.8, leaving no
      // gap.
      painter.FillRect({foot.x - 0.34f * u, foot.y - 0.88f * u, 0.68f * u, 0.1f * u}, light);
      for (int i = 1; i < 4; ++i) {
        // Three ribs, at -0.15, 0 and +0.15 units from the middle. Their width is in pixels and
        // does not grow with the prop.
        const float x = foot.x - 0.3f * u + 0.15f * u * static_cast<float>(i);
        painter.DrawLine({x, foot.y - 0.75f * u}, {x, foot.y - 0.05f * u}, dark, 1.5f);
      }
      break;
    case Prop::Kind::Bench:
      painter.FillRect({foot.x - 0.8f * u, foot.y - 0.45f * u, 1.6f * u, 0.1f * u}, body);
      painter.FillRect({foot.x - 0.8f * u, foot.y - 0.9f * u, 1.6f * u, 0.1f * u}, body);
      painter.FillRect({foot.x - 0.7f * u, foot.y - 0.45f * u, 0.08f * u, 0.45f * u}, dark);
      painter.FillRect({foot.x + 0.62f * u, foot.y - 0.45f * u, 0.08f * u, 0.45f * u}, dark);
      break;
    case Prop::Kind::Crate:
      painter.FillRect({foot.x - 0.45f * u, foot.y - 0.9f * u, 0.9f * u, 0.9f * u}, body);
      painter.DrawRect({foot.x - 0.45f * u, foot.y - 0.9f * u, 0.9f * u, 0.9f * u}, dark, 2.0f);
      painter.DrawLine({foot.x - 0.45f * u, foot.y - 0.9f * u}, {foot.x + 0.45f * u, foot.y}, dark, 2.0f);
      break;
    case Prop::Kind::Barrel:
      painter.FillRect({foot.x - 0.3f * u, foot.y - 0.85f * u, 0.6f * u, 0.85f * u}, body);
      painter.FillRect({foot.x - 0.3f * u, foot.y - 0.65f * u, 0.6f * u, 0.06f * u}, dark);
      painter.FillRect({foot.x - 0.3f * u, foot.y - 0.25f * u, 0.6f * u, 0.06f * u}, dark);
      break;
    case Prop::Kind::Bollard:
      painter.FillRect({foot.x - 0.16f * u, foot.y - 0.5f * u, 0.32f * u, 0.5f * u}, body);
      painter.FillCircle({foot.x, foot.y - 0.5f * u}, 0.2f * u, body);
      break;
    case Prop::Kind::Sign:
      painter.FillRect({foot.x - 0.04f * u, foot.y - 2.2f * u, 0.08f * u, 2.2f * u}, dark);
      painter.FillRect({foot.x - 0.5f * u, foot.y - 2.5f * u, 1.0f * u, 0.6f * u}, body);
      painter.DrawRect({foot.x - 0.5f * u, foot.y - 2.5f * u, 1.0f * u, 0.6f * u}, light, 2.0f);
      break;
  }
}

}  // namespace

void StreetPropDrawer::DrawProps(Painter& painter, const BackdropLook& look, const WorldView& view) {
  // All props stand at this one depth, so the scale is worked out once for the list.
  const float z = look.depthFar + BackdropDrawer::kSidewalkDepth * 0.6f;
  const float u = view.PixelsAt(z);
  for (const Prop& prop : look.props) {
    // Props are placed by their middle. The widest, the bench, reaches 0.8 units to each side, so
    // the margin of two units leaves room for a prop that is still partly in view.
    if (prop.x < view.LeftX() - 2.0f || prop.x > view.RightX() + 2.0f) continue;
    DrawProp(painter, prop, view.Project({prop.x, look.groundY, z}), u);
  }
}

void StreetPropDrawer::DrawForeground(Painter& painter, const BackdropLook& look, const WorldView& view) {
  // Nearer than the near curb: bigger, and scrolled faster than the street.
  const float u = view.pixelsPerUnit * look.foregroundParallax;
  const float h = static_cast<float>(view.height);
  const Color colour = ToColor(look.foregroundColor);
  const Color edge = ToColor(look.foregroundColor, 1.8f);
  const float middle = static_cast<float>(view.width) * 0.5f;
  for (const Piece& piece : look.foreground) {
    // The factor scales distance as well as size. With 100 pixels per unit and a factor of 1.5, u
    // is 150, so a piece 2 units right of the view's centre lands 300 pixels from the middle
    // instead of 200.
    const float x = middle + (piece.x - view.centreX) * u;
    // The rope is the widest piece at 1.5 units each way, so nothing is dropped while part of it
    // still shows.
    if (x < -2.0f * u || x > static_cast<float>(view.width) + 2.0f * u) continue;
    switch (piece.kind) {
      case Piece::Kind::Post:
        painter.FillRect({x - 0.18f * u, h - 1.1f * u, 0.36f * u, 1.1f * u}, colour);
        painter.FillRect({x - 0.24f * u, h - 1.18f * u, 0.48f * u, 0.12f * u}, edge);
        break;
      case Piece::Kind::Pillar:
        painter.FillRect({x - 0.35f * u, 0.0f, 0.7f * u, h}, colour);
        painter.FillRect({x + 0.22f * u, 0.0f, 0.08f * u, h}, edge);
        break;
      case Piece::Kind::Rope: {
        const float y = h - 0.9f * u;
        // Two straight halves meet a quarter unit lower in the middle, which makes the sag. The
        // rope stays at least 3 pixels thick at small scales.
        painter.DrawLine({x - 1.5f * u, y}, {x, y + 0.25f * u}, colour, std::max(3.0f, 0.06f * u));
        painter.DrawLine({x, y + 0.25f * u}, {x + 1.5f * u, y}, colour, std::max(3.0f, 0.06f * u));
        break;
      }
    }
  }
}

}  // namespace app
