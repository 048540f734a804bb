/*
 * Turns a pose into joint positions by chaining bones outward from the hip, then paints them as
 * outlined capsules, circles and polygons. Solve works in figure units with y up; Pen holds the
 * scale, facing and outline of one figure and converts its points to screen pixels for the limb
 * and head helpers. What covers what depends on the order of the calls, so Draw goes from the back
 * limbs through the torso to the front arm. DrawPortrait reuses Solve and the head drawing with a
 * default pose, choosing the scale and feet position that land the head inside a disc.
 */
#include "app/draw/FigureDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/FigureLook.h"

namespace app {

namespace {

using platform::FigureLook;
using platform::Joint;
using platform::Vector2;

// Proportions as fractions of the figure's height.
constexpr float kThigh = 0.245f;
// Thigh, shin and ankle put the hip at 0.245 + 0.235 + 0.03 = 0.51 of the height. Torso 0.29, neck
// 0.035 and the head's diameter 0.164 bring an upright figure to 0.999, so a change to one of
// these needs a matching change in another to keep the figure its stated height.
constexpr float kShin = 0.235f;
constexpr float kAnkle = 0.03f;
constexpr float kTorso = 0.29f;
constexpr float kNeck = 0.035f;
constexpr float kHeadRadius = 0.082f;
constexpr float kShoulderDrop = 0.025f;
constexpr float kUpperArm = 0.17f;
constexpr float kForearm = 0.16f;
constexpr float kFoot = 0.085f;

// Direction of a bone hanging at `degrees` counter-clockwise from straight down.
Vector2 Down(float degrees) {
  // 0 gives (0, -1), and 90 gives (1, 0), which is forward, so a positive angle swings a limb to
  // the front.
  const float a = degrees * platform::math::kDeg2Rad;
  return {std::sin(a), -std::cos(a)};
}
// Direction of a bone standing at `degrees` counter-clockwise from upright.
Vector2 Up(float degrees) {
  // 0 gives (0, 1), but 90 gives (-1, 0), which is backward. That is why Solve subtracts the torso
  // and head angles: a forward lean must come out negative.
  const float a = degrees * platform::math::kDeg2Rad;
  return {-std::sin(a), std::cos(a)};
}
// Counter-clockwise while y points up. Turning a hanging bone's (0, -1) by 90 gives (1, 0), which
// is how feet and held weapons find their forward direction.
Vector2 Rotate(Vector2 v, float degrees) {
  const float a = degrees * platform::math::kDeg2Rad;
  return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

Color ToColor(const platform::Color& c) { return Color::FromUnit(c.r, c.g, c.b, c.a); }
Color Shade(Color c, float k) {
  // The clamp comes before the cast because converting a float outside the byte's range is
  // undefined. Alpha is left alone, so shading never changes how opaque a colour is: 200 at 0.72
  // becomes 144.
  auto ch = [k](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * k, 0.0f, 255.0f)); };
  return Color(ch(c.r), ch(c.g), ch(c.b), c.a);
}

// Figure space → screen: figure units, origin at the feet, +x forward.
class Pen {
 public:
  Pen(Painter& painter, PointF feet, float ppu, float facing, float height, Color outline)
      : painter_(painter), feet_(feet), ppu_(ppu), facing_(facing), height_(height), outline_(outline) {
    // The outline grows with the figure but stops shrinking at 1.5 pixels, so small figures keep a
    // visible edge. A height of 1.8 at 100 pixels per unit gives 1.98; at 60 it would be 1.19 and
    // is raised to 1.5.
    outlineWidth_ = std::max(1.5f, 0.011f * height_ * ppu_);
  }
  // Only x is scaled by facing, and y is flipped because the screen's y runs down. At a facing of
  // 0 the points collapse onto the vertical line through the feet, while thicknesses from Px keep
  // their full size.
  PointF At(Vector2 p) const { return {feet_.x + p.x * ppu_ * facing_, feet_.y - p.y * ppu_}; }
  // Lengths given here are fractions of the height, whereas points given to At are already in
  // figure units. Mixing the two multiplies by the height once too often or not at all.
  float Px(float fractionOfHeight) const { return fractionOfHeight * height_ * ppu_; }

  // A rounded limb from a to b, `thickness` a fraction of the figure's height.
  void Limb(Vector2 a, Vector2 b, float thickness, Color fill) {
    // The wider capsule goes first and the fill covers its middle, leaving one outline width
    // showing on each side. A limb drawn later therefore lays its outline over the end of the one
    // before it.
    Capsule(a, b, Px(thickness) + 2.0f * outlineWidth_, outline_);
    Capsule(a, b, Px(thickness), fill);
  }
  void Ball(Vector2 c, float radius, Color fill, bool outlined = true) {
    if (outlined) painter_.FillCircle(At(c), Px(radius) + outlineWidth_, outline_);
    painter_.FillCircle(At(c), Px(radius), fill);
  }
  void Polygon(const std::vector<Vector2>& points, Color fill, bool outlined = true) {
    std::vector<PointF> screen;
    screen.reserve(points.size());
    for (const Vector2& p : points) screen.push_back(At(p));
    if (outlined) {
      for (std::size_t i = 0; i < screen.size(); ++i) {
        const PointF a = screen[i];
        const PointF b = screen[(i + 1) % screen.size()];
        // The line is centred on the edge, so the fill painted afterwards hides its inner half and
        // one outline width stays visible outside. The circles round off the corners where two
        // lines meet.
        painter_.DrawLine(a, b, outline_, 2.0f * outlineWidth_);
        painter_.FillCircle(a, outlineWidth_, outline_);
      }
    }
    painter_.FillPolygon(screen, fill);
  }
  void Line(Vector2 a, Vector2 b, float thickness, Color color) { Capsule(a, b, Px(thickness), color); }
  Painter& painter() { return painter_; }

 private:
  // The two circles have the line's width as their diameter, giving rounded ends that join
  // smoothly with the next bone at a shared joint.
  void Capsule(Vector2 a, Vector2 b, float px, Color color) {
    const PointF sa = At(a);
    const PointF sb = At(b);
    painter_.DrawLine(sa, sb, color, px);
    painter_.FillCircle(sa, px * 0.5f, color);
    painter_.FillCircle(sb, px * 0.5f, color);
  }

  Painter& painter_;
  PointF feet_;
  float ppu_;
  float facing_;
  float height_;
  Color outline_;
  float outlineWidth_ = 1.5f;
};

// Points on the head's outline between two angles (degrees, counter-clockwise from the face's
// forward direction, in the head's own turned frame).
std::vector<Vector2> Arc(Vector2 centre, float radius, float from, float to, float headAngle, int steps = 14) {
  // Both ends are included, so 14 steps give 15 points; from 35 to 245 that is one point each 15
  // degrees. Polygon closes the shape with a straight chord from the last point to the first.
  std::vector<Vector2> pts;
  for (int i = 0; i <= steps; ++i) {
    const float a =
        (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps) + headAngle) * platform::math::kDeg2Rad;
    pts.push_back(centre + radius * Vector2(std::cos(a), std::sin(a)));
  }
  return pts;
}

void DrawArm(Pen& pen, const FigureLook& look, Vector2 shoulder, Vector2 elbow, Vector2 wrist, float forearmAngle,
             float shade, FigureLook::Weapon weapon) {
  const float w = look.width;
  const Color sleeve = Shade(ToColor(look.sleeveless ? look.skin : look.shirt), shade);
  const Color skin = Shade(ToColor(look.skin), shade);
  pen.Limb(shoulder, elbow, 0.078f * w, sleeve);
  pen.Limb(elbow, wrist, 0.066f * w, skin);
  if (!look.sleeveless) pen.Line(shoulder, elbow, 0.078f * w, sleeve);  // sleeve over the elbow joint
  // The fist sits slightly beyond the wrist along the forearm, so it and any weapon placed from it
  // follow the forearm's angle.
  const Vector2 fist = wrist + Down(forearmAngle) * (0.018f * look.height());
  pen.Ball(fist, 0.044f * w, look.gloves ? Shade(ToColor(look.accent), shade) : skin);

  if (weapon == FigureLook::Weapon::None) return;
  const float h = look.height();
  const Vector2 along = Down(forearmAngle);
  const Vector2 across = Rotate(along, 90.0f);  // the way a held stick points out of the fist
  switch (weapon) {
    case FigureLook::Weapon::Bat: {
      // The stick runs from 0.04 of the height behind the fist to 0.42 in front of it, changing
      // from thin handle to thick barrel at 0.16. With the forearm level and pointing forward,
      // this direction is straight up.
      const Vector2 grip = fist - across * (0.04f * h);
      const Vector2 tip = fist + across * (0.42f * h);
      pen.Limb(grip, fist + across * (0.16f * h), 0.028f, Color(120, 78, 40));
      pen.Limb(fist + across * (0.16f * h), tip, 0.05f, Color(170, 118, 64));
      pen.Ball(fist, 0.044f * w, skin, false);
      break;
    }
    case FigureLook::Weapon::Knife: {
      const Vector2 base = fist + across * (0.03f * h);
      const Vector2 tip = fist + across * (0.17f * h);
      // The two base corners lie to either side along the forearm, so the blade is a triangle
      // narrowing to the tip. The handle is drawn afterwards and overlaps the blade's base.
      pen.Polygon({base + along * (0.018f * h), tip, base - along * (0.018f * h)}, Color(215, 220, 230));
      pen.Line(fist - across * (0.03f * h), base, 0.03f, Color(60, 40, 30));
      break;
    }
    case FigureLook::Weapon::Gun: {
      // Unlike the bat and the knife, the barrel follows the forearm, so it aims wherever the arm
      // points. The grip goes the opposite way across the fist, which is downward when the arm is
      // level.
      const Vector2 muzzle = fist + along * (0.13f * h);
      pen.Limb(fist + across * (0.02f * h), muzzle + across * (0.02f * h), 0.04f, Color(50, 52, 58));
      pen.Limb(fist, fist - across * (0.05f * h) - along * (0.01f * h), 0.034f, Color(40, 40, 44));
      pen.Ball(fist, 0.044f * w, skin, false);
      break;
    }
    case FigureLook::Weapon::None: break;
  }
}

void DrawLeg(Pen& pen, const FigureLook& look, Vector2 hip, Vector2 knee, Vector2 ankle, float shinAngle, float shade) {
  const float w = look.width;
  const Color pants = Shade(ToColor(look.pants), shade);
  pen.Limb(hip, knee, 0.105f * w, pants);
  pen.Limb(knee, ankle, 0.085f * w, pants);
  pen.Line(hip, knee, 0.105f * w, pants);  // hide the knee's outline under the thigh
  // The foot is held at a right angle to the shin, with no joint of its own, so it tips up or down
  // as the shin swings.
  const Vector2 toe = ankle + Rotate(Down(shinAngle), 90.0f) * (kFoot * look.height());
  const Vector2 heel =
      ankle - Rotate(Down(shinAngle), 90.0f) * (0.02f * look.height()) + Down(shinAngle) * (0.012f * look.height());
  pen.Limb(heel, toe, 0.055f, Shade(ToColor(look.shoes), shade));
}

// Painted from back to front: neck and loose hair first so the head covers their roots, then the
// face, hair cap, ear, beard and headband, with the eye and brow last. Angles are in the head's
// own frame, where 0 is the face's forward direction, 90 the crown and 180 the back, and headPoint
// adds the head's turn.
void DrawHead(Pen& pen, const FigureLook& look, const FigureDrawer::Skeleton& s) {
  const float h = look.height();
  const float r = s.headRadius;
  const float turn = s.headAngle;
  const Vector2 c = s.headCentre;
  const Color skin = ToColor(look.skin);
  const Color hair = ToColor(look.hair);
  auto headPoint = [&](float degrees, float radius) {
    const float a = (degrees + turn) * platform::math::kDeg2Rad;
    return c + radius * Vector2(std::cos(a), std::sin(a));
  };

  pen.Line(s.neck, c, 0.06f * look.width, Shade(skin, 0.9f));
  if (look.hairStyle == FigureLook::HairStyle::Long) {
    // Hair falling behind the neck, under the head.
    pen.Polygon({headPoint(95.0f, r * 1.05f), headPoint(200.0f, r * 1.1f), headPoint(215.0f, r * 2.1f),
                 headPoint(250.0f, r * 2.2f), headPoint(275.0f, r * 1.2f)},
                hair);
  }
  if (look.hairStyle == FigureLook::HairStyle::Ponytail) {
    pen.Limb(headPoint(160.0f, r * 0.9f), headPoint(205.0f, r * 2.0f), 0.045f, hair);
  }
  // The radius from Solve is already in figure units, but Ball expects a fraction of the height,
  // hence the division.
  pen.Ball(c, r / h, skin);
  pen.Polygon({headPoint(-5.0f, r * 0.95f), headPoint(-20.0f, r * 1.18f), headPoint(-35.0f, r * 0.9f)}, skin,
              false);  // nose

  switch (look.hairStyle) {
    case FigureLook::HairStyle::Short:
    case FigureLook::HairStyle::Long:
    // The cap runs from above the forehead over the crown to below the back of the head, and its
    // closing chord leaves the face bare. It has no outline, so it merges with the hair drawn
    // behind the head.
    case FigureLook::HairStyle::Ponytail: pen.Polygon(Arc(c, r * 1.08f, 35.0f, 245.0f, turn), hair, false); break;
    case FigureLook::HairStyle::Spiky: {
      pen.Polygon(Arc(c, r * 1.05f, 35.0f, 235.0f, turn), hair, false);
      for (float a : {45.0f, 75.0f, 105.0f, 135.0f, 165.0f}) {
        // Each spike's tip is 6 degrees further round than its centre, which slants it towards the
        // back. The base starts inside the cap's radius of 1.05, so no gap shows between them.
        pen.Polygon({headPoint(a - 16.0f, r * 0.95f), headPoint(a + 6.0f, r * 1.55f), headPoint(a + 16.0f, r * 0.95f)},
                    hair, false);
      }
      break;
    }
    case FigureLook::HairStyle::Mohawk:
      for (float a : {50.0f, 80.0f, 110.0f, 140.0f}) {
        pen.Polygon({headPoint(a - 14.0f, r * 0.9f), headPoint(a + 4.0f, r * 1.6f), headPoint(a + 14.0f, r * 0.9f)},
                    hair, false);
      }
      break;
    case FigureLook::HairStyle::Bald:
      pen.painter().FillCircle(pen.At(headPoint(110.0f, r * 0.55f)), pen.Px(0.015f), Color(255, 255, 255, 70));
      break;
  }
  pen.painter().FillCircle(pen.At(headPoint(195.0f, r * 0.12f)), pen.Px(0.02f), Shade(skin, 0.85f));  // ear
  if (look.beard) {
    // Angles past 180 go under the head: 235 is low at the back, 270 the chin and 350 just below
    // the face's forward direction.
    pen.Polygon(Arc(c, r * 1.04f, 235.0f, 350.0f, turn, 10), hair, false);
    pen.painter().FillCircle(pen.At(headPoint(-40.0f, r * 0.55f)), pen.Px(0.018f), Shade(skin, 0.6f));  // mouth
  }
  if (look.headband) {
    const Color band = ToColor(look.accent);
    // A straight chord across the head, drawn after the hair so that it lies on top. The next two
    // lines are its loose ends, starting near the back of the band.
    pen.Line(headPoint(25.0f, r * 1.02f), headPoint(160.0f, r * 1.02f), 0.028f, band);
    pen.Line(headPoint(165.0f, r * 0.95f), headPoint(190.0f, r * 1.9f), 0.018f, band);
    pen.Line(headPoint(170.0f, r * 0.9f), headPoint(210.0f, r * 1.7f), 0.016f, band);
  }
  // Eye and brow.
  const Color ink = ToColor(look.outline);
  // The minimum keeps the eye visible when the figure is drawn very small.
  pen.painter().FillCircle(pen.At(headPoint(12.0f, r * 0.62f)), std::max(1.2f, pen.Px(0.012f)), ink);
  pen.Line(headPoint(30.0f, r * 0.5f), headPoint(20.0f, r * 0.85f), 0.008f, ink);
}

}  // namespace

// Each joint angle is relative to its parent bone, so angles are summed along a chain before the
// bone is placed. Arms start from the torso's angle and lean with it; legs start from the tilt
// alone, so bending the torso leaves them where they are. Joint angles are used as given, without
// limits.
FigureDrawer::Skeleton FigureDrawer::Solve(const FigureLook& look, const platform::Pose& pose) {
  const float h = look.height();
  Skeleton s;
  const float tilt = pose.bodyTilt;
  const Vector2 restHip(0.0f, (kThigh + kShin + kAnkle) * h);
  // At rest this puts the ankles 0.03 of the height above the origin. The offset moves the hip,
  // and since the other joints are chained from it, the whole figure moves along.
  s.hip = restHip + pose.bodyOffset;
  // Torso and head lean toward the facing direction for positive angles (clockwise from upright);
  // limbs swing forward (counter-clockwise from hanging); the tilt lays the body on its back.
  s.torsoAngle = tilt - pose[Joint::Torso];
  s.neck = s.hip + Up(s.torsoAngle) * (kTorso * h);
  s.headAngle = s.torsoAngle - pose[Joint::Head];
  s.headRadius = kHeadRadius * h;
  s.headCentre = s.neck + Up(s.headAngle) * (kNeck * h + s.headRadius);
  // Measured from the hip rather than the neck: 0.29 - 0.025 = 0.265 of the height up the torso,
  // so the arms hang from just below its top.
  s.shoulder = s.hip + Up(s.torsoAngle) * ((kTorso - kShoulderDrop) * h);

  // With a forward lean of 20 the torso angle is -20, so an upper arm at 90 ends up at 70, that is
  // 20 degrees below level. The forearm's angle is then added to that sum.
  const float upperFront = s.torsoAngle + pose[Joint::UpperArmFront];
  const float upperBack = s.torsoAngle + pose[Joint::UpperArmBack];
  s.forearmFrontAngle = upperFront + pose[Joint::ForearmFront];
  s.forearmBackAngle = upperBack + pose[Joint::ForearmBack];
  s.elbowFront = s.shoulder + Down(upperFront) * (kUpperArm * h);
  s.wristFront = s.elbowFront + Down(s.forearmFrontAngle) * (kForearm * h);
  s.elbowBack = s.shoulder + Down(upperBack) * (kUpperArm * h);
  s.wristBack = s.elbowBack + Down(s.forearmBackAngle) * (kForearm * h);

  const float thighFront = tilt + pose[Joint::ThighFront];
  const float thighBack = tilt + pose[Joint::ThighBack];
  s.shinFrontAngle = thighFront + pose[Joint::ShinFront];
  s.shinBackAngle = thighBack + pose[Joint::ShinBack];
  s.kneeFront = s.hip + Down(thighFront) * (kThigh * h);
  s.ankleFront = s.kneeFront + Down(s.shinFrontAngle) * (kShin * h);
  s.kneeBack = s.hip + Down(thighBack) * (kThigh * h);
  s.ankleBack = s.kneeBack + Down(s.shinBackAngle) * (kShin * h);
  return s;
}

void FigureDrawer::Draw(Painter& painter, const FigureLook& look, const platform::Pose& pose, PointF feet,
                        float pixelsPerUnit, float facing, FigureLook::Weapon held) {
  const Skeleton s = Solve(look, pose);
  const float h = look.height();
  Pen pen(painter, feet, pixelsPerUnit, facing, h, ToColor(look.outline));
  constexpr float kBackShade = 0.72f;

  // The far limbs go first and darker, so the torso covers their roots and they read as further
  // away. The back hand is given no weapon.
  DrawArm(pen, look, s.shoulder, s.elbowBack, s.wristBack, s.forearmBackAngle, kBackShade, FigureLook::Weapon::None);
  DrawLeg(pen, look, s.hip, s.kneeBack, s.ankleBack, s.shinBackAngle, kBackShade);

  // Torso: wider at the shoulders than at the waist, turned with the body.
  const Vector2 axis = Up(s.torsoAngle);
  const Vector2 side = Rotate(axis, -90.0f);  // towards the front
  const float w = look.width;
  // Waist and chest are offsets in figure units, so they include the height. The radii and
  // thicknesses passed to Pen leave it out because Px multiplies by it.
  const float waist = 0.085f * w * h;
  const float chest = 0.125f * w * h;
  const Vector2 top = s.hip + axis * (kTorso * h);
  const Color shirt = ToColor(look.shirt);
  pen.Ball(s.hip + axis * (0.02f * h), 0.095f * w, ToColor(look.pants));  // hips
  pen.Polygon({s.hip - side * waist, s.hip + side * waist, top + side * chest * 0.85f, top + axis * (0.01f * h),
               top - side * chest},
              shirt);
  if (look.sleeveless) {
    // A vest: bare shoulders, darker collar line.
    pen.Line(top - side * chest * 0.3f, top + side * chest * 0.3f, 0.02f, Shade(shirt, 0.7f));
  }
  // Belt with a buckle in the accent colour.
  const Vector2 beltL = s.hip + axis * (0.035f * h) - side * waist * 1.02f;
  // Slightly wider than the waist, so the belt reaches both sides of the shirt. This is the front
  // end, and the buckle sits just inside it.
  const Vector2 beltR = s.hip + axis * (0.035f * h) + side * waist * 1.02f;
  pen.Line(beltL, beltR, 0.022f, Shade(ToColor(look.pants), 0.55f));
  pen.painter().FillCircle(pen.At(beltR - side * (0.015f * h)), pen.Px(0.013f), ToColor(look.accent));

  DrawLeg(pen, look, s.hip, s.kneeFront, s.ankleFront, s.shinFrontAngle, 1.0f);
  DrawHead(pen, look, s);
  // A weapon named by the look wins over the held one: a look with a knife still shows the knife
  // when a bat is passed as held.
  const FigureLook::Weapon weapon = look.weapon != FigureLook::Weapon::None ? look.weapon : held;
  // Last, so that the front arm and its weapon pass over the torso and the head.
  DrawArm(pen, look, s.shoulder, s.elbowFront, s.wristFront, s.forearmFrontAngle, 1.0f, weapon);
}

void FigureDrawer::DrawPortrait(Painter& painter, const FigureLook& look, const RectF& box) {
  // Half the shorter side, so the disc stays inside a box that is not square.
  const float radius = std::min(box.w, box.h) * 0.5f;
  const PointF centre{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
  const Color shirt = ToColor(look.shirt);
  painter.FillCircle(centre, radius, Shade(shirt, 0.55f));

  const Skeleton s = Solve(look, platform::Pose{});
  // Makes the head's radius half the disc's. For a box of 100 by 100 the disc's radius is 50 and
  // the head's 25.
  const float ppu = radius * 0.5f / s.headRadius;
  const PointF headAt{centre.x - radius * 0.06f, centre.y - radius * 0.12f};
  // Solves Pen's mapping backwards: the feet go wherever they must for the head's centre to land
  // on headAt. They fall far below the box, which does no harm because only the head is drawn
  // through this pen.
  const PointF feet{headAt.x - s.headCentre.x * ppu, headAt.y + s.headCentre.y * ppu};
  Pen pen(painter, feet, ppu, 1.0f, look.height(), ToColor(look.outline));

  // Shoulders: the part of the disc below a line a little under the neck, so nothing spills out.
  const float shoulderY = headAt.y + radius * 0.62f;
  // The angle where the shoulder line meets the circle. The line lies (0.62 - 0.12) = 0.5 of the
  // radius below the centre, so this is 30 degrees; the clamp keeps rounding from leaving asin's
  // domain.
  const float from = std::asin(std::clamp((shoulderY - centre.y) / radius, -1.0f, 1.0f));
  std::vector<PointF> shoulders;
  constexpr int kSteps = 24;
  for (int i = 0; i <= kSteps; ++i) {
    // Goes from 30 to 150 degrees by way of 90, which is the bottom of the disc because screen y
    // runs down. Both ends lie on the shoulder line, so the closing edge is level.
    const float a = from + (platform::math::kPi - 2.0f * from) * static_cast<float>(i) / kSteps;
    shoulders.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
  }
  painter.FillPolygon(shoulders, shirt);
  // Darkens that level edge. The head follows so that its neck covers the middle of the line.
  painter.DrawLine(shoulders.front(), shoulders.back(), Shade(shirt, 0.6f), std::max(1.5f, radius * 0.05f));
  DrawHead(pen, look, s);
}

}  // namespace app
