#pragma once
#include <string>

namespace platform {
class FieldReader;
class GameObject;
}  // namespace platform

namespace game {

// A screen known by name: shown by activating its root, hidden by deactivating it.
struct UI_Screen {
  std::string UI_Name;
  platform::GameObject* UI_Gameobject = nullptr;  // may be missing in the authored data

  virtual ~UI_Screen() = default;
  // Authored as {"UI_Name": "HUD", "UI_Gameobject": "Screens/HUD"}.
  virtual void Read(platform::FieldReader& fields);
};

}  // namespace game
