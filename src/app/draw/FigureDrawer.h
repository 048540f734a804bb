#pragma once
#include "app/draw/Painter.h"
#include "platform/Math.h"
#include "platform/animation/Pose.h"
#include "platform/render/FigureLook.h"

namespace app {

// Draws a unit as a jointed figure in side view. Pose angles are degrees, positive toward the
// facing direction, in the figure's own frame (facing +x, y up): a limb at 0 hangs straight down
// and positive swings it forward; the torso and head at 0 stand upright and positive leans them
// forward; bodyTilt 90 lays the whole figure on its back. Front limbs are the ones nearer the
// camera, drawn over the body.
class FigureDrawer {
 public:
  // Joint positions in figure units: origin at the feet, +x the facing direction, y up.
  struct Skeleton {
    platform::Vector2 hip, neck, headCentre, shoulder;
    platform::Vector2 elbowFront, wristFront, elbowBack, wristBack;
    platform::Vector2 kneeFront, ankleFront, kneeBack, ankleBack;
    float torsoAngle = 0.0f;  // degrees, counter-clockwise from upright (so a forward lean is negative)
    float headAngle = 0.0f;
    float forearmFrontAngle = 0.0f;  // degrees, counter-clockwise from hanging down
    float forearmBackAngle = 0.0f;
    float shinFrontAngle = 0.0f;
    float shinBackAngle = 0.0f;
    float headRadius = 0.0f;
  };

  static Skeleton Solve(const platform::FigureLook& look, const platform::Pose& pose);

  // `feet` is the screen point under the figure, `pixelsPerUnit` its scale at its depth, `facing`
  // +1 for right, -1 for left and in between while it turns (the figure narrows).
  // `held` is the weapon in the front hand when the look names none itself.
  static void Draw(Painter& painter, const platform::FigureLook& look, const platform::Pose& pose, PointF feet,
                   float pixelsPerUnit, float facing,
                   platform::FigureLook::Weapon held = platform::FigureLook::Weapon::None);

  // The figure's head and shoulders in the circle inscribed in |box|, on a backdrop of its own
  // shirt colour: the portrait the menus and the HUD show.
  static void DrawPortrait(Painter& painter, const platform::FigureLook& look, const RectF& box);
};

}  // namespace app
