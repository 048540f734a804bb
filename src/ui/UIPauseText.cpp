/*
 * Looks up the captions again on every enable instead of once, so each showing uses what
 * LanguajeManager returns at that moment; a label that was not authored is skipped.
 */
#include "ui/UIPauseText.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/Text.h"
#include "ui/LanguajeManager.h"

namespace game {

void UIPauseText::Deserialize(platform::FieldReader& fields) {
  fields.ReadComponent("pauseText", pauseText);
  fields.ReadComponent("resumeText", resumeText);
  fields.ReadComponent("mainMenuText", mainMenuText);
}

void UIPauseText::OnEnable() {
  if (pauseText) pauseText->text = LanguajeManager::Text("pause.title");
  if (resumeText) resumeText->text = LanguajeManager::Text("pause.resume");
  if (mainMenuText) mainMenuText->text = LanguajeManager::Text("pause.main");
}

}  // namespace game
