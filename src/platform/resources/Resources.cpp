/*
 * Maps resource paths, written without extension, to content files, loads them and caches the
 * results. FileFor places a path below the content root or, after the streets prefix, below a
 * mounted folder; it answers an empty path to refuse, which the loaders treat as absent. Prefabs,
 * texts and assets have separate caches keyed by resource path, and failures are cached as null
 * too, so changing the root or a mount has to drop entries.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cstdlib>

#include "platform/resources/AssetRegistry.h"
#include "platform/resources/ContentParser.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"

namespace platform {
namespace {

// Anything under the name counts, a link to nowhere and a FIFO too: the reader says why it
// will not load, instead of the resource passing as absent.
bool IsPresent(const std::filesystem::path& file) {
  std::error_code ec;
  return !file.empty() && std::filesystem::exists(std::filesystem::symlink_status(file, ec));
}

}  // namespace

std::filesystem::path& Resources::root() {
  static std::filesystem::path r = DefaultContentRoot();
  return r;
}

Resources::Cache& Resources::cache() {
  static Cache c;
  return c;
}

void Resources::SetContentRoot(const std::filesystem::path& r) {
  root() = r;
  // Cache keys do not contain the root, so old entries would otherwise answer for the new one.
  ClearCache();
}

const std::filesystem::path& Resources::contentRoot() { return root(); }

std::filesystem::path Resources::DefaultContentRoot() {
  // An empty variable counts as unset; a set one is taken without checking that the folder exists.
  if (const char* env = std::getenv("RUMBLEROW_CONTENT"); env && *env) return env;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For a program at /opt/game/bin/run this looks below /opt/game/share.
    const auto installed = exe.parent_path().parent_path() / "share" / "rumblerow" / "content";
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
#ifdef RUMBLE_SOURCE_CONTENT_DIR
  return RUMBLE_SOURCE_CONTENT_DIR;  // the browser's preloaded files
#else
  // The build tree: the build links the source's content/ beside the program, so the program
  // carries no path of the machine it was built on and builds repeat wherever they are made.
  return exe.parent_path() / "content";
#endif
}

std::filesystem::path Resources::FileFor(const std::string& path, const char* extension) {
  const std::filesystem::path rel(path);
  if (path.empty() || rel.is_absolute()) return {};
  // Checked by component: "a/../b" is refused, while a name such as "a..b" passes.
  for (const auto& part : rel) {
    if (part == "..") return {};
  }
  if (path.rfind(kStreetsPrefix, 0) == 0) return StreetFileFor(path, extension);
  // The extension is appended as text, so "ui/a.b" with ".json" becomes "ui/a.b.json" and keeps
  // its dot.
  return root() / (path + extension);
}

std::map<std::string, std::filesystem::path>& Resources::streets() {
  static std::map<std::string, std::filesystem::path> mounted;
  return mounted;
}

void Resources::MountStreet(const std::string& name, const std::filesystem::path& folder) {
  // What was read from the street before came from the folder it had then.
  const std::string own = kStreetsPrefix + name + "/";
  // The slash at the end of the prefix keeps street "a" from dropping entries of "ab". Cached
  // nulls go too, so a resource missing before is looked for again.
  const auto stale = [&own](const auto& entry) { return entry.first.rfind(own, 0) == 0; };
  std::erase_if(cache().prefabs, stale);
  std::erase_if(cache().texts, stale);
  std::erase_if(cache().assets, stale);
  std::error_code ec;
  // Stored with links resolved, because StreetFileFor compares it with a resolved path; a folder
  // reached through a link would otherwise seem to lie outside itself.
  const auto canonical = std::filesystem::weakly_canonical(folder, ec);
  streets()[name] = ec ? folder : canonical;
}

void Resources::UnmountStreets() { streets().clear(); }

// Resolved with its links: a file that is, or sits behind, a link out of the street's folder is
// refused by name, and nothing is read from it.
std::filesystem::path Resources::StreetFileFor(const std::string& path, const char* extension) {
  const std::string rest = path.substr(std::string(kStreetsPrefix).size());
  // With "main/shops/bakery" after the prefix, "main" selects the mounted folder and
  // "shops/bakery" plus the extension is sought in it.
  const auto slash = rest.find('/');
  const auto mounted = streets().find(rest.substr(0, slash));
  if (mounted == streets().end() || slash == std::string::npos) return {};
  const std::filesystem::path file = mounted->second / (rest.substr(slash + 1) + extension);
  std::error_code ec;
  const auto resolved = std::filesystem::weakly_canonical(file, ec);
  if (ec) return {};
  const auto inside = std::mismatch(mounted->second.begin(), mounted->second.end(), resolved.begin(), resolved.end());
  if (inside.first != mounted->second.end()) {
    if (std::filesystem::exists(file, ec)) {
      Log::Error("content: " + file.string() + ": links outside its street's folder (to " + resolved.string() +
                 "); not read");
    }
    return {};
  }
  return resolved;
}

// Asks the disk, not the cache, and parses nothing, so a malformed file still exists. Unlike
// IsPresent it follows links and accepts regular files only.
bool Resources::Exists(const std::string& path) {
  std::error_code ec;
  const auto json = FileFor(path, ".json");
  const auto txt = FileFor(path, ".txt");
  return (!json.empty() && std::filesystem::is_regular_file(json, ec)) ||
         (!txt.empty() && std::filesystem::is_regular_file(txt, ec));
}

// Caches nothing itself. An empty result means absent or unreadable; the error text is written
// only in the second case, which lets a caller tell them apart.
std::optional<nlohmann::json> Resources::LoadJson(const std::string& path, std::string* error) {
  const auto file = FileFor(path, ".json");
  if (!IsPresent(file)) return std::nullopt;
  try {
    return ContentParser::ParseFile(file, root());
  } catch (const ContentError& e) {
    if (error) *error = e.what();
    Log::Error(std::string("content: ") + e.what());
    return std::nullopt;
  }
}

std::shared_ptr<const Prefab> Resources::LoadPrefab(const std::string& path) {
  auto& c = cache().prefabs;
  if (auto it = c.find(path); it != c.end()) return it->second;
  std::shared_ptr<const Prefab> prefab;
  if (auto json = LoadJson(path)) {
    if (json->is_object()) {
      prefab = std::make_shared<Prefab>(path, FileFor(path, ".json").string(), std::move(*json));
    } else {
      Log::Error("content: " + FileFor(path, ".json").string() + ": at /: a blueprint must be an object");
    }
  }
  // Null is stored as well, so a broken prefab is read and logged once and then answered from the
  // cache until its entry is dropped.
  c[path] = prefab;
  return prefab;
}

std::shared_ptr<const TextAsset> Resources::LoadText(const std::string& path) {
  auto& c = cache().texts;
  if (auto it = c.find(path); it != c.end()) return it->second;
  std::shared_ptr<const TextAsset> asset;
  const auto file = FileFor(path, ".txt");
  if (IsPresent(file)) {
    try {
      asset = std::make_shared<TextAsset>(path, ContentParser::ReadText(file, root()));
    } catch (const ContentError& e) {
      Log::Error(std::string("content: ") + e.what());
    }
  }
  c[path] = asset;
  return asset;
}

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& path) {
  auto& c = cache().assets;
  if (auto it = c.find(path); it != c.end()) return it->second;
  c[path] = nullptr;  // a cycle of assets reads as missing instead of recursing forever
  std::shared_ptr<Asset> asset;
  if (auto json = LoadJson(path)) asset = AssetFromJson(*json, path, FileFor(path, ".json").string());
  // Replaces the placeholder. If A loads B and B asks for A, B is given null; once A is finished,
  // later loads of A return the real asset.
  c[path] = asset;
  return asset;
}

std::shared_ptr<Asset> Resources::AssetFromJson(const nlohmann::json& json, const std::string& path,
                                                const std::string& file) {
  // Structural errors thrown here and those from Deserialize share one handler, which logs them
  // and drops the half-read asset.
  try {
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
      throw ContentError(file, "/type", "a data asset needs a \"type\" text");
    }
    const std::string type = json["type"].get<std::string>();
    std::shared_ptr<Asset> asset = AssetRegistry::Create(type);
    if (!asset) throw ContentError(file, "/type", "unknown asset type \"" + type + "\"");
    // Set before Deserialize, so the asset has its path while its fields are read.
    asset->SetResourcePath(path);
    // There is no reference sink, as an asset belongs to no object tree; its Deserialize must not
    // read references to objects or components.
    FieldReader reader(json, file, "", nullptr);
    asset->Deserialize(reader);
    for (const auto& key : reader.UnreadKeys({"type"})) {
      Log::Warning("content: " + file + ": at /" + key + ": unknown field");
    }
    return asset;
  } catch (const ContentError& e) {
    Log::Error(std::string("content: ") + e.what());
    return nullptr;
  }
}

// Releases the cache's share only: a prefab or asset held elsewhere lives on, and the next load
// makes a separate instance.
void Resources::ClearCache() {
  cache().prefabs.clear();
  cache().texts.clear();
  cache().assets.clear();
}

}  // namespace platform
