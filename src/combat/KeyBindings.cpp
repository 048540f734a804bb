/*
 * Merges the player's key overrides with the authored controls and computes those overrides for
 * the remapping screen. LoadAuthored supplies the defaults, a Table built from them is edited
 * through Bind, and Differences reduces the result to what has to be stored. InputManager::Init
 * later feeds the stored overrides to Apply, which produces the list that is polled. Keys are
 * names in tables and settings but codes in controls, so both directions of the name lookup must
 * agree.
 */
#include "combat/KeyBindings.h"

#include <algorithm>
#include <set>

#include "combat/InputManager.h"
#include "platform/Log.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace game {
namespace {

constexpr const char* kInputManagerResource = "InputManager";

}  // namespace

std::vector<InputControl> KeyBindings::Apply(const std::vector<InputControl>& authored, const Bindings& player,
                                             INPUTTYPE type) {
  // Claimed keys are collected before any authored control is copied, since an override can take a
  // key from an action listed earlier. With Punch on Z and Kick on X authored, and Punch
  // overridden to X, both authored entries drop out and only Punch on X remains.
  std::set<platform::KeyCode> claimed;
  for (const auto& [action, keys] : player) {
    for (const auto& name : keys) claimed.insert(platform::KeyCodeFromName(name));
  }
  std::vector<InputControl> out;
  for (const InputControl& control : authored) {
    // An action with an empty override also matches here and gets nothing back below, which is how
    // it stays unbound.
    if (player.contains(control.Action) || claimed.contains(control.key)) continue;
    out.push_back(control);
  }
  for (const auto& [action, keys] : player) {
    for (const auto& name : keys) {
      const auto code = platform::KeyCodeFromName(name);
      if (code != platform::KeyCode::None) out.push_back(InputControl{action, type, code});
    }
  }
  return out;
}

KeyBindings::Authored KeyBindings::LoadAuthored() {
  Authored authored;
  const auto prefab = platform::Resources::LoadPrefab(kInputManagerResource);
  if (!prefab) return authored;
  // value() returns a copy; binding it to a const reference keeps it alive for the loop and for
  // the field reader that works on its elements.
  const auto& components = prefab->root().value("components", nlohmann::json::array());
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (components[i].value("type", "") != "InputManager") continue;
    // The component's own reader: the screen shows exactly what a fight would bind.
    InputManager reader;
    platform::FieldReader fields(components[i], prefab->file(), "/components/" + std::to_string(i), nullptr);
    reader.Deserialize(fields);
    authored.keyboard = reader.keyBoardControls;
    authored.joypad = reader.joypadControls;
    break;
  }
  return authored;
}

KeyBindings::Table::Table(const std::vector<InputControl>& controls) {
  for (const InputControl& control : controls) entries_[control.Action].push_back(platform::KeyCodeName(control.key));
}

std::vector<std::string> KeyBindings::Table::KeysOf(const std::string& action) const {
  const auto it = entries_.find(action);
  return it == entries_.end() ? std::vector<std::string>{} : it->second;
}

std::optional<std::string> KeyBindings::Table::Bind(const std::string& action, std::size_t slot,
                                                    const std::string& key) {
  std::optional<std::string> previousOwner;
  for (auto& [other, keys] : entries_) {
    const auto before = keys.size();
    // The key is taken from the target action too, so it cannot end up there twice. With Punch on
    // Z and Kick on X, binding X to Punch slot 0 empties Kick, turns Punch into X, Z and then X
    // alone, and returns Kick.
    std::erase(keys, key);
    if (keys.size() != before && other != action) previousOwner = other;
  }
  auto& keys = entries_[action];
  keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(std::min(slot, keys.size())), key);
  // The slot's old key is replaced, not pushed along.
  if (slot + 1 < keys.size()) keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(slot) + 1);
  return previousOwner;
}

KeyBindings::Bindings KeyBindings::Table::Differences(const Table& defaults) const {
  Bindings out;
  for (const auto& [action, keys] : entries_) {
    if (keys != defaults.KeysOf(action)) out[action] = keys;
  }
  // An action the player left without any key is stored as such, so it stays unbound.
  for (const auto& [action, keys] : defaults.entries_) {
    // An action emptied by Bind still has an entry and is caught by the first loop; this one
    // covers actions with no entry at all.
    if (!entries_.contains(action) && !keys.empty()) out[action] = {};
  }
  return out;
}

}  // namespace game
