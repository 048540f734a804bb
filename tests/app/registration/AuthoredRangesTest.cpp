/*
 * Feeds small JSON objects, one bad number each, to game types and compares the whole text of the
 * ContentError that comes back. Each row names a type, its JSON and the end of the expected
 * message, and one loop runs them through a FieldReader. Registration has to come first, since the
 * types are then looked up by name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/registration/ComponentRegistration.h"
#include "platform/resources/AssetRegistry.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ContentError.h"
#include "platform/resources/FieldReader.h"

namespace {

// What content may not say: a number outside its field's limits is refused with the limits,
// in the same words whichever reader it is in.
TEST(AuthoredRangesTest, ANumberOutsideItsLimitsIsRefusedInTheSameWords) {
  app::RegisterGameTypes();
  struct Case {
    const char* type;
    const char* fields;
    const char* says;
  };
  const Case cases[] = {
      {"DifficultyTuning", R"({"attackers": -1})", "/attackers: must not be negative (it is -1)"},
      {"DifficultyTuning", R"({"attackIntervalScale": 0})", "/attackIntervalScale: must be positive (it is 0)"},
      {"DifficultyTuning", R"({"damageScale": -2})", "/damageScale: must be positive (it is -2)"},
      {"DifficultyTuning", R"({"startingHealthItems": -3})", "/startingHealthItems: must not be negative (it is -3)"},
      {"DifficultyTuning", R"({"healthDropChance": 1.5})", "/healthDropChance: must be from 0 to 1 (it is 1.5)"},
      {"HealthPickup", R"({"healAmount": 0})", "/healAmount: must be at least 1 (it is 0)"},
      {"HealthPickup", R"({"pickUpRange": 0})", "/pickUpRange: must be positive (it is 0)"},
      {"HealthPickup", R"({"lifetime": -1})", "/lifetime: must be positive (it is -1)"},
      {"Camera", R"({"orthographicSize": 0})", "/orthographicSize: must be positive (it is 0)"},
      {"AudioSource", R"({"volume": 1.2})", "/volume: must be from 0 to 1 (it is 1.2)"},
      {"ZedCameraFollow", R"({"verticalFollow": -0.1})", "/verticalFollow: must be from 0 to 1 (it is -0.1)"},
      {"EffectVisual", R"({"lifetime": 0})", "/lifetime: must be positive (it is 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.fields);
    const nlohmann::json node = nlohmann::json::parse(c.fields);
    platform::FieldReader fields(node, "Test.json", "", nullptr);
    try {
      // The rows mix components and assets, so a name the component registry does not have is
      // created as an asset. A null asset ends the test there, and the rows after it do not run.
      if (platform::ComponentRegistry::Has(c.type)) {
        platform::ComponentRegistry::Create(c.type)->Deserialize(fields);
      } else {
        auto asset = platform::AssetRegistry::Create(c.type);
        ASSERT_NE(asset, nullptr);
        asset->Deserialize(fields);
      }
      // Reached only when Deserialize returns without throwing, so a limit that is no longer
      // enforced fails the row.
      ADD_FAILURE() << "accepted";
    } catch (const platform::ContentError& e) {
      // Compared whole, not searched: the first row must give "Test.json: at /attackers: must not
      // be negative (it is -1)".
      EXPECT_EQ(std::string(e.what()), std::string("Test.json: at ") + c.says);
    }
  }
}

}  // namespace
