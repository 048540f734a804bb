#include "combat/LandingSlide.h"

#include <gtest/gtest.h>

#include <optional>

#include "TestRuntime.h"
#include "platform/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using game::LandingSlide;
using platform::Vector3;

// A body that has just landed: it slides from a physics step, as a knockdown's landing does,
// and its velocity is applied at the next step, as the units apply the velocity they decide.
class Skidder : public platform::Component {
 public:
  LandingSlide::Clock clock = LandingSlide::Clock::PhysicsStep;
  float startX = 0.0f, startTime = 0.0f, endTime = -1.0f;

  void Land(const Vector3& velocity) {
    Body().velocity = velocity;
    StartCoroutine(Slide());
  }
  void FixedUpdate() override {
    if (pending_) Body().velocity = *pending_;
    pending_.reset();
  }

 private:
  platform::Rigidbody& Body() { return *GetComponent<platform::Rigidbody>(); }
  platform::Coroutine Slide() {
    co_await platform::NextFixedUpdate{};
    startX = transform().position().x;
    startTime = platform::Time::time();
    const LandingSlide slide{clock, [this] { return Body().velocity; }, [this](const Vector3& v) { pending_ = v; }};
    co_await slide.Slide(scene().gravity().y);
    endTime = platform::Time::time();
  }

  std::optional<Vector3> pending_;
};

class LandingSlideTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    platform::GameObject& floor = scene().CreateGameObject("Floor");
    floor.SetLayer(platform::Layers::Environment);
    floor.transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    floor.AddComponent<platform::BoxCollider>().size = Vector3(200.0f, 1.0f, 20.0f);
  }

  Skidder& Unit(LandingSlide::Clock clock) {
    platform::GameObject& unit = scene().CreateGameObject("Unit");
    auto& capsule = unit.AddComponent<platform::CapsuleCollider>();
    capsule.center = Vector3(0.0f, 0.9f, 0.0f);
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    unit.AddComponent<platform::Rigidbody>().freezeRotation = true;
    auto& skidder = unit.AddComponent<Skidder>();
    skidder.clock = clock;
    Frames(10);  // settled on the floor
    return skidder;
  }
};

// At 60 frames to 50 steps a second, as the headless runs play, the two clocks sample the fade
// differently; both cover about the area under a linear fade, speed x kSeconds / 2.
TEST_F(LandingSlideTest, ALandingSpeedFadesToRestOverHalfASecondOnEitherClock) {
  for (LandingSlide::Clock clock : {LandingSlide::Clock::Frame, LandingSlide::Clock::PhysicsStep}) {
    SCOPED_TRACE(clock == LandingSlide::Clock::Frame ? "frame" : "physics step");
    Skidder& unit = Unit(clock);
    const float speed = -4.0f;
    unit.Land(Vector3(speed, 0.0f, 0.0f));
    Frames(60);
    ASSERT_GE(unit.endTime, 0.0f) << "the slide ended";
    EXPECT_NEAR(unit.endTime - unit.startTime, LandingSlide::kSeconds, 0.04f);
    const float slid = unit.transform().position().x - unit.startX;
    // The landing step itself still moves at full speed; sampling the fade adds up to one more.
    EXPECT_NEAR(slid, speed * LandingSlide::kSeconds / 2.0f, -speed * 2.0f * platform::Time::fixedDeltaTime());
    EXPECT_EQ(unit.GetComponent<platform::Rigidbody>()->velocity.x, 0.0f);
    const float rest = unit.transform().position().x;
    Frames(30);
    EXPECT_EQ(unit.transform().position().x, rest) << "at rest for good";
    EXPECT_NEAR(unit.transform().position().y, 0.0f, 0.01f) << "on the floor throughout";
    scene().Destroy(&unit.gameObject());
    Frames(1);
  }
}

}  // namespace
