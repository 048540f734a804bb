/*
 * Writes the current log's file name into the label through the pattern text, or a separate
 * message when there is no log path.
 */
#include "ui/LogFileCaption.h"

#include "platform/LogFile.h"
#include "platform/ui/Text.h"
#include "ui/LanguajeManager.h"
#include "ui/TextFormat.h"

namespace game {

void LogFileCaption::Refresh() {
  if (!label) return;
  const auto& path = platform::LogFile::Path();
  label->text = path.empty() ? LanguajeManager::Text(kNoFileKey)
                             : TextFormat::Format(LanguajeManager::Text(key), path.filename().string());
}

}  // namespace game
