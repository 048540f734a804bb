/*
 * Lets the player rebind keys and pad buttons, working on one binding table per device made from
 * the authored bindings plus the player's stored changes. Awake loads the authored set and builds
 * the rows; each OnEnable rebuilds the tables, refreshes the captions and connects the buttons. A
 * click starts a wait, Update polls the input until a key is captured or the wait is cancelled,
 * and a second wait for the key's release closes the overlay. Accepted bindings go into the
 * current preferences at once, and the close button saves them.
 */
#include "ui/ControlsWindow.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progress/PlayerPreferences.h"
#include "ui/KeyCaption.h"
#include "ui/LanguajeManager.h"
#include "ui/TextFormat.h"

namespace game {
namespace {

using platform::KeyCode;

constexpr const char* kNoKey = "—";
// The pad slot follows the keyboard slots in each row's arrays: with two key slots, indexes 0 and
// 1 are keys and 2 is the pad. kSlotNames is read with the same indexes, so a change to kKeySlots
// needs a matching name there.
constexpr std::size_t kPadSlot = ControlsWindow::kKeySlots;
constexpr const char* kSlotNames[] = {"Key1", "Key2", "Pad"};

// The stick walks; the pad has no buttons for the directions.
bool IsDirection(const std::string& action) {
  return action == "Left" || action == "Right" || action == "Up" || action == "Down";
}

// Keys the game keeps for itself: cancelling here, pausing in the fight, the pointer.
bool Reserved(KeyCode key) {
  return key == KeyCode::Escape || key == KeyCode::P || key == KeyCode::JoystickButton6 ||
         key == KeyCode::JoystickButton7 || key == KeyCode::Mouse0 || key == KeyCode::Mouse1 || key == KeyCode::Mouse2;
}

}  // namespace

ControlsWindow::ControlsWindow() {
  Expose("OnCloseButtonPressed", [this] { OnCloseButtonPressed(); });
  Expose("ResetToDefaults", [this] { ResetToDefaults(); });
}

void ControlsWindow::Deserialize(platform::FieldReader& fields) {
  GameWindow::Deserialize(fields);
  fields.Read("actions", actions);
  fields.Read("rowPrefab", rowPrefab);
  fields.ReadReference("rows", rows);
  fields.Read("rowHeight", rowHeight);
  fields.ReadReference("captureOverlay", captureOverlay);
  fields.ReadComponent("promptText", promptText);
  fields.ReadComponent("titleText", titleText);
  fields.ReadComponent("actionHeaderText", actionHeaderText);
  fields.ReadComponent("keyboardHeaderText", keyboardHeaderText);
  fields.ReadComponent("gamepadHeaderText", gamepadHeaderText);
  fields.ReadComponent("statusText", statusText);
  fields.ReadComponent("resetText", resetText);
  fields.ReadComponent("keysRuleText", keysRuleText);
  fields.ReadComponent("keysRuleToggle", keysRuleToggle);
}

void ControlsWindow::Awake() {
  // OnEnable needs both results: the authored set is the base of its tables, and the rows hold the
  // buttons it connects.
  authored_ = KeyBindings::LoadAuthored();
  BuildRows();
}

void ControlsWindow::BuildRows() {
  const auto prefab = platform::Resources::LoadPrefab(rowPrefab);
  if (!prefab || !rows) {
    platform::Log::Warning("ControlsWindow on " + name() + ": no row blueprint \"" + rowPrefab +
                           "\" or no rows object; the screen has no bindings to show");
    return;
  }
  for (std::size_t i = 0; i < actions.size(); ++i) {
    platform::GameObject* object = gameObject().scene().Instantiate(*prefab, platform::Vector3(0.0f),
                                                                    platform::math::Identity(), &rows->transform());
    // A row that fails to appear is left out of rows_, but its index still counts, so the rows
    // after it keep their positions.
    if (!object) continue;
    object->SetName(actions[i]);
    if (auto* rect = object->GetComponent<platform::RectTransform>()) {
      // The offset grows with the index: at the default height of 46, the third action (index 2)
      // sits at y = 92.
      rect->anchoredPosition.y = static_cast<float>(i) * rowHeight;
    }
    Row row;
    row.action = actions[i];
    if (auto* label = object->transform().Find("Action"))
      row.label = label->gameObject().GetComponent<platform::Text>();
    for (std::size_t slot = 0; slot <= kPadSlot; ++slot) {
      auto* part = object->transform().Find(kSlotNames[slot]);
      // A blueprint may lack a slot; its button and caption then stay null, and OnEnable connects
      // nothing for it.
      if (!part) continue;
      row.buttons[slot] = part->gameObject().GetComponent<platform::Button>();
      row.captions[slot] = part->gameObject().GetComponentInChildren<platform::Text>(true);
    }
    rows_.push_back(row);
  }
}

void ControlsWindow::OnEnable() {
  // A wait left over from the last time the screen was open must not capture a key now, so both
  // wait states and the overlay are reset first.
  listening_.reset();
  releaseWait_ = KeyCode::None;
  ShowCapture(false);
  SetTextField(titleText, LanguajeManager::Text("controls.title"));
  SetTextField(actionHeaderText, LanguajeManager::Text("controls.action"));
  SetTextField(keyboardHeaderText, LanguajeManager::Text("controls.keyboard"));
  SetTextField(gamepadHeaderText, LanguajeManager::Text("controls.gamepad"));
  SetTextField(resetText, LanguajeManager::Text("controls.reset"));
  SetTextField(keysRuleText, LanguajeManager::Text("controls.keys.jump.crouch"));
  SetTextField(statusText, "");
  LoadTables();
  ShowRows();
  if (keysRuleToggle) {
    // The toggle takes the stored value without notifying, and the listener is added afterwards,
    // so opening the screen does not count as a change by the player.
    keysRuleToggle->SetIsOnWithoutNotify(PlayerPreferences::Current().keysJumpAndCrouch);
    keysRuleChanges_ =
        keysRuleToggle->AddListener([](bool on) { PlayerPreferences::Current().keysJumpAndCrouch = on; });
  }
  clicks_.clear();
  for (const Row& row : rows_) {
    for (std::size_t slot = 0; slot <= kPadSlot; ++slot) {
      platform::Button* button = row.buttons[slot];
      if (!button) continue;
      const Device device = slot == kPadSlot ? Device::Gamepad : Device::Keyboard;
      const std::string action = row.action;
      // The callback copies the action, device and slot because these locals are gone by the time
      // of a click. Row slots become slots within a device here: index 1 is keyboard slot 1, while
      // index 2 is gamepad slot 0.
      clicks_.push_back(button->AddListener(
          [this, action, device, slot] { StartListening(action, device, slot == kPadSlot ? 0 : slot); }));
    }
  }
}

void ControlsWindow::OnDisable() {
  clicks_.clear();
  keysRuleChanges_.Reset();
  listening_.reset();
}

void ControlsWindow::LoadTables() {
  const auto& settings = PlayerPreferences::Current();
  // Both tables are replaced, not updated, so they hold exactly the authored bindings with the
  // current settings applied. Capture and Store dereference them without a check and rely on this
  // having run.
  keyboard_.emplace(KeyBindings::Apply(authored_.keyboard, settings.keyBindings, INPUTTYPE::KEYBOARD));
  gamepad_.emplace(KeyBindings::Apply(authored_.joypad, settings.padBindings, INPUTTYPE::JOYPAD));
}

std::string ControlsWindow::Shown(const std::string& action, Device device, std::size_t slot) const {
  const auto& table = device == Device::Keyboard ? keyboard_ : gamepad_;
  const auto keys = table ? table->KeysOf(action) : std::vector<std::string>{};
  // An action can have fewer keys than slots: with a single key, slot 0 shows its caption and slot
  // 1 shows the dash.
  return slot < keys.size() ? KeyCaption(keys[slot]) : kNoKey;
}

std::string ControlsWindow::ActionCaption(const std::string& action) {
  return LanguajeManager::Text("controls.action." + action);
}

void ControlsWindow::ShowRows() {
  for (const Row& row : rows_) {
    SetTextField(row.label, ActionCaption(row.action));
    for (std::size_t slot = 0; slot < kKeySlots; ++slot)
      SetTextField(row.captions[slot], Shown(row.action, Device::Keyboard, slot));
    const bool stick = IsDirection(row.action);
    SetTextField(row.captions[kPadSlot],
                 stick ? LanguajeManager::Text("controls.stick") : Shown(row.action, Device::Gamepad, 0));
    // The pad button of a direction is disabled, so a click cannot start a wait for a binding the
    // stick already covers.
    if (row.buttons[kPadSlot]) row.buttons[kPadSlot]->interactable = !stick;
  }
}

void ControlsWindow::StartListening(const std::string& action, Device device, std::size_t slot) {
  // One wait runs at a time, and a new one cannot begin until the key that ended the last one has
  // been released.
  if (listening_ || releaseWait_ != KeyCode::None) return;
  listening_ = Wait{action, device, slot};
  ShowCapture(true);
  const char* prompt = device == Device::Keyboard ? "controls.press.key" : "controls.press.button";
  SetTextField(promptText, TextFormat::Format(LanguajeManager::Text(prompt), ActionCaption(action)));
}

void ControlsWindow::Update() {
  // The release wait is checked before anything else. Capture and Cancel clear listening_ and set
  // releaseWait_, so the two states follow each other and this branch is what closes the overlay.
  if (releaseWait_ != KeyCode::None) {
    // The overlay stays until the new key is let go, so the same press cannot also reach a button.
    if (platform::Input::GetKey(releaseWait_)) return;
    releaseWait_ = KeyCode::None;
    ShowCapture(false);
    return;
  }
  if (!listening_) return;
  // Either device cancels, so a player on the pad is never stuck waiting for a keyboard key.
  const bool cancel =
      platform::Input::GetKeyDown(KeyCode::Escape) || platform::Input::GetKeyDown(KeyCode::JoystickButton6);
  if (cancel) {
    Cancel();
    return;
  }
  if (const auto key = PressedKey(listening_->device)) Capture(*key);
}

// The cover is a screen of its own to the focus rule: the binding keeps the focus under it and
// gets it back when it closes.
void ControlsWindow::ShowCapture(bool shown) {
  // Returning when the state already matches keeps the Opened and Closed reports in pairs, for
  // example when OnEnable hides an overlay that was never shown.
  if (!captureOverlay || captureOverlay->activeSelf() == shown) return;
  captureOverlay->SetActive(shown);
  if (shown) {
    platform::EventSystem::Opened(*captureOverlay);
  } else {
    platform::EventSystem::Closed(*captureOverlay);
  }
}

std::optional<KeyCode> ControlsWindow::PressedKey(Device device) {
  // Codes are tried in ascending order, so if two suitable keys go down in the same frame, the one
  // with the lower code wins.
  for (int code = static_cast<int>(KeyCode::None) + 1; code < static_cast<int>(KeyCode::Max); ++code) {
    const auto key = static_cast<KeyCode>(code);
    if (!platform::Input::GetKeyDown(key)) continue;
    // Input from the other device is passed over and the wait goes on. Mouse buttons are not
    // joystick buttons, so they count as keyboard input here and Reserved turns down the three it
    // lists.
    if (platform::IsJoystickButton(key) != (device == Device::Gamepad)) continue;
    // Bindings are stored by key name, so a key without one could not be written to the table.
    if (platform::KeyCodeName(key).empty()) continue;
    return key;
  }
  return std::nullopt;
}

void ControlsWindow::Capture(KeyCode key) {
  // The wait is copied because the reset on the next line destroys the original, whose action,
  // device and slot are still needed below.
  const Wait wait = *listening_;
  listening_.reset();
  // Set before the reserved check, so a refused key also closes the overlay once it is let go. The
  // binding then stays as it was, and the player has to click it again to retry.
  releaseWait_ = key;
  const std::string name = platform::KeyCodeName(key);
  if (Reserved(key)) {
    SetTextField(statusText, TextFormat::Format(LanguajeManager::Text("controls.reserved"), KeyCaption(name)));
    return;
  }
  auto& table = wait.device == Device::Keyboard ? *keyboard_ : *gamepad_;
  const auto previousOwner = table.Bind(wait.action, wait.slot, name);
  Store();
  // All rows are redrawn, not just the edited one, because the key may have been taken from
  // another action's row.
  ShowRows();
  if (previousOwner) {
    SetTextField(statusText, TextFormat::Format(LanguajeManager::Text("controls.conflict"), KeyCaption(name),
                                                ActionCaption(*previousOwner), ActionCaption(wait.action)));
  } else {
    SetTextField(statusText, "");
  }
}

void ControlsWindow::Cancel() {
  // The tables and settings are untouched; the overlay is not closed here but by Update, once the
  // release wait is over.
  listening_.reset();
  releaseWait_ = KeyCode::Escape;
  SetTextField(statusText, "");
}

// Only what differs from the authored bindings goes into the settings, so a later change of the
// authored defaults still reaches the actions the player never touched.
void ControlsWindow::Store() {
  auto& settings = PlayerPreferences::Current();
  // Each table is compared with a fresh one built from the authored bindings alone, the
  // counterpart of the Apply call in LoadTables.
  settings.keyBindings = keyboard_->Differences(KeyBindings::Table(authored_.keyboard));
  settings.padBindings = gamepad_->Differences(KeyBindings::Table(authored_.joypad));
}

void ControlsWindow::ResetToDefaults() {
  auto& settings = PlayerPreferences::Current();
  settings.keyBindings.clear();
  settings.padBindings.clear();
  settings.keysJumpAndCrouch = false;
  if (keysRuleToggle) keysRuleToggle->SetIsOnWithoutNotify(false);
  // The stored changes are cleared before this call, so the tables it builds hold the authored
  // bindings alone.
  LoadTables();
  ShowRows();
  SetTextField(statusText, LanguajeManager::Text("controls.reset.done"));
}

void ControlsWindow::OnCloseButtonPressed() {
  // Rebinding, the toggle and the reset change the current preferences in memory; this is the
  // point where the screen has them saved.
  PlayerPreferences::Save();
  HideWindow();
}

}  // namespace game
