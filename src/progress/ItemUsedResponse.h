#pragma once
#include <cstdint>
#include <string>

#include "combat/CallbackResponse.h"

namespace game {

// The answer to an item button: which item was used and how many are left.
struct ItemUsedResponse : CallbackResponse {
  ItemUsedResponse(std::string name, std::int32_t count) : itemCount(count), itemName(std::move(name)) {}

  std::int32_t itemCount = 0;
  std::string itemName;
};

}  // namespace game
