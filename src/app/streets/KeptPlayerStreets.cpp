/*
 * Carries player streets between the store, the streets folder and the list the street select
 * shows. Mount goes from the store to the folder; Take goes from a pick through PickedStreet, a
 * check in a side folder, the streets folder and last the store. Both finish with
 * PlayerStreetFinder::Find, except for a Take whose pick made no street. Find rebuilds the list
 * from what is on disk, so an entry that has no folder can be added only after it.
 */
#include "app/streets/KeptPlayerStreets.h"

#include <nlohmann/json.hpp>

#include "app/streets/PlayerStreetFinder.h"
#include "app/validate/ContentValidator.h"
#include "platform/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/KeyValueStore.h"

namespace app {
namespace {

// A kept path is checked again: the store is outside input too.
bool PlainFilePath(const std::string& path) {
  // The name test runs on the path without its extension: "Enemies/Bouncer.json" is tested as
  // "Enemies" and "Bouncer". A bare ".json" is refused by the size test, as nothing would be left
  // to name the file.
  constexpr std::string_view kExtension = ".json";
  if (path.size() <= kExtension.size() || !path.ends_with(kExtension)) return false;
  const std::filesystem::path parts(path.substr(0, path.size() - kExtension.size()));
  for (const auto& part : parts) {
    if (!game::PlayerStreets::IsPlainName(part.string())) return false;
  }
  return true;
}

std::string Described(const PickedStreet::Problem& problem) {
  return problem.file.empty() ? problem.message : problem.file + ": " + problem.message;
}

}  // namespace

void KeptPlayerStreets::Mount() {
  auto& store = platform::KeyValueStore::Default();
  try {
    for (const std::string& key : store.KeysStartingWith(kKeyPrefix)) {
      const std::string name = key.substr(std::string(kKeyPrefix).size());
      Files files;
      // One text serves all the ways an entry can fail. While it stays empty nothing is logged,
      // and a bad entry does not stop those after it.
      std::string why;
      if (!game::PlayerStreets::IsPlainName(name)) {
        why = "not a street's name";
      } else if (ReadKept(store.Get(key), files, why)) {
        WriteFolder(streets_ / name, files, why);
      }
      if (!why.empty()) platform::Log::Warning("player streets: the kept street '" + key + "' is not loaded: " + why);
    }
  } catch (const platform::StorageError& error) {
    // A store error ends the loop, but the streets written before it are still found below.
    platform::Log::Warning(std::string("player streets: the kept streets cannot be read (") + error.what() + ")");
  }
  PlayerStreetFinder::Find(streets_);
}

game::PlayerStreets::Picked KeptPlayerStreets::Take(const std::vector<PickedStreet::File>& files) {
  const PickedStreet picked = PickedStreet::From(files);
  if (!picked.taken()) {
    // All problems go to the log, while the caller gets the first. There is no key to return,
    // since a refused pick has no name.
    for (const auto& problem : picked.problems)
      platform::Log::Warning("player streets: not loaded: " + Described(problem));
    return {"", Described(picked.problems.front()), false};
  }
  const std::string key = game::PlayerStreets::KeyFor(picked.name);
  // Checked in a folder of its own name, beside the streets folder: the finder lists only what
  // passed.
  const std::filesystem::path aside = streets_.parent_path() / "streets-picked";
  std::error_code ec;
  // Clears what an earlier pick may have left, perhaps under another name; WriteFolder empties
  // only the one street's folder.
  std::filesystem::remove_all(aside, ec);
  std::string error;
  if (!WriteFolder(aside / picked.name, picked.files, error)) {
    std::filesystem::remove_all(aside, ec);
    return Refuse(key, "the files could not be written (" + error + ")");
  }
  ContentValidator validator;
  const auto problems = validator.ValidateStreet(aside / picked.name);
  if (!problems.empty()) {
    std::filesystem::remove_all(aside, ec);
    return Refuse(key, PlayerStreetFinder::Describe(problems.front()));
  }
  std::filesystem::remove_all(aside, ec);
  // Only here is a street of the same name replaced, after the new files have passed the check.
  if (!WriteFolder(streets_ / picked.name, picked.files, error)) {
    return Refuse(key, "the files could not be written (" + error + ")");
  }
  // A street that is not kept still plays: the result only changes the log line and the flag
  // returned.
  const bool kept = Keep(picked.name, picked.files);
  // The check above ran on the side folder, which is gone now, so the street is validated again in
  // its final place.
  PlayerStreetFinder::Find(streets_);
  platform::Log::Info("player streets: " + key + " is loaded" + (kept ? " and kept" : ", not kept"));
  return {key, "", kept};
}

game::PlayerStreets::Picked KeptPlayerStreets::Refuse(const std::string& key, const std::string& problem) {
  platform::Log::Warning("player street " + key + " is not loaded: " + problem);
  PlayerStreetFinder::Find(streets_);  // back to the folders that are there, mounted where they are
  // Find has just cleared the list, so the refused pick is added after it. A street of this key
  // that came from its folder keeps its entry, and the key is not listed twice.
  if (!game::PlayerStreets::Find(key)) game::PlayerStreets::found.push_back({key, problem});
  return {key, problem, false};
}

bool KeptPlayerStreets::ReadKept(const std::string& text, Files& files, std::string& why) {
  // With the last argument false, bad JSON gives a discarded value instead of an exception, and
  // the object test below turns that away too.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object() || json.empty()) {
    why = "not an object of files";
    return false;
  }
  for (const auto& [path, content] : json.items()) {
    if (!PlainFilePath(path) || !content.is_string()) {
      why = "\"" + path + "\" is not a street's file";
      return false;
    }
    // When a later entry is refused, the files read so far stay in |files|; Mount does not write
    // them.
    files[path] = content.get<std::string>();
  }
  return true;
}

bool KeptPlayerStreets::WriteFolder(const std::filesystem::path& folder, const Files& files, std::string& error) {
  std::error_code ec;
  // Emptied first, so that a file the new version no longer has does not linger beside the new
  // ones.
  std::filesystem::remove_all(folder, ec);
  for (const auto& [path, text] : files) {
    const auto file = folder / path;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!platform::AtomicFile::Write(file, text, error)) return false;
  }
  return true;
}

bool KeptPlayerStreets::Keep(const std::string& name, const Files& files) {
  nlohmann::json entry = nlohmann::json::object();
  for (const auto& [path, text] : files) entry[path] = text;
  // The text of a file may not be valid UTF-8, on which dump throws by default; with replace, the
  // bad bytes become replacement characters.
  const std::string text = entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  auto& store = platform::KeyValueStore::Default();
  try {
    std::size_t others = 0;
    for (const std::string& key : store.KeysStartingWith(kKeyPrefix)) {
      // The street's own old entry is left out, because Set overwrites it. The limit is 2,097,152
      // bytes: with 1,500,000 in other streets, a text of 600,000 comes to 2,100,000 and is not
      // kept.
      if (key != kKeyPrefix + name) others += store.Get(key).size();
    }
    if (others + text.size() > kMaxKeptBytes) {
      platform::Log::Warning("player streets: " + name + " plays, but is not kept: the kept streets would take " +
                             std::to_string(others + text.size()) + " bytes, more than the " +
                             std::to_string(kMaxKeptBytes) + " they may");
      return false;
    }
    store.Set(kKeyPrefix + name, text);
    return true;
  } catch (const platform::StorageError& error) {
    platform::Log::Warning("player streets: " + name + " plays, but is not kept (" + error.what() + ")");
    return false;
  }
}

}  // namespace app
