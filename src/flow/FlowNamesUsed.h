#pragma once
#include "platform/resources/NamesUsed.h"

namespace game {

// The names this folder's code passes to content lookups (MyGameManager, ExitOnBack, LevelInit).
// A name added to the code goes here too; a unit test compares both.
inline const platform::NamesUsed kFlowNamesUsed{
    "src/flow/FlowNamesUsed.h",
    {"coin"},
    {"ingame.panel.wave", "ingame.panel.waves.complete", "ingame.panel.boss", "exit.app", "option.settings.unsaved"},
    {},
    {"MainMenu", "OptionMenu", "CharacterShop", "ConfirmationPopup", "VideonConfirmationPopup", "ItemShop", "GameOver"},
};

}  // namespace game
