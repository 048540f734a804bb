#pragma once
#include <optional>
#include <string>
#include <vector>

#include "combat/INPUTTYPE.h"
#include "combat/InputControl.h"
#include "progress/PlayerPreferences.h"

namespace game {

// The player's own bindings laid over the authored ones ("InputManager" resource). An action
// the player rebound keeps only the player's keys; a key the player gave to an action leaves any
// other action that had it, so one key never sends two actions.
class KeyBindings {
 public:
  using Bindings = PlayerPreferences::Bindings;

  struct Authored {
    std::vector<InputControl> keyboard;
    std::vector<InputControl> joypad;
  };

  static std::vector<InputControl> Apply(const std::vector<InputControl>& authored, const Bindings& player,
                                         INPUTTYPE type);
  // The authored controls of the "InputManager" resource; empty lists when it is missing or broken.
  static Authored LoadAuthored();

  // One device's bindings as the remapping screen edits them: action → keys, in order.
  class Table {
   public:
    explicit Table(const std::vector<InputControl>& controls);
    std::vector<std::string> KeysOf(const std::string& action) const;
    // Sets slot |slot| of |action| to |key| (appending when the slot is past the end). The action
    // that had the key before loses it; its name is returned so the screen can show the conflict.
    std::optional<std::string> Bind(const std::string& action, std::size_t slot, const std::string& key);
    // The player's overrides: every action whose keys differ from |defaults|'.
    Bindings Differences(const Table& defaults) const;

   private:
    Bindings entries_;
  };
};

}  // namespace game
