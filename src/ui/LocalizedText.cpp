/*
 * Requires a key when the fields are read, falls back in Awake to the text component on its own
 * object, and looks the text up afresh on each enable, which is how a language switch reaches it.
 */
#include "ui/LocalizedText.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/Text.h"
#include "ui/LanguajeManager.h"

namespace game {

void LocalizedText::Deserialize(platform::FieldReader& fields) {
  fields.Read("key", key);
  fields.Read("characters", characters);
  fields.ReadComponent("label", label);
  if (key.empty()) fields.Fail("key", "a localized text needs a key");
}

void LocalizedText::Awake() {
  if (!label) label = GetComponent<platform::Text>();
}

void LocalizedText::OnEnable() { Refresh(); }

void LocalizedText::Refresh() {
  if (!label) return;
  label->text = characters ? LanguajeManager::CharacterText(key) : LanguajeManager::Text(key);
}

}  // namespace game
