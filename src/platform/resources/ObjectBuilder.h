#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/resources/FieldReader.h"

namespace platform {

class GameObject;
class Prefab;
class Scene;
class Transform;

// Builds object trees from prefab and scene JSON: objects, components with their authored
// fields, nested prefabs; then resolves the references between them. Nothing is woken here.
class ObjectBuilder : public ReferenceSink {
 public:
  explicit ObjectBuilder(Scene& scene) : scene_(scene) {}

  // The root of the new tree, or null (logged) when the content is malformed.
  GameObject* BuildPrefab(const Prefab& prefab, Transform* parent);
  // Builds every object of a scene file's "objects" array; false (logged) when malformed.
  bool BuildSceneObjects(const nlohmann::json& objects, const std::string& file, std::vector<GameObject*>& roots);

  void Defer(const std::string& path, std::function<void(GameObject*)> assign, const std::string& file,
             const std::string& pointer) override;

 private:
  struct PendingReference {
    GameObject* root;  // null: a path from the scene's root objects
    std::string path;
    std::function<void(GameObject*)> assign;
    std::string file;
    std::string pointer;
  };
  GameObject& BuildNode(const nlohmann::json& node, const std::string& file, const std::string& pointer,
                        Transform* parent, int depth);
  GameObject& BuildNestedPrefab(const nlohmann::json& node, const std::string& file, const std::string& pointer,
                                Transform* parent, int depth);
  void ApplyObjectFields(GameObject& object, FieldReader& fields);
  void AddComponents(GameObject& object, const nlohmann::json& node, const std::string& file,
                     const std::string& pointer);
  void AddChildren(GameObject& object, const nlohmann::json& node, const std::string& file, const std::string& pointer,
                   int depth);
  void ResolveReferences();
  void DiscardCreated();
  GameObject* Resolve(const PendingReference& ref) const;

  // Where references of the objects being built resolve: the tree's root, or the scene.
  struct Context {
    bool scene = false;
    GameObject* root = nullptr;
  };

  Scene& scene_;
  Context context_;
  std::vector<PendingReference> pending_;
  std::vector<GameObject*> created_;
};

}  // namespace platform
