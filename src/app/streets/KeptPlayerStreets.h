#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "app/streets/PickedStreet.h"
#include "enemies/PlayerStreets.h"

namespace app {

// Streets the player handed over as files, where no folder of theirs outlives the page (the
// browser's file system is emptied by a reload). Each playable street is kept in the store under
// "street-files/<name>", one entry holding all its files (so a street is kept whole or not at
// all), and written back into the streets folder at start, where the finder checks it as it
// checks a desktop player's folders. A broken pick is checked aside first and never replaces
// what is there: it is listed with its problem for this session, unless a playable street of
// its name is there already, which stays.
class KeptPlayerStreets {
 public:
  static constexpr const char* kKeyPrefix = "street-files/";
  // What all kept streets may take of the store together: a browser's storage is a few MB, and
  // the saved progress must keep its room. A street beyond it plays until the page is reloaded.
  static constexpr std::size_t kMaxKeptBytes = 2u << 20;

  explicit KeptPlayerStreets(std::filesystem::path streetsFolder) : streets_(std::move(streetsFolder)) {}

  // Writes every kept street into the streets folder, then finds them all. A kept entry that
  // does not read is named in the log and left in the store as it is.
  void Mount();
  // The picked files: checked, and when they make a street that plays, kept, written over any
  // street of that name and found with the others.
  game::PlayerStreets::Picked Take(const std::vector<PickedStreet::File>& files);

 private:
  using Files = std::map<std::string, std::string>;  // path in the folder → text

  // The kept entry's files; false, with |why|, when it is not a street's.
  static bool ReadKept(const std::string& text, Files& files, std::string& why);
  static bool WriteFolder(const std::filesystem::path& folder, const Files& files, std::string& error);
  // Whether the store took the street (within kMaxKeptBytes with the others).
  static bool Keep(const std::string& name, const Files& files);
  game::PlayerStreets::Picked Refuse(const std::string& key, const std::string& problem);

  std::filesystem::path streets_;
};

}  // namespace app
