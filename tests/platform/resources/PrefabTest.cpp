/*
 * Turns JSON written to a throwaway content folder into live objects, data assets and scenes, and
 * checks the result or the logged error. A test usually writes its files, loads them through
 * Resources and instantiates the prefab in the test scene. The small component and asset types
 * below are the ones the JSON names, so they have to be registered before an object or asset that
 * uses them is built. Writing a file clears the resource cache while removing one does not, and
 * the preload test depends on that difference.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "ContentFixture.h"
#include "platform/resources/Asset.h"
#include "platform/resources/AssetRegistry.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"

namespace {

using platform::Component;
using platform::FieldReader;
using platform::GameObject;

// Covers the kinds of field a component can read: plain values, a component found by path and an
// object found by path. The initial values stay when the JSON leaves a field out.
struct Speedy : Component {
  float speed = 1.0f;
  std::string label = "none";
  Speedy* partner = nullptr;
  GameObject* target = nullptr;
  bool awokeWithPartner = false;
  void Deserialize(FieldReader& f) override {
    f.Read("speed", speed);
    f.Read("label", label);
    // The path names an object, and the pointer receives the Speedy on that object; ReadReference
    // below yields the object itself.
    f.ReadComponent("partner", partner);
    f.ReadReference("target", target);
  }
  // Records whether the reference was already filled in when Awake ran, which can't be told from
  // the finished object.
  void Awake() override { awokeWithPartner = partner != nullptr; }
};

struct Tuning : platform::Asset {
  int level = 0;
  void Deserialize(FieldReader& f) override { f.Read("level", level); }
};

struct Tuned : Component {
  std::shared_ptr<Tuning> tuning;
  // Shared by all instances and never reset by the fixture, so a test that counts has to zero it
  // first.
  static inline int awoken = 0;
  void Deserialize(FieldReader& f) override { f.ReadAsset("tuning", tuning); }
  void Awake() override { ++awoken; }
};

class PrefabTest : public testing_support::ContentTest {
 protected:
  // The base class goes first, since it sets up the runtime and the content folder. This runs
  // before every test, so the same names are registered repeatedly within one process.
  void SetUp() override {
    ContentTest::SetUp();
    platform::ComponentRegistry::Register<Speedy>("Speedy");
    platform::AssetRegistry::Register<Tuning>("Tuning");
    platform::ComponentRegistry::Register<Tuned>("Tuned");
  }
};

// Reference paths start at the prefab's root, not at the object that holds the component. That is
// why "Right/Hand" works from the root's component and "." on the child Right leads back to the
// root.
TEST_F(PrefabTest, BuildsTreeReadsFieldsAndResolvesReferencesBeforeAwake) {
  Write("Units/Pair.json", R"({
    "name": "Pair", "tag": "Enemy", "layer": "Enemy",
    "components": [{"type": "Speedy", "speed": 2.5, "partner": "Right", "target": "Right/Hand"}],
    "children": [
      {"name": "Right", "transform": {"position": [1, 0, 0]},
       "components": [{"type": "Speedy", "label": "right", "partner": "."}],
       "children": [{"name": "Hand"}]}
    ]})");
  auto prefab = platform::Resources::LoadPrefab("Units/Pair");
  ASSERT_TRUE(prefab);
  GameObject* root = scene().Instantiate(*prefab, {5, 0, 0}, platform::math::Identity());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->tag(), "Enemy");
  EXPECT_EQ(root->layer(), platform::Layers::Enemy);
  auto* left = root->GetComponent<Speedy>();
  auto* right = root->transform().Find("Right")->gameObject().GetComponent<Speedy>();
  EXPECT_FLOAT_EQ(left->speed, 2.5f);
  EXPECT_EQ(left->partner, right);
  EXPECT_EQ(right->partner, left) << "\".\" is the prefab's root";
  EXPECT_EQ(left->target, &root->transform().Find("Right/Hand")->gameObject());
  EXPECT_TRUE(left->awokeWithPartner);
  // The root was placed at x = 5 and the child sits 1 along x from it, giving 6 in the world.
  EXPECT_FLOAT_EQ(right->transform().position().x, 6.0f);
  EXPECT_EQ(right->label, "right");
}

// Inside a nested prefab "." means that prefab's own root. Body has no Speedy, so the hand's
// partner could not be found if the path started at the outer root.
TEST_F(PrefabTest, NestedPrefabsKeepTheirOwnReferencesAndTakeOverrides) {
  Write("Units/Hand.json", R"({"name": "Hand", "components": [{"type": "Speedy", "partner": "."}]})");
  Write("Units/Body.json", R"({"name": "Body", "children": [
      {"prefab": "Units/Hand", "name": "LeftHand", "transform": {"position": [0, 2, 0]}}]})");
  GameObject* body = scene().Instantiate(*platform::Resources::LoadPrefab("Units/Body"));
  ASSERT_NE(body, nullptr);
  // Found under the name given by the outer file, which replaces "Hand" from the prefab's own
  // file.
  auto* hand = body->transform().Find("LeftHand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->gameObject().GetComponent<Speedy>()->partner, hand->gameObject().GetComponent<Speedy>());
  EXPECT_FLOAT_EQ(hand->position().y, 2.0f);
}

// These texts are all valid JSON, so loading the prefab succeeds; the errors surface when it is
// instantiated, which then returns null.
TEST_F(PrefabTest, MalformedContentIsLoggedWithFileAndLocationAndBuildsNothing) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"components": [{"type": "Speedy", "speed": "fast"}]})", "/components/0/speed: expected a number"},
      {R"({"components": [{"type": "Nope"}]})", "unknown component type \"Nope\""},
      {R"({"components": [{"type": "Speedy", "partner": "Missing"}]})", "no object at \"Missing\""},
      {R"({"children": [{"prefab": "Units/Absent"}]})", "/children/0/prefab: no blueprint"},
      {R"({"layer": "Sky"})", "unknown layer \"Sky\""},
      {R"({"children": {"name": "x"}})", "/children: expected an array"},
  };
  for (const auto& c : cases) {
    // The same path is rewritten for each case, which works because Write clears the cache.
    Write("Units/Bad.json", c.text);
    // Without this, a message left by an earlier case could satisfy the checks below.
    log.Clear();
    const size_t before = scene().objects().size();
    auto prefab = platform::Resources::LoadPrefab("Units/Bad");
    ASSERT_TRUE(prefab) << c.text;
    EXPECT_EQ(scene().Instantiate(*prefab), nullptr) << c.text;
    EXPECT_EQ(scene().objects().size(), before) << "no half-built objects remain: " << c.text;
    EXPECT_TRUE(log.Contains(platform::Log::Level::Error, c.expected)) << c.text;
    EXPECT_TRUE(log.Contains("Bad.json")) << c.text;
  }
}

TEST_F(PrefabTest, NotJsonAndMissingResourcesReadAsNone) {
  Write("Units/Broken.json", "{ not json");
  EXPECT_EQ(platform::Resources::LoadPrefab("Units/Broken"), nullptr);
  // Column 4 is the "o" of "not": the brace, a space and the "n" come before it.
  EXPECT_TRUE(log.Contains("Broken.json: at /: not valid JSON: parse error at line 1, column 4"));
  EXPECT_EQ(platform::Resources::LoadPrefab("Units/Nothing"), nullptr);
  EXPECT_EQ(platform::Resources::LoadPrefab("../etc/passwd"), nullptr);
}

// A misspelled key such as "levle" only earns a warning and the asset still loads, whereas an
// unknown type gives null.
TEST_F(PrefabTest, DataAssetsAreTypedAndCached) {
  Write("Tuning.json", R"({"type": "Tuning", "level": 4, "levle": 5})");
  auto a = platform::Resources::Load<Tuning>("Tuning");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->level, 4);
  // Compares pointers, not contents: the second load must hand back the same object.
  EXPECT_EQ(platform::Resources::Load<Tuning>("Tuning"), a);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "at /levle: unknown field"));
  Write("Wrong.json", R"({"type": "Unheard"})");
  EXPECT_EQ(platform::Resources::Load<Tuning>("Wrong"), nullptr);
  EXPECT_TRUE(log.Contains("unknown asset type \"Unheard\""));
}

TEST_F(PrefabTest, APreloadedPrefabLeavesNothingInTheSceneAndItsAssetsLoaded) {
  Write("Tuning.json", R"({"type": "Tuning", "level": 4})");
  Write("Units/Tuned.json", R"({"name": "Tuned", "components": [{"type": "Tuned", "tuning": "Tuning"}],
                               "children": [{"name": "Hand", "components": [{"type": "Tuned", "tuning": "Tuning"}]}]})");
  auto prefab = platform::Resources::LoadPrefab("Units/Tuned");
  ASSERT_TRUE(prefab);
  const std::size_t roots = scene().RootObjects().size();
  Tuned::awoken = 0;
  scene().Preload(*prefab);
  EXPECT_EQ(scene().RootObjects().size(), roots);
  EXPECT_EQ(scene().Find("Tuned"), nullptr);
  EXPECT_EQ(Tuned::awoken, 0) << "nothing of it woke";

  RemoveFile("Tuning.json");  // building it now reads no file
  // With the file gone, level 4 can only come from the asset already loaded.
  GameObject* built = scene().Instantiate(*prefab);
  ASSERT_NE(built, nullptr);
  ASSERT_TRUE(built->GetComponent<Tuned>()->tuning);
  EXPECT_EQ(built->GetComponent<Tuned>()->tuning->level, 4);
  // One for the root and one for its child Hand, both counted since the reset above.
  EXPECT_EQ(Tuned::awoken, 2);
}

TEST_F(PrefabTest, SceneLoadsByNameAtTheEndOfTheFrame) {
  Write("Scenes/Arena.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Speedy", "partner": "B"}]},
      {"name": "B", "components": [{"type": "Speedy"}]}]})");
  // The scene is asked for by its bare name, while the file lies under Scenes/. Call scene()
  // afresh after the frame, because the active scene has been replaced by then.
  platform::SceneManager::LoadScene("Arena");
  EXPECT_EQ(scene().name(), "Test") << "the switch waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(scene().name(), "Arena");
  auto* a = scene().Find("A")->GetComponent<Speedy>();
  EXPECT_EQ(a->partner, scene().Find("B")->GetComponent<Speedy>()) << "scene references start at the scene";

  platform::SceneManager::LoadScene("NoSuchScene");
  Frames(1);
  EXPECT_EQ(scene().name(), "Arena") << "an unknown scene keeps the current one";
  EXPECT_TRUE(log.Contains("Scene 'NoSuchScene' couldn't be loaded"));
}

}  // namespace
