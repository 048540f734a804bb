/*
 * Fixes when the runtime calls a component's hooks: at creation, during a frame, through sleep and
 * waking, and at destruction; it also covers messages and reset hooks. Recorder and Chain append
 * to one shared list, which the tests clear, fill by driving the scene and then compare or count.
 * Awake, OnEnable and OnDisable follow directly from creating, activating or deactivating, whereas
 * Start and destruction wait for a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestRuntime.h"

namespace {

using platform::Component;

// Kept outside the components because OnDestroy is checked after its component is gone. One list
// for all of them also shows the order between objects.
std::vector<std::string> calls;

// Writes one entry per hook as tag and hook name, for example "child:Awake", so a test can tell
// whose hook ran.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
  void Awake() override { calls.push_back(tag_ + ":Awake"); }
  void OnEnable() override { calls.push_back(tag_ + ":OnEnable"); }
  void Start() override { calls.push_back(tag_ + ":Start"); }
  void Update() override { calls.push_back(tag_ + ":Update"); }
  void FixedUpdate() override { calls.push_back(tag_ + ":FixedUpdate"); }
  void LateUpdate() override { calls.push_back(tag_ + ":LateUpdate"); }
  void OnDisable() override { calls.push_back(tag_ + ":OnDisable"); }
  void OnDestroy() override { calls.push_back(tag_ + ":OnDestroy"); }

 private:
  std::string tag_;
};

class LifecycleTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The list outlives a single test, so entries from the previous one are dropped here.
    calls.clear();
  }
};

TEST_F(LifecycleTest, OrderFromCreationToDestruction) {
  auto& go = scene().CreateGameObject("Unit");
  go.AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  calls.clear();
  // A frame of 0.02 s is long enough for one FixedUpdate, which comes before Update. Start runs
  // ahead of both in the component's first frame.
  platform::Runtime::Frame(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
  calls.clear();
  scene().Destroy(&go);
  EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
  // Even a frame of no length carries out the destruction. The marked object gets no Update or
  // LateUpdate in it, only the two closing hooks.
  platform::Runtime::Frame(0.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
  EXPECT_EQ(scene().Find("Unit"), nullptr);
}

TEST_F(LifecycleTest, ReactivationCallsOnEnableAgainButNotAwakeOrStart) {
  auto& go = scene().CreateGameObject("Unit");
  go.AddComponent<Recorder>();
  Frames(1);
  calls.clear();
  go.SetActive(false);
  // The frame spent asleep adds no entry, so the three update hooks expected below come from the
  // last frame alone.
  Frames(1);
  go.SetActive(true);
  Frames(1);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"r:OnDisable", "r:OnEnable", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveParentKeepsChildAsleepUntilActivated) {
  auto& parent = scene().CreateGameObject("Parent");
  parent.SetActive(false);
  // The child is made under a sleeping parent and is not deactivated itself. Awake is held back
  // along with OnEnable, and both run inside the parent's SetActive(true), without waiting for a
  // frame.
  auto& child = scene().CreateGameObject("Child", &parent.transform());
  child.AddComponent<Recorder>("child");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButObjectStaysActive) {
  auto& go = scene().CreateGameObject("Unit");
  auto& r = go.AddComponent<Recorder>();
  Frames(1);
  calls.clear();
  r.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"r:OnDisable"}));
}

// A pool puts what it makes to sleep in the frame it made it: Start waits for the wake-up and
// runs once, whether the object was deactivated or the component disabled.
TEST_F(LifecycleTest, StartWaitsThroughASleepBeforeTheFirstFrameAndRunsOnceOnWaking) {
  for (const bool viaObject : {true, false}) {
    SCOPED_TRACE(viaObject ? "object deactivated" : "component disabled");
    calls.clear();
    auto& go = scene().CreateGameObject("Pooled");
    auto& r = go.AddComponent<Recorder>();
    // Both rounds share the steps below; only the way of sleeping differs. Deactivating acts on
    // the whole object, disabling on the one component.
    const auto sleep = [&](bool asleep) { viaObject ? go.SetActive(!asleep) : r.SetEnabled(!asleep); };
    sleep(true);
    Frames(3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r:Start"), 0);
    sleep(false);
    sleep(true);
    sleep(false);  // queued twice by now
    Frames(2);
    // Waking twice queues the component twice, and the duplicate must not start it again. The two
    // updates counted below are one for each frame since waking.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r:Start"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r:Update"), 2);
    // Removes this round's object, which would otherwise write its updates into the list of the
    // next round.
    scene().Destroy(&go);
    Frames(1);
  }
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildren) {
  auto& parent = scene().CreateGameObject("Parent");
  auto& child = scene().CreateGameObject("Child", &parent.transform());
  child.AddComponent<Recorder>("child");
  // A weak reference can still be asked after the object is gone, where a plain reference would
  // dangle.
  platform::WeakRef<platform::GameObject> ref(&child);
  scene().Destroy(&parent);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(calls.back(), "child:OnDestroy");
}

TEST_F(LifecycleTest, SendMessageCallsEveryHandlerAndIgnoresAbsentOnes) {
  // Registers its handlers by name in Awake, which AddComponent runs at once on an active object,
  // so messages can be sent straight afterwards.
  struct Named : Component {
    int readies = 0;
    std::string lastArg;
    void Awake() override {
      Expose("Ready", [this] { ++readies; });
      ExposeWithArgument("PlaySFX", [this](const std::any& a) { lastArg = std::any_cast<std::string>(a); });
    }
  };
  auto& go = scene().CreateGameObject("Unit");
  auto& a = go.AddComponent<Named>();
  auto& b = go.AddComponent<Named>();
  go.SendMessage("Ready");
  go.SendMessage("NoSuchOperation");
  // The text is wrapped in std::string because any_cast needs the exact type; a bare literal would
  // arrive as a const char* and the cast would throw.
  go.SendMessage("PlaySFX", std::string("Punch"));
  EXPECT_EQ(a.readies, 1);
  EXPECT_EQ(b.readies, 1);
  EXPECT_EQ(b.lastArg, "Punch");
}

// Each link makes the next one from its hook: a chain longer than a frame's rounds goes on in
// the next frame, said once in the log, and every link still gets its hook.
class Chain : public Component {
 public:
  enum class Hook { Start, OnDestroy };
  Chain(Hook hook, int left) : hook_(hook), left_(left) {}
  void Start() override {
    calls.push_back("Start");
    if (hook_ == Hook::Start) Next();
  }
  void OnDestroy() override {
    calls.push_back("OnDestroy");
    if (hook_ == Hook::OnDestroy) Next();
  }

 private:
  // left_ counts the links still to be made, so a first link given 2 leads to three in all. A
  // destruction chain also marks the new link for destruction straight away, otherwise its
  // OnDestroy would not come and the chain would stop.
  void Next() {
    if (left_ == 0) return;
    auto& next = scene().CreateGameObject("Link");
    next.AddComponent<Chain>(hook_, left_ - 1);
    if (hook_ == Hook::OnDestroy) scene().Destroy(&next);
  }
  Hook hook_;
  int left_;
};

TEST_F(LifecycleTest, ChainsLongerThanAFramesRoundsFinishNextFrame) {
  // Four links more than the rounds of one frame, so that the first frame cannot finish. The same
  // length serves both hooks.
  const int links = platform::Scene::kMaxStartRounds + 4;
  for (const Chain::Hook hook : {Chain::Hook::Start, Chain::Hook::OnDestroy}) {
    calls.clear();
    log.Clear();
    const char* hookName = hook == Chain::Hook::Start ? "Start" : "OnDestroy";
    SCOPED_TRACE(hookName);
    auto& first = scene().CreateGameObject("Link");
    // The first link counts as one itself, which leaves links - 1 to be made.
    first.AddComponent<Chain>(hook, links - 1);
    if (hook == Chain::Hook::OnDestroy) scene().Destroy(&first);
    Frames(1);
    EXPECT_LT(std::count(calls.begin(), calls.end(), hookName), links);
    EXPECT_EQ(log.Count("rounds deep in one frame"), 1);
    Frames(2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), hookName), links);
    EXPECT_EQ(log.Count("rounds deep in one frame"), 1) << "said once";
  }
}

// A registration runs once per fixture; its named hook must not pile up a copy each time.
TEST_F(LifecycleTest, ANamedResetHookIsAddedOnceAndRunsOnEveryReset) {
  // The hook can run again after this test has returned, so it must not refer to a local variable.
  // A static keeps its value when the test is repeated in one process, hence the separate reset to
  // 0.
  static int runs = 0;
  runs = 0;
  for (int i = 0; i < 3; ++i) platform::Runtime::AddResetHook("lifecycle-test", [] { ++runs; });
  platform::Runtime::RunResetHooks();
  // Three additions under one name leave a single hook, so one run counts 1 and not 3. Reset runs
  // the hooks as well, which makes it 2.
  EXPECT_EQ(runs, 1);
  platform::Runtime::Reset();
  EXPECT_EQ(runs, 2);
}

}  // namespace
