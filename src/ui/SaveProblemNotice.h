#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/storage/StorageNotices.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {

// A panel on the main menu that tells the player, translated, when progress is not being
// saved (read-only, locked, disk full, another copy running) and when a damaged record was
// kept aside: a log line alone is never seen. One message at a time, so each fits beside the
// menu's buttons at a size a phone can read; its button shows the next one, and the last
// closes the panel. Hidden when all is well.
class SaveProblemNotice : public platform::Component {
 public:
  platform::GameObject* panel = nullptr;  // the backing, shown while a message is unread
  platform::Text* label = nullptr;        // the message
  platform::Text* pageText = nullptr;     // "1 of 3", when more than one is waiting
  platform::Text* dismissText = nullptr;  // the button's caption: "Next", or "OK" on the last

  SaveProblemNotice();
  void Deserialize(platform::FieldReader& fields) override;
  void OnEnable() override;
  // Saving can start failing while the menu is up (a full disk at the first purchase).
  void Update() override;

  // Bound to the panel's button: the message shown is read.
  void Dismiss();

 private:
  void Refresh(bool always);
  void Show();
  int UnreadCount() const;

  platform::StorageNotices::Unsaved shown_ = platform::StorageNotices::Unsaved::None;
  bool unsavedUnread_ = false;
  // Kept as records, not texts, so a language changed in the options is the one shown; told
  // for as long as this menu lives, then not again.
  std::vector<platform::StorageNotices::KeptAside> keptAsideUnread_;
  int read_ = 0;  // dismissed since the panel came up, for the page number
};

}  // namespace game
