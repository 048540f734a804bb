#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/Asset.h"

namespace game {

// The streets the game ships, in the order they open: each a `Stages/` name whose data is
// `Stages/Data/<name>`. The first is always open; each later one opens once the one before has
// been cleared.
class StreetList : public platform::Asset {
 public:
  static constexpr const char* kResource = "Stages/Streets";

  std::vector<std::string> streets;

  void Deserialize(platform::FieldReader& fields) override;
  bool Has(const std::string& name) const;
  static std::shared_ptr<StreetList> Shipped();
  // Where a street's stage and its data are: "Stages/<name>" and "Stages/Data/<name>" for a
  // shipped street, "<key>/Stage" and "<key>/StageData" for a player's ("streets/<folder>").
  static std::string StagePath(const std::string& street);
  static std::string DataPath(const std::string& street);
};

}  // namespace game
