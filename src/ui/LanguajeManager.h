#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "progress/ContentLanguages.h"

namespace game {

// Every text the player reads, by key, in the device's language (one of the languages the
// content has a labels file for; any other language reads English). Two dictionaries: labels
// ("Languaje/Labels/<language>") and character texts ("Languaje/Characters/<language>"). A key without a text reads
// "text".
//
// Text resources are lines "key=value" separated by line feeds; a line that is empty, starts
// with "#" or does not hold exactly one "=" is skipped; nothing is trimmed.
class LanguajeManager : public platform::Component {
 public:
  using Dictionary = std::unordered_map<std::string, std::string>;

  static constexpr const char* kEnglish = "English";
  static constexpr const char* kLabelsPath = ContentLanguages::kLabelsPath;
  static constexpr const char* kCharactersPath = "Languaje/Characters/";
  static constexpr const char* kDefaultText = "text";

  std::string languaje = kEnglish;
  std::optional<Dictionary> labelDictionary;       // empty until Init
  std::optional<Dictionary> charactersDictionary;  // empty until Init
  std::vector<std::string> supportedLanguajes;

  // The scene's manager (searched once and cached while it lives), or null.
  static LanguajeManager* Instance();

  void Init();
  std::string GetLanguaje();
  void CreateSupportedLanguajesList();
  // The languages of the content: one per labels file ("Languaje/Labels/<name>.txt"), sorted.
  // The one list that the manager, the command line and the validator use.
  static std::vector<std::string> AvailableLanguajes();
  static std::vector<std::string> AvailableLanguajes(const std::filesystem::path& contentRoot);
  void LoadDicctionary();
  // Adds the entries of one text resource; `source` names it in the duplicate-key warning.
  static void FillDictionary(const std::string& text, Dictionary& theDictionaryToFill, const std::string& source = "");

  // The player's language choice in the options: the texts are reloaded and every window and
  // caption on screen translates itself again at once. False for a language without texts.
  bool SwitchLanguaje(const std::string& name);

  const std::string& GetText(const std::string& key) const;
  const std::string& GetCharacterText(const std::string& key) const;
  static const std::string& ReturnDefaultIfEmpty(const std::string& value);

  // Lookups through the scene's manager that read "text" when the scene has none.
  static std::string Text(const std::string& key);
  static std::string CharacterText(const std::string& key);
  // The text of `key` for a count: `key.one` when the count is one, `key` for any other count.
  static std::string CountedText(const std::string& key, long long count);
  // The label text of `key` in the scene's manager, or none when there is no manager or no such key.
  static std::optional<std::string> FindText(const std::string& key);

  static void ResetStatics() { instance_ = nullptr; }

 private:
  static const std::string& Lookup(const std::optional<Dictionary>& dictionary, const std::string& key);
  void RetranslateScene();
  static inline platform::WeakRef<LanguajeManager> instance_;
};

}  // namespace game
