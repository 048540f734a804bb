/*
 * Keeps a move's facing and answer channel from Execute until the end is reported, then answers
 * through that channel once.
 */
#include "combat/SpecialMove.h"

#include "combat/SpecialMoveCallback.h"
#include "platform/Log.h"
#include "platform/resources/FieldReader.h"

namespace game {

void SpecialMove::Deserialize(platform::FieldReader& fields) { fields.Read("specialMoveName", specialMoveName); }

void SpecialMove::Execute(const std::string& action, ResponseCallback callback) {
  specialMoveCallback = std::move(callback);
  SetDirectionFrom(action);
}

// The search is case-sensitive and finds "Left" anywhere: "SpecialLeft" faces left, "Specialleft"
// right.
void SpecialMove::SetDirectionFrom(const std::string& action) {
  playerBodyDirection = action.find("Left") != std::string::npos ? DIRECTION::Left : DIRECTION::Right;
}

void SpecialMove::OnSpecialMoveHasEnded() {
  platform::Log::Info("SpecialMove::OnSpecialMoveHasEnded()");
  if (!specialMoveCallback) return;
  // Answered once: a later end (the move cut short, then finished) must not answer again.
  ResponseCallback callback = std::move(specialMoveCallback);
  // Cleared before the call, so a callback that starts the move again keeps its new channel.
  specialMoveCallback = nullptr;
  const SpecialMoveCallback response;
  callback(&response);
}

}  // namespace game
