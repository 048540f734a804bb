#pragma once
#include <array>

namespace platform {

// The names input travels under between the front ends, the replay scripts, the UI toolkit and
// the fighter's controls. Typed once here; an axis outside this list is an error (Input).
namespace axes {
inline constexpr char kHorizontal[] = "Joypad Left-Right";
inline constexpr char kVertical[] = "Joypad Up-Down";
inline constexpr std::array<const char*, 2> kAll = {kHorizontal, kVertical};
}  // namespace axes

// The actions content binds keys to ({"Action": "Punch", "key": "Z"}).
namespace actions {
inline constexpr char kPunch[] = "Punch";
inline constexpr char kKick[] = "Kick";
inline constexpr char kJump[] = "Jump";
inline constexpr char kDefend[] = "Defend";
inline constexpr char kCrouch[] = "Crouch";
}  // namespace actions

}  // namespace platform
