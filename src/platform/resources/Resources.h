#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/resources/Asset.h"

namespace platform {

class Prefab;

// Content by resource path under the content root: "Manager/MyGameManager" is
// <root>/Manager/MyGameManager.json, "Languaje/Labels/English" is <root>/Languaje/Labels/English.txt.
// A missing resource is null; a malformed one is logged with its file and location, then null.
// Every file is read through ContentParser, so no content can throw past here.
class Resources {
 public:
  static void SetContentRoot(const std::filesystem::path& root);
  static const std::filesystem::path& contentRoot();
  // --content, else $RUMBLEROW_CONTENT, else the installed or source-tree content folder.
  static std::filesystem::path DefaultContentRoot();

  static std::shared_ptr<const Prefab> LoadPrefab(const std::string& path);
  static std::shared_ptr<const TextAsset> LoadText(const std::string& path);
  template <typename T>
  static std::shared_ptr<T> Load(const std::string& path) {
    auto asset = LoadAsset(path);
    if (!asset) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) Log::Error("content: " + path + " is not an asset of the expected type");
    return typed;
  }
  static std::shared_ptr<Asset> LoadAsset(const std::string& path);
  // A data asset from parsed JSON ("type" names its class); null, logged, when malformed.
  static std::shared_ptr<Asset> AssetFromJson(const nlohmann::json& json, const std::string& path,
                                              const std::string& file);

  // The parsed JSON of a resource; nullopt when missing or malformed (error set when malformed).
  static std::optional<nlohmann::json> LoadJson(const std::string& path, std::string* error = nullptr);
  static bool Exists(const std::string& path);
  // The file that a resource path names, or empty when the path tries to leave the content root
  // (or, under a mounted street, that street's folder: a link pointing out of it included).
  static std::filesystem::path FileFor(const std::string& path, const char* extension);
  static void ClearCache();

  // A player's street: "streets/<name>/..." reads from |folder| and nowhere else (what was
  // cached of it from another folder is forgotten).
  static constexpr const char* kStreetsPrefix = "streets/";
  static void MountStreet(const std::string& name, const std::filesystem::path& folder);
  static void UnmountStreets();

 private:
  struct Cache {
    std::map<std::string, std::shared_ptr<const Prefab>> prefabs;
    std::map<std::string, std::shared_ptr<const TextAsset>> texts;
    std::map<std::string, std::shared_ptr<Asset>> assets;
  };
  static Cache& cache();
  static std::filesystem::path& root();
  static std::map<std::string, std::filesystem::path>& streets();
  static std::filesystem::path StreetFileFor(const std::string& path, const char* extension);
};

}  // namespace platform
