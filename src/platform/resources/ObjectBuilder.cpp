/*
 * Walks prefab or scene JSON recursively and turns it into objects in two phases: first the tree
 * is made, parents before children, then the references collected on the way are filled in. While
 * fields are read, the reader calls back into Defer, which queues an assignment together with the
 * root its path starts from. context_ holds that root and is swapped while a nested prefab is
 * built. Content errors travel as exceptions up to the two public build methods, which log them
 * and discard the objects recorded in created_.
 */
#include "platform/resources/ObjectBuilder.h"

#include "platform/Component.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {
// The outermost object has depth 0, and a child or the root of a nested prefab adds one, so depth
// 64 still builds and 65 throws.
constexpr int kMaxDepth = 64;  // deeper nesting is a prefab that includes itself
}

GameObject* ObjectBuilder::BuildPrefab(const Prefab& prefab, Transform* parent) {
  try {
    context_ = Context{};
    GameObject* root = &BuildNode(prefab.root(), prefab.file(), "", parent, 0);
    // Waits until the whole tree stands, since a path may name an object that is built after the
    // component referring to it.
    ResolveReferences();
    return root;
  } catch (const ContentError& e) {
    Log::Error(std::string("content: ") + e.what());
    DiscardCreated();
    return nullptr;
  }
}

bool ObjectBuilder::BuildSceneObjects(const nlohmann::json& objects, const std::string& file,
                                      std::vector<GameObject*>& roots) {
  try {
    if (!objects.is_array()) throw ContentError(file, "/objects", "expected an array of objects");
    // Scene mode leaves the root null, so references of these objects are looked up from the
    // scene; a nested prefab still switches to its own root.
    context_ = Context{true, nullptr};
    for (size_t i = 0; i < objects.size(); ++i) {
      roots.push_back(&BuildNode(objects[i], file, "/objects/" + std::to_string(i), nullptr, 0));
    }
    // Can be reset before resolving, because a pending entry took its root when it was queued.
    context_ = Context{};
    ResolveReferences();
    return true;
  } catch (const ContentError& e) {
    Log::Error(std::string("content: ") + e.what());
    DiscardCreated();
    roots.clear();
    return false;
  }
}

GameObject& ObjectBuilder::BuildNode(const nlohmann::json& node, const std::string& file, const std::string& pointer,
                                     Transform* parent, int depth) {
  if (depth > kMaxDepth) throw ContentError(file, pointer, "objects nested too deeply (a prefab includes itself?)");
  if (!node.is_object()) throw ContentError(file, pointer, "expected an object");
  if (node.contains("prefab")) return BuildNestedPrefab(node, file, pointer, parent, depth);

  std::string name = "GameObject";
  if (node.contains("name")) {
    if (!node["name"].is_string()) throw ContentError(file, pointer + "/name", "expected a text");
    name = node["name"].get<std::string>();
  }
  GameObject& object = scene_.CreateDetached(name, parent);
  // Recorded before its fields are read, so an object whose content throws is discarded with the
  // others.
  created_.push_back(&object);
  // Must come before the fields are read: Defer copies this root, and a null there would mean a
  // scene path. Children find it set and leave it alone.
  if (!context_.scene && !context_.root) context_.root = &object;
  FieldReader fields(node, file, pointer, this);
  ApplyObjectFields(object, fields);
  AddComponents(object, node, file, pointer);
  AddChildren(object, node, file, pointer, depth);
  return object;
}

GameObject& ObjectBuilder::BuildNestedPrefab(const nlohmann::json& node, const std::string& file,
                                             const std::string& pointer, Transform* parent, int depth) {
  if (!node["prefab"].is_string()) throw ContentError(file, pointer + "/prefab", "expected a resource path");
  const std::string path = node["prefab"].get<std::string>();
  auto prefab = Resources::LoadPrefab(path);
  if (!prefab) throw ContentError(file, pointer + "/prefab", "no blueprint at \"" + path + "\"");

  // The nested tree resolves its own references against its own root.
  const Context outer = context_;
  context_ = Context{};
  // The prefab's own file and an empty pointer make errors inside it name that file. The added
  // depth is what ends a prefab whose root includes itself.
  GameObject& object = BuildNode(prefab->root(), prefab->file(), "", parent, depth + 1);
  // The overrides below belong to the outer file, so their references resolve against the outer
  // tree. A throw skips this restore, but both public builds set context_ anew.
  context_ = outer;
  // When the outer tree's own root is a prefab reference, the object serves as root for both
  // trees.
  if (!context_.scene && !context_.root) context_.root = &object;

  FieldReader overrides(node, file, pointer, this);
  std::string name;
  overrides.Read("name", name);
  if (!name.empty()) object.SetName(name);
  overrides.Read("prefab", name);  // consumed above
  // Laid over the prefab's result: absent fields keep what it set, while components and children
  // come on top of those it built.
  ApplyObjectFields(object, overrides);
  AddComponents(object, node, file, pointer);
  AddChildren(object, node, file, pointer, depth);
  return object;
}

void ObjectBuilder::ApplyObjectFields(GameObject& object, FieldReader& fields) {
  std::string tag;
  fields.Read("tag", tag);
  if (!tag.empty()) object.SetTag(tag);
  if (fields.Has("layer")) {
    std::string layerName;
    fields.Read("layer", layerName);
    const int layer = Layers::NameToLayer(layerName);
    if (layer < 0) fields.Fail("layer", "unknown layer \"" + layerName + "\"");
    object.SetLayer(layer);
  }
  bool active = object.activeSelf();
  fields.Read("active", active);
  object.SetActive(active);
  fields.ReadObject("transform", [&object](FieldReader& t) {
    // Starting from the current values lets an override of the position alone keep the prefab's
    // rotation and scale.
    Vector3 position = object.transform().localPosition();
    Vector3 rotation = math::EulerAngles(object.transform().localRotation());
    Vector3 scale = object.transform().localScale();
    t.Read("position", position);
    t.Read("rotation", rotation);
    t.Read("scale", scale);
    object.transform().SetLocalPosition(position);
    // Written back only when authored, as a round trip through Euler angles could alter the
    // rotation slightly.
    if (t.Has("rotation")) object.transform().SetLocalRotation(math::Euler(rotation));
    object.transform().SetLocalScale(scale);
  });
}

void ObjectBuilder::AddComponents(GameObject& object, const nlohmann::json& node, const std::string& file,
                                  const std::string& pointer) {
  auto it = node.find("components");
  if (it == node.end()) return;
  if (!it->is_array()) throw ContentError(file, pointer + "/components", "expected an array of components");
  object.ReserveComponents(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& spec = (*it)[i];
    // The first component of a scene's third object gets "/objects/2/components/0", which errors
    // and warnings then report.
    const std::string at = pointer + "/components/" + std::to_string(i);
    if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
      throw ContentError(file, at, "a component needs a \"type\" text");
    }
    const std::string type = spec["type"].get<std::string>();
    auto component = ComponentRegistry::Create(type);
    if (!component) throw ContentError(file, at + "/type", "unknown component type \"" + type + "\"");
    // Attached before its fields are read: Deserialize may queue references that hold the
    // addresses of those fields, so the component must stay in place until they are resolved.
    Component& c = object.Attach(std::move(component));
    FieldReader fields(spec, file, at, this);
    c.Deserialize(fields);
    // Asked after Deserialize, since a key counts as unread until then. An unknown key gives a
    // warning and the build goes on.
    for (const auto& key : fields.UnreadKeys({"type"})) {
      Log::Warning("content: " + file + ": at " + at + "/" + key + ": unknown field of " + type);
    }
  }
}

void ObjectBuilder::AddChildren(GameObject& object, const nlohmann::json& node, const std::string& file,
                                const std::string& pointer, int depth) {
  auto it = node.find("children");
  if (it == node.end()) return;
  if (!it->is_array()) throw ContentError(file, pointer + "/children", "expected an array of objects");
  for (size_t i = 0; i < it->size(); ++i) {
    BuildNode((*it)[i], file, pointer + "/children/" + std::to_string(i), &object.transform(), depth + 1);
  }
}

void ObjectBuilder::Defer(const std::string& path, std::function<void(GameObject*)> assign, const std::string& file,
                          const std::string& pointer) {
  // A null root marks a path from the scene, which is how Resolve chooses between its two lookups.
  pending_.push_back({context_.scene ? nullptr : context_.root, path, std::move(assign), file, pointer});
}

GameObject* ObjectBuilder::Resolve(const PendingReference& ref) const {
  if (ref.root) {
    if (ref.path == ".") return ref.root;
    Transform* t = ref.root->transform().Find(ref.path);
    return t ? &t->gameObject() : nullptr;
  }
  return scene_.Find(ref.path);
}

void ObjectBuilder::DiscardCreated() {
  scene_.DiscardUnborn(created_);
  created_.clear();
  // Dropped with the objects, because the queued assignments point into fields of the discarded
  // components.
  pending_.clear();
}

void ObjectBuilder::ResolveReferences() {
  // Taken out first, so the queue is empty even when an unresolved path throws midway.
  auto pending = std::move(pending_);
  pending_.clear();
  for (const auto& ref : pending) {
    GameObject* target = Resolve(ref);
    if (!target) throw ContentError(ref.file, ref.pointer, "no object at \"" + ref.path + "\"");
    ref.assign(target);
  }
}

}  // namespace platform
