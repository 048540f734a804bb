#pragma once
#include <cstdint>
#include <limits>
#include <string_view>

namespace game {

// Inventory keys and limits shared by the fighter, the shop and the stored record.
struct InventoryConstants {
  static constexpr std::string_view ItemPlayerPoints = "Points";
  static constexpr std::string_view ItemBat = "items.baseball";
  static constexpr std::string_view ItemKnife = "items.knife";
  static constexpr std::string_view ItemGun = "items.gun";
  static constexpr std::string_view ItemFists = "items.fists";
  static constexpr std::string_view ItemHealth = "items.health";

  static constexpr std::int32_t MaxSkillValue = 999;
  // One below the largest 32-bit count.
  static constexpr std::int32_t MaxPointsValue = 2147483646;
  static constexpr double MaxCoinValue = std::numeric_limits<double>::max();
};

}  // namespace game
