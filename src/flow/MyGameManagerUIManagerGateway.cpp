/*
 * Forwards both kinds of alert to the same UIManager call, and silently drops them when the
 * gateway was built over a null manager.
 */
#include "flow/MyGameManagerUIManagerGateway.h"

#include "ui/UIManager.h"

namespace game {

void MyGameManagerUIManagerGateway::ShowWaveAlert(const std::string& alertName, const std::string& alertMessage) {
  if (uiManager) uiManager->ShowAlert(alertName, alertMessage);
}

void MyGameManagerUIManagerGateway::ShowBossAlert(const std::string& alertName, const std::string& alertMessage) {
  if (uiManager) uiManager->ShowAlert(alertName, alertMessage);
}

}  // namespace game
