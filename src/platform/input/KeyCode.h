/*
 * Defines the key numbering shared by name lookup and the input state, with keyboard keys, mouse
 * buttons and joystick buttons in one range so that a single array can hold them.
 */
#pragma once
#include <string>

namespace platform {

// Stable key codes: the values never change, content names them by text ("Z", "JoystickButton0").
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  // Entries without a value count up from the one before, so Alpha9 is 57; inserting a name
  // mid-run would shift the rest.
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308,
  Mouse0 = 323, Mouse1 = 324, Mouse2 = 325,
  JoystickButton0 = 330, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
  JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
  JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
  JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19,
  // One past JoystickButton19 (349). Input sizes its arrays by it, so new codes must stay below.
  Max = 350
};

// "Z" → KeyCode::Z; KeyCode::None for an unknown name.
KeyCode KeyCodeFromName(const std::string& name);
std::string KeyCodeName(KeyCode code);
bool IsJoystickButton(KeyCode code);

}  // namespace platform
