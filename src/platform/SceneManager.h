#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class Scene;

// The one active scene. LoadScene swaps scenes at the end of the frame; a scene is the
// resource "Scenes/<name>".
class SceneManager {
 public:
  static Scene* ActiveScene();
  static void LoadScene(const std::string& name);
  // Loads now (start-up, tests); false, with a logged reason, when the scene cannot be built.
  static bool LoadSceneNow(const std::string& name);
  // A scene built in code (tests); replaces the active one at once.
  static Scene& SetActiveScene(std::unique_ptr<Scene> scene);
  static bool HasPendingLoad() { return !Pending().empty(); }
  static const std::string& PendingLoad() { return Pending(); }
  static void ApplyPendingLoad();
  static void Unload();
  static std::unique_ptr<Scene> Build(const std::string& name);
  // The scene of a parsed scene file; null, logged, when it does not build.
  static std::unique_ptr<Scene> BuildFromJson(const std::string& name, const nlohmann::json& json,
                                              const std::string& file);

 private:
  static std::unique_ptr<Scene>& Active();
  static std::string& Pending();
};

}  // namespace platform
