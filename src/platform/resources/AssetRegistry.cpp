/*
 * Creates data assets by type name from a table of factories that Register fills.
 */
#include "platform/resources/AssetRegistry.h"

#include "platform/resources/Asset.h"

namespace platform {

// Built on the first call, so a static initialiser in another file can register before main.
std::map<std::string, AssetRegistry::Factory>& AssetRegistry::Table() {
  static std::map<std::string, Factory> table;
  return table;
}

// Registering a name again replaces its factory.
void AssetRegistry::Register(const std::string& typeName, Factory factory) { Table()[typeName] = std::move(factory); }

// An unknown name gives null, not an error.
std::shared_ptr<Asset> AssetRegistry::Create(const std::string& typeName) {
  auto it = Table().find(typeName);
  return it == Table().end() ? nullptr : it->second();
}

bool AssetRegistry::Has(const std::string& typeName) { return Table().count(typeName) > 0; }

void AssetRegistry::Clear() { Table().clear(); }

}  // namespace platform
