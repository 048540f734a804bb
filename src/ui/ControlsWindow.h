#pragma once
#include <optional>
#include <string>
#include <vector>

#include "combat/KeyBindings.h"
#include "platform/Event.h"
#include "platform/input/KeyCode.h"
#include "ui/GameWindow.h"

namespace platform {
class Button;
class Toggle;
}  // namespace platform

namespace game {

// The remapping screen: one row per action with two keyboard keys and a gamepad button. Pressing
// a binding (Return, A or a click) waits for the next key or button, which takes the slot; a
// key another action had moves over, and the screen says so. Escape or the pad's Back cancels
// the wait. A toggle brings back the keys' old rule (straight Up jumps, straight Down crouches).
// The fighter uses the result from the next fight on; the reset button goes back to the
// authored bindings and the keys walking in depth.
class ControlsWindow : public GameWindow {
 public:
  enum class Device { Keyboard, Gamepad };
  static constexpr std::size_t kKeySlots = 2;

  std::vector<std::string> actions;  // the rows, in order
  std::string rowPrefab;             // resource path of one row
  platform::GameObject* rows = nullptr;
  float rowHeight = 46.0f;
  platform::GameObject* captureOverlay = nullptr;  // covers the screen while a key is awaited
  platform::Text* promptText = nullptr;
  platform::Text* titleText = nullptr;
  platform::Text* actionHeaderText = nullptr;
  platform::Text* keyboardHeaderText = nullptr;
  platform::Text* gamepadHeaderText = nullptr;
  platform::Text* statusText = nullptr;
  platform::Text* resetText = nullptr;
  platform::Text* keysRuleText = nullptr;
  platform::Toggle* keysRuleToggle = nullptr;

  ControlsWindow();
  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void StartListening(const std::string& action, Device device, std::size_t slot);
  void ResetToDefaults();
  void OnCloseButtonPressed();

 private:
  struct Row {
    std::string action;
    platform::Text* label = nullptr;
    platform::Button* buttons[kKeySlots + 1] = {};
    platform::Text* captions[kKeySlots + 1] = {};
  };
  struct Wait {
    std::string action;
    Device device;
    std::size_t slot;
  };

  // The key a row's binding shows, "—" for none.
  std::string Shown(const std::string& action, Device device, std::size_t slot) const;
  void BuildRows();
  void LoadTables();
  void ShowRows();
  void Capture(platform::KeyCode key);
  void Store();
  void Cancel();
  void ShowCapture(bool shown);
  static std::optional<platform::KeyCode> PressedKey(Device device);
  static std::string ActionCaption(const std::string& action);

  KeyBindings::Authored authored_;
  std::optional<KeyBindings::Table> keyboard_;
  std::optional<KeyBindings::Table> gamepad_;
  std::vector<Row> rows_;
  std::vector<platform::Subscription> clicks_;
  platform::Subscription keysRuleChanges_;
  std::optional<Wait> listening_;
  platform::KeyCode releaseWait_ = platform::KeyCode::None;
};

}  // namespace game
