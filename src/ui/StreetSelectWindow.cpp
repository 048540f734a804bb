#include "ui/StreetSelectWindow.h"

#include "enemies/StageData.h"
#include "enemies/StreetList.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/GlobalGameSettings.h"
#include "progress/StreetProgress.h"
#include "ui/LanguajeManager.h"
#include "ui/TextFormat.h"
#include "ui/UISceneLoader.h"

namespace game {

StreetSelectWindow::StreetSelectWindow() {
  Expose("ShowStreets", [this] { ShowStreets(); });
}

void StreetSelectWindow::Deserialize(platform::FieldReader& fields) {
  GameWindow::Deserialize(fields);
  fields.ReadComponent("titleText", titleText);
  fields.ReadComponent("backText", backText);
  fields.ReadReference("cards", cards);
  fields.Read("cardPrefab", cardPrefab);
  fields.Read("fightScene", fightScene);
  fields.Read("cardWidth", cardWidth, platform::Range::Positive());
}

void StreetSelectWindow::OnDisable() { clicks_.clear(); }

void StreetSelectWindow::ShowStreets() {
  ClearCards();
  SetTextField(titleText, LanguajeManager::Text("streets.title"));
  SetTextField(backText, LanguajeManager::Text("streets.back"));
  const auto list = StreetList::Shipped();
  if (!list) {
    platform::Log::Error("StreetSelectWindow: no street list (" + std::string(StreetList::kResource) + ")");
    return;
  }
  if (window) window->SetActive(true);
  const StreetProgress progress = StreetProgress::Load();
  platform::Button* focus = nullptr;
  const float middle = static_cast<float>(list->streets.size() - 1) * 0.5f;
  for (const std::string& street : list->streets) {
    const auto data = platform::Resources::Load<StageData>(StreetList::DataPath(street));
    if (!data) {
      platform::Log::Warning("StreetSelectWindow: the street \"" + street + "\" has no stage data; it is not offered");
      continue;
    }
    const bool chosen = street == GlobalGameSettings::StageToLoad;
    const bool open = progress.IsOpen(list->streets, street) || (chosen && GlobalGameSettings::StageGivenForRun);
    const float x = (static_cast<float>(lines_.size()) - middle) * cardWidth;
    platform::Button* button = AddCard(street, *data, open, x);
    if (open && button && (!focus || chosen)) focus = button;
  }
  if (window) platform::EventSystem::Opened(*window, focus);
}

void StreetSelectWindow::ClearCards() {
  clicks_.clear();
  if (cards) {
    const std::vector<platform::Transform*> shown = cards->transform().children();
    for (platform::Transform* child : shown) gameObject().scene().Destroy(&child->gameObject());
  }
  lines_.clear();
}

std::string StreetSelectWindow::StreetTitle(const StageData& data) const {
  if (auto translated = LanguajeManager::FindText("streets.name." + data.stageSprite)) return *translated;
  return data.stageName;
}

platform::Button* StreetSelectWindow::AddCard(const std::string& street, const StageData& data, bool open, float x) {
  const auto prefab = platform::Resources::LoadPrefab(cardPrefab);
  if (!prefab || !cards) {
    platform::Log::Warning("StreetSelectWindow on " + name() + ": no card blueprint \"" + cardPrefab + "\" or no cards object");
    return nullptr;
  }
  platform::GameObject* card =
      gameObject().scene().Instantiate(*prefab, platform::Vector3(0.0f), platform::math::Identity(), &cards->transform());
  if (!card) return nullptr;
  card->SetName(street);
  if (auto* rect = card->GetComponent<platform::RectTransform>()) rect->anchoredPosition.x = x;
  const auto part = [card](const char* path) -> platform::GameObject* {
    platform::Transform* found = card->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
  };
  const auto label = [&](const char* path, const std::string& text) {
    platform::GameObject* object = part(path);
    if (auto* t = object ? object->GetComponent<platform::Text>() : nullptr) t->text = text;
  };
  const StreetProgress::Street record = StreetProgress::Load().Of(street);
  const std::string title = StreetTitle(data);
  const std::string best = TextFormat::Format(LanguajeManager::Text("streets.best"), record.bestScore);
  const std::string wave = TextFormat::Format(LanguajeManager::Text("streets.wave"), record.furthestWave);
  const std::string state = open ? (record.cleared ? LanguajeManager::Text("streets.cleared") : "") : LanguajeManager::Text("streets.locked");
  label("Name", title);
  label("Best", best);
  label("Wave", wave);
  label("State", state);
  if (platform::GameObject* picture = part("Picture")) {
    if (auto* image = picture->GetComponent<platform::Image>()) image->sprite = "Stages/" + data.stageSprite;
  }
  if (platform::GameObject* lock = part("Lock")) lock->SetActive(!open);
  auto* button = card->GetComponent<platform::Button>();
  if (button) {
    button->interactable = open;
    if (open) clicks_.push_back(button->AddListener([this, street] { Pick(street); }));
  }
  lines_.push_back(title + " | " + best + " | " + wave + (state.empty() ? "" : " | " + state));
  return button;
}

void StreetSelectWindow::Pick(const std::string& street) {
  GlobalGameSettings::StageToLoad = street;
  auto* loader = gameObject().scene().FindObjectOfType<UISceneLoader>();
  if (!loader) {
    platform::Log::Error("StreetSelectWindow: no scene loader; the fight cannot start");
    return;
  }
  loader->LoadScene(fightScene);
}

}  // namespace game
