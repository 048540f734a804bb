/*
 * Combines the fade and the gates of nested groups, from the root down to an object.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "platform/resources/FieldReader.h"

namespace platform {

void CanvasGroup::Deserialize(FieldReader& fields) {
  fields.Read("alpha", alpha);
  fields.Read("interactable", interactable);
  fields.Read("blocksRaycasts", blocksRaycasts);
  fields.Read("ignoreParentGroups", ignoreParentGroups);
  alpha = std::clamp(alpha, 0.0f, 1.0f);
}

CanvasGroup::State CanvasGroup::Apply(const GameObject& object, State inherited) {
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->enabled()) continue;
    // Drops everything gathered so far, including what earlier groups on this same object added.
    if (group->ignoreParentGroups) inherited = State{};
    // Clamped again because code can set alpha after loading. Half under half gives 0.25.
    inherited.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    inherited.interactable = inherited.interactable && group->interactable;
    inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
  }
  return inherited;
}

CanvasGroup::State CanvasGroup::Combined(const GameObject& object) {
  std::vector<const GameObject*> chain;
  // Collected from the object upwards, then applied in reverse, since a group that ignores its
  // parents must come after them.
  for (const Transform* t = &object.transform(); t; t = t->parent()) chain.push_back(&t->gameObject());
  State state;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = Apply(**it, state);
  return state;
}

}  // namespace platform
