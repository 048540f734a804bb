/*
 * Loads the label and character texts of one language and answers lookups by key. Init picks the
 * language and fills both dictionaries; before that, lookups give the default text. The static
 * helpers go through Instance, so callers need no manager of their own and still get an answer
 * when the scene has none. SwitchLanguaje repeats the load for another language and then makes the
 * visible windows and captions fetch their texts again.
 */
#include "ui/LanguajeManager.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/resources/Resources.h"
#include "progress/PlayerPreferences.h"
#include "ui/GameWindow.h"
#include "ui/LocalizedText.h"

namespace game {

LanguajeManager* LanguajeManager::Instance() {
  // The cached manager is dropped once its object is destroyed, and the active scene is searched
  // again. A failed search leaves null cached, so the next call searches anew.
  if (LanguajeManager* cached = instance_.get(); cached && !cached->gameObject().destroyed()) return cached;
  instance_ = nullptr;
  if (platform::Scene* scene = platform::SceneManager::ActiveScene()) {
    instance_ = scene->FindObjectOfType<LanguajeManager>();
  }
  return instance_.get();
}

void LanguajeManager::Init() {
  languaje = GetLanguaje();
  LoadDicctionary();
}

std::string LanguajeManager::GetLanguaje() {
  CreateSupportedLanguajesList();
  const std::string system = platform::Application::systemLanguage();
  if (std::find(supportedLanguajes.begin(), supportedLanguajes.end(), system) != supportedLanguajes.end())
    return system;
  return kEnglish;
}

bool LanguajeManager::SwitchLanguaje(const std::string& name) {
  CreateSupportedLanguajesList();
  // Refused before anything changes, so the old language and its texts stay in use.
  if (std::find(supportedLanguajes.begin(), supportedLanguajes.end(), name) == supportedLanguajes.end()) {
    platform::Log::Warning("LanguajeManager: there are no texts in \"" + name + "\"; the language stays " + languaje);
    return false;
  }
  // The next level's manager picks the same language.
  platform::Application::SetSystemLanguage(name);
  PlayerPreferences::Current().language = name;
  languaje = name;
  // The dictionaries must hold the new language before the scene is retranslated, or the captions
  // would fetch the old texts again.
  LoadDicctionary();
  RetranslateScene();
  return true;
}

// Windows and captions translate themselves when they become active; switching them off and on
// again does that for everything on screen, and touches nothing hidden.
void LanguajeManager::RetranslateScene() {
  platform::Scene* scene = platform::SceneManager::ActiveScene();
  if (!scene) return;
  std::vector<platform::Component*> shown;
  for (auto* window : scene->FindObjectsOfType<GameWindow>()) shown.push_back(window);
  for (auto* caption : scene->FindObjectsOfType<LocalizedText>()) shown.push_back(caption);
  for (platform::Component* component : shown) {
    // Skipping these matters: SetEnabled(true) would switch on a component that had been disabled.
    if (!component->isActiveAndEnabled()) continue;
    component->SetEnabled(false);
    component->SetEnabled(true);
  }
}

void LanguajeManager::CreateSupportedLanguajesList() { supportedLanguajes = AvailableLanguajes(); }

std::vector<std::string> LanguajeManager::AvailableLanguajes() { return ContentLanguages::Available(); }

std::vector<std::string> LanguajeManager::AvailableLanguajes(const std::filesystem::path& contentRoot) {
  return ContentLanguages::Available(contentRoot);
}

void LanguajeManager::LoadDicctionary() {
  const std::pair<std::optional<Dictionary>*, const char*> kinds[] = {{&labelDictionary, kLabelsPath},
                                                                      {&charactersDictionary, kCharactersPath}};
  for (const auto& [dictionary, folder] : kinds) {
    // Starts from a fresh, empty dictionary, so no entry of the previous language remains even
    // when the new resource is missing.
    dictionary->emplace();
    const std::string path = folder + languaje;
    // A missing resource is no error: its lookups read "text".
    if (auto resource = platform::Resources::LoadText(path)) FillDictionary(resource->text(), **dictionary, path);
  }
}

void LanguajeManager::FillDictionary(const std::string& text, Dictionary& theDictionaryToFill,
                                     const std::string& source) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Runs one step past the last character so that a final line without a closing line feed is
  // still taken. A text that ends in a line feed yields an extra empty line, which is skipped
  // below.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // A text without a single line feed is not a key/value resource.
  if (lines.size() < 2) return;
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    // "a=b=c" is skipped for its second "=", while "a=" is kept with an empty text, which GetText
    // later reads as the default.
    if (eq == std::string::npos || line.find('=', eq + 1) != std::string::npos) continue;
    std::string key = line.substr(0, eq);
    // The key is moved from here, so the warning takes it from the stored entry.
    auto [it, added] = theDictionaryToFill.emplace(std::move(key), line.substr(eq + 1));
    if (!added) {
      // Authored texts must not repeat a key; the first text stays so a late typo cannot win.
      platform::Log::Warning("LanguajeManager: key \"" + it->first + "\" appears twice" +
                             (source.empty() ? std::string() : " in " + source) + "; the first text is kept");
    }
  }
}

const std::string& LanguajeManager::ReturnDefaultIfEmpty(const std::string& value) {
  static const std::string kText = kDefaultText;
  return value.empty() ? kText : value;
}

// Returns references without copying, so the fallbacks are static strings that outlive the call. A
// missing dictionary, an unknown key and an empty text all give the default.
const std::string& LanguajeManager::Lookup(const std::optional<Dictionary>& dictionary, const std::string& key) {
  static const std::string kEmpty;
  if (!dictionary || dictionary->empty()) return ReturnDefaultIfEmpty(kEmpty);
  auto it = dictionary->find(key);
  return ReturnDefaultIfEmpty(it == dictionary->end() ? kEmpty : it->second);
}

// The reference may point into the dictionary, so it must not be kept across LoadDicctionary.
const std::string& LanguajeManager::GetText(const std::string& key) const { return Lookup(labelDictionary, key); }

const std::string& LanguajeManager::GetCharacterText(const std::string& key) const {
  return Lookup(charactersDictionary, key);
}

std::string LanguajeManager::Text(const std::string& key) {
  const LanguajeManager* manager = Instance();
  return manager ? manager->GetText(key) : std::string(kDefaultText);
}

std::string LanguajeManager::CountedText(const std::string& key, long long count) {
  return Text(count == 1 ? key + ".one" : key);
}

std::optional<std::string> LanguajeManager::FindText(const std::string& key) {
  const LanguajeManager* manager = Instance();
  if (!manager || !manager->labelDictionary) return std::nullopt;
  auto it = manager->labelDictionary->find(key);
  // Unlike Text, an empty or missing entry gives no value instead of the default, so the caller
  // can tell.
  if (it == manager->labelDictionary->end() || it->second.empty()) return std::nullopt;
  return it->second;
}

std::string LanguajeManager::CharacterText(const std::string& key) {
  const LanguajeManager* manager = Instance();
  return manager ? manager->GetCharacterText(key) : std::string(kDefaultText);
}

}  // namespace game
