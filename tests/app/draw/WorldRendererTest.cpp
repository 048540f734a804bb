/*
 * Draws small scenes through WorldRenderer into a RecordingPainter and finds each object again by
 * its colour among the recorded calls. Other tests ask the renderer's static helpers for the view
 * and the facing without drawing anything. The skeleton tests at the end need no scene: they solve
 * a pose into joint positions and compare those with the look's base height. The recording grows
 * from one draw to the next, so a test that draws twice clears it in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestRuntime.h"
#include "app/draw/FigureDrawer.h"
#include "app/draw/RecordingPainter.h"
#include "app/draw/WorldRenderer.h"
#include "effects/EffectVisual.h"
#include "platform/Camera.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/FigureLook.h"
#include "platform/render/PropLook.h"
#include "platform/resources/Resources.h"

namespace app {
// The mirroring test calls this before it loads the fighter's animator controller from the
// resources.
void RegisterAnimationTypes();
}

namespace {

using app::Color;
using app::FigureDrawer;
using app::WorldRenderer;
using platform::FigureLook;
using platform::Joint;
using platform::Pose;
using platform::Vector3;
using testing_support::RecordingPainter;

class RenderWorldTest : public testing_support::RuntimeTest {
 protected:
  // A unit whose shirt colour identifies it in the recorded calls.
  FigureLook& Unit(const std::string& name, const Vector3& at, platform::Color shirt) {
    auto& go = scene().CreateGameObject(name);
    go.transform().SetPosition(at);
    auto& look = go.AddComponent<FigureLook>();
    look.shirt = shirt;
    return look;
  }
  // Looks hold colours as 0 to 1 floats, but the recording is searched by byte colours: red {1, 0,
  // 0, 1} is looked up as 255, 0, 0.
  static Color Byte(const platform::Color& c) { return Color::FromUnit(c.r, c.g, c.b, c.a); }

  // gtest builds a new fixture for each test, so every test starts with an empty recording.
  RecordingPainter painter;
  WorldRenderer renderer;
  const platform::Color red{1.0f, 0.0f, 0.0f, 1.0f};
  const platform::Color green{0.0f, 1.0f, 0.0f, 1.0f};
};

TEST_F(RenderWorldTest, FurtherUnitsAreDrawnFirstWhateverTheirOrderInTheScene) {
  // The near unit is created first, so drawing in scene order would paint it before the far one.
  // Greater z is further away.
  Unit("Near", {0.0f, 0.0f, -1.0f}, red);
  Unit("Far", {0.5f, 0.0f, 2.0f}, green);
  renderer.Draw(painter, scene());
  // FirstWith gives -1 for a colour that was never drawn. Without these two checks a missing far
  // unit would pass the order check below, as -1 is less than any index.
  ASSERT_GE(painter.FirstWith(Byte(green)), 0);
  ASSERT_GE(painter.FirstWith(Byte(red)), 0);
  EXPECT_LT(painter.FirstWith(Byte(green)), painter.FirstWith(Byte(red)));
  EXPECT_EQ(renderer.lastStats().figures, 2);
}

TEST_F(RenderWorldTest, OnlyActiveEnabledLooksOnScreenAreDrawn) {
  Unit("Shown", {0.0f, 0.0f, 0.0f}, red);
  // Each green object breaks a single condition, so one green call in the recording means that
  // condition was not applied.
  Unit("Hidden", {0.0f, 0.0f, 0.0f}, green).gameObject().SetActive(false);
  Unit("Disabled", {0.0f, 0.0f, 0.0f}, green).SetEnabled(false);
  Unit("FarAway", {300.0f, 0.0f, 0.0f}, green);
  scene().CreateGameObject("NoLook").transform().SetPosition({0.0f, 0.0f, 0.0f});
  renderer.Draw(painter, scene());
  EXPECT_EQ(renderer.lastStats().figures, 1);
  EXPECT_EQ(painter.FirstWith(Byte(green)), -1);
}

TEST_F(RenderWorldTest, EffectsAtTheSameDepthGoOverUnits) {
  auto& spark = scene().CreateGameObject("Spark");
  // The spark is created before the unit and both stand at z 0, so neither depth nor scene order
  // would put the effect on top.
  auto& effect = spark.AddComponent<game::EffectVisual>();
  effect.shape = game::EffectVisual::Shape::Burst;
  effect.color = {0.0f, 0.0f, 1.0f, 1.0f};
  effect.lifetime = 5.0f;
  Unit("Unit", {0.0f, 0.0f, 0.0f}, red);
  renderer.Draw(painter, scene());
  const int blue = painter.FirstWith(Color(0, 0, 255));
  ASSERT_GE(blue, 0);
  EXPECT_GT(blue, painter.FirstWith(Byte(red)));
  EXPECT_EQ(renderer.lastStats().effects, 1);
}

TEST_F(RenderWorldTest, ViewFollowsTheCameraIncludingItsShake) {
  auto& rig = scene().CreateGameObject("Rig");
  rig.transform().SetPosition({4.0f, 2.0f, -10.0f});
  auto& shake = scene().CreateGameObject("Shake", &rig.transform());
  auto& camera = shake.AddComponent<platform::Camera>();
  // The orthographic size is half the height of the view: 7.2 units over 720 px make 100 px a
  // unit.
  camera.orthographicSize = 3.6f;
  auto view = WorldRenderer::ViewFor(scene(), 1280, 720);
  EXPECT_FLOAT_EQ(view.pixelsPerUnit, 100.0f);
  const auto centre = view.Project({4.0f, 2.0f, 0.0f});
  EXPECT_FLOAT_EQ(centre.x, 640.0f);
  EXPECT_FLOAT_EQ(centre.y, 360.0f);
  // The camera moves 0.1 right and 0.05 down, so a fixed point shifts 10 px left, to 630, and 5 px
  // up, to 355, because screen y grows downwards.
  shake.transform().SetLocalPosition({0.1f, -0.05f, 0.0f});
  view = WorldRenderer::ViewFor(scene(), 1280, 720);
  const auto shaken = view.Project({4.0f, 2.0f, 0.0f});
  EXPECT_NEAR(shaken.x, 630.0f, 1e-3f);
  EXPECT_NEAR(shaken.y, 355.0f, 1e-3f);
  // Depth lifts things up the screen and shrinks them a little.
  EXPECT_LT(view.Project({4.0f, 2.0f, 1.0f}).y, shaken.y);
  EXPECT_LT(view.PixelsAt(1.0f), view.PixelsAt(0.0f));
}

TEST_F(RenderWorldTest, WithoutACameraTheViewCentresOnThePlayer) {
  auto& player = scene().CreateGameObject("Hero");
  player.SetTag("Player");
  player.transform().SetPosition({12.0f, 0.0f, 0.0f});
  // The scene has no camera, so the centre comes from the object tagged Player: its x, and a fixed
  // height above its y of 0.
  const auto view = WorldRenderer::ViewFor(scene(), 1280, 720);
  EXPECT_FLOAT_EQ(view.centreX, 12.0f);
  EXPECT_FLOAT_EQ(view.centreY, WorldRenderer::kDefaultHeightAboveTarget);
}

struct FacingCase {
  float yaw;
  float scaleX;
  float expected;
};

TEST_F(RenderWorldTest, FacingComesFromTheRotationOrAMirroringScale) {
  // The expected facing is the cosine of the yaw, with its sign turned by a negative x scale: 135
  // degrees give -0.7071, and 180 degrees with scale -1 give 1 again. At 90 degrees the cosine is
  // 0 but 0.2 is expected, so the facing does not vanish edge-on.
  const FacingCase cases[] = {{0.0f, 1.0f, 1.0f},    {180.0f, 1.0f, -1.0f}, {0.0f, -1.0f, -1.0f},
                              {180.0f, -1.0f, 1.0f}, {90.0f, 1.0f, 0.2f},   {135.0f, 1.0f, -0.7071f}};
  auto& go = scene().CreateGameObject("Unit");
  for (const auto& c : cases) {
    go.transform().SetRotation(platform::math::Euler({0.0f, c.yaw, 0.0f}));
    go.transform().SetLocalScale({c.scaleX, 1.0f, 1.0f});
    EXPECT_NEAR(WorldRenderer::FacingOf(go.transform()), c.expected, 1e-3f) << c.yaw << " " << c.scaleX;
  }
}

TEST_F(RenderWorldTest, UnitFacingLeftIsMirrored) {
  app::RegisterAnimationTypes();
  auto& look = Unit("Unit", {0.0f, 0.0f, 0.0f}, red);
  look.gloves = true;
  // The gloves take the accent colour, so with a red shirt the green circles in the recording are
  // the fists.
  look.accent = green;
  auto& animator = look.gameObject().AddComponent<platform::Animator>();
  animator.SetController(
      platform::Resources::Load<platform::AnimatorController>("Animations/Fighter/FighterController"));
  animator.Play("Punch1", 0.35f);  // front fist out at full reach
  renderer.Draw(painter, scene());
  const auto feet = WorldRenderer::ViewFor(scene(), 1280, 720).Project({0.0f, 0.0f, 0.0f});
  float rightFacingFist = 0.0f;
  // Each match overwrites the one before, so the last green circle drawn counts. It is measured
  // from the feet because that is the line the figure is mirrored about.
  for (const auto& c : painter.calls) {
    if (c.op == RecordingPainter::Op::FillCircle && c.color == Byte(green)) rightFacingFist = c.points[0].x - feet.x;
  }
  // Otherwise the second loop would also see the circles of the first draw.
  painter.calls.clear();
  look.transform().SetRotation(platform::math::Euler({0.0f, 180.0f, 0.0f}));
  renderer.Draw(painter, scene());
  float leftFacingFist = 0.0f;
  for (const auto& c : painter.calls) {
    if (c.op == RecordingPainter::Op::FillCircle && c.color == Byte(green)) leftFacingFist = c.points[0].x - feet.x;
  }
  // Two fists left at 0 would satisfy the mirror check below, so the reach is checked first.
  EXPECT_GT(rightFacingFist, 60.0f);
  EXPECT_NEAR(leftFacingFist, -rightFacingFist, 1e-3f);
}

TEST_F(RenderWorldTest, AWeaponHangingUnderAFighterIsDrawnInItsHand) {
  auto& look = Unit("Fighter", {0.0f, 0.0f, 0.0f}, red);
  // The weapon hangs two levels below the fighter, under a bone, so it has to be found among all
  // descendants and not just the direct children.
  auto& bone = scene().CreateGameObject("WeaponBone", &look.transform());
  bone.transform().SetLocalPosition({0.4f, 1.0f, 0.0f});
  auto& model = scene().CreateGameObject("BatInHand", &bone.transform());
  auto& bat = model.AddComponent<platform::PropLook>();
  bat.shape = platform::PropLook::Shape::Bat;
  bat.color = green;  // the loose-prop colour: must not show
  auto& loose = scene().CreateGameObject("Crate").AddComponent<platform::PropLook>();
  loose.shape = platform::PropLook::Shape::Crate;
  renderer.Draw(painter, scene());
  // Only the crate counts as a prop. The bat belongs to the fighter and is painted with the
  // figure, in other colours than its own look gives.
  EXPECT_EQ(renderer.lastStats().props, 1);
  EXPECT_EQ(painter.FirstWith(Byte(green)), -1);
  EXPECT_GT(painter.CountWith(Color(170, 118, 64)), 0);  // the bat drawn by the hand
  painter.calls.clear();
  model.SetActive(false);  // put away: nothing in the hand
  renderer.Draw(painter, scene());
  EXPECT_EQ(painter.CountWith(Color(170, 118, 64)), 0);
}

// Solve needs only a look and a pose, so this fixture sets up no runtime. In the solved skeleton y
// is the height above the ground and positive x is in front.
class RenderFigureSkeletonTest : public ::testing::Test {
 protected:
  FigureLook look;
};

TEST_F(RenderFigureSkeletonTest, NeutralPoseStandsTheLookHeightTall) {
  const auto s = FigureDrawer::Solve(look, Pose{});
  // The top of the head, centre plus radius, is what must reach the base height.
  EXPECT_NEAR(s.headCentre.y + s.headRadius, FigureLook::kBaseHeight, 0.02f);
  EXPECT_NEAR(s.ankleFront.y, 0.03f * FigureLook::kBaseHeight, 1e-4f);
  EXPECT_FLOAT_EQ(s.wristFront.x, 0.0f);
  look.heightScale = 1.5f;
  const auto tall = FigureDrawer::Solve(look, Pose{});
  EXPECT_NEAR(tall.headCentre.y / s.headCentre.y, 1.5f, 1e-4f);
}

TEST_F(RenderFigureSkeletonTest, StraightPunchEndsLevelWithTheShoulderInFront) {
  Pose punch;
  // Angles are measured from an arm hanging straight down and add up along the limb: 80 for the
  // upper arm and 10 for the forearm make a level forearm at 90.
  punch[Joint::UpperArmFront] = 80.0f;
  punch[Joint::ForearmFront] = 10.0f;
  const auto s = FigureDrawer::Solve(look, punch);
  EXPECT_GT(s.wristFront.x, 0.5f);
  // Only the upper arm lowers the wrist: it is 0.17 of the base height long, and at 80 degrees it
  // drops by cos 80, about 0.17 of its length. The level forearm adds nothing.
  EXPECT_NEAR(s.wristFront.y,
              s.shoulder.y - 0.17f * FigureLook::kBaseHeight * std::cos(80.0f * platform::math::kDeg2Rad), 1e-3f);
  EXPECT_NEAR(s.forearmFrontAngle, 90.0f, 1e-4f);
}

TEST_F(RenderFigureSkeletonTest, TorsoLeansTowardTheFacingAndTheTiltLaysTheBodyOnItsBack) {
  Pose lean;
  lean[Joint::Torso] = 20.0f;
  EXPECT_GT(FigureDrawer::Solve(look, lean).neck.x, 0.1f);
  Pose kick;
  // A thigh raised by 90 degrees points straight ahead, so the knee ends at hip height.
  kick[Joint::ThighFront] = 90.0f;
  const auto k = FigureDrawer::Solve(look, kick);
  EXPECT_NEAR(k.kneeFront.y, k.hip.y, 1e-4f);
  EXPECT_GT(k.kneeFront.x, 0.4f);

  Pose lying;
  lying.bodyTilt = 90.0f;
  lying.bodyOffset = {0.0f, -0.82f};
  const auto s = FigureDrawer::Solve(look, lying);
  // The offset alone lowers the hip from its standing height of 0.51 of the base height. The tilt
  // turns the body about the hip and leaves that height as it is.
  EXPECT_NEAR(s.hip.y, 0.51f * FigureLook::kBaseHeight - 0.82f, 1e-3f);
  EXPECT_NEAR(s.headCentre.y, s.hip.y, 1e-3f);  // flat on the ground
  EXPECT_LT(s.headCentre.x, -0.6f);             // head behind, feet in front
  EXPECT_GT(s.ankleFront.x, 0.6f);
}

}  // namespace
