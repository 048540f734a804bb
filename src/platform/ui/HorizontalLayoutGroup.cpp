/*
 * Measures the active children of the row, then places them around the parent's horizontal middle;
 * this runs on enabling and on each LateUpdate, so switching a child on or off shifts the others.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void HorizontalLayoutGroup::Deserialize(FieldReader& fields) {
  fields.Read("arrange", arrange);
  fields.Read("spacing", spacing);
}

void HorizontalLayoutGroup::Awake() {
  for (const std::string& name : arrange) {
    if (!transform().Find(name))
      Log::Warning("HorizontalLayoutGroup on " + gameObject().name() + ": no child \"" + name + "\" to arrange");
  }
}

// Order follows the arrange list rather than the hierarchy, and siblings that share a listed name
// all join the row.
std::vector<Transform*> HorizontalLayoutGroup::Row() const {
  if (arrange.empty()) return transform().children();
  std::vector<Transform*> row;
  for (const std::string& name : arrange) {
    for (Transform* child : transform().children()) {
      if (child->gameObject().name() == name) row.push_back(child);
    }
  }
  return row;
}

void HorizontalLayoutGroup::Arrange() {
  std::vector<RectTransform*> row;
  float width = 0.0f;
  for (Transform* child : Row()) {
    auto* rect = child->gameObject().activeSelf() ? child->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!rect) continue;
    width += rect->sizeDelta.x + (row.empty() ? 0.0f : spacing);
    row.push_back(rect);
  }
  // Widths 100 and 50 with spacing 10 total 160, so left starts at -80 and the centres land at -30
  // and 55.
  float left = -width / 2.0f;
  for (RectTransform* rect : row) {
    rect->anchorMin.x = rect->anchorMax.x = 0.5f;
    rect->pivot.x = 0.5f;
    rect->anchoredPosition.x = left + rect->sizeDelta.x / 2.0f;
    left += rect->sizeDelta.x + spacing;
  }
}

}  // namespace platform
