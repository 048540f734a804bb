/*
 * Holds the one active scene in a function-local static and swaps it either at once or through a
 * stored name. A load turns the name into a resource path, parses the JSON there and fills a fresh
 * Scene. Only a finished scene reaches SetActiveScene, so a build that fails leaves the running
 * one in place.
 */
#include "platform/SceneManager.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/resources/ContentError.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/ObjectBuilder.h"
#include "platform/resources/Resources.h"

namespace platform {

std::unique_ptr<Scene>& SceneManager::Active() {
  static std::unique_ptr<Scene> active;
  return active;
}

std::string& SceneManager::Pending() {
  static std::string pending;
  return pending;
}

Scene* SceneManager::ActiveScene() { return Active().get(); }

// Only the name is kept, so a second call before ApplyPendingLoad replaces the first.
void SceneManager::LoadScene(const std::string& name) { Pending() = name; }

std::unique_ptr<Scene> SceneManager::Build(const std::string& name) {
  const std::string path = "Scenes/" + name;
  std::string error;
  auto json = Resources::LoadJson(path, &error);
  if (!json) {
    if (error.empty()) Log::Error("Scene '" + name + "' couldn't be loaded: there is no resource " + path);
    return nullptr;
  }
  return BuildFromJson(name, *json, Resources::FileFor(path, ".json").string());
}

std::unique_ptr<Scene> SceneManager::BuildFromJson(const std::string& name, const nlohmann::json& json,
                                                   const std::string& file) {
  auto scene = std::make_unique<Scene>(name);
  try {
    FieldReader fields(json, file, "", nullptr);
    Vector3 gravity = scene->gravity();
    fields.Read("gravity", gravity);
    scene->SetGravity(gravity);
  } catch (const ContentError& e) {
    Log::Error(std::string("content: ") + e.what());
    return nullptr;
  }
  // Static, so the reference below can bind to it and a file without "objects" builds an empty
  // scene.
  static const nlohmann::json kNoObjects = nlohmann::json::array();
  const auto& objects = json.contains("objects") ? json["objects"] : kNoObjects;
  ObjectBuilder builder(*scene);
  std::vector<GameObject*> roots;
  if (!builder.BuildSceneObjects(objects, file, roots)) return nullptr;
  return scene;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  auto scene = Build(name);
  if (!scene) return false;
  Scene& s = SetActiveScene(std::move(scene));
  (void)s;
  return true;
}

Scene& SceneManager::SetActiveScene(std::unique_ptr<Scene> scene) {
  Active().reset();  // the old scene says goodbye before the new one wakes
  Active() = std::move(scene);
  // Woken only after the assignment, so code that runs here finds the new scene through
  // ActiveScene.
  for (GameObject* root : Active()->RootObjects()) Active()->WakeTree(*root);
  return *Active();
}

void SceneManager::ApplyPendingLoad() {
  if (Pending().empty()) return;
  const std::string name = std::move(Pending());
  // A moved-from string has no guaranteed content, hence the explicit clear. Clearing before Build
  // means a failed load isn't tried again, and a LoadScene called while the new scene wakes stays
  // pending.
  Pending().clear();
  auto scene = Build(name);
  if (!scene) return;  // the current scene goes on; Build said why
  SetActiveScene(std::move(scene));
}

void SceneManager::Unload() {
  Active().reset();
  Pending().clear();
}

}  // namespace platform
