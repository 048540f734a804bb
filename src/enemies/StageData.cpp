/*
 * Reads a stage's authored limits and reports those that contradict each other. The checks run
 * after all fields are read, because a missing street end falls back to the placement boundary on
 * its side.
 */
#include "enemies/StageData.h"

#include "platform/NumberText.h"
#include "platform/resources/FieldReader.h"

namespace game {

void StageData::Deserialize(platform::FieldReader& fields) {
  fields.Read("stageSprite", stageSprite);
  fields.Read("stageName", stageName);
  fields.Read("leftBoundary", leftBoundary);
  fields.Read("rightBoundary", rightBoundary);
  fields.ReadAsset("waveData", waveData);
  ReadOptional(fields, "streetLeft", streetLeft);
  ReadOptional(fields, "streetRight", streetRight);
  fields.Read("streetNear", streetNear);
  fields.Read("streetFar", streetFar);
  CheckLimits(fields);
}

void StageData::ReadOptional(platform::FieldReader& fields, const char* key, std::optional<float>& out) {
  // Leaving the optional empty is what keeps that fallback working; a stored 0 would count as a
  // real wall.
  if (!fields.Has(key)) return;
  float value = 0.0f;
  fields.Read(key, value);
  out = value;
}

// An inverted street would squeeze every unit onto one line; placement beyond an end would
// put enemies where nobody can reach them.
void StageData::CheckLimits(platform::FieldReader& fields) const {
  if (leftBoundary > rightBoundary) fields.Fail("leftBoundary", "the left boundary lies right of the right boundary");
  if (StreetLeft() > StreetRight()) fields.Fail("streetLeft", "the street's left end lies right of its right end");
  // An unread depth band passes, since minus infinity is not greater than infinity.
  if (streetNear > streetFar) fields.Fail("streetNear", "the street's near edge lies beyond its far edge");
  // With leftBoundary -5 and streetLeft -3 this fails; without a streetLeft both sides are the
  // same value and it passes.
  if (leftBoundary < StreetLeft()) {
    fields.Fail("leftBoundary", "enemies would be placed left of the street's left end (streetLeft " +
                                    platform::FloatText(StreetLeft()) + ")");
  }
  if (rightBoundary > StreetRight()) {
    fields.Fail("rightBoundary", "enemies would be placed right of the street's right end (streetRight " +
                                     platform::FloatText(StreetRight()) + ")");
  }
}

}  // namespace game
