#pragma once
#include <any>
#include <string>
#include <vector>

#include "platform/GameObject.h"

namespace platform {

class Component;
class FieldReader;
class GameObject;

// Operations that a button, toggle or slider calls by name when it fires, authored as
//   [{"target": "Path/In/Tree", "operation": "ShowMenu", "argument": "HUD"}, ...]
// The target is one of:
//   "Child/Path" or "."  an object of the same blueprint (resolved when it is built);
//   "/Root/Child"        an object of the scene by path, looked up when the binding fires;
//   "^" (or no target)   the nearest object from the owner upward that has the operation;
//   "*"                  every active object of the scene that has the operation.
// The argument (text, number or true/false) is optional; without one the control passes its
// own value (a toggle's state, a slider's value).
class UiBindings {
 public:
  struct Binding {
    enum class Target { Tree, ScenePath, Ancestor, Everyone };
    Target kind = Target::Tree;
    std::string path;
    GameObject* object = nullptr;  // Tree targets, set when the blueprint is built
    WeakRef<GameObject> live;      // the same, safe against the target being destroyed
    std::string operation;
    std::any argument;
  };

  void Read(FieldReader& fields, const std::string& key);
  void Add(Binding binding);
  // Owners call this from Awake, once the blueprint's references are set.
  void Resolve();
  const std::vector<Binding>& bindings() const { return bindings_; }
  bool empty() const { return bindings_.empty(); }

  // Calls every binding in order; an unreachable target or an unknown operation is logged.
  void Invoke(const Component& owner, const std::any& value = {}) const;

  // Argument conversions for handlers exposed with ExposeWithArgument.
  static std::string AsString(const std::any& argument);
  static int AsInt(const std::any& argument, int fallback = 0);
  static float AsFloat(const std::any& argument, float fallback = 0.0f);
  static bool AsBool(const std::any& argument, bool fallback = false);

 private:
  std::vector<Binding> bindings_;
};

}  // namespace platform
