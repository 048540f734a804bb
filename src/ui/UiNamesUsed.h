#pragma once
#include "platform/resources/NamesUsed.h"

namespace game {

// The names this folder's code passes to content lookups (the windows, popups and HUD labels
// that set their own texts). A name added to the code goes here too; a unit test compares both.
inline const platform::NamesUsed kUiNamesUsed{
    "src/ui/UiNamesUsed.h",
    {},
    {"commons.your.score", "message.reward.coins", "message.error.video", "main.start", "main.shop",
     "main.characters", "main.options", "main.coins", "main.difficulty", "main.fighter", "shop.bought",
     "message.video.gold.multiplier", "commons.buy", "hud.fps", "main.save.unreadable",
     "main.save.salvaged", "main.save.corrected", "main.save.unsaved", "popup.button.ok", "popup.button.cancel",
     "pause.title", "pause.resume",
     "pause.main", "option.panel.title", "option.panel.stats", "option.panel.more",
     "option.panel.more.apps", "option.panel.rate", "option.panel.logout", "option.panel.restore",
     "option.restore.none", "option.restore.ask", "option.restore.done", "option.restore.failed", "gameover.title",
     "gameover.subtitle", "gameover.double.score", "combo.hits", "option.panel.sound",
     "option.panel.music", "settings.title", "settings.music.volume", "settings.sfx.volume",
     "settings.language", "settings.shake", "settings.rumble", "settings.vsync", "settings.fullscreen", "settings.controls",
     "controls.title", "controls.action", "controls.keyboard", "controls.gamepad", "controls.stick",
     "controls.reset", "controls.reset.done", "controls.conflict", "controls.reserved", "controls.keys.jump.crouch",
     "stats.overall", "stats.runs", "stats.score.total", "stats.score.best", "stats.time", "stats.bosses",
     "stats.fighter", "stats.wave.best", "stats.kills", "moves.title", "moves.fighter", "moves.header.move",
     "moves.header.keys", "moves.header.pad", "moves.header.touch",
     "streets.title", "streets.back", "streets.best", "streets.wave", "streets.cleared", "streets.locked",
     "streets.player"},
    {"character.power", "character.speed"},
    {},
    {"ButtonStart"},
};

}  // namespace game
