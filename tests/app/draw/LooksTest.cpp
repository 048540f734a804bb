/*
 * Checks how authored JSON becomes look components, and how backdrops build their skylines. The
 * fixture writes a prefab file, loads it and puts an instance in the scene; tests then read the
 * component fields, or expect no object and a log entry naming the bad field. The skyline tests
 * need no files: they set fields on a backdrop directly and look at the buildings it generates.
 */
#include <gtest/gtest.h>

#include "platform/render/BackdropLook.h"
#include "platform/render/FigureLook.h"
#include "platform/render/PropLook.h"
#include "platform/resources/ContentFixture.h"
#include "platform/resources/Prefab.h"

namespace app {
// Declared by hand rather than through a header, so it must stay in step with the definition the
// test links to.
void RegisterRenderTypes();
}

namespace {

using platform::BackdropLook;
using platform::FigureLook;
using platform::PropLook;

class RenderLooksTest : public testing_support::ContentTest {
 protected:
  void SetUp() override {
    // This override replaces the base fixture's set-up, so that has to be called explicitly.
    // Registration follows before any test loads a prefab that names these types.
    ContentTest::SetUp();
    app::RegisterRenderTypes();
  }
  // Takes the inside of the components array, so several components are separated by commas. Each
  // call overwrites the same Thing.json; a test that changes it after a successful load must clear
  // the resource cache first. Returns null when the prefab does not load.
  platform::GameObject* Build(const std::string& components) {
    Write("Thing.json", R"({"name": "Thing", "components": [)" + components + "]}");
    auto prefab = platform::Resources::LoadPrefab("Thing");
    return prefab ? scene().Instantiate(*prefab) : nullptr;
  }
  // Matches part of a message in any entry since the log was last cleared.
  bool Logged(const std::string& fragment) const {
    for (const auto& e : log.entries()) {
      if (e.message.find(fragment) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(RenderLooksTest, AuthoredLooksReadTheirFields) {
  auto* thing = Build(R"({"type": "FigureLook", "shirt": "#FF0000", "pants": [0, 0, 1], "hairStyle": "mohawk",
                         "headband": true, "weapon": "bat", "heightScale": 1.2, "width": 1.3},
                        {"type": "PropLook", "shape": "health", "size": [0.4, 0.3], "bob": true},
                        {"type": "BackdropLook", "seed": 9, "night": false, "depthNear": -1, "depthFar": 3, "left": 0, "right": 50})");
  ASSERT_TRUE(thing);
  const auto* figure = thing->GetComponent<FigureLook>();
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->shirt, (platform::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  // Colours may be written as hex or as an array; three numbers leave alpha at 1.
  EXPECT_EQ(figure->pants, (platform::Color{0.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(figure->hairStyle, FigureLook::HairStyle::Mohawk);
  EXPECT_EQ(figure->weapon, FigureLook::Weapon::Bat);
  // The scale multiplies a base height of 1.8, so 1.2 gives 2.16.
  EXPECT_NEAR(figure->height(), 1.8f * 1.2f, 1e-5f);
  const auto* prop = thing->GetComponent<PropLook>();
  ASSERT_TRUE(prop);
  EXPECT_EQ(prop->shape, PropLook::Shape::Health);
  EXPECT_TRUE(prop->bob);
  const auto* backdrop = thing->GetComponent<BackdropLook>();
  ASSERT_TRUE(backdrop);
  EXPECT_FALSE(backdrop->night);
  EXPECT_FLOAT_EQ(backdrop->depthFar, 3.0f);
}

// Units of one kind share its parsed look; each still wears its own variant, and a kind whose
// look differs (here a rewritten blueprint) wears what it says.
TEST_F(RenderLooksTest, UnitsOfOneKindWearTheirOwnVariantOfTheSharedLook) {
  const std::string look = R"({"type": "FigureLook", "shirt": "#FF0000", "variants": [{"shirt": "#00FF00"}]})";
  auto* first = Build(look);
  auto* second = Build(look);
  ASSERT_TRUE(first && second);
  auto* a = first->GetComponent<FigureLook>();
  auto* b = second->GetComponent<FigureLook>();
  // The base look counts as number 0, so one variant makes two looks.
  ASSERT_EQ(a->lookCount(), 2u);
  a->Wear(1);
  // Set after `a` changed, so red here shows that wearing a variant on one unit leaves the other's
  // look alone.
  b->Wear(0);
  EXPECT_EQ(a->shirt, (platform::Color{0.0f, 1.0f, 0.0f, 1.0f}));
  EXPECT_EQ(b->shirt, (platform::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  // The next build reuses the file name; without this the earlier prefab could be returned instead
  // of the new text.
  platform::Resources::ClearCache();
  auto* other =
      Build(R"({"type": "FigureLook", "shirt": "#0000FF", "variants": [{"shirt": "#FFFFFF"}, {"shirt": "#000000"}]})");
  ASSERT_TRUE(other);
  auto* c = other->GetComponent<FigureLook>();
  EXPECT_EQ(c->lookCount(), 3u);
  // Look 2 is the second variant, the black one; the base blue is 0 and the white is 1.
  c->Wear(2);
  EXPECT_EQ(c->shirt, (platform::Color{0.0f, 0.0f, 0.0f, 1.0f}));
  // Checks that an older unit still finds its own red base look after the cache was cleared and
  // its blueprint rewritten.
  a->Wear(0);
  EXPECT_EQ(a->shirt, (platform::Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

struct BadLook {
  const char* component;
  const char* expected;
};

TEST_F(RenderLooksTest, BadAuthoredLooksAreReportedWithTheField) {
  // Includes values just outside the rules, such as a zero scale, and pairs that are valid alone
  // but reversed together, such as depthFar 1 under depthNear 2. For those pairs the message names
  // the second field.
  const BadLook cases[] = {
      {R"({"type": "FigureLook", "weapon": "chainsaw"})", "unknown weapon \"chainsaw\""},
      {R"({"type": "FigureLook", "hairStyle": "afro"})", "/hairStyle"},
      {R"({"type": "FigureLook", "heightScale": 0})", "/heightScale"},
      {R"({"type": "FigureLook", "skin": "#12"})", "/skin"},
      {R"({"type": "BackdropLook", "depthNear": 2, "depthFar": 1})", "/depthFar"},
      {R"({"type": "BackdropLook", "litFraction": 1.5})", "/litFraction"},
      {R"({"type": "BackdropLook", "left": 10, "right": 0})", "/right"},
      {R"({"type": "PropLook", "size": [0, 1]})", "/size"},
      {R"({"type": "PropLook", "shape": "piano"})", "/shape"},
  };
  for (const auto& c : cases) {
    // Otherwise a message from an earlier case could satisfy this one.
    log.Clear();
    EXPECT_EQ(Build(c.component), nullptr) << c.component;
    EXPECT_TRUE(Logged(c.expected)) << c.component << "\nwanted: " << c.expected;
  }
}

TEST(RenderBackdropSkyline, SameSeedSameStreetAndTheStageIsCovered) {
  BackdropLook a;
  BackdropLook b;
  // Set before the first Skyline call, so both generate from the same seed.
  a.seed = b.seed = 42;
  for (int layer = 0; layer < BackdropLook::kLayers; ++layer) {
    const auto& sa = a.Skyline(layer);
    const auto& sb = b.Skyline(layer);
    ASSERT_EQ(sa.size(), sb.size());
    for (std::size_t i = 0; i < sa.size(); ++i) {
      // Exact equality is meant: the same seed must repeat the same numbers, not merely similar
      // ones.
      EXPECT_EQ(sa[i].x, sb[i].x);
      EXPECT_EQ(sa[i].lit, sb[i].lit);
    }
    // The layer reaches past both stage ends as seen at its parallax.
    const float p = a.parallaxOf(layer);
    // Takes the first building as the leftmost and the last as the rightmost. With a stage end at
    // 50 and a parallax of 0.5, the last building must reach past 35.
    EXPECT_LT(sa.front().x, a.left * p - 10.0f);
    EXPECT_GT(sa.back().x + sa.back().width, a.right * p + 10.0f);
    for (const auto& building : sa)
      EXPECT_EQ(building.lit.size(), static_cast<std::size_t>(building.rows * building.columns));
  }
  b.seed = 43;
  // The skyline for the old seed has already been used, so the new seed is followed by an explicit
  // rebuild.
  b.Regenerate();
  EXPECT_NE(a.Skyline(1).front().width, b.Skyline(1).front().width);
}

TEST(RenderBackdropSkyline, LitFractionDecidesTheWindows) {
  BackdropLook dark;
  dark.litFraction = 0.0f;
  BackdropLook bright;
  bright.litFraction = 1.0f;
  int lit = 0;
  int windows = 0;
  for (const auto& b : dark.Skyline(1)) {
    // Each entry is 0 or 1, so the sum counts lit windows.
    for (auto w : b.lit) lit += w;
  }
  EXPECT_EQ(lit, 0);
  for (const auto& b : bright.Skyline(1)) {
    for (auto w : b.lit) {
      lit += w;
      ++windows;
    }
  }
  // `lit` is carried over from the dark street, where it must be 0, so equality means every window
  // of the bright one is lit.
  EXPECT_EQ(lit, windows);
}

}  // namespace
