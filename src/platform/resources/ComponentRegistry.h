/*
 * Maps type names to factories through static functions over one shared table, so there is no
 * registry object to pass around. Types must be registered before Create can make them.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {

// Type name → factory, for components named in content files.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <typename T>
  static void Register(const std::string& typeName) {
    // Passing a factory selects the two-argument overload below, which stores it; a component is
    // made only when Create runs it.
    Register(typeName, [] { return std::unique_ptr<Component>(Component::Make<T>()); });
  }
  static void Register(const std::string& typeName, Factory factory);
  static std::unique_ptr<Component> Create(const std::string& typeName);
  static bool Has(const std::string& typeName);
  static std::vector<std::string> Names();
  static void Clear();

 private:
  static std::map<std::string, Factory>& Table();
};

}  // namespace platform
