#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class Asset;

// Type name → factory, for the data assets named by the "type" member of a content file.
class AssetRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Asset>()>;

  template <typename T>
  static void Register(const std::string& typeName) {
    Register(typeName, [] { return std::shared_ptr<Asset>(std::make_shared<T>()); });
  }
  static void Register(const std::string& typeName, Factory factory);
  static std::shared_ptr<Asset> Create(const std::string& typeName);
  static bool Has(const std::string& typeName);
  static void Clear();

 private:
  static std::map<std::string, Factory>& Table();
};

}  // namespace platform
