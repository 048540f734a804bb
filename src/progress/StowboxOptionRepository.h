#pragma once
#include "progress/OptionRepository.h"

namespace game {

// "options" in the platform's key/value store, as plain JSON.
class StowboxOptionRepository final : public OptionRepository {
 public:
  static constexpr const char* Key = "options";

  Options Load() override;
  bool Save(const Options& options) override;
  StoredRecord<Options> Read() override;
};

}  // namespace game
