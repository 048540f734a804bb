/*
 * Keeps one process-wide table of component factories; creation, lookup and listing all go through
 * Table().
 */
#include "platform/resources/ComponentRegistry.h"

#include "platform/Component.h"

namespace platform {

std::map<std::string, ComponentRegistry::Factory>& ComponentRegistry::Table() {
  // Built on first use, so a registration made before main still finds a table.
  static std::map<std::string, Factory> table;
  return table;
}

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
  // Registering a name again replaces its factory.
  Table()[typeName] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
  auto it = Table().find(typeName);
  return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) { return Table().count(typeName) > 0; }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  // The map is ordered, so names come out sorted.
  for (const auto& [name, factory] : Table()) out.push_back(name);
  return out;
}

void ComponentRegistry::Clear() { Table().clear(); }

}  // namespace platform
