#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// A blueprint: the JSON object tree of one resource, instantiated by Scene::Instantiate.
class Prefab {
 public:
  Prefab(std::string resourcePath, std::string file, nlohmann::json root)
      : resourcePath_(std::move(resourcePath)), file_(std::move(file)), root_(std::move(root)) {}
  const std::string& resourcePath() const { return resourcePath_; }
  const std::string& file() const { return file_; }
  const nlohmann::json& root() const { return root_; }

 private:
  std::string resourcePath_;
  std::string file_;
  nlohmann::json root_;
};

}  // namespace platform
