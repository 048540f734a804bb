/*
 * Checks the counters that hits feed: the combo, the three-slot energy bar and stamina. Tests
 * change them through their methods, or set a state directly to reach an edge, then compare the
 * values with what listeners were told. Combo, energy total and stamina go out on class-wide
 * channels, which the base fixture empties before each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "CombatFixture.h"
#include "combat/ComboSystem.h"
#include "combat/Energy.h"
#include "combat/EnergySystem.h"
#include "combat/StaminaSystem.h"

namespace {

using game::ComboSystem;
using game::Energy;
using game::EnergySystem;
using game::StaminaSystem;
using platform::GameObject;

using Charges = std::array<int, 3>;

Charges ChargesOf(const Energy& energy) {
  return {energy.slots[0].currentCharge, energy.slots[1].currentCharge, energy.slots[2].currentCharge};
}

// Writes the state directly, without charging up to it, so the caller must pass a current slot
// that fits the charges.
void SetCharges(Energy& energy, Charges charges, int currentSlot) {
  for (size_t i = 0; i < 3; ++i) energy.slots[i].currentCharge = charges[i];
  energy.currentSlot = currentSlot;
}

class ComboEnergyStaminaTest : public combat_testing::CombatTest {};

TEST_F(ComboEnergyStaminaTest, ComboCountsAnnouncesResetsAndStopsAtItsCap) {
  std::vector<int> seen;
  auto sub = ComboSystem::onComboChange.Subscribe([&](int c) { seen.push_back(c); });
  ComboSystem combo;
  combo.UpdateCombo();
  combo.UpdateCombo();
  combo.ResetCombo();
  combo.UpdateCombo();
  // A reset is announced too, as 0.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));

  // Starts one below the cap: the first update reaches 999999 and the second must leave it there.
  combo.combo = ComboSystem::kMaxCombo - 1;
  combo.UpdateCombo();
  combo.UpdateCombo();
  EXPECT_EQ(combo.combo, 999999);
  EXPECT_EQ(seen.back(), 999999);
}

TEST_F(ComboEnergyStaminaTest, NewEnergyIsThreeEmptySlotsOfTen) {
  Energy energy;
  EXPECT_EQ(energy.maxSlots, 3);
  EXPECT_EQ(energy.currentSlot, 0);
  ASSERT_EQ(energy.slots.size(), 3u);
  for (const auto& slot : energy.slots) {
    EXPECT_EQ(slot.currentCharge, 0);
    EXPECT_EQ(slot.maxChargePerLevel, 10);
  }
}

TEST_F(ComboEnergyStaminaTest, ChargingCapsEachSlotAndLosesTheOverflow) {
  Energy energy;
  int ready = 0;
  auto sub = energy.onEnergyReady.Subscribe([&] { ++ready; });
  energy.Add(7);
  energy.Add(7);
  EXPECT_EQ(ChargesOf(energy), (Charges{10, 0, 0})) << "4 points are lost, not carried over";
  // A slot that fills up hands over to the next at once, so the 3 points added below go to slot 1.
  EXPECT_EQ(energy.currentSlot, 1);
  EXPECT_EQ(ready, 1);
  energy.Add(3);
  EXPECT_EQ(ChargesOf(energy), (Charges{10, 3, 0}));
}

struct SpendCase {
  Charges before;
  int slotBefore;
  Charges after;
  int slotAfter;
};

TEST_F(ComboEnergyStaminaTest, SpendingASlotMovesThePartialChargeDown) {
  // The current slot's charge replaces that of the slot below and the current slot empties: from
  // (10, 10, 4) at slot 2 the 4 lands in slot 1. A full bar follows the same rule and ends as (10,
  // 10, 0). In slot 0 nothing lies below, so a partial 6 is lost and the index stays at 0.
  const std::vector<SpendCase> cases = {
      {{10, 10, 4}, 2, {10, 4, 0}, 1},
      {{10, 3, 0}, 1, {3, 0, 0}, 0},
      {{10, 10, 10}, 2, {10, 10, 0}, 1},
      {{6, 0, 0}, 0, {0, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    Energy energy;
    SetCharges(energy, c.before, c.slotBefore);
    energy.UseASlot();
    EXPECT_EQ(ChargesOf(energy), c.after) << "from slot " << c.slotBefore;
    EXPECT_EQ(energy.currentSlot, c.slotAfter);
  }
}

TEST_F(ComboEnergyStaminaTest, FullBarKeepsTheLastSlotAndTheNextHitAfterASpecialIsLost) {
  Energy energy;
  int reachedMax = 0;
  auto sub = energy.onEnergyReachedMax.Subscribe([&] { ++reachedMax; });
  for (int i = 0; i < 3; ++i) energy.Add(10);
  EXPECT_EQ(ChargesOf(energy), (Charges{10, 10, 10}));
  EXPECT_EQ(energy.currentSlot, 2);
  EXPECT_EQ(reachedMax, 1);
  // With every slot full the points are dropped, and the index stays on the last slot instead of
  // running past it.
  energy.Add(5);
  EXPECT_EQ(energy.GetTotalEnergy(), 30.0f);
  EXPECT_EQ(energy.currentSlot, 2);

  energy.UseASlot();
  EXPECT_EQ(ChargesOf(energy), (Charges{10, 10, 0}));
  // Spending moved the index to slot 1, which holds the 10 that came down from slot 2. The 6
  // points meet a full slot and are lost, but the index moves on to the empty slot 2.
  energy.Add(6);
  EXPECT_EQ(ChargesOf(energy), (Charges{10, 10, 0})) << "slot 1 was already full";
  EXPECT_EQ(energy.currentSlot, 2);
}

TEST_F(ComboEnergyStaminaTest, EnergySystemAnnouncesTheTotalAndGatesSpecialMovesOnSlotZero) {
  GameObject& fighter = scene().CreateGameObject("Fighter");
  auto& system = fighter.AddComponent<EnergySystem>();
  system.Init();
  std::vector<float> totals;
  GameObject* source = nullptr;
  // The channel is shared by all energy systems, so the second argument tells whose total changed.
  auto sub = EnergySystem::onEnergyChange.Subscribe([&](float t, GameObject* u) {
    totals.push_back(t);
    source = u;
  });

  // Special moves need slot 0 full, not just some energy: 9 is not enough, and the tenth point
  // opens them.
  system.AddEnergy(9);
  EXPECT_FALSE(system.HasEnergyAvailable()) << "(9, 0, 0)";
  system.AddEnergy(1);
  EXPECT_TRUE(system.HasEnergyAvailable()) << "(10, 0, 0)";
  EXPECT_EQ(system.energy->currentSlot, 1);
  system.AddEnergy(10);
  system.AddEnergy(4);
  EXPECT_EQ(totals.back(), 24.0f) << "(10, 10, 4)";
  EXPECT_EQ(source, &fighter);

  system.RemoveEnergy();
  EXPECT_EQ(ChargesOf(*system.energy), (Charges{10, 4, 0}));
  EXPECT_EQ(totals.back(), 14.0f);
  // The 4 left over slides down into slot 0, which is no longer full, so special moves are closed
  // again.
  system.RemoveEnergy();
  EXPECT_EQ(ChargesOf(*system.energy), (Charges{4, 0, 0}));
  EXPECT_FALSE(system.HasEnergyAvailable());

  system.Init();
  EXPECT_EQ(system.energy->GetTotalEnergy(), 0.0f) << "a new run starts empty";
}

TEST_F(ComboEnergyStaminaTest, StaminaDrainsToExactlyZeroAndRefillsToItsMaximum) {
  GameObject& fighter = scene().CreateGameObject("Fighter");
  auto& system = fighter.AddComponent<StaminaSystem>();
  system.value = 3.0f;
  system.decreaseRate = 1.0f;
  system.fillRate = 2.0f;
  system.Init();
  EXPECT_FLOAT_EQ(system.stamina.currentValue, 3.0f);
  std::vector<float> values;
  auto sub = StaminaSystem::onStaminaChange.Subscribe([&](float v, GameObject* u) {
    values.push_back(v);
    // Runs on every announcement, so each one must name this fighter.
    EXPECT_EQ(u, &fighter);
  });

  system.stamina.currentValue = 0.2f;
  EXPECT_TRUE(system.HasStamina());
  // Half a second at a rate of 1 would take 0.5 from 0.2; the value stops at exactly 0, where
  // there is no stamina left.
  system.DecreaseStamina(0.5f);
  EXPECT_EQ(system.stamina.currentValue, 0.0f);
  EXPECT_FALSE(system.HasStamina());
  system.DecreaseStamina(0.5f);
  EXPECT_EQ(system.stamina.currentValue, 0.0f);

  system.IncreaseStamina(1.0f);
  EXPECT_FLOAT_EQ(system.stamina.currentValue, 2.0f);
  // Ten seconds at a rate of 2 would add 20, but the value stops at the maximum of 3.
  system.IncreaseStamina(10.0f);
  EXPECT_FLOAT_EQ(system.stamina.currentValue, 3.0f);
  // A negative change counts by its size.
  system.DecreaseStamina(-1.0f);
  EXPECT_FLOAT_EQ(system.stamina.currentValue, 2.0f);
  // Every call announces, even the second drain that changes nothing, hence the two zeros. The
  // value set by hand above does not.
  EXPECT_EQ(values, (std::vector<float>{0.0f, 0.0f, 2.0f, 3.0f, 2.0f}));
}

TEST_F(ComboEnergyStaminaTest, FighterWithoutAnOwnerStillStartsWithFullStamina) {
  GameObject& fighter = scene().CreateGameObject("Fighter");
  auto& system = fighter.AddComponent<StaminaSystem>();
  // Init is not called here, yet the value must already be at its maximum.
  EXPECT_TRUE(system.HasStamina());
  EXPECT_FLOAT_EQ(system.stamina.currentValue, system.value);
}

}  // namespace
