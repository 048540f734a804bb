#pragma once
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/validate/ContentValidator.h"

namespace app {

// Enemy blows a person can see coming: every attack record of an enemy blueprint must play a
// clip whose hit frame comes at least BlowWindUp::kFloor after the attack starts, and must last
// past that frame (ending sooner, the attack would cut its own blow off). Each fault names the
// blueprint and the record's field. A blow whose clip has no hit frame (a feint) is left alone,
// and so is a trigger no controller plays (the names check reports it).
class BlowWindUpCheck {
 public:
  using Problem = ContentValidator::Problem;

  // Appends one problem per short wind-up or short attack in the object tree (a blueprint or a
  // scene's "objects") parsed from `file`.
  static void Check(const nlohmann::json& tree, const std::string& file, std::vector<Problem>& problems);

 private:
  BlowWindUpCheck(std::string file, std::vector<Problem>& problems) : file_(std::move(file)), problems_(problems) {}
  void Visit(const nlohmann::json& node, const std::string& pointer);
  void CheckAttack(const nlohmann::json& attack, const std::string& pointer, const std::set<std::string>& controllers);
  // The animator controllers of a node and everything under it, nested blueprints included.
  static void CollectControllers(const nlohmann::json& node, std::set<std::string>& controllers,
                                 std::set<std::string>& visited);

  std::string file_;
  std::vector<Problem>& problems_;
};

}  // namespace app
