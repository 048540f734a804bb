/*
 * Holds each skill's reflexes and name, and draws log-normal reaction times. Each draw takes two
 * values from the game's random stream, so an added or dropped call shifts what is drawn after it.
 */
#include "app/bot/BotSkill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/NameTable.h"
#include "platform/Random.h"

namespace app {
namespace {

constexpr platform::NameTable<BotSkill, 3> kNames{
    {{{BotSkill::Novice, "novice"}, {BotSkill::Regular, "regular"}, {BotSkill::Expert, "expert"}}}};

// A standard normal deviate (Box-Muller), so the draw is the same on every standard library.
float StandardNormal() {
  // The lower bound keeps the logarithm finite when the stream returns zero.
  const float u1 = std::max(platform::Random::Value(), 1e-7f);
  const float u2 = platform::Random::Value();
  return std::sqrt(-2.0f * std::log(u1)) * std::cos(2.0f * std::numbers::pi_v<float> * u2);
}

}  // namespace

BotReflexes ReflexesOf(BotSkill skill) {
  switch (skill) {
    case BotSkill::Novice: return {0.45f, 0.30f, 0};
    case BotSkill::Regular: return {0.30f, 0.20f, 50};
    case BotSkill::Expert: break;
  }
  return {0.22f, 0.15f, 80};
}

float DrawReaction(const BotReflexes& reflexes) {
  // A deviate of -2 gives the expert 0.22 × exp(-0.5) = 0.133 s, which the floor lifts to 0.15.
  const float drawn = reflexes.medianReaction * std::exp(kReactionSpread * StandardNormal());
  return std::max(reflexes.fastestReaction, drawn);
}

const char* BotSkillName(BotSkill skill) { return kNames.Name(skill, "expert"); }
std::optional<BotSkill> BotSkillFromName(std::string_view name) { return kNames.Find(name); }
std::string BotSkillNames() { return kNames.List(); }

}  // namespace app
