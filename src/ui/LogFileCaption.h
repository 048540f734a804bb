#pragma once
#include "ui/LocalizedText.h"

namespace game {

// The options' about line: the name of this run's log file, so a player can find it and send it.
// Only the name: a full path shows the player's home folder to anyone watching the screen (a
// stream, a screenshot in a bug report); `--help` says where the folder is. Its `key` is a
// pattern with {0} for the file name.
class LogFileCaption : public LocalizedText {
 public:
  static constexpr const char* kNoFileKey = "option.panel.log.none";

  void Refresh() override;
};

}  // namespace game
