// The content loader on arbitrary bytes, through the path the game takes for every content
// file: ContentParser (limits, overflow, depth, UTF-8), then what the game would build from the
// document: a data asset ("type" names a registered asset class), a scene ("objects"), or a
// blueprint, built into a scratch scene and run for a few frames. Every failure must end as a
// ContentError (or a logged one inside the builders); any other exception escaping, or a crash,
// is a finding.
//
// Links the game's type registration (rumble_app), so it is built apart from the fuzz/*.cpp
// targets, which link rumble_game only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "../FuzzSupport.h"
#include "app/registration/ComponentRegistration.h"
#include "combat/INPUTTYPE.h"
#include "combat/InputManager.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/resources/ContentError.h"
#include "platform/resources/ContentParser.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace {

constexpr const char* kFile = "fuzz.json";

void RunFrames() {
  for (int i = 0; i < 3; ++i) platform::Runtime::Frame(1.0f / 60.0f);
}

void BuildScene(const nlohmann::json& json) {
  auto scene = platform::SceneManager::BuildFromJson("Fuzz", json, kFile);
  if (!scene) return;
  platform::SceneManager::SetActiveScene(std::move(scene));
  RunFrames();
}

void BuildBlueprint(nlohmann::json json) {
  platform::Scene& scene = platform::SceneManager::SetActiveScene(std::make_unique<platform::Scene>("Fuzz"));
  const platform::Prefab prefab("Fuzz/Input", kFile, std::move(json));
  scene.Instantiate(prefab);
  RunFrames();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::QuietLog();
  nlohmann::json json;
  try {
    json = platform::ContentParser::Parse(std::string_view(reinterpret_cast<const char*>(data), size), kFile);
  } catch (const platform::ContentError&) {
    return 0;  // the game logs this and reads the resource as missing
  }

  platform::Runtime::Reset();
  game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
  app::RegisterGameTypes();

  if (json.is_object() && json.contains("type")) {
    platform::Resources::AssetFromJson(json, "Fuzz/Input", kFile);
  } else if (json.is_object() && json.contains("objects")) {
    BuildScene(json);
  } else if (json.is_object()) {
    BuildBlueprint(std::move(json));
  }
  platform::Runtime::Reset();
  return 0;
}
