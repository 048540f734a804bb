/*
 * Measures how long after its start an enemy's blow lands, and reports blows that come too soon to
 * be seen or after their attack has ended. Visit walks the object tree to the enemy components,
 * CollectControllers gathers the animator controllers used at or below that node, and CheckAttack
 * weighs each attack against each of them. Problems are appended to the caller's list, with the
 * place in the file written as a path of keys and indexes.
 */
#include "app/validate/BlowWindUpCheck.h"

#include <cstdio>

#include "combat/DamageObject.h"
#include "combat/UnitAnimator.h"
#include "enemies/BlowWindUp.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace app {
namespace {

// The component whose AttackList holds an enemy's blows.
constexpr const char* kEnemyBehaviour = "EnemyAI";

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

// A missing key and a value that is not a string both give an empty text, so callers treat a
// malformed field as an absent one.
std::string StringOr(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void BlowWindUpCheck::Check(const nlohmann::json& tree, const std::string& file, std::vector<Problem>& problems) {
  // Object trees only: data assets carry a "type" and no enemies.
  if (!tree.is_object() || tree.contains("type")) return;
  BlowWindUpCheck check(file, problems);
  // A file holds either a list of root objects or a single root. The place is built up from here,
  // as in "/objects/2/children/0/components/1/AttackList/3".
  if (auto objects = tree.find("objects"); objects != tree.end() && objects->is_array()) {
    for (size_t i = 0; i < objects->size(); ++i) check.Visit((*objects)[i], "/objects/" + std::to_string(i));
  } else {
    check.Visit(tree, "");
  }
}

void BlowWindUpCheck::Visit(const nlohmann::json& node, const std::string& pointer) {
  if (!node.is_object()) return;
  if (auto components = node.find("components"); components != node.end() && components->is_array()) {
    for (size_t i = 0; i < components->size(); ++i) {
      const nlohmann::json& component = (*components)[i];
      if (!component.is_object() || StringOr(component, "type") != kEnemyBehaviour) continue;
      auto attacks = component.find("AttackList");
      if (attacks == component.end() || !attacks->is_array()) continue;
      // Gathered from the enemy's whole subtree, because the controller may sit on a child or in a
      // nested prefab rather than beside the enemy component. Fresh sets keep one enemy's
      // controllers out of the check of another.
      std::set<std::string> controllers, visited;
      CollectControllers(node, controllers, visited);
      const std::string at = pointer + "/components/" + std::to_string(i) + "/AttackList/";
      for (size_t j = 0; j < attacks->size(); ++j) CheckAttack((*attacks)[j], at + std::to_string(j), controllers);
    }
  }
  if (auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (size_t i = 0; i < children->size(); ++i) Visit((*children)[i], pointer + "/children/" + std::to_string(i));
  }
}

void BlowWindUpCheck::CheckAttack(const nlohmann::json& attack, const std::string& pointer,
                                  const std::set<std::string>& controllers) {
  if (!attack.is_object()) return;
  const std::string trigger = StringOr(attack, "animTrigger");
  const auto duration = attack.find("duration");
  // An attack that gives no duration is judged by the default of DamageObject.
  const double lasts =
      duration != attack.end() && duration->is_number() ? duration->get<double>() : game::DamageObject{}.duration;
  for (const std::string& path : controllers) {
    const auto controller = platform::Resources::Load<platform::AnimatorController>(path);
    if (!controller) continue;
    const double windUp = game::BlowWindUp::Seconds(*controller, platform::Animator::StringToHash(trigger));
    // A negative value is no time to judge, so this controller is passed over. The lookup below
    // counts on that: it uses the state's number as an index and follows its clip without a test.
    if (windUp < 0.0) continue;
    if (windUp < game::BlowWindUp::kFloor) {
      const platform::AnimatorState& state =
          controller
              ->states()[static_cast<size_t>(controller->StateAfterTrigger(platform::Animator::StringToHash(trigger)))];
      // A clip without a resource path of its own is reported under the controller's path.
      const std::string clip = state.clip->resourcePath().empty() ? path : state.clip->resourcePath();
      problems_.push_back({file_, "at " + pointer + "/animTrigger: the blow \"" + trigger + "\" can land " +
                                      Seconds(windUp) + " after it starts (" + game::UnitAnimator::kHitEvent + " in " +
                                      clip + "); a person needs a wind-up of at least " +
                                      Seconds(game::BlowWindUp::kFloor) + " to see it coming"});
    }
    // Independent of the test above, so one blow can bring both problems. Equality counts as too
    // short: a duration of 0.5 with a wind-up of 0.5 is reported, while a wind-up exactly at the
    // floor passes.
    if (lasts <= windUp) {
      problems_.push_back({file_, "at " + pointer + "/duration: the attack ends after " + Seconds(lasts) +
                                      ", before its blow \"" + trigger + "\" lands at " + Seconds(windUp)});
    }
  }
}

void BlowWindUpCheck::CollectControllers(const nlohmann::json& node, std::set<std::string>& controllers,
                                         std::set<std::string>& visited) {
  if (!node.is_object()) return;
  // Each prefab is entered once per enemy. This saves repeated loading and also ends the recursion
  // when prefabs nest each other, as in A, B, A. One that does not load adds nothing.
  if (std::string nested = StringOr(node, "prefab"); !nested.empty() && visited.insert(nested).second) {
    if (auto prefab = platform::Resources::LoadPrefab(nested)) CollectControllers(prefab->root(), controllers, visited);
  }
  if (auto components = node.find("components"); components != node.end() && components->is_array()) {
    for (const auto& component : *components) {
      if (std::string controller = component.is_object() ? StringOr(component, "controller") : "";
          !controller.empty()) {
        // A set, so a controller used by several objects under the enemy is checked once and its
        // problems are not repeated.
        controllers.insert(controller);
      }
    }
  }
  if (auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (const auto& child : *children) CollectControllers(child, controllers, visited);
  }
}

}  // namespace app
