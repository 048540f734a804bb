/*
 * Checks the camera side of the effects: ZedCameraFollow easing after the fighter, CamShake moving
 * a child of the camera rig, and the KeyframeCurve that supplies the shake's offsets. The shake
 * tests set curves and a duration, call Shake and read the child's local position, where zero
 * means at rest. Small curves with known answers turn that position into a reading of the curve
 * itself. The remaining tests cover curve evaluation, the error for unordered keys and the choice
 * of the main camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "TestRuntime.h"
#include "effects/CamShake.h"
#include "effects/CameraEffects.h"
#include "effects/KeyframeCurve.h"
#include "effects/ZedCameraFollow.h"
#include "platform/Camera.h"
#include "platform/Time.h"
#include "platform/resources/FieldReader.h"
#include "progress/PlayerPreferences.h"

namespace {

using game::CamShake;
using game::KeyframeCurve;
using game::ZedCameraFollow;
using platform::GameObject;
using platform::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// Gives the same value at any time from 0 to 10, which covers the curve times used below.
KeyframeCurve Constant(float value) { return KeyframeCurve({{0.0f, value}, {10.0f, value}}); }
// Returns the time it is asked for, so the resulting offset reveals where on the curve the shake
// is reading.
KeyframeCurve Identity() { return KeyframeCurve({{0.0f, 0.0f}, {10.0f, 10.0f}}); }

class CameraFollowTest : public testing_support::RuntimeTest {
 protected:
  // To be followed, the fighter has to be in the scene before the camera's first frame.
  GameObject& Fighter(const Vector3& at) {
    GameObject& fighter = scene().CreateGameObject("Fighter");
    fighter.SetTag("Player");
    fighter.transform().SetPosition(at);
    return fighter;
  }
  ZedCameraFollow& Camera() {
    GameObject& camera = scene().CreateGameObject("Camera");
    ZedCameraFollow& follow = camera.AddComponent<ZedCameraFollow>();
    follow.heightOffset = 0.5f;
    follow.distanceOffset = -8.0f;
    return follow;
  }
};

TEST_F(CameraFollowTest, FirstFrameJumpsStraightToTheFighterThenEasesByDampTimesFrameTime) {
  GameObject& fighter = Fighter(Vector3(10.0f, 2.0f, 3.0f));
  ZedCameraFollow& follow = Camera();

  Frames(1);
  // The height offset is subtracted, 2.0 - 0.5 = 1.5, while z is the distance offset itself and
  // ignores the fighter's z of 3.
  EXPECT_EQ(follow.transform().position(), Vector3(10.0f, 1.5f, -8.0f));
  EXPECT_FALSE(follow.firstFrameActive);

  // DampX 3 at 60 frames a second closes one twentieth of the horizontal gap per frame,
  // DampY 2 one thirtieth of the vertical one.
  fighter.transform().SetPosition(Vector3(30.0f, 5.0f, 3.0f));
  Frames(1, kFrame);
  EXPECT_NEAR(follow.transform().position().x, 10.0f + 20.0f / 20.0f, 1e-4f);
  EXPECT_NEAR(follow.transform().position().y, 1.5f + 3.0f / 30.0f, 1e-4f);
  EXPECT_EQ(follow.transform().position().z, -8.0f);
  Frames(1, kFrame);
  EXPECT_NEAR(follow.transform().position().x, 11.0f + 19.0f / 20.0f, 1e-4f);

  // A long frame does not overshoot: the factor is clamped to 1.
  follow.DampX = 20.0f;
  // The raw factor would be 20 × 0.1 = 2 and carry the camera past the fighter; clamped, it lands
  // exactly on 30.
  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(follow.transform().position().x, 30.0f);
}

TEST_F(CameraFollowTest, FighterSpawnedAfterTheCameraStartedIsNotFollowed) {
  ZedCameraFollow& follow = Camera();
  follow.transform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
  Frames(1);
  Fighter(Vector3(10.0f, 0.0f, 0.0f));
  // The fighter is not looked for again after the start, so even several more frames leave the
  // camera where it was placed.
  Frames(5);
  EXPECT_EQ(follow.transform().position(), Vector3(1.0f, 2.0f, 3.0f));
}

class CamShakeTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    GameObject& rig = scene().CreateGameObject("Rig");
    rig.transform().SetPosition(Vector3(5.0f, 1.0f, -10.0f));
    GameObject& part = scene().CreateGameObject("Shake", &rig.transform());
    shake = &part.AddComponent<CamShake>();
    // One frame lets the new component start before a test calls Shake on it.
    Frames(1);
  }

  // Runs frames until the rig is at rest again; the game time the shake took.
  float RunToRest(float frame = kFrame) {
    const float start = platform::Time::time();
    // The limit of 1000 frames ends the loop even if the shake never settles. A rig already at
    // rest gives 0.
    for (int i = 0; i < 1000 && shake->transform().localPosition() != Vector3(0.0f); ++i) Frames(1, frame);
    return platform::Time::time() - start;
  }

  CamShake* shake = nullptr;
};

TEST_F(CamShakeTest, ShakeLastsTimeSquaredAndReadsTheCurvesFromZeroToTime) {
  struct Case {
    float time;
    float seconds;
  };
  // The square makes short shakes shorter still: 0.5 runs for 0.25 s and 0.8 for 0.64 s, while 1
  // stays 1.
  for (const Case c : {Case{0.5f, 0.25f}, Case{1.0f, 1.0f}, Case{0.8f, 0.64f}}) {
    SCOPED_TRACE(c.time);
    shake->time = c.time;
    shake->multiplier = 2.0f;
    shake->camShakeX = Constant(1.0f);  // marks the shake as running
    shake->camShakeY = Identity();      // shows the curve position u
    shake->Shake(0.1f);

    const float start = platform::Time::time();
    float lastU = -1.0f;
    // Shake applies its first offset at once, so the loop is entered without a frame in between.
    // The constant x of 0.1 × 2 = 0.2 keeps the position away from zero even while u is 0.
    while (shake->transform().localPosition() != Vector3(0.0f)) {
      const Vector3 p = shake->transform().localPosition();
      EXPECT_FLOAT_EQ(p.x, 0.2f) << "curve × intensity × multiplier, without random signs";
      const float u = p.y / 0.2f;
      EXPECT_GE(u, lastU);
      EXPECT_LT(u, c.time);
      lastU = u;
      Frames(1, kFrame);
      ASSERT_LT(platform::Time::time() - start, 5.0f);
    }
    const float took = platform::Time::time() - start;
    EXPECT_NEAR(took, c.seconds, kFrame + 1e-4f);
    // u covers `time` in time² seconds, so a frame advances it by kFrame / time. For 0.5 that is
    // 1/30, and with two frames of slack the last reading must lie above 0.433.
    EXPECT_GT(lastU, c.time - 2.0f * kFrame / c.time) << "the curves are read up to `time`";
  }
}

TEST_F(CamShakeTest, RandomizeFlipsWholeAxesAndOffLeavesTheCurveSign) {
  shake->time = 0.2f;
  shake->camShakeX = Constant(1.0f);
  shake->camShakeY = Constant(-0.5f);
  shake->camShakeZ = Constant(0.25f);

  shake->Shake(1.0f);
  EXPECT_EQ(shake->transform().localPosition(), Vector3(1.0f, -0.5f, 0.25f));
  RunToRest();

  shake->randomize = true;
  std::set<float> xs;
  // With even odds, twenty shakes of one sign would happen about once in 500,000 runs, so both
  // signs are expected in the set.
  for (int i = 0; i < 20; ++i) {
    shake->Shake(1.0f);
    const Vector3 p = shake->transform().localPosition();
    EXPECT_FLOAT_EQ(std::fabs(p.x), 1.0f);
    EXPECT_FLOAT_EQ(std::fabs(p.y), 0.5f);
    EXPECT_FLOAT_EQ(std::fabs(p.z), 0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(shake->transform().localPosition().x, p.x) << "one sign for the whole shake";
    xs.insert(p.x);
    // Each shake has to end before the next begins, or two of them would be writing the same
    // position.
    RunToRest();
  }
  EXPECT_EQ(xs, (std::set<float>{-1.0f, 1.0f}));
}

TEST_F(CamShakeTest, OverlappingShakesRunOnAndTheLastLeavesTheRigAtRest) {
  shake->time = 1.0f;
  shake->camShakeX = Constant(1.0f);
  shake->Shake(1.0f);
  Advance(0.5f);
  shake->Shake(2.0f);
  // The first shake ended at 1.0 s and the second runs from 0.5 to 1.5 s. At 1.1 s only its offset
  // of 2 is left, with 0.4 s to go.
  Advance(0.6f);  // the first shake has ended meanwhile
  EXPECT_FLOAT_EQ(shake->transform().localPosition().x, 2.0f);
  const float rest = RunToRest();
  EXPECT_NEAR(rest, 0.4f, 2.0f * kFrame);
  EXPECT_EQ(shake->transform().parent()->position(), Vector3(5.0f, 1.0f, -10.0f)) << "the rig itself never moves";
}

TEST_F(CamShakeTest, ZeroLengthShakeDoesNothingAndCameraEffectsForwards) {
  shake->time = 0.0f;
  shake->camShakeX = Constant(1.0f);
  shake->Shake(1.0f);
  EXPECT_EQ(shake->transform().localPosition(), Vector3(0.0f));

  auto& effects = shake->transform().parent()->gameObject().AddComponent<game::CameraEffects>();
  effects.Shake(1.0f);  // no shake effect authored: nothing
  EXPECT_EQ(shake->transform().localPosition(), Vector3(0.0f));
  shake->time = 0.5f;
  effects.shakeEffect = shake;
  effects.Shake(0.5f);
  EXPECT_FLOAT_EQ(shake->transform().localPosition().x, 0.5f);
}

TEST_F(CamShakeTest, ThePlayersScreenShakeOptionTurnsShakesOff) {
  shake->time = 0.5f;
  shake->camShakeX = Constant(1.0f);
  game::PlayerPreferences::Current().screenShake = false;
  shake->Shake(1.0f);
  Frames(2);
  EXPECT_EQ(shake->transform().localPosition(), Vector3(0.0f));
  game::PlayerPreferences::Current().screenShake = true;
  // The same setup now shakes, so the stillness above came from the option and not from the
  // curves.
  shake->Shake(1.0f);
  EXPECT_FLOAT_EQ(shake->transform().localPosition().x, 1.0f);
}

TEST(KeyframeCurveTest, EvaluatesLinesHermitesAndHoldsTheEnds) {
  const KeyframeCurve line({{0.0f, 0.0f}, {1.0f, 2.0f}, {2.0f, 0.0f}});
  struct Case {
    float t;
    float value;
  };
  // Times before the first key and after the last take the value of that end. In between, 0.25
  // lies on the rise of slope 2 and gives 0.5.
  for (const Case c :
       {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.25f, 0.5f}, Case{1.0f, 2.0f}, Case{1.5f, 1.0f}, Case{3.0f, 0.0f}}) {
    EXPECT_FLOAT_EQ(line.Evaluate(c.t), c.value) << c.t;
  }
  // Flat tangents: an ease in and out, halfway at the middle, slower than a line near the ends.
  KeyframeCurve::Key a{0.0f, 0.0f, 0.0f, 0.0f, true};
  KeyframeCurve::Key b{1.0f, 1.0f, 0.0f, 0.0f, true};
  const KeyframeCurve ease({a, b});
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // With flat tangents the cubic is 3t² - 2t³, which is 0.028 at 0.1, well under the line's 0.1.
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
  EXPECT_EQ(KeyframeCurve().Evaluate(0.3f), 0.0f);
}

TEST(KeyframeCurveTest, KeysOutOfOrderAreAContentError) {
  const nlohmann::json node = {{"curve", {{{"time", 0.5}, {"value", 1}}, {{"time", 0.1}, {"value", 0}}}}};
  platform::FieldReader fields(node, "Cameras/Test.json", "", nullptr);
  KeyframeCurve curve;
  try {
    KeyframeCurve::Read(fields, "curve", curve);
    FAIL() << "accepted keys out of order";
  } catch (const platform::ContentError& e) {
    // The error has to point at the offending key: index 1, whose time 0.1 comes after 0.5.
    EXPECT_NE(std::string(e.what()).find("/curve/1/time"), std::string::npos) << e.what();
  }
}

TEST_F(CameraFollowTest, MainCameraIsTheFirstEnabledOneOnAnActiveObject) {
  EXPECT_EQ(platform::Camera::main(), nullptr);
  GameObject& off = scene().CreateGameObject("Off");
  off.AddComponent<platform::Camera>();
  // The two cameras made first are both ruled out, one by its inactive object and one by its own
  // switch, so creation order alone would give the wrong answer.
  off.SetActive(false);
  GameObject& disabled = scene().CreateGameObject("Disabled");
  disabled.AddComponent<platform::Camera>().SetEnabled(false);
  GameObject& live = scene().CreateGameObject("Live");
  auto& camera = live.AddComponent<platform::Camera>();
  EXPECT_EQ(platform::Camera::main(), &camera);
  EXPECT_FLOAT_EQ(camera.ViewWidth(16.0f / 9.0f), camera.orthographicSize * 2.0f * 16.0f / 9.0f);
}

}  // namespace
