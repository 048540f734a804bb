/*
 * Reports the running game to the page as JSON text. ToJson gathers its answer afresh from the
 * active scene, preferences and store, adding two things this class collects itself: hits counted
 * from combo events and the timings passed to NoteFrameWork. Those timings also fill a bounded log
 * that TakeFrameLog hands over and empties. RectOf and Targets keep no state and look only at the
 * active scene, so they need no WebStatus object.
 */
#include "app/web/WebStatus.h"

#include <nlohmann/json.hpp>

#include "combat/ComboSystem.h"
#include "combat/MyPlayer.h"
#include "combat/UnitState.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/CanvasTree.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/Difficulty.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/GlobalGameSettings.h"
#include "progress/InventoryConstants.h"
#include "progress/PlayerInventory.h"
#include "progress/PlayerPreferences.h"
#include "ui/StreetSelectWindow.h"

namespace app {
namespace {

// Uses the fighter's own inventory when the scene has one, since its count can be ahead of what
// was last saved. Otherwise the saved inventory is loaded anew on every call.
int Coins(const platform::Scene* scene) {
  const auto* player = scene ? scene->FindObjectOfType<game::MyPlayer>(true) : nullptr;
  if (const auto* inventory = player ? player->GetPlayerInventory() : nullptr) {
    return inventory->GetItemCount(game::InventoryConstants::ItemPlayerPoints);
  }
  // Outside a fight, what the main menu shows: the saved coins, or the starter ones when the saved
  // inventory cannot be read.
  return game::EncriptedStowboxItemRepository().Load().GetItemCount(game::InventoryConstants::ItemPlayerPoints);
}

// Why progress is not being kept, as the menu's notice says it; "" while saving works.
const char* SaveProblem(platform::StorageNotices::Unsaved why) {
  using Unsaved = platform::StorageNotices::Unsaved;
  switch (why) {
    case Unsaved::None: return "";
    case Unsaved::ReadOnly: return "read-only";
    case Unsaved::Locked: return "locked";
    case Unsaved::DiskFull: return "disk full";
    case Unsaved::Unavailable: return "unavailable";
    case Unsaved::AnotherCopy: return "another copy";
    case Unsaved::BrowserRefused: return "browser refused";
    case Unsaved::BrowserFull: return "browser full";
    case Unsaved::LockNotAFile: return "lock not a file";
    case Unsaved::LockRefused: return "lock refused";
  }
  // Reached only by a value that none of the cases above names.
  return "unknown";
}

}  // namespace

// The subscription is a member, and its callback uses this object's counters through the captured
// pointer, so the object must stay where it was built.
WebStatus::WebStatus() {
  // Every landed attack raises the combo; a reset to 0 is not a hit.
  comboWatch_ = game::ComboSystem::onComboChange.Subscribe([this](std::int32_t combo) {
    // Only the rise is added: a combo going from 3 to 5 adds 2, a reset to 0 adds nothing, and the
    // next hit, 0 to 1, adds 1.
    if (combo > lastCombo_) hitsLanded_ += combo - lastCombo_;
    lastCombo_ = combo;
  });
}

// Every key is written even when there is no scene, fighter or street select; the value is then
// null, empty or a fallback, so a reader can count on the same set of keys.
std::string WebStatus::ToJson(bool storageKept, const char* painter) const {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  // The ordered kind keeps the keys in the order they are set here instead of sorting them by
  // name.
  nlohmann::ordered_json j;
  j["scene"] = scene ? scene->name() : "";
  // Only a time scale of exactly zero counts as paused; slow motion does not.
  j["paused"] = platform::Time::timeScale() == 0.0f;
  const auto* player = scene ? scene->FindObjectOfType<game::MyPlayer>(true) : nullptr;
  if (player) {
    const auto position = player->transform().position();
    const auto* state = player->GetComponent<game::UnitState>();
    // A fighter without a UnitState still reports its position, with an empty state name.
    j["fighter"] = {{"x", position.x},
                    {"y", position.y},
                    {"z", position.z},
                    {"state", state ? std::string(game::UnitStateName(state->currentState())) : ""}};
  } else {
    j["fighter"] = nullptr;
  }
  j["hitsLanded"] = hitsLanded_;
  j["coins"] = Coins(scene);
  j["frameWorkMs"] = frameWorkMs_;
  j["frameDrawMs"] = frameDrawMs_;
  j["painter"] = painter;
  j["difficulty"] = std::string(game::DifficultyName(game::PlayerPreferences::Current().difficulty));
  j["storageKept"] = storageKept;
  // Reads the default store, the one WebFrontEnd::Start puts in place before it creates this
  // object.
  j["saveProblem"] = SaveProblem(platform::KeyValueStore::Default().notices().unsaved());
  j["street"] = game::GlobalGameSettings::StageToLoad;
  const auto* select = scene ? scene->FindObjectOfType<game::StreetSelectWindow>() : nullptr;
  j["streetCards"] = select ? select->CardLines() : std::vector<std::string>();
  // Both the window and its text object may be absent; either way the notice is empty.
  j["streetNotice"] = select && select->noticeText ? select->noticeText->text : "";
  return j.dump();
}

void WebStatus::NoteFrameWork(double milliseconds, double drawingMilliseconds) {
  frameWorkMs_ = milliseconds;
  frameDrawMs_ = drawingMilliseconds;
  // The oldest entry goes before the new one is added, so a log of 8192 frames stays at 8192.
  if (frameLog_.size() >= kLoggedFrames) frameLog_.pop_front();
  frameLog_.push_back({static_cast<float>(milliseconds), static_cast<float>(drawingMilliseconds)});
}

std::string WebStatus::TakeFrameLog() {
  // Turned into text before the log is cleared. A frame of 7 ms with 3 ms of drawing becomes
  // [7.0,3.0], and a log with no new frames becomes [].
  const std::string log = nlohmann::json(frameLog_).dump();
  frameLog_.clear();
  return log;
}

// Gives the text "null" both when there is no scene and when no active object fits.
std::string WebStatus::RectOf(const std::string& name) {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  if (!scene) return "null";
  for (const auto& object : scene->objects()) {
    if (object->name() != name || !object->activeInHierarchy()) continue;
    const auto* rect = object->GetComponent<platform::RectTransform>();
    // An object of the right name but without a RectTransform is passed over, so a later one of
    // the same name can still be found.
    if (!rect) continue;
    const platform::UiRect r = rect->rect();
    return nlohmann::json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}.dump();
  }
  return "null";
}

// Filters the collected canvas nodes down to those that handle a press or click, accept input and
// are not fully transparent, then tests each for being covered. Without a scene the answer is an
// empty list.
std::string WebStatus::Targets() {
  const platform::Scene* scene = platform::SceneManager::ActiveScene();
  nlohmann::json targets = nlohmann::json::array();
  if (!scene) return targets.dump();
  const auto nodes = platform::CanvasTree::Collect(*scene);
  for (const auto& node : nodes) {
    const platform::GameObject& object = *node.object;
    const bool pressable =
        object.GetComponent<platform::IPointerDownHandler>() || object.GetComponent<platform::IPointerClickHandler>();
    if (!pressable || !node.interactable || !node.blocksRaycasts || node.alpha <= 0.0f) continue;
    // Only the centre is tested: a control covered there is left out even if its edges show, and
    // one covered only at an edge is listed.
    const platform::GameObject* hit = platform::CanvasTree::Raycast(nodes, node.rect.center());
    // A hit on a descendant still counts as the control itself, as when a button's own label lies
    // over its centre.
    if (!hit || (hit != &object && !hit->transform().IsChildOf(object.transform()))) continue;
    targets.push_back({{"name", object.name()},
                       {"x", node.rect.x},
                       {"y", node.rect.y},
                       {"width", node.rect.width},
                       {"height", node.rect.height}});
  }
  return targets.dump();
}

}  // namespace app
