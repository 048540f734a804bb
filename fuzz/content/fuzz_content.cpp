// The content loader on arbitrary JSON: a data asset ("type" names a registered asset class)
// is read through its Deserialize; anything else is a blueprint, built into a scratch scene and
// run for a few frames. Malformed content must end in a logged ContentError or a built object,
// never in a crash or another exception escaping the loader.
//
// Links the game's type registration (rumble_app), so it is built apart from the fuzz/*.cpp
// targets, which link rumble_game only: see scripts/fuzz in this folder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "../FuzzSupport.h"
#include "app/ComponentRegistration.h"
#include "combat/INPUTTYPE.h"
#include "combat/InputManager.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/resources/AssetRegistry.h"
#include "platform/resources/Asset.h"
#include "platform/resources/ContentError.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::QuietLog();
  nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;

  platform::Runtime::Reset();
  game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
  app::RegisterGameTypes();

  if (json.is_object() && json.contains("type") && json["type"].is_string()) {
    std::shared_ptr<platform::Asset> asset = platform::AssetRegistry::Create(json["type"].get<std::string>());
    if (!asset) return 0;
    asset->SetResourcePath("Fuzz/Input");
    try {
      platform::FieldReader reader(json, "fuzz.json", "", nullptr);
      asset->Deserialize(reader);
    } catch (const platform::ContentError&) {
    }
    return 0;
  }

  platform::Scene& scene = platform::SceneManager::SetActiveScene(std::make_unique<platform::Scene>("Fuzz"));
  const platform::Prefab prefab("Fuzz/Input", "fuzz.json", std::move(json));
  scene.Instantiate(prefab);
  for (int i = 0; i < 3; ++i) platform::Runtime::Frame(1.0f / 60.0f);
  platform::Runtime::Reset();
  return 0;
}
