#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/storage/StorageNotices.h"

namespace platform {
class Text;
}

namespace game {

// A line on the main menu that tells the player, translated, when progress is not being
// saved (read-only, locked, disk full, another copy running) and when a damaged record was
// kept aside: a log line alone is never seen. Empty when all is well.
class SaveProblemNotice : public platform::Component {
 public:
  platform::Text* label = nullptr;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override;
  // Saving can start failing while the menu is up (a full disk at the first purchase).
  void Update() override;

 private:
  void Refresh(bool always);
  platform::StorageNotices::Unsaved shown_ = platform::StorageNotices::Unsaved::None;
  std::string keptAside_;  // shown for as long as this menu lives, then not again
};

}  // namespace game
