#pragma once
#include "ui/LocalizedText.h"

namespace game {

// The options' about line: where this run's log file is, so a player can find it and send it.
// Its `key` is a pattern with {0} for the path.
class LogFileCaption : public LocalizedText {
 public:
  static constexpr const char* kNoFileKey = "option.panel.log.none";

  void Refresh() override;
};

}  // namespace game
